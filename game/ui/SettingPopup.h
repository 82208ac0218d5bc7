// The settings popup of the home screen and the pause popup of a game: the vibration, music and sound
// switches, and in a game continue, restart and home (the last two behind an interstitial). Opened with one
// argument, isHome: true from the home screen, false from the HUD's pause button. While the in-game copy
// shows, the game stands still (a 0 request to the time manager). Main thread only.
//
//   canvas->Push(eUIName::SettingPopup, {false});   // the pause popup over the HUD
#pragma once

#include <array>
#include <functional>

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class SettingPopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(SettingPopup, "LoomkitSample.GamePlay.UI.SettingPopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    /// The frame's size and anchored position at home and in a game.
    static constexpr Vector2 kHomeFrameSize{886, 678};
    static constexpr Vector2 kHomeFramePosition{0, 317};
    static constexpr Vector2 kGameFrameSize{886, 1285};
    static constexpr Vector2 kGameFramePosition{0, 634};
    /// Seconds a level loading from the way home may take before it counts as not finished.
    static constexpr float kHomeLoadingSeconds = 10.0f;

    // Set by the popup's template.
    Ref<Button> _closeButton, _soundButton, _musicButton, _vibrationButton, _continueButton, _restartButton,
        _homeButton;
    /// The rate button of the home layout (the template wires it to the rating popup).
    Ref<Button> _rateButton;
    /// The switches' icons (not changed by code).
    Ref<Image> _soundImg, _musicImg, _vibrationImg;
    /// The "off" marks: 0 music, 1 sound, 2 vibration.
    std::array<Ref<GameObject>, 3> _lineOff;
    Ref<RectTransform> _frameRect;
    /// Not set by code.
    Ref<Text> versionText;
    Ref<PopupAnimatorController> popupAnimatorController;

    /// Whether this opening is the home variant.
    bool isHome = true;

    /// args[0] isHome (a bool): the buttons of the variant, the frame and the marks. A missing or mistyped
    /// argument logs and takes the game config's home state (home without a config).
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;
    /// Close and continue: the close animation plays.
    void CloseClick();
    void ContinueClick();
    /// An interstitial, then (whatever its result) a new game and the close animation. Once per opening.
    void RestartClick();
    /// An interstitial, then (whatever its result) the board saved, play stopped, and home once the close
    /// animation ends. Once per opening.
    void HomeClick();
    /// The switches: each flips its saved setting (music and sound also reach the mixer) and its mark;
    /// sound switched on plays the click.
    void ViabrationClick();
    void MusicClick();
    void SoundClick();
    /// The end of the close animation: runs the pending action, then closes.
    void EventEndAnimClosePopup();
    /// Do nothing.
    void IosCheckPopup() {}
    void PauseGame(bool) {}

    /// Whether this opening holds the game still.
    bool HoldsPause() const { return _holdsPause; }

protected:
    /// Binds the buttons and the end of the close animation.
    void Awake() override;
    /// Clears the pending action and plays the open animation.
    void OnEnable() override;
    /// Lets the game run again.
    void OnDisable() override;

private:
    void ShowMarks();
    void PlayClose();
    void HoldPause(bool hold);

    std::function<void()> _action;
    bool _holdsPause = false;
    bool _leaving = false;  // a restart, home, close or continue of this opening is under way
};

}  // namespace LoomkitSample::GamePlay::UI
