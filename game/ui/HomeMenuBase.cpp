/*
 * Connects the home buttons to screen changes and game starts, and offers "continue" only while a
 * saved board exists. OnEnable prepares a showing: it raises IsHome, subscribes to ChangeSkin and
 * refreshes the buttons through StartChecking; OnDisable takes the subscription back. Play and
 * continue both end in StartGame and differ in whether the save is cleared first and in the flag
 * handed to the game manager. Where IsRemovedCopy holds, Start, OnEnable and OnDisable return at
 * once, so such a copy binds no button and registers no listener.
 */
#include "game/ui/HomeMenuBase.h"

#include <string>

#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/ButtonScaler.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using GameDataScripts::Scripts::LoadingPlacement;
using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::Assistants::DesignPattern::Listener;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eMusicName;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;
using Loomkit::UI::Scripts::ItemUI::ButtonScaler;
using LoomkitSample::Scripts::Enum::EventID;
using Manager::GameManager;

/// Seconds after which a level loading counts as not finished.
constexpr float kLevelLoadingSeconds = 10.0f;

// Without a canvas manager the push is dropped, so callers need no check of their own.
void Push(eUIName name, const UIArgs& args = {}) {
    if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(name, args);
}

/// Starts a game through the game manager (new, or the saved board).
void PlayGame(bool isNew) {
    if (!GameManager::IsInstanceValid()) {
        Debug::LogError("HomeMenuBase: the scene has no game manager; no game is started");
        return;
    }
    GameManager::Instance()->PlayGame(isNew);
}

}  // namespace

void HomeMenuBase::Init(const UIArgs& args) {
    SingletonUI::Init(args);
}

void HomeMenuBase::Awake() {
    SingletonUI::Awake();
}

void HomeMenuBase::Start() {
    if (IsRemovedCopy()) return;
    if (Button* play = _playBtn.get()) play->onClick().AddListener([this] { PlayBtnClick(); });
    if (Button* cont = _continueBtn.get()) cont->onClick().AddListener([this] { ContinueBtnClick(); });
    if (Button* settings = _settingBtn.get()) settings->onClick().AddListener([this] { SettingsBtnClick(); });
    if (Button* daily = _dailyRewardBtn.get())
        daily->onClick().AddListener([this] { DailyRewardBtnClick(); });

    GameData* data = GameData::Instance();
    // FirstPlay reads true once the first launch has been handled, so true means that home simply
    // stays. Without game data home stays as well, since the mark could not be stored.
    if (!data || data->FirstPlay()) return;
    // The very first launch goes straight into a game.
    data->SetFirstPlay(true);
    // Home is popped last here, after the HUD is up and the game has started, whereas StartGame
    // pops it first.
    Push(eUIName::GameplayMenuBase);
    PlayGame(true);
    Pop();
}

void HomeMenuBase::OnEnable() {
    if (IsRemovedCopy()) return;
    if (auto* config = GameConfig::GameConfig::Existing()) config->IsHome = true;
    EventDispatcherExtension::RegisterListener(this, EventID::ChangeSkin,
                                               Listener(this, &HomeMenuBase::HandleChangeSkin));
    StartChecking();
    if (AudioManager* audio = AudioManager::Existing()) audio->PlayMusic(eMusicName::BG_Home, true);
    if (GameData* data = GameData::Instance()) data->LoadingComplete();
}

void HomeMenuBase::OnDisable() {
    if (IsRemovedCopy()) return;
    // This builds a new Listener instead of keeping the one from OnEnable, so both places must
    // name the same event, object and method for the removal to match.
    EventDispatcherExtension::RemoveListener(this, EventID::ChangeSkin,
                                             Listener(this, &HomeMenuBase::HandleChangeSkin));
}

void HomeMenuBase::SetPlayScale(float scale) {
    Button* play = _playBtn.get();
    if (!play) return;
    play->transform()->SetLocalScale({scale, scale, scale});
    // The press feedback has its own start and end scales, so they must follow the new size or a
    // press would bring the old one back. At 0.75 the pressed size is 0.675, and at 0.9 it is
    // 0.81.
    if (auto* scaler = play->gameObject()->GetComponent<ButtonScaler>()) {
        scaler->startScale = {scale, scale, scale};
        scaler->endScale = {scale * 0.9f, scale * 0.9f, scale * 0.9f};
    }
}

void HomeMenuBase::StartChecking() {
    GameData* data = GameData::Instance();
    // A saved board means a non-empty fruit list. Missing game data counts as no save: "continue"
    // is hidden, the play button takes its larger scale and the best score shows 0.
    const bool saved = data && !data->LoadFruitList().empty();
    if (Button* cont = _continueBtn.get()) cont->gameObject()->SetActive(saved);
    SetPlayScale(saved ? kPlayScaleWithContinue : kPlayScaleAlone);
    if (Text* best = _highScoreTxt.get()) best->SetText(std::to_string(data ? data->HighestScore() : 0));
}

void HomeMenuBase::HandleChangeSkin(Component*, const EventArgs&) {
    // With the save emptied, the button and scale are set directly to the state StartChecking
    // would choose for an empty list. The best score is unaffected and is not refreshed.
    if (GameData* data = GameData::Instance()) data->ClearListFruitSave();
    if (Button* cont = _continueBtn.get()) cont->gameObject()->SetActive(false);
    SetPlayScale(kPlayScaleAlone);
}

void HomeMenuBase::StartGame(bool isNew) {
    Pop();
    Push(eUIName::GameplayMenuBase);
    PlayGame(isNew);
}

void HomeMenuBase::PlayBtnClick() {
    if (GameData* data = GameData::Instance()) {
        data->CheckLoading(LoadingPlacement::level, kLevelLoadingSeconds);
        // The old save goes before the new game starts, so a later StartChecking cannot offer the
        // board the player has given up.
        data->ClearListFruitSave();
    }
    StartGame(true);
}

void HomeMenuBase::ContinueBtnClick() {
    // The save must stay untouched on this path, because the game manager is asked to resume from
    // it.
    StartGame(false);
}

void HomeMenuBase::SettingsBtnClick() {
    Push(eUIName::SettingPopup, {true});
}

void HomeMenuBase::DailyRewardBtnClick() {
    Push(eUIName::DailyRewardPopup);
}

void HomeMenuBase::RankBtnClick() {
    Debug::LogError("HomeMenuBase: there is no ranking");
}

void HomeMenuBase::ShopClick() {
    Push(eUIName::ShopPopupGameplay);
}

void HomeMenuBase::ActiveBlockClick(bool active) {
    if (GameObject* blocker = blockClickObj.get()) blocker->SetActive(active);
}

}  // namespace LoomkitSample::GamePlay::UI
