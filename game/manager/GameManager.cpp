/*
 * Moves a game between its states (playing, revive, lose, victory, none) and ties the board, the
 * popups and the tracking to each change. A transition enters the new state first, then schedules
 * its popup; the delayed callback compares _stateChanges with the value it captured and does
 * nothing if the game has moved on. The play counters live in _levelPlayData, are loaded in
 * OnAwakeInstance and are written back after each change. The tracking methods read the reason,
 * the level and the counters from members, so these must be set before the call.
 */
#include "game/manager/GameManager.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "core/enums/BannerPosition.h"
#include "core/enums/MediationType.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "core/events/Listener.h"
#include "core/utils/RoutineUtils.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/data/GameDataHooks.h"
#include "game/gameplay/GameplayManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/net/Reachability.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::Manager {

namespace {

using GameDataScripts::Scripts::GameData;
using GameDataScripts::Scripts::LevelPlayInfoKey;
using GameDataScripts::Scripts::PlayType;
using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::BannerPosition;
using Loomkit::APIs::Scripts::MediationType;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::Listener;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using LoomkitSample::Scripts::Enum::EventID;
using GamePlayState = GameManager::AnalyticID::GamePlayState;
using GameModeName = GameManager::AnalyticID::GameModeName;

// The cast matters: std::tolower is undefined for a negative value other than EOF, and a plain
// char may be negative.
std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// One more, without running past the type's top (a damaged save may hold any value).
int32_t Increment(int32_t value) {
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}


TrackingManager* Tracking() {
    return TrackingManager::Instance();
}

// Without a canvas manager the popup is dropped with a log line; the game state stays as the
// caller set it.
void Push(GameManager::eUIName name) {
    if (CanvasManager* canvas = CanvasManager::Existing())
        canvas->Push(name);
    else
        Debug::LogError("GameManager: no canvas manager to show " + EnumName(name));
}

}  // namespace

// ---- Statics and properties ----------------------------------------------------------------------------

int32_t GameManager::GetCatRemain() {
    if (!IsInstanceValid()) return 0;
    GameManager* game = Instance();
    return game ? game->CatRemain : 0;
}

bool GameManager::SHasTurnOffInternet() {
    return !Reachability::IsReachable();
}

// Reading refreshes _timePlay, so the value keeps growing even after the game has ended.
float GameManager::TimePlay() {
    CalculateTimePlay();
    return _timePlay;
}

// Whole seconds expressed in milliseconds: 12.7 s gives 12000, because the fraction is cut before
// the multiplication.
int64_t GameManager::TimePlayMilisecond() const {
    const double seconds = double(Time::time()) - double(_timeStart);
    if (!std::isfinite(seconds)) return 0;
    const double whole = std::trunc(seconds);
    // Far beyond any game's length; kept inside the 64-bit range so the product is defined.
    if (std::fabs(whole) > 9.0e15) return 0;
    // The bound above leaves room for this product: 9.0e15 * 1000 is 9.0e18, and the type ends
    // near 9.22e18.
    return int64_t(whole) * 1000;
}

void GameManager::CalculateTimePlay() {
    _timePlay = Time::time() - _timeStart;
}

// ---- Creation ------------------------------------------------------------------------------------------

void GameManager::OnAwakeInstance() {
    GameData* data = GameData::Instance();
    if (data) {
        // The mode must be known first, as it picks the source of the level: main takes the saved
        // current level, other modes take DataScene.CurrentLevel plus one, so 0 becomes 1. Level
        // and mode together are then the key of the play record loaded below.
        _gameMode = data->DataScene.GameModeName;
        _currentLevel =
            _gameMode == GameModeName::main ? data->CurrentLevel() : Increment(data->DataScene.CurrentLevel);
        if (_currentLevel == 1 && !data->ftue1_loading_finish()) {
            // Set before the event is built and whether or not a tracker exists, so a later start
            // on level 1 does not send it again while the flag is kept.
            data->Setftue1_loading_finish(true);
            const double loadingTime =
                (WallClock::Now() - data->DataScene._first_launched_time()).TotalMilliseconds();
            if (TrackingManager* tracking = Tracking())
                tracking->TrackFirebaseEvent(
                    "ftue1_loading_finish",
                    {{"loading_time", loadingTime},
                     {"connection", std::string(SHasTurnOffInternet() ? "offline" : "online")}});
        }
        _levelPlayData = data->GetLevelPlayInfoData(LevelPlayInfoKey{_currentLevel, _gameMode});
    }
    if (API* api = API::Instance())
        api->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom,
                        AnalyticID::LocationTracking::game_play, {}, true, MediationType::None);
    if (playOnStart) StartRoutine(WaitPlay());
    EventDispatcher::RegisterListener(EventID::ChangeSkin, Listener(this, &GameManager::OnChangeSkin));
    _listeningChangeSkin = true;
}

void GameManager::OnDestroy() {
    // An instance that never got through OnAwakeInstance has registered nothing, so there is
    // nothing to remove.
    if (!_listeningChangeSkin) return;
    _listeningChangeSkin = false;
    EventDispatcher::RemoveListener(EventID::ChangeSkin, Listener(this, &GameManager::OnChangeSkin));
}

void GameManager::OnChangeSkin(Component*, const std::vector<std::any>&) {
    HandleChangeSkin();
}

// The first game waits until the HUD exists; as long as none appears, the routine keeps waiting
// and no game starts.
Routine GameManager::WaitPlay() {
    auto hudExists = [] { return GamePlay::UI::GameplayMenu::Existing() != nullptr; };
    co_await WaitUntil(hudExists);
    PlayGame(true);
}

void GameManager::HandleChangeSkin() {
    ReplayChangeSkin();
}

// Restarts the board and gives the new game its full number of revive offers. Unlike ReplayLevel
// it sends no end or replay tracking itself.
void GameManager::ReplayChangeSkin() {
    if (GameplayManager* board = GameplayManager::Existing()) board->Restart(true);
    currentCountShowRevive = 0;
}

// ---- Transitions ---------------------------------------------------------------------------------------

void GameManager::PlayGame(bool isNewGame) {
    if (API* api = API::Instance()) api->AdDuration = 0;
    // The state changes before the board is prepared, so whatever the board does in PlayGame
    // already runs under playing.
    EnterState(GamePlayState::playing);
    if (GameplayManager* board = GameplayManager::Existing()) board->PlayGame(isNewGame);
    _timePlay = 0;
    _timeStart = Time::time();
    TrackingPlaygame();
    // The revive popup is made with the game (once a session; it waits closed), so that its opening over a
    // crowded box only draws it.
    if (CanvasManager* canvas = CanvasManager::Existing()) canvas->Prepare(_revivePopup);
}

void GameManager::Victory() {
    if (GameData* data = GameData::Instance()) {
        // Only the saved level moves on. _currentLevel keeps the level just won, which is the one
        // TrackingVictory reports.
        data->SetWinStreak(Increment(data->WinStreak()));
        data->SetLoseStreak(0);
        data->SetCurrentLevel(Increment(data->CurrentLevel()));
    }
    EnterState(GamePlayState::victory);
    CalculateTimePlay();
    ShowVictoryPopup();
    TrackingVictory();
}

void GameManager::ShowVictoryPopup() {}

void GameManager::Lose(ReasonLose reasonLose) {
    // A second call for the same loss would schedule another popup and count the loss twice.
    if (_gameplayStatus == GamePlayState::lose) return;
    _reasonLose = reasonLose;
    EnterState(GamePlayState::lose);
    CalculateTimePlay();
    ShowLosePopup();
    TrackingLose();
}

void GameManager::ShowLosePopup() {
    // A negative delay means no lose popup at all.
    if (_delayShowPopupLose < 0) return;
    // The popup belongs to this loss: a game started (or stopped) during the wait gets none.
    const uint64_t stretch = _stateChanges;
    RoutineUtils::DelayedCall(this, _delayShowPopupLose, [this, stretch] {
        if (_stateChanges == stretch) Push(_losePopup);
    });
}

void GameManager::CheckRevive() {
    // Only a game in play can be crowded out: the lose zone keeps asking while the box stays full, also
    // once the player has left the game for home.
    if (_gameplayStatus != GamePlayState::playing) return;
    // Leaving playing stops LoseArea's clock, so it does not ask again on the next frame.
    EnterState(GamePlayState::revive);
    // With maxCountShowRevive at 1, the first crowding finds 0, raises it to 1 and makes the
    // offer; the second finds 1 and goes straight to Lose. Without limitRevive the count is
    // neither tested nor raised.
    if (limitRevive && currentCountShowRevive >= maxCountShowRevive) {
        Lose(ReasonLose::lose);
        TrackingLoseCanRevive();
        return;
    }
    if (limitRevive) currentCountShowRevive = Increment(currentCountShowRevive);
    // The offer belongs to this crowding: a game revived, lost, stopped or restarted meanwhile gets none.
    const uint64_t stretch = _stateChanges;
    // ShowRevivePopup waits _delayShowPopupRevive once more before it opens the popup, so a value
    // of 0.5 puts the offer about one second after the crowding.
    RoutineUtils::DelayedCall(this, _delayShowPopupRevive, [this, stretch] {
        if (_stateChanges == stretch) ShowRevivePopup();
    });
    TrackingLoseCanRevive();
}

void GameManager::ShowRevivePopup() {
    if (_delayShowPopupRevive < 0) return;
    const uint64_t stretch = _stateChanges;
    RoutineUtils::DelayedCall(this, _delayShowPopupRevive, [this, stretch] {
        if (_stateChanges == stretch) Push(_revivePopup);
    });
}

void GameManager::Revive(bool isAds, int amount) {
    useRevive = true;
    EnterState(GamePlayState::playing);
    countRevive = Increment(countRevive);
    // The test only prevents overflow at the type's lowest value; the amount may go below zero.
    if (_amountRevive > std::numeric_limits<int32_t>::min()) _amountRevive -= 1;
    // Posted after the state is playing again, so listeners see a running game. LoseArea clears
    // its timer on this event.
    EventDispatcher::PostEvent(EventID::PlayerRevive, this);
    TrackingRevive(isAds, amount);
}

// Advances the saved level but neither the state nor _currentLevel, so the tracking still names
// the level that was skipped.
void GameManager::SkipLevel(AnalyticID::LocationTracking location) {
    CalculateTimePlay();
    if (GameData* data = GameData::Instance()) data->SetCurrentLevel(Increment(data->CurrentLevel()));
    TrackingSkip(location);
}

void GameManager::ReplayLevel(AnalyticID::LocationTracking location) {
    // Has to be set before TrackingLose, which sends it as the result of the game being abandoned.
    _reasonLose = ReasonLose::restart;
    CalculateTimePlay();
    // A lost game has already sent its end when it was lost; a replay then only starts the next one.
    if (_gameplayStatus != GamePlayState::lose) TrackingLose();
    TrackingReplay(location);
    if (GameData* data = GameData::Instance()) data->DataScene.PlayType = PlayType::replay;
    if (GameplayManager* board = GameplayManager::Existing()) board->Restart(true);
    currentCountShowRevive = 0;
}

// Leaving counts as a loss with the reason quit: TrackingLose ends the win streak and raises the
// lose streak and lose count. The state is not changed here; StopPlaying does that.
void GameManager::GoHome() {
    _reasonLose = ReasonLose::quit;
    CalculateTimePlay();
    TrackingLose();
}

void GameManager::DenyRevive() {
    _canRevive = false;
    // Must be replaced before Lose, because ShowLosePopup reads the delay during that call.
    _delayShowPopupLose = _delayShowPopupLoseAfterDenyRevive;
    Lose(ReasonLose::lose);
}

// Once out of playing, LoseArea stops counting, PlayerMovement ignores the pointer and CheckRevive
// returns at once.
void GameManager::StopPlaying() {
    EnterState(GamePlayState::none);
}

// ---- Tracking ------------------------------------------------------------------------------------------

void GameManager::SaveLevelPlayData() {
    if (GameData* data = GameData::Instance()) data->SetLevelPlayInfoData(_levelPlayData);
}

// Sends the counters as they stood before this game and raises playCount last: a level's first
// game starts with play_index 0, and its level_end then carries 1.
void GameManager::TrackingPlaygame() {
    const std::string mode = Lower(EnumName(_gameMode));
    TrackingManager* tracking = Tracking();
    if (tracking)
        tracking->TrackFirebaseEvent("level_start", {{"level_start", int32_t(_currentLevel)},
                                                     {"play_mode", mode},
                                                     {"play_index", _levelPlayData.playCount},
                                                     {"lose_index", _levelPlayData.loseCount}});
    if (GameData* data = GameData::Instance()) data->DataScene.PlayType = PlayType::home;
    if (tracking) {
        tracking->SetUserProperty("current_level", std::to_string(_currentLevel));
        // Tested before the increment below, so a count of 0 marks the first play of this level
        // and mode.
        if (_levelPlayData.playCount <= 0)
            tracking->TrackLevelFirstPlay(_currentLevel, GameModeName::none);
        else
            tracking->TrackLevelStartCostCenter(_currentLevel, GameModeName::none);
    }
    _levelPlayData.playCount = Increment(_levelPlayData.playCount);
    SaveLevelPlayData();
}

void GameManager::TrackingVictory() {
    CatRemain = 0;
    if (TrackingManager* tracking = Tracking()) {
        if (_levelPlayData.victoryCount <= 0)
            tracking->TrackLevelFirstVictory(_currentLevel, GameModeName::none);
        else
            tracking->TrackLevelEndCostCenter(_currentLevel, GameModeName::none, true);
    }
    _levelPlayData.victoryCount = Increment(_levelPlayData.victoryCount);
    SaveLevelPlayData();
}

// Reports the end of any game that was not won: lost, restarted or quit, told apart by
// _reasonLose. The streaks and the saved lose count change even when there is no tracker.
void GameManager::TrackingLose() {
    GameData* data = GameData::Instance();
    int32_t fruitCount = 0;
    if (data) {
        data->SetWinStreak(0);
        data->SetLoseStreak(Increment(data->LoseStreak()));
        fruitCount = data->CountFruitDroped();
    }
    const auto* menu = GamePlay::UI::GameplayMenu::Existing();
    // Without a HUD the score is reported as 0.
    const int32_t score = menu ? int32_t(menu->Score()) : 0;
    TrackingManager* tracking = Tracking();
    if (tracking) {
        tracking->TrackFirebaseEvent("level_end", {{"level_end", int32_t(_currentLevel)},
                                                   {"play_mode", Lower(EnumName(_gameMode))},
                                                   {"play_index", _levelPlayData.playCount},
                                                   {"lose_index", _levelPlayData.loseCount},
                                                   {"difficulty", std::string("ease")},
                                                   {"play_duration", TimePlayMilisecond()},
                                                   {"result", Lower(EnumName(_reasonLose))},
                                                   {"score", score},
                                                   {"fruit_count", fruitCount}});
        if (_levelPlayData.loseCount <= 0)
            tracking->TrackLevelFirstLose(_currentLevel, GameModeName::none);
        else
            tracking->TrackLevelEndCostCenter(_currentLevel, GameModeName::none, false);
    }
    // Raised after the events, so the first loss is sent with lose_index 0 and takes the
    // first-lose branch.
    _levelPlayData.loseCount = Increment(_levelPlayData.loseCount);
    SaveLevelPlayData();
}

// Counts each crowding that CheckRevive accepts, whether it led to an offer or straight to a loss.
// It sends no event.
void GameManager::TrackingLoseCanRevive() {
    _levelPlayData.deadCount = Increment(_levelPlayData.deadCount);
    SaveLevelPlayData();
}

void GameManager::TrackingRevive(bool, int) {}

// Ends the level with true as the last argument, as a victory does, but raises skipCount and
// leaves victoryCount alone.
void GameManager::TrackingSkip(AnalyticID::LocationTracking) {
    if (TrackingManager* tracking = Tracking())
        tracking->TrackLevelEndCostCenter(_currentLevel, GameModeName::none, true);
    _levelPlayData.skipCount = Increment(_levelPlayData.skipCount);
    SaveLevelPlayData();
}

// Passes false, as a loss does, and raises only replayCount; the lose count is left to
// TrackingLose, which ReplayLevel calls first unless the game was already lost.
void GameManager::TrackingReplay(AnalyticID::LocationTracking) {
    if (TrackingManager* tracking = Tracking())
        tracking->TrackLevelEndCostCenter(_currentLevel, GameModeName::none, false);
    _levelPlayData.replayCount = Increment(_levelPlayData.replayCount);
    SaveLevelPlayData();
}

}  // namespace LoomkitSample::GamePlay::Manager
