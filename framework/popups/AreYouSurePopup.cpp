/*
 * Runs the confirmation from opening to outcome. Switching the popup on sets a default look and
 * Init then fits the buttons to the requested step, so Init has to come after OnEnable to have the
 * last word. Replay and give-up go through SubtractHeart before anything else, while going home
 * costs nothing. Replay and home continue in the advertisement's callback, which ends in the
 * shared scene load; give-up ends with the declined revive and loads no scene here.
 */
#include "framework/popups/AreYouSurePopup.h"

#include <string>

#include "framework/data/GameData.h"
#include "framework/data/GameDataHooks.h"
#include "framework/haptics/VibrationManager.h"
#include "framework/popups/BasicPopupHooks.h"
#include "framework/scenes/SceneLoadManager.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::TryGetArg;
using Loomkit::Vibration::HapticType;
using Loomkit::Vibration::VibrationManager;
using LoomkitSample::GameDataScripts::Scripts::AnalyticsParameters;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

// Compares the object's own switch, not its visibility through ancestors, and calls SetActive only
// on a change. An unset component is skipped, so templates may leave buttons out.
void SetShown(Component* c, bool shown) {
    if (!c) return;
    GameObject* go = c->gameObject();
    if (go->activeSelf() != shown) go->SetActive(shown);
}

// Changes only ASCII capitals, whatever the locale: "AbC1" becomes "abc1".
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

/// The step of args[0]: a StepGo, or its number; false when absent or out of range.
bool ReadStep(const AreYouSurePopup::UIArgs& args, StepGo& step) {
    if (TryGetArg(args, 0, step)) return true;
    // GiveUp is 2, so 0 to 2 pass: 1 gives ReplayPause, while -1 and 3 are refused. A step added
    // after GiveUp needs this bound moved.
    int32_t number = -1;
    if (!TryGetArg(args, 0, number) || number < 0 || number > int32_t(StepGo::GiveUp)) return false;
    step = StepGo(number);
    return true;
}

}  // namespace

void AreYouSurePopup::Start() {
    if (Button* b = _stayBtn.get()) b->onClick().AddListener([this] { Pop(); });
    if (Button* b = _closeBtn.get()) b->onClick().AddListener([this] { Pop(); });
    if (Button* b = _giveUpButton.get()) b->onClick().AddListener([this] { GiveUpButtonClick(); });
    if (Button* b = _replayBtn.get()) b->onClick().AddListener([this] { ReplayButtonClick(); });
    if (Button* b = _homeButton.get()) b->onClick().AddListener([this] { HomeButtonClick(); });
    HideMrecTwice();
}

void AreYouSurePopup::OnEnable() {
    // Ignores the step: if this runs again without a new Init, give-up shows and home is hidden
    // whatever was asked. The replay button keeps its last state.
    SetShown(_homeButton.get(), false);
    SetShown(_giveUpButton.get(), true);
    if (auto* anim = _animator.get()) anim->SetAnimation(kOpenState, false);
    if (VibrationManager* haptics = VibrationManager::Existing()) haptics->Vibrate(HapticType::Hard);
    HideMrecTwice();
}

void AreYouSurePopup::HideMrecTwice() {
    BasicPopupHooks::HideMrec();
    // A timed call, not a routine: it still runs when the popup has been closed before it is due.
    DOTween::DelayedCall(kSecondHideDelay, [] { BasicPopupHooks::HideMrec(); });
}

void AreYouSurePopup::Init(const UIArgs& args) {
    SingletonUI::Init(args);
    _hasStep = ReadStep(args, _stepToGo);
    if (!_hasStep) Debug::LogWarning("AreYouSurePopup: opened without a step; it only offers to stay");
    ShowSteps();
}

// Without a step all three conditions are false, so a leftover `_stepToGo` cannot show a button.
void AreYouSurePopup::ShowSteps() {
    SetShown(_homeButton.get(), _hasStep && _stepToGo == StepGo::GoHome);
    SetShown(_giveUpButton.get(), _hasStep && _stepToGo == StepGo::GiveUp);
    SetShown(_replayBtn.get(), _hasStep && _stepToGo == StepGo::ReplayPause);
}

// Applies the flag by polling, so code that changes `_showNativeAds` sees the effect at the next
// update.
void AreYouSurePopup::Update() {
    if (GameObject* ads = _nativeAds.get(); ads && ads->activeSelf() != _showNativeAds)
        ads->SetActive(_showNativeAds);
}

void AreYouSurePopup::SubtractHeart() {
    GameData* data = GameData::Existing();
    // Leaving here also skips the event below, so a report is sent only after the spend call.
    if (!data || data->IsUnlimitedHeart() || data->CurrentHeart() <= 0) return;
    data->SpendItem(CurrencyInfo(ItemResourceType::Ticket, 1), false, "ticket", false);
    const AnalyticsParameters parameters{
        {"resource", "ticket"},
        {"difficulty", "easy"},
        {"play_mode", Lower(EnumName(BasicPopupHooks::GameMode()))},
        {"play_type", EnumName(data->DataScene.PlayType)},
        {"cat_remain", BasicPopupHooks::GetCatRemain()},
    };
    GameDataHooks::TrackFirebaseEvent("spend_resource", parameters);
}

void AreYouSurePopup::ReplayButtonClick() {
    SubtractHeart();
    Ref<AreYouSurePopup> self = this;
    // The popup may be gone when the advertisement ends, so only the flag depends on it; the
    // replay and the scene load go ahead regardless.
    BasicPopupHooks::ShowFull(
        [self](bool) {
            if (AreYouSurePopup* popup = self.get()) popup->_showNativeAds = false;
            BasicPopupHooks::ReplayLevel(AnalyticID::LocationTracking::game_play);
            LoadGamePlayScene();
        },
        AnalyticID::LocationTracking::setting_replay);
}

void AreYouSurePopup::GiveUpButtonClick() {
    SubtractHeart();
    BasicPopupHooks::DenyRevive();
}

void AreYouSurePopup::HomeButtonClick() {
    // Runs before the advertisement, unlike ReplayLevel, which waits for the callback: the game
    // has already ended while the advertisement shows.
    BasicPopupHooks::GoHome();
    Ref<AreYouSurePopup> self = this;
    BasicPopupHooks::ShowFull(
        [self](bool) {
            if (AreYouSurePopup* popup = self.get()) popup->_showNativeAds = false;
            // The home screen lives inside the game scene (the build has no scene of its own for it).
            LoadGamePlayScene();
        },
        AnalyticID::LocationTracking::setting_back_home);
}

void AreYouSurePopup::LoadGamePlayScene() {
    // Behind the loading curtain, shown at once, single. Without a loader (a popup tested on its own) the
    // game stays where it is, and says so.
    using LoomkitSample::Scripts::LoadScene::SceneLoadManager;
    SceneLoadManager* loader = SceneLoadManager::Existing();
    if (!loader) {
        Debug::LogWarning("AreYouSurePopup: no scene loader exists; the scene GamePlay is not loaded");
        return;
    }
    loader->LoadSceneGamePlay(true, LoadSceneMode::Single, true, 0);
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
