// The base of every screen and popup: the component at the root of a screen's template. The canvas
// manager sets its name and layer when it makes the instance, hands it the push's arguments through Init,
// and closes it through Pop (which a popup overrides to run its closing animation first).
//
//   class SettingPopup : public BaseUI {
//       ORCHARD_TYPE(SettingPopup, "...SettingPopup")
//   public:
//       void Init(const UIArgs& args) override {
//           bool isHome = false;
//           TryGetArg(args, 0, isHome);                       // false when absent or not a bool
//       }
//   };
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/canvas/eUIName.h"
#include "framework/canvas/eUIType.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

/// The arguments of a push, read by position and type.
using UIArgs = std::vector<std::any>;

/// Reads argument `index` as T into `out`; false (and `out` untouched) when it is absent or of another type.
template <class T>
bool TryGetArg(const UIArgs& args, size_t index, T& out) {
    if (index >= args.size()) return false;
    const T* value = std::any_cast<T>(&args[index]);
    if (!value) return false;
    out = *value;
    return true;
}

/// Reads argument `index` as a whole number pushed as any of the integer types callers use: an int, or a
/// 64-bit one within the int range; false (and `out` untouched) otherwise.
inline bool TryGetIntArg(const UIArgs& args, size_t index, int32_t& out) {
    if (TryGetArg(args, index, out)) return true;
    int64_t wide = 0;
    if (!TryGetArg(args, index, wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    out = static_cast<int32_t>(wide);
    return true;
}

class BaseUI : public MonoBehaviour {
    ORCHARD_TYPE(BaseUI, "Loomkit.UI.Scripts.CanvasPopup.BaseUI")

public:
    /// The layer; set by the manager on the instances it makes (others keep what their builder gave).
    eUIType uiType = eUIType::Menu;
    /// The screen name; set by the manager on the instances it makes.
    eUIName uiName = eUIName::None;

    /// Receives the push's arguments each time the screen is opened; empty here.
    virtual void Init(const UIArgs& args);
    /// Closes this screen through the canvas manager (deactivated and kept for reuse).
    virtual void Pop();

    /// The live single-instance screen this copy gave way to at its creation (a second copy of a
    /// SingletonUI removes itself); nullptr for every other screen.
    BaseUI* YieldedTo() const { return _yieldedTo.get(); }

protected:
    /// Records the screen this copy gave way to.
    void SetYieldedTo(BaseUI* kept) { _yieldedTo = kept; }

private:
    Ref<BaseUI> _yieldedTo;
};

}  // namespace Loomkit::UI::Scripts::CanvasPopup
