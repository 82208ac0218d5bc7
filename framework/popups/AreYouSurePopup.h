// The confirmation asked before leaving a game for the home screen, replaying it or giving it up. It is
// opened with the step to confirm (a StepGo) and shows that step's button beside "stay" and close. Giving
// up or replaying costs a heart when the player has one (reported as "spend_resource"); replaying and going
// home pass through an interstitial advertisement first. The medium-rectangle advertisement is hidden while
// it opens. Main thread only.
//
//   canvas->Push(name, {StepGo::ReplayPause});   // or popup->Init({StepGo::ReplayPause})
#pragma once

#include <cstdint>

#include "core/animation/AnimatorController.h"
#include "framework/canvas/SingletonUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

/// Which confirmation AreYouSurePopup asks for.
enum class StepGo : int32_t { GoHome = 0, ReplayPause = 1, GiveUp = 2 };

class AreYouSurePopup : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<AreYouSurePopup> {
    ORCHARD_TYPE(AreYouSurePopup, "LoomkitSample.UIFeature.BasicPopup.Scripts.AreYouSurePopup")

public:
    using UIArgs = Loomkit::UI::Scripts::CanvasPopup::UIArgs;

    /// The animator state played when the popup opens.
    static constexpr const char* kOpenState = "open";
    /// Game seconds after which the medium rectangle is hidden once more.
    static constexpr float kSecondHideDelay = 0.5f;

    // Set by the popup's template.
    Ref<Button> _stayBtn, _giveUpButton, _replayBtn, _homeButton, _closeBtn;
    Ref<QuorrinUlts::AnimationUtils::AnimatorController> _animator;
    /// The advertisement placeholder, shown exactly while `_showNativeAds` is true.
    Ref<GameObject> _nativeAds;
    bool _showNativeAds = true;
    StepGo _stepToGo = StepGo::GoHome;

    /// args[0] is the step (a StepGo, or its number): only that step's button shows. Without a valid step
    /// (logged) none of the three shows, so the popup offers only to stay.
    void Init(const UIArgs& args) override;

    /// Spends a heart, then (after an interstitial, whatever its result) replays the level.
    void ReplayButtonClick();
    /// Spends a heart, then the game is lost (the revive is declined).
    void GiveUpButtonClick();
    /// Ends the game as quit, then (after an interstitial) goes back to the home screen.
    void HomeButtonClick();
    /// Spends one heart when the player has one to spend (none during an unlimited period) and reports it
    /// as "spend_resource"; without a spend nothing is reported.
    void SubtractHeart();

protected:
    /// Stay and close close the popup; the other buttons call their handlers; the MREC is hidden.
    void Start() override;
    /// Home hidden, give-up shown, the opening state, a hard haptic pulse, the MREC hidden.
    void OnEnable() override;
    /// Keeps the advertisement placeholder in step with `_showNativeAds`.
    void Update() override;

private:
    void HideMrecTwice();
    void ShowSteps();
    /// The scene load of replay and home.
    static void LoadGamePlayScene();

    bool _hasStep = false;
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts

ORCHARD_ENUM_NAMES(LoomkitSample::UIFeature::BasicPopup::Scripts::StepGo,
                   {LoomkitSample::UIFeature::BasicPopup::Scripts::StepGo::GoHome, "GoHome"},
                   {LoomkitSample::UIFeature::BasicPopup::Scripts::StepGo::ReplayPause, "ReplayPause"},
                   {LoomkitSample::UIFeature::BasicPopup::Scripts::StepGo::GiveUp, "GiveUp"});
