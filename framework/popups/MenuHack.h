// The developer's panel (built only into developer builds, shown with --debug-panel): sets the coin
// balance, jumps to a level or steps one up or down (reloading the game scene behind the loading curtain),
// hides every screen for screenshots, and switches every advertisement off through the services hub when
// its setting allows. It sits on a canvas of its own, outside the screen stack's object, so hiding the
// screens never hides the panel. F12 presses its open button.
//
//   MenuHack* panel = BuildMenuHackPanel();   // the scene's layout, MenuHackPanel.h
//
// A text that is not a whole decimal number stops a button's action before anything changes (one log line).
// The hub is reached through one narrow hook (MenuHackHooks) that the hub installs at start-up; until then
// the switch goes nowhere. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace LoomkitSample::_menuhack {

/// The services hub as the panel sees it (installed by the hub).
class MenuHackServicesHook {
public:
    virtual ~MenuHackServicesHook() = default;
    /// Sets the hub's debug switch that turns every advertisement off. Default: nothing.
    virtual void SetRemoveAdsFull(bool value);
};

/// Where the panel's hook is installed and called through.
class MenuHackHooks {
public:
    /// Installs the hub's hook; nullptr goes back to the default.
    static void SetServices(std::shared_ptr<MenuHackServicesHook> hook);
    /// Sets the hub's switch (a hook that throws is logged and skipped).
    static void SetRemoveAdsFull(bool value);
};

class MenuHack : public MonoBehaviour {
    ORCHARD_TYPE(MenuHack, "LoomkitSample._menuhack.MenuHack")

public:
    /// Seconds of unscaled time between the hide switch's change and the screens hiding or showing.
    static constexpr float kSwitchDelay = 0.3f;
    /// The lowest level the level buttons store.
    static constexpr int kLowestLevel = 1;

    // Set by the scene's layout before the creation hook runs.
    Ref<Button> _btnOpenMenu;  ///< shows or hides the body
    Ref<Button> _btnHide;      ///< the same, from inside the body
    Ref<GameObject> Content;   ///< the panel's body
    Ref<InputField> _inputCoin;
    Ref<InputField> _inputLevel;
    Ref<Button> _btnSetCoin;
    Ref<Button> _btnLoadLevel;
    Ref<Button> _btnNextLevel;
    Ref<Button> _btnPreLevel;
    Ref<Toggle> _toggleHideUI;  ///< on: the screens hide; off: they show again
    /// Whether creating the panel switches every advertisement off (false unless the setting says so).
    bool canRemoveAds = false;
    /// True while a hide or show of the screens is pending.
    bool pauseUpdate = false;

    /// Shows the body when it is hidden and hides it when it is shown.
    void ToggleContent();
    /// Sets the coin balance and its display counter to the coin field's number (in memory: the save file
    /// keeps the old balance until the next coin change), then posts UpdateData.
    void SetCoin();
    /// Stores the level field's number as the current level and reloads the game.
    void LoadLevel();
    /// One level up, then the reload.
    void NextLevel();
    /// One level down (never below the lowest level), then the reload.
    void PreLevel();

    /// A whole decimal number (an optional sign, digits, spaces around) in the range of a 32-bit integer;
    /// nothing for any other text.
    static std::optional<int32_t> ParseWholeNumber(const std::string& text);

    /// Wires the buttons and sets the hub's advertisement switch to `canRemoveAds`.
    void Awake() override;
    /// F12 presses the open button; then the hide switch is followed (unless a change is pending).
    void Update() override;
    /// A pending change is dropped with the routines that carry it.
    void OnDisable() override;

private:
    void StoreLevelAndReload(int32_t level);
    /// Loads the game scene anew behind the loading curtain (the persistent scene loader's curtain load:
    /// shown at once, single, no end delay). Without a loader: one error line.
    void ReloadGame();
    Routine SwitchScreensLater(bool hide);
};

}  // namespace LoomkitSample::_menuhack
