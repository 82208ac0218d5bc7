// The home screen's pager: pages sized by the scroll view's own rectangle; requests for the shop (page 0)
// and the collection (page 2) are reported to analytics as "screen_reach".
#pragma once

#include "framework/canvas/ScrollSnapRectBase.h"
#include "platform/engine/TypeName.h"

class ScrollSnapRect2 : public ScrollSnapRectBase {
    ORCHARD_TYPE(ScrollSnapRect2, "ScrollSnapRect2")
public:
    /// The page the view is moving toward: the nearest page when it differs from the current one;
    /// otherwise, when the content has left the current page along the scroll axis, the next page (content
    /// before the page's position) or the previous one; otherwise the current page. Clamped to the pages.
    int GetShowingOtherCurrentPage() const;
    /// Empty hook for the home screen.
    void CheckSetActiveContent() {}

protected:
    void ReportPageRequest(int aPageIndex) override;
};
