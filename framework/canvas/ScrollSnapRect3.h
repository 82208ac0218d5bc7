// The simpler pager: pages as large as the screen (at least 1080 wide), no analytics, and a snap that does
// not stop the content's running tweens.
#pragma once

#include "framework/canvas/ScrollSnapRectBase.h"
#include "platform/engine/TypeName.h"

class ScrollSnapRect3 : public ScrollSnapRectBase {
    ORCHARD_TYPE(ScrollSnapRect3, "ScrollSnapRect3")

protected:
    PageSizeInt PageSize() const override;
    bool StopsTweensBeforeSnap() const override { return false; }
    bool StopsTweensOnDrag() const override { return false; }
};
