// The game data: the one component through which every part reads and changes the persistent model. It
// loads every save key when it is created, exposes one property per key whose setter writes that key's
// file at once, grants and spends resources with their analytics reports, keeps level statistics, counts
// launches per day and play time, times loadings for analytics and keeps the saved board in the
// preference store. Persistent: a scene load never builds a second one. Main thread only.
//
//   GameData* data = GameData::Instance();
//   data->SetMusic(false);                                          // saved before the call returns
//   data->CollectItem(CurrencyInfo(ItemResourceType::Coin, 5), true, AnalyticID::LocationTracking::shop,
//   true);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/singletons/SingletonBehaviour.h"
#include "core/time/DateTimeManager.h"
#include "framework/data/DataField.h"
#include "framework/data/DataScene.h"
#include "framework/data/GameDataRecords.h"
#include "framework/data/ResourceItems.h"
#include "framework/data/eData.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::GameDataScripts::Scripts {

using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;

// The per-key properties, generated from the key table. For a key `Name` of type T:
//   Value:    T Name() const;         void SetName(T value);   the setter saves key Name at once
//   Ticks:    DateTime Name() const;  void SetName(DateTime);  over the stored tick count
//   Coin:     as Value; the setter also reports the "current_coin" user property
//   Level:    as Value; the setter caps at the level cap and mirrors the value into LevelUnlocked
//   ReadOnly: T Name() const;
// Getters return copies: the model is replaced at each load pass, so no reference into it is handed out.
#define ORCHARD_GAMEDATA_DECLARE_Value(name, type) \
    type name() const;                             \
    void Set##name(type value);
#define ORCHARD_GAMEDATA_DECLARE_Ticks(name, type) \
    DateTime name() const;                         \
    void Set##name(DateTime value);
#define ORCHARD_GAMEDATA_DECLARE_Coin(name, type) ORCHARD_GAMEDATA_DECLARE_Value(name, type)
#define ORCHARD_GAMEDATA_DECLARE_Level(name, type) ORCHARD_GAMEDATA_DECLARE_Value(name, type)
#define ORCHARD_GAMEDATA_DECLARE_ReadOnly(name, type) type name() const;
#define ORCHARD_GAMEDATA_DECLARE_(value, name, type, def, kind) ORCHARD_GAMEDATA_DECLARE_##kind(name, type)

class GameData : public SingletonBehaviour<GameData> {
    ORCHARD_TYPE(GameData, "LoomkitSample.GameDataScripts.Scripts.GameData")

public:
    /// Set once the load pass and the loaded hook have run (the services hub waits for it).
    static inline bool allDataLoaded = false;
    /// The current model; replaced by a fresh one at each load pass.
    DataField Data;
    /// The state that lives only while the app runs.
    Scripts::DataScene DataScene;
    /// Display counters that follow the balances (they may lag behind while a reward effect runs).
    int32_t CoinFake = 0;
    int32_t DiamondFake = 0;
    /// The preference key of the saved board.
    std::string keyFruitSave = "FruitList";

    GameData();
    ~GameData() override;

    ORCHARD_GAME_DATA_KEYS(ORCHARD_GAMEDATA_DECLARE_)

    /// A second name of CurrentLanguage (same key).
    int32_t CurrenLanguage() const { return CurrentLanguage(); }
    /// A second name of SetCurrentLanguage (same key).
    void SetCurrenLanguage(int32_t value) { SetCurrentLanguage(value); }
    /// The stars a chest needs: always 1000.
    int32_t TargetStarChest() const { return 1000; }
    /// Whole days between the calendar dates of FirstTimeLogin and LastTimeLogin.
    int32_t RetensionDay() const;
    /// Whether the unlimited-hearts period ends later than now.
    bool IsUnlimitedHeart() const;

    /// Grants one resource with the location's name as text (the reason is not used).
    void CollectItem(CurrencyInfo currencyInfo, bool setFake, AnalyticID::LocationTracking location,
                     bool useTracking, const std::string& reason = {});
    /// Grants every element in order, tracked, at a placement.
    void CollectItems(const std::vector<CurrencyInfo>& listReward,
                      AnalyticID::LocationTracking locationTracking, bool setFake);
    /// Grants every element in order, tracked, at a placement given as text.
    void CollectItems(const std::vector<CurrencyInfo>& listReward, const std::string& locationTracking,
                      bool setFake);
    /// Grants one resource; `setFake` moves the display counter too; the earn report (when tracked) is not
    /// sent for the location "ticket". The reason is not used.
    void CollectItemSet(CurrencyInfo currencyInfo, bool setFake, const std::string& location,
                        bool useTracking, const std::string& reason = {});
    /// Takes one resource away with the location's name as text.
    void SpendItem(CurrencyInfo currencyInfo, bool setFake, AnalyticID::LocationTracking location,
                   bool useTracking);
    /// Takes one resource away (the caller checks the balance first); hearts never go below 0. A coin or
    /// diamond spend posts UpdateData, so the counters on screen follow it.
    void SpendItem(CurrencyInfo currencyInfo, bool setFake, const std::string& location, bool useTracking);

    /// The statistics of a level and mode; a zeroed record is created and saved when there is none.
    LevelPlayInfoData GetLevelPlayInfoData(LevelPlayInfoKey id);
    /// Stores the statistics under their key and saves them.
    void SetLevelPlayInfoData(LevelPlayInfoData dataValue);
    /// Adds a level id to the unlocked ones (saved) when it is not there.
    void UnlockLevel(int32_t id);
    /// Removes the first occurrence of a level id (saved) when it is there.
    void LockLevel(int32_t id);
    /// Whether a level id is unlocked.
    bool CheckLevelUnlock(int32_t id) const;

    /// Stores the board under "FruitList" in the preference store and writes the store at once: one durable
    /// write replaces the old board, which stays on disk until the new one is there.
    void SaveFruitList(const std::vector<FruitSaveInfor>& fruitList);
    /// The stored board; none stored, or a stored text that cannot be read (logged, its text kept in the
    /// data folder's "FruitList.damaged", the key deleted), gives an empty board.
    std::vector<FruitSaveInfor> LoadFruitList();
    /// Deletes the stored board and writes the store at once.
    void ClearListFruitSave();

    /// Starts timing a load: "loading_finish" with "is_load" false is sent if it has not completed after
    /// `maxTimeLoad` real seconds. A timer still pending from an earlier call is stopped first.
    void CheckLoading(LoadingPlacement loadingPlacement, float maxTimeLoad);
    /// Marks the timed load complete, stops its timer and sends "loading_finish" with "is_load" true. The
    /// launch counts as a timed load from the game data's creation; a completion with no timed load
    /// pending (the load already reported complete) sends nothing.
    void LoadingComplete();

    /// The loaded hook, run after each load pass: display counters, the loaded flag, the play-time
    /// subscription (made once), the launch counters, then "All Data Loaded!!!".
    void OnAllDataLoaded();
    /// Sets the display counters to the balances.
    void SetDataFake();
    /// The play time in milliseconds.
    int64_t GetPlayTimeMiniSecond() const;

    void OnDestroy() override;

protected:
    /// Marks the object persistent, checks that the keys' file names are distinct and runs the load pass.
    void OnAwakeInstance() override;

private:
    void AddPlayTimeSecond();
    void SendLoadingFinish(bool isLoad);
    void SetBoosterCount(ItemResourceType type, int64_t count);
    void SubscribePlayTime();
    void UnsubscribePlayTime();

    RoutineHandle _checkLoadingTimer;
    DateTime _timeCheckLoading;
    Ref<QuorrinUlts::DateTimeScripts::DateTimeManager> _playTimeSource;
    int _playTimeSubscription = 0;
};

#undef ORCHARD_GAMEDATA_DECLARE_
#undef ORCHARD_GAMEDATA_DECLARE_Value
#undef ORCHARD_GAMEDATA_DECLARE_Ticks
#undef ORCHARD_GAMEDATA_DECLARE_Coin
#undef ORCHARD_GAMEDATA_DECLARE_Level
#undef ORCHARD_GAMEDATA_DECLARE_ReadOnly

}  // namespace LoomkitSample::GameDataScripts::Scripts
