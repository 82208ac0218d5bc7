#include "core/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace QuorrinUlts::UI_Utility {

RectTransform* ProgressBar::RectCurrent() const {
    return _current ? RectTransform::Of(_current.get()) : nullptr;
}

RectTransform* ProgressBar::RectMax() const {
    return _max ? RectTransform::Of(_max.get()) : nullptr;
}

float ProgressBar::GetFillAmount(float current, float max) const {
    // A bar with nothing to fill shows empty rather than dividing by zero.
    if (!(max > 0) || std::isnan(current)) return 0;
    return std::clamp(current, 0.0f, max) / max;
}

Vector2 ProgressBar::GetSizeDelta(float current, float max) const {
    RectTransform* back = RectMax();
    if (!back) {
        Debug::LogWarning("ProgressBar: the background image is not set; the fill size is (0, 0)");
        return {};
    }
    float f = GetFillAmount(current, max);
    Rect full = back->rect();
    RectTransform* fill = RectCurrent();
    // The fill keeps its own size delta along the side that does not grow, so the result can be written
    // back as its size delta unchanged there.
    Vector2 own = fill ? fill->sizeDelta() : Vector2{};
    Vector2 size = _horizontal ? Vector2{f * full.width, own.y} : Vector2{full.width, full.height};
    if (_vertical) size = {own.x, f * size.y};
    return size;
}

}  // namespace QuorrinUlts::UI_Utility
