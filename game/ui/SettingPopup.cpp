/*
 * Runs the settings popup in either of two variants, which Init chooses from the arguments. The
 * switch buttons flip a saved setting and redraw the marks from the saved values. The buttons that
 * leave share the _leaving flag, go through PlayClose and end in EventEndAnimClosePopup, which
 * runs the pending action and then pops. The in-game variant takes its hold on the game in Init
 * and gives it back in OnDisable, so the two calls have to stay paired.
 */
#include "game/ui/SettingPopup.h"

#include <string>

#include "core/enums/AnalyticID.h"
#include "core/enums/MediationType.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/engine/Log.h"
#include "services/hub/API.h"
#include "services/time/TimeManager.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using GameDataScripts::Scripts::LoadingPlacement;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::MediationType;
using Loomkit::APIs::Scripts::TimeManager;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Loomkit::UI::Scripts::CanvasPopup::TryGetArg;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;
using Manager::GameManager;

void Show(const Component* c, bool shown) {
    // A button the template left unset arrives here as null and is skipped.
    if (c) c->gameObject()->SetActive(shown);
}

/// Asks for an interstitial at `location`; `then` runs once its request is answered, whatever the answer
/// (at once without a services hub).
void AfterInterstitial(AnalyticID::LocationTracking location, std::function<void()> then) {
    // Callers have already set _leaving, so `then` has to run on both paths; if it were dropped,
    // the popup would ignore its leave buttons until the next OnEnable.
    API* api = API::Instance();
    if (!api) {
        then();
        return;
    }
    // The lambda keeps its own copy of `then`, because the answer may come after this function has
    // returned.
    api->ShowFull([then](bool) { then(); }, location, AnalyticID::KeyAds::none, {}, MediationType::None);
}

}  // namespace

void SettingPopup::Awake() {
    // The listeners are bound here and not in OnEnable, which would add a further set at each
    // showing and make one tap flip a switch twice.
    if (Button* b = _closeButton.get()) b->onClick().AddListener([this] { CloseClick(); });
    if (Button* b = _continueButton.get()) b->onClick().AddListener([this] { ContinueClick(); });
    if (Button* b = _restartButton.get()) b->onClick().AddListener([this] { RestartClick(); });
    if (Button* b = _homeButton.get()) b->onClick().AddListener([this] { HomeClick(); });
    if (Button* b = _vibrationButton.get()) b->onClick().AddListener([this] { ViabrationClick(); });
    if (Button* b = _musicButton.get()) b->onClick().AddListener([this] { MusicClick(); });
    if (Button* b = _soundButton.get()) b->onClick().AddListener([this] { SoundClick(); });
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClosePopup(); });
}

void SettingPopup::OnEnable() {
    // Both are reset for each opening: a leftover action would run at the next close, and a
    // leftover _leaving would make close, continue, restart and home do nothing.
    _action = nullptr;
    _leaving = false;
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void SettingPopup::OnDisable() {
    HoldPause(false);
}

void SettingPopup::Init(const UIArgs& args) {
    BaseUI::Init(args);
    bool home = true;
    if (!TryGetArg(args, 0, home)) {
        const auto* config = GameConfig::GameConfig::Existing();
        home = config ? config->IsHome : true;
        Debug::LogWarning(std::string("SettingPopup: the argument isHome is missing or not a bool; opened as the ") +
                          (home ? "home" : "in-game") + " settings");
    }
    isHome = home;
    // Every button is set in both directions, so an object last shown as the other variant comes
    // out right as well.
    Show(_closeButton.get(), isHome);
    Show(_rateButton.get(), isHome);
    Show(_continueButton.get(), !isHome);
    Show(_restartButton.get(), !isHome);
    Show(_homeButton.get(), !isHome);
    if (RectTransform* frame = _frameRect.get()) {
        frame->SetSizeDelta(isHome ? kHomeFrameSize : kGameFrameSize);
        frame->SetAnchoredPosition(isHome ? kHomeFramePosition : kGameFramePosition);
    }
    ShowMarks();
    // The pause popup keeps the box still: no fruit moves and the lose zone does not count beneath it.
    HoldPause(!isHome);
}

void SettingPopup::HoldPause(bool hold) {
    // The flag pairs each Add(0) with one Remove(0). Two in-game Init calls in a row add one
    // request, the first OnDisable removes it, and a home opening has nothing to remove.
    if (hold == _holdsPause) return;
    TimeManager* time = hold ? TimeManager::Instance() : TimeManager::Existing();
    if (!time) {
        // Without a manager no request is held, so the flag stays false and a later call can try
        // again.
        _holdsPause = false;
        return;
    }
    if (hold)
        time->Add(0);
    else
        time->Remove(0);
    _holdsPause = hold;
}

void SettingPopup::ShowMarks() {
    GameData* data = GameData::Instance();
    if (!data) return;
    // The order has to match _lineOff, and the length too, since the loop below runs over _lineOff
    // and indexes this array. Music on gives false, which hides mark 0.
    const bool off[3] = {!data->Music(), !data->SoundFX(), !data->Vibrate()};
    for (size_t i = 0; i < _lineOff.size(); ++i)
        if (GameObject* mark = _lineOff[i].get()) mark->SetActive(off[i]);
}

void SettingPopup::ViabrationClick() {
    if (GameData* data = GameData::Instance()) data->SetVibrate(!data->Vibrate());
    ShowMarks();
}

void SettingPopup::MusicClick() {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetMusic(!data->Music());
    // The setting is read back after the flip, so the mixer gets the new value: from on, false is
    // saved and false is passed.
    if (AudioManager* audio = AudioManager::Existing()) audio->SetMusic(data->Music());
    ShowMarks();
}

void SettingPopup::SoundClick() {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->SetSoundFX(!data->SoundFX());
    AudioManager* audio = AudioManager::Existing();
    if (audio) audio->SetSFX(data->SoundFX());
    ShowMarks();
    // The click comes after SetSFX, when effects are already on again; switching sound off stays
    // silent.
    if (audio && data->SoundFX()) audio->Shot(eSoundName::ButtonClick, 1);
}

void SettingPopup::PlayClose() {
    // Both branches end in EventEndAnimClosePopup, by the callback bound in Awake or directly.
    // Without an animator that happens inside this call, so _action must be set before it.
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClosePopup();
}

void SettingPopup::CloseClick() {
    // The first way out wins: a close tapped while the restart's interstitial is pending does
    // nothing.
    if (_leaving) return;
    _leaving = true;
    PlayClose();
}

void SettingPopup::ContinueClick() {
    // The game stays still through the closing animation, as the hold is given back in OnDisable
    // and not here.
    CloseClick();
}

void SettingPopup::RestartClick() {
    if (_leaving) return;
    _leaving = true;
    // The popup may be gone when the advertisement answers, so the callback holds a Ref and tests
    // it. The replay does not depend on it and runs either way.
    Ref<SettingPopup> self(this);
    AfterInterstitial(AnalyticID::LocationTracking::setting_replay, [self] {
        if (GameManager::IsInstanceValid())
            GameManager::Instance()->ReplayLevel(AnalyticID::LocationTracking::game_play);
        if (SettingPopup* popup = self.get()) popup->PlayClose();
    });
}

void SettingPopup::HomeClick() {
    if (_leaving) return;
    _leaving = true;
    Ref<SettingPopup> self(this);
    AfterInterstitial(AnalyticID::LocationTracking::setting_back_home, [self] {
        if (GameData* data = GameData::Instance()) data->CheckLoading(LoadingPlacement::home, kHomeLoadingSeconds);
        if (GameplayManager* board = GameplayManager::Existing()) board->SaveBoard();
        if (GameManager::IsInstanceValid()) GameManager::Instance()->StopPlaying();
        SettingPopup* popup = self.get();
        if (!popup) return;
        // Leaving for the home screen is put off until the close animation ends. The lambda
        // captures nothing and looks up each object when it runs.
        popup->_action = [] {
            if (auto* config = GameConfig::GameConfig::Existing()) config->CanResetBoard = false;
            if (GameplayMenu* menu = GameplayMenu::Existing()) menu->HideGamePlayMenu();
            if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::HomeMenuBase);
        };
        popup->PlayClose();
    });
}

void SettingPopup::EventEndAnimClosePopup() {
    // The action is moved out and the member cleared before the call, because a moved-from
    // std::function has no specified content. It then cannot run twice, even if it leads back
    // here.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    if (action) action();
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
