// A booster button of the HUD: shows how many of its booster the player owns (a count badge, or a plus
// mark when none is left) and, when chosen, checks that the box holds a fruit it can act on, opens the
// booster's explanation on its first use, uses an owned booster or offers to buy one. Main thread only.
#pragma once

#include <cstdint>

#include "core/enums/BoosterType.h"
#include "core/events/Listener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class BoosterUI : public MonoBehaviour {
    ORCHARD_TYPE(BoosterUI, "LoomkitSample.GamePlay.UI.BoosterUI")
public:
    using BoosterType = LoomkitSample::Scripts::UI::ResourcesItems::BoosterType;

    // Set by the screen's template.
    BoosterType boosterType = BoosterType::Bomb;
    Ref<Button> selectBtn;
    /// Shown when none is owned.
    Ref<GameObject> plus;
    /// Shown when at least one is owned, with the number in countTxt.
    Ref<GameObject> count;
    Ref<Text> countTxt;

    /// The toasts of a box without a fruit the booster can act on.
    static constexpr const char* kNoFruitToast = "Don't have fruits in box";
    static constexpr const char* kNoSmallFruitToast = "Don't have small fruits in box";

    /// How many of a booster the player owns (the game data's count; 0 without game data).
    static int32_t OwnedCount(BoosterType type);
    /// Whether the box holds a fruit the booster can act on (no board: false).
    static bool CanAct(BoosterType type);
    /// Shows the toast of a box without a fruit the booster can act on.
    static void ShowCannotAct(BoosterType type, Transform* parent);

    /// The button's click: availability toast, first-use explanation, use, or the buy popup. Ignored while
    /// another booster is still being applied.
    void SelectClick();
    /// Shows the owned count (or the plus mark when it is 0 or less).
    void UpdateCount();

protected:
    /// Binds the button to SelectClick.
    void Awake() override;
    /// Listens for booster count changes and shows the current count.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    void OnUpdateBooster(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
    /// Whether the box holds a fruit this booster can act on; shows the toast when it does not.
    bool CheckAvailable();
    /// Reads and sets the booster's first-use flag; true when this is the first use.
    bool TakeFirstUse() const;
    /// Uses an owned booster.
    void UseOwned();
};

}  // namespace LoomkitSample::GamePlay::UI
