// The small records kept inside the game data (level statistics, booster records, saved board fruits), the
// enumerations of the model and the aliases of the stored types named by the key table (eData.h).
// Member names are written to the save files as they stand here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "core/utils/Dict.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeName.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::GameDataScripts::Scripts {

using Loomkit::APIs::Scripts::AnalyticID;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

/// How a round was entered.
enum class PlayType : int32_t { home = 0, replay = 1, try_again = 2 };

/// Which load is being timed; its lower-case name is sent with "loading_finish".
enum class LoadingPlacement : int32_t { app_open = 0, home = 1, level = 2 };

/// The key of the level statistics: a level of a play mode.
struct LevelPlayInfoKey {
    int32_t level = 0;
    AnalyticID::GameModeName gameMode = AnalyticID::GameModeName::none;

    /// Equal when both the level and the mode are equal.
    bool operator==(const LevelPlayInfoKey& other) const = default;
};
ORCHARD_JSON_RECORD(LevelPlayInfoKey, level, gameMode)

/// The statistics of one level and mode; the round manager updates the counters.
struct LevelPlayInfoData {
    LevelPlayInfoKey levelId;
    int32_t playCount = 0;
    int32_t victoryCount = 0;
    int32_t loseCount = 0;
    int32_t deadCount = 0;
    int32_t reviveCount = 0;
    int32_t skipCount = 0;
    int32_t replayCount = 0;
    int32_t score = 0;
    int32_t countBooster = 0;

    /// A zeroed record of no level (for reading from JSON).
    LevelPlayInfoData() = default;
    /// A record with all ten values given.
    LevelPlayInfoData(LevelPlayInfoKey levelId, int32_t playCount, int32_t victoryCount, int32_t loseCount,
                      int32_t deadCount, int32_t reviveCount, int32_t skipCount, int32_t replayCount,
                      int32_t score, int32_t countBooster)
        : levelId(levelId),
          playCount(playCount),
          victoryCount(victoryCount),
          loseCount(loseCount),
          deadCount(deadCount),
          reviveCount(reviveCount),
          skipCount(skipCount),
          replayCount(replayCount),
          score(score),
          countBooster(countBooster) {}

    /// Equal when every member is equal.
    bool operator==(const LevelPlayInfoData& other) const = default;
};
ORCHARD_JSON_RECORD(LevelPlayInfoData, levelId, playCount, victoryCount, loseCount, deadCount, reviveCount,
                    skipCount, replayCount, score, countBooster)

/// The record of a resource kind that has no counter of its own.
struct BoosterData {
    int32_t amount = 1;
    bool unlocked = false;

    /// Equal when both members are equal.
    bool operator==(const BoosterData& other) const = default;
};
ORCHARD_JSON_RECORD(BoosterData, amount, unlocked)

/// One fruit of a saved board.
struct FruitSaveInfor {
    int32_t IdFruit = 0;
    Vector3 LocalPosition;
    Quaternion LocalRotation;

    /// Fruit 0 at the origin, unrotated (for reading from JSON).
    FruitSaveInfor() = default;
    /// A fruit of id `idFruit` at a local position and rotation.
    FruitSaveInfor(int32_t idFruit, Vector3 localPosition, Quaternion localRotation)
        : IdFruit(idFruit), LocalPosition(localPosition), LocalRotation(localRotation) {}
};
ORCHARD_JSON_RECORD(FruitSaveInfor, IdFruit, LocalPosition, LocalRotation)

/// The JSON root of the saved board in the preference store.
struct FruitListWrapper {
    std::vector<FruitSaveInfor> FruitList;
};
ORCHARD_JSON_RECORD(FruitListWrapper, FruitList)

/// The ads progress of one item (no save key holds it).
struct SkinAdsProgress {
    int32_t id = 0;
    int32_t currentProgress = 0;

    /// Zero progress of item 0 (for reading from JSON).
    SkinAdsProgress() = default;
    /// The progress count of item `id`.
    SkinAdsProgress(int32_t id, int32_t currentProgress) : id(id), currentProgress(currentProgress) {}
};
ORCHARD_JSON_RECORD(SkinAdsProgress, id, currentProgress)

/// The stored types of the key table.
using IntList = std::vector<int32_t>;
using FruitSaveList = std::vector<FruitSaveInfor>;
using BoosterDict = Loomkit::Assistants::DictionarySerialize::Dict<ItemResourceType, BoosterData>;
using LevelPlayInfoDict = Loomkit::Assistants::DictionarySerialize::Dict<LevelPlayInfoKey, LevelPlayInfoData>;
using StoryLevelDict = Loomkit::Assistants::DictionarySerialize::Dict<int32_t, int32_t>;

}  // namespace LoomkitSample::GameDataScripts::Scripts

/// Level statistics are keyed by level and mode: the hash mixes the same two members equality compares.
template <>
struct std::hash<LoomkitSample::GameDataScripts::Scripts::LevelPlayInfoKey> {
    std::size_t operator()(
        const LoomkitSample::GameDataScripts::Scripts::LevelPlayInfoKey& key) const noexcept {
        const auto mode = static_cast<uint32_t>(key.gameMode);
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(key.level)) << 32) | mode);
    }
};

ORCHARD_ENUM_NAMES(LoomkitSample::GameDataScripts::Scripts::PlayType,
                   {LoomkitSample::GameDataScripts::Scripts::PlayType::home, "home"},
                   {LoomkitSample::GameDataScripts::Scripts::PlayType::replay, "replay"},
                   {LoomkitSample::GameDataScripts::Scripts::PlayType::try_again, "try_again"});
ORCHARD_ENUM_NAMES(LoomkitSample::GameDataScripts::Scripts::LoadingPlacement,
                   {LoomkitSample::GameDataScripts::Scripts::LoadingPlacement::app_open, "app_open"},
                   {LoomkitSample::GameDataScripts::Scripts::LoadingPlacement::home, "home"},
                   {LoomkitSample::GameDataScripts::Scripts::LoadingPlacement::level, "level"});
