// The play state of the merge game and its transitions (start, lose, revive, replay, stop), the level's
// statistics and the game's analytics events. One per game scene. Main thread only.
//
//   auto* game = GameManager::Instance();
//   game->PlayGame(true);                                   // state playing, new board
//   if (game->IsGamePlayStatus(GamePlayState::playing)) ... // the board's input gate
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/singletons/SingletonBehaviour.h"
#include "framework/canvas/eUIName.h"
#include "framework/data/GameDataRecords.h"
#include "game/manager/ReasonLose.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::GamePlay::Manager {

class GameManager : public SingletonBehaviour<GameManager> {
    ORCHARD_TYPE(GameManager, "LoomkitSample.GamePlay.Manager.GameManager")
public:
    using AnalyticID = Loomkit::APIs::Scripts::AnalyticID;
    using eUIName = Loomkit::UI::Scripts::CanvasPopup::eUIName;

    // Editor values (set by the scene before the creation hook runs).
    bool playOnStart = false;
    float _delayShowPopupVictory = 0;
    eUIName _winPopup = eUIName::None;
    float _delayShowPopupLose = 0;
    eUIName _losePopup = eUIName::LosePopup;
    float _delayShowPopupLoseAfterDenyRevive = 0;
    bool _canRevive = true;
    eUIName _revivePopup = eUIName::RevivePopup;
    int32_t _amountRevive = -1;
    float _delayShowPopupRevive = 0;
    bool limitRevive = false;
    int32_t maxCountShowRevive = 2;

    // Run-time state.
    int32_t CatRemain = 0;
    std::map<std::string, int32_t> _catTapCount;
    std::string ActionSeq;
    bool useBooster = false;
    bool useRevive = false;
    int32_t countRevive = 0;
    int32_t countBoosterHint = 0, countAds = 0, countBoosterClue = 0;
    int32_t currentCountShowRevive = 0;
    std::string levelDiff = "easy";

    /// The remaining-target counter of the live manager (0 when none exists).
    static int32_t GetCatRemain();
    /// Whether the platform reports no network.
    static bool SHasTurnOffInternet();

    /// Seconds of the current game (recomputed).
    float TimePlay();
    /// Whole seconds of the current game times 1000 (0 when not finite).
    int64_t TimePlayMilisecond() const;
    /// The game mode, taken from the game data's run-time state at creation.
    AnalyticID::GameModeName GameMode() const { return _gameMode; }
    /// The play state (the board accepts input only while it is playing).
    AnalyticID::GamePlayState GameplayStatus() const { return _gameplayStatus; }
    /// Sets the play state directly, without any transition's work.
    void SetGameplayStatus(AnalyticID::GamePlayState state) { EnterState(state); }
    /// Read access to the fields of the same names.
    int32_t AutoStartDelay() const { return _autoStartDelay; }
    float DelayShowPopupVictory() const { return _delayShowPopupVictory; }
    float DelayShowPopupLose() const { return _delayShowPopupLose; }
    float DelayShowPopupLoseAfterDenyRevive() const { return _delayShowPopupLoseAfterDenyRevive; }
    /// Whether a revive may still be offered.
    bool CanRevive() const { return _canRevive && _amountRevive != 0; }
    /// Revives left (-1: unlimited), and its setter (the lose popup's home button sets 0).
    int32_t AmountRevive() const { return _amountRevive; }
    void SetAmountRevive(int32_t value) { _amountRevive = value; }
    /// Read access to the fields of the same names.
    float DelayShowPopupRevive() const { return _delayShowPopupRevive; }
    int32_t CurrentLevel() const { return _currentLevel; }
    const GameDataScripts::Scripts::LevelPlayInfoData& LevelPlayData() const { return _levelPlayData; }
    ReasonLose GetReasonLose() const { return _reasonLose; }
    int32_t SwipeCount() const { return _swipeCount; }

    /// Whether the play state is `state`.
    bool IsGamePlayStatus(AnalyticID::GamePlayState state) const { return _gameplayStatus == state; }
    /// Refreshes the play time.
    void CalculateTimePlay();

    /// Starts a game: state playing, the board prepared (new or continued), the clock and "level_start".
    virtual void PlayGame(bool isNewGame);
    /// Wins the level: streaks, the next level, state victory (the merge game never calls it).
    virtual void Victory();
    /// Does nothing.
    virtual void ShowVictoryPopup();
    /// Ends the game as lost (once per game): the lose popup and "level_end".
    virtual void Lose(ReasonLose reasonLose);
    /// Shows the lose popup after the lose delay (a negative delay shows none).
    virtual void ShowLosePopup();
    /// The box is crowded: while playing, enters the revive state and offers a revive (or loses at the cap).
    virtual void CheckRevive();
    /// A revive was taken: state playing again and PlayerRevive posted.
    virtual void Revive(bool isAds, int amount);
    /// Shows the revive popup after the revive delay (a negative delay shows none).
    virtual void ShowRevivePopup();
    /// Skips to the next level (the merge game never calls it).
    virtual void SkipLevel(AnalyticID::LocationTracking location);
    /// Ends the game as restarted and starts a new one on a fresh board.
    virtual void ReplayLevel(AnalyticID::LocationTracking location);
    /// Ends the game as quit (tracking only).
    virtual void GoHome();
    /// State none.
    virtual void StopPlaying();
    /// "level_start", the "current_level" property and the start count.
    virtual void TrackingPlaygame();
    /// The win count.
    virtual void TrackingVictory();
    /// Streaks, "level_end" and the lose count.
    virtual void TrackingLose();
    /// The death count.
    virtual void TrackingLoseCanRevive();
    /// Does nothing.
    virtual void TrackingRevive(bool isAds, int amount);
    /// The skip count.
    virtual void TrackingSkip(AnalyticID::LocationTracking location);
    /// The replay count.
    virtual void TrackingReplay(AnalyticID::LocationTracking location);

    /// A theme change: a new game on a fresh board.
    void HandleChangeSkin();
    /// Restarts the board with a new game and resets the revive offers of the game.
    void ReplayChangeSkin();
    /// The player declined the revive: no more revives, the after-decline delay, and the game is lost.
    void DenyRevive();
    /// Does nothing.
    void TrackingEnd(bool) {}
    /// Waits until the HUD exists, then starts a new game.
    Routine WaitPlay();

protected:
    void OnAwakeInstance() override;
    void OnDestroy() override;

private:
    /// The ChangeSkin listener.
    void OnChangeSkin(Component* sender, const std::vector<std::any>& args);
    /// Writes the level statistics back to the game data.
    void SaveLevelPlayData();
    /// Sets the play state; every change starts a new stretch of it, which a popup scheduled in an earlier
    /// one does not outlive.
    void EnterState(AnalyticID::GamePlayState state) {
        _gameplayStatus = state;
        ++_stateChanges;
    }

    AnalyticID::GameModeName _gameMode{};
    AnalyticID::GamePlayState _gameplayStatus = AnalyticID::GamePlayState::none;
    float _timePlay = 0;
    float _timeStart = 0;
    int32_t _autoStartDelay = -1;
    int32_t _currentLevel = 1;
    GameDataScripts::Scripts::LevelPlayInfoData _levelPlayData;
    ReasonLose _reasonLose = ReasonLose::None;
    int32_t _swipeCount = 0;
    bool _listeningChangeSkin = false;
    uint64_t _stateChanges = 0;
};

}  // namespace LoomkitSample::GamePlay::Manager
