// State of the game data that lives only while the app runs: never saved, created with the game data.
#pragma once

#include <cstdint>

#include "core/enums/AnalyticID.h"
#include "framework/data/GameDataRecords.h"
#include "platform/engine/DateTime.h"

namespace LoomkitSample::GameDataScripts::Scripts {

/// The run-time state of the model (rounds, play mode, the timed loading).
struct DataScene {
    bool ShowedSpecDeal = false;
    bool AutoPlay = false;
    float AutoPlaySpeed = 0;
    int32_t CoinValue = 0;
    int32_t BlockValue = 0;
    int32_t StarChestValue = 0;
    int32_t StarPiggyValue = 0;
    bool IsWin = false;
    bool IsLose = false;
    int32_t ViewingAreaIndex = 0;
    bool MoveIn = false;
    AnalyticID::GameModeName GameModeName = AnalyticID::GameModeName::main;
    int32_t CurrentLevel = 0;  ///< zero-based level index used outside the main mode
    int32_t StoryId = 0;
    Scripts::PlayType PlayType = Scripts::PlayType::home;
    Scripts::LoadingPlacement LoadingPlacement = Scripts::LoadingPlacement::app_open;
    bool LoadingComplete = false;

    /// The game data's first launch time (key `_first_launched_time`) as a date-time; the default date
    /// when no game data can be reached.
    DateTime _first_launched_time() const;
};

}  // namespace LoomkitSample::GameDataScripts::Scripts
