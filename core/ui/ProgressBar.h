// A fill bar of two images: the background (`_max`) and the fill (`_current`) whose size grows with the
// progress, in width for a horizontal bar, in height for a vertical one.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace QuorrinUlts::UI_Utility {

class ProgressBar : public MonoBehaviour {
    ORCHARD_TYPE(ProgressBar, "QuorrinUlts.UI_Utility.ProgressBar")
public:
    /// The fill image and its rectangle.
    Image* Current() const { return _current.get(); }
    void SetCurrent(Image* image) { _current = image; }
    RectTransform* RectCurrent() const;
    /// The background image and its rectangle.
    Image* Max() const { return _max.get(); }
    void SetMax(Image* image) { _max = image; }
    RectTransform* RectMax() const;

    /// Whether the fill grows in width (true by default) and in height (false by default).
    bool _horizontal = true;
    bool _vertical = false;

    /// clamp(current, 0, max) / max; 0 for a max of zero or below (and for values that are not numbers).
    float GetFillAmount(float current, float max) const;
    /// The fill's size for a progress: a horizontal bar takes that share of the background's width and
    /// keeps its own size delta's height; a vertical one keeps its own width and takes that share of the
    /// height. Without a background rectangle, (0, 0) with a warning; without a fill rectangle its own sides
    /// read as 0.
    Vector2 GetSizeDelta(float current, float max) const;

private:
    Ref<Image> _current;
    Ref<Image> _max;
};

}  // namespace QuorrinUlts::UI_Utility
