// A small copy record: puts one UI rectangle at the world position of another (a highlight frame that
// follows a button living on another canvas).
//
//   InvertRectTransform follow(frameRect, buttonRect);
//   follow.Refresh();
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

class InvertRectTransform {
public:
    /// A record with neither rectangle set (Refresh does nothing until both are).
    InvertRectTransform() = default;
    /// A record that moves `current` onto `wantInvert` (both held weakly).
    InvertRectTransform(RectTransform* current, RectTransform* wantInvert)
        : _rectTfCurrent(current), _rectTfWantInvert(wantInvert) {}

    /// The rectangle that is moved (nullptr once it is gone).
    RectTransform* RectTfCurrent() const { return _rectTfCurrent.get(); }
    /// The rectangle whose world position is copied (nullptr once it is gone).
    RectTransform* RectTfWantInvert() const { return _rectTfWantInvert.get(); }
    /// Sets the rectangle that is moved.
    void SetRectTfCurrent(RectTransform* rect) { _rectTfCurrent = rect; }
    /// Sets the rectangle whose world position is copied.
    void SetRectTfWantInvert(RectTransform* rect) { _rectTfWantInvert = rect; }

    /// Sets the world position of the current rectangle to the other's. When either is missing it logs a
    /// warning and changes nothing.
    void Refresh();

private:
    Ref<RectTransform> _rectTfCurrent;
    Ref<RectTransform> _rectTfWantInvert;
};

namespace QuorrinUlts::Ults {
/// The same copy record under the utilities' own namespace.
using InvertRectTransform = ::InvertRectTransform;
}  // namespace QuorrinUlts::Ults
