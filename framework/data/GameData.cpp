/*
 * Holds the saved game model in memory and writes its changes through to storage, key by key.
 * Accessors generated from the key table do the plain work, while coins and the current level have
 * handwritten setters with further effects. OnAwakeInstance starts the load; OnAllDataLoaded works
 * on the loaded values, levels the fake balances, starts the play-time count and does the login
 * bookkeeping. Grants and payments meet in CollectItemSet and SpendItem, which compute in 64 bits
 * and cap the result before storing it. The saved board stays outside the model as JSON text in
 * PlayerPrefs, and the loading timer shares its state through DataScene.
 */
#include "framework/data/GameData.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "core/utils/RoutineUtils.h"
#include "framework/data/GameDataControl.h"
#include "framework/data/GameDataHooks.h"
#include "framework/save/SaveGameData.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/WriteFailures.h"

namespace LoomkitSample::GameDataScripts::Scripts {

using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::GameDataScripts::SaveGameData;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceData;
using QuorrinUlts::DateTimeScripts::DateTimeManager;

namespace {

/// `value` within the 32-bit range; a result beyond it is held at the limit with a warning naming `what`,
/// so a huge grant or spend never wraps a balance around.
int32_t Saturate(int64_t value, std::string_view what) {
    // The sum arrives in 64 bits, so it has not wrapped before this test. A balance of
    // 2,147,483,600 plus 100 gives 2,147,483,700, which is held at 2,147,483,647.
    if (std::in_range<int32_t>(value)) return static_cast<int32_t>(value);
    Debug::LogWarning("GameData: " + std::string(what) + " is held at the limit of its range");
    // Only values out of range get here, so the sign alone tells which limit was passed.
    return value < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

/// a + b for 64-bit counters, held at the limits instead of overflowing.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum can overflow only when both operands have the same sign, so the sign of b is enough to
    // pick the limit.
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

/// The stored ticks of key `name` as a date-time; ticks outside the calendar are logged and read as its
/// nearest end.
DateTime TicksToDate(int64_t ticks, std::string_view name) {
    // The stored number stays as it is and only the returned date is replaced, so the error is
    // logged on each read until the key holds valid ticks again.
    if (auto date = DateTime::TryFromTicks(ticks)) return *date;
    Debug::LogError("GameData: " + std::string(name) + " holds ticks outside the calendar (" +
                    std::to_string(ticks) + ")");
    return ticks < DateTime::MinTicks ? DateTime::MinValue() : DateTime::MaxValue();
}

/// `date` moved by `seconds`, held at the ends of the calendar.
DateTime AddSecondsClamped(DateTime date, int64_t seconds) {
    // Without the catch, a very large grant would throw out of CollectItemSet before the new end
    // is stored.
    try {
        return date.AddSeconds(static_cast<double>(seconds));
    } catch (const std::out_of_range&) {
        Debug::LogWarning("GameData: the unlimited-hearts end is held at the end of the calendar");
        return seconds < 0 ? DateTime::MinValue() : DateTime::MaxValue();
    }
}

/// Whether setting a number or flag to `value` would write what its key's file already holds: the same
/// value, last written without a failure. Such a write is skipped (a launch sets several keys to the
/// values they have, and every write flushes the disk).
template <class T>
bool Unchanged(const T& stored, const T& value, std::string_view key) {
    // Strings, lists and records are not arithmetic, so they are written on every set, and their
    // types need no equality operator because the comparison is not compiled for them. An equal
    // number is still written when the key's last write failed, which turns the next set into a
    // retry.
    if constexpr (std::is_arithmetic_v<T>)
        return stored == value && !WriteFailures::IsUnsaved(key);
    else
        return false;
}

std::string ToLower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// ---- Properties generated from the key table ----

#define ORCHARD_GAMEDATA_GETTER_(name, type) \
    type GameData::name() const {            \
        return Data.name;                    \
    }
// The comparison has to come before the assignment; after it, the values would always match and a
// number would not be saved. Memory changes before the save, so readers see the new value even
// when the write fails.
#define ORCHARD_GAMEDATA_DEFINE_Value(name, type)       \
    ORCHARD_GAMEDATA_GETTER_(name, type)                \
    void GameData::Set##name(type value) {              \
        if (Unchanged(Data.name, value, #name)) return; \
        Data.name = std::move(value);                   \
        SaveGameData::SaveData(eData::name, Data.name); \
    }
// The key is stored as a tick count but read and set as a date-time. The setter compares raw
// ticks, so a stored number outside the calendar is not mistaken for the end date that the getter
// shows in its place.
#define ORCHARD_GAMEDATA_DEFINE_Ticks(name, type)               \
    DateTime GameData::name() const {                           \
        return TicksToDate(Data.name, #name);                   \
    }                                                           \
    void GameData::Set##name(DateTime value) {                  \
        if (Unchanged(Data.name, value.Ticks(), #name)) return; \
        Data.name = value.Ticks();                              \
        SaveGameData::SaveData(eData::name, Data.name);         \
    }
// Keys of this kind and the next two get a getter only. SetCoin and SetCurrentLevel are defined by
// hand below, so a generated setter would clash with them.
#define ORCHARD_GAMEDATA_DEFINE_Coin(name, type) ORCHARD_GAMEDATA_GETTER_(name, type)
#define ORCHARD_GAMEDATA_DEFINE_Level(name, type) ORCHARD_GAMEDATA_GETTER_(name, type)
#define ORCHARD_GAMEDATA_DEFINE_ReadOnly(name, type) ORCHARD_GAMEDATA_GETTER_(name, type)
// Pastes the key's kind onto the macro name, so a key of kind Ticks expands
// ORCHARD_GAMEDATA_DEFINE_Ticks. A new kind in the key table needs its own macro here, or the
// expansion does not compile.
#define ORCHARD_GAMEDATA_DEFINE_(value, name, type, def, kind) ORCHARD_GAMEDATA_DEFINE_##kind(name, type)

// The getters return copies, so changing a list or dictionary taken from one leaves the model
// untouched. The methods below that edit such members work on Data directly and then save the key.
ORCHARD_GAME_DATA_KEYS(ORCHARD_GAMEDATA_DEFINE_)

#undef ORCHARD_GAMEDATA_DEFINE_
#undef ORCHARD_GAMEDATA_DEFINE_Value
#undef ORCHARD_GAMEDATA_DEFINE_Ticks
#undef ORCHARD_GAMEDATA_DEFINE_Coin
#undef ORCHARD_GAMEDATA_DEFINE_Level
#undef ORCHARD_GAMEDATA_DEFINE_ReadOnly
#undef ORCHARD_GAMEDATA_GETTER_

void GameData::SetCoin(int32_t value) {
    // There is no Unchanged test here, so an equal balance is still saved and reported. CoinFake
    // is left alone; callers move it themselves.
    Data.Coin = value;
    SaveGameData::SaveData(eData::Coin, Data.Coin);
    GameDataHooks::SetUserProperty("current_coin", std::to_string(value));
}

void GameData::SetCurrentLevel(int32_t value) {
    const int totalLevel = GameDataHooks::TotalLevel();
    // With 100 levels in total, 101 is stored as 100. SetLevelUnlocked receives this capped
    // number, not the argument, so it is not given a level beyond the last.
    Data.CurrentLevel = value > totalLevel ? totalLevel : value;
    SetLevelUnlocked(Data.CurrentLevel);
    SaveGameData::SaveData(eData::CurrentLevel, Data.CurrentLevel);
}

int32_t GameData::RetensionDay() const {
    // Both times are cut to their dates first, so calendar days are counted, not spans of 24
    // hours: a first login at 23:50 and a last one at 00:10 the next day give 1.
    return (LastTimeLogin().Date() - FirstTimeLogin().Date()).Days();
}

bool GameData::IsUnlimitedHeart() const {
    // The end itself no longer counts, as it must lie strictly after now. SpendItem asks this
    // before it takes a heart.
    return TimeEndUnlimitedHeart() > WallClock::Now();
}

// ---- Life cycle ----

GameData::GameData() : _timeCheckLoading(WallClock::Now()) {}

GameData::~GameData() {
    // Does nothing when OnDestroy has already unsubscribed, and covers an object that is destroyed
    // without that hook having run.
    UnsubscribePlayTime();
}

void GameData::OnAwakeInstance() {
    // Keeps the object across scene changes, so the model, the play-time subscription and the
    // loading timer outlive the scene that created them.
    DontDestroyOnLoad(gameObject());
    GameDataControl::CheckFileNames();
    SaveGameData::LoadAllData();
}

void GameData::OnDestroy() {
    UnsubscribePlayTime();
    // The timer's callback captures a bare this, so it must not fire once the object is gone.
    if (_checkLoadingTimer) StopRoutine(_checkLoadingTimer);
    _checkLoadingTimer = {};
}

void GameData::OnAllDataLoaded() {
    // Levels the fake balances before allDataLoaded is raised, so code that waits for the flag
    // does not meet fake balances from before the load.
    SetDataFake();
    allDataLoaded = true;
    SubscribePlayTime();

    const DateTime now = WallClock::Now();
    // Zero ticks mean that no first login is recorded yet, so later launches keep the date written
    // here.
    if (Data.FirstTimeLogin == 0) SetFirstTimeLogin(now);
    // Only the dates are compared. After a launch at 23:55, one at 00:05 starts a new day with
    // session 1 and the daily reward marked as not shown; another at 09:00 that day becomes
    // session 2.
    if (LastTimeLogin().Date() != now.Date()) {
        SetSessionInDay(1);
        SetLastTimeLogin(now);
        SetShowedDailyReward(false);
    } else {
        SetSessionInDay(Saturate(int64_t{Data.SessionInDay} + 1, "SessionInDay"));
    }
    Debug::Log("All Data Loaded!!!");
}

void GameData::SubscribePlayTime() {
    // The id alone is not enough: once the service it came from is destroyed, the reference reads
    // as empty and a new subscription is made.
    if (_playTimeSubscription != 0 && _playTimeSource) return;  // one subscription per game data
    DateTimeManager* source = DateTimeManager::Instance();
    if (!source) {
        Debug::LogWarning("GameData: no time service, so play time is not counted");
        return;
    }
    _playTimeSource = source;
    // The callback holds the game data weakly: a tick that still reaches it after its destruction does
    // nothing.
    _playTimeSubscription = source->OneSecondUpdateEvent.Add([self = Ref<GameData>(this)] {
        if (GameData* data = self.get()) data->AddPlayTimeSecond();
    });
}

void GameData::UnsubscribePlayTime() {
    if (_playTimeSubscription == 0) return;
    // Only a live service still has an event to remove the callback from. The id and the reference
    // are cleared either way, so a second call returns at once.
    if (DateTimeManager* source = _playTimeSource.get())
        source->OneSecondUpdateEvent.Remove(_playTimeSubscription);
    _playTimeSubscription = 0;
    _playTimeSource.reset();
}

void GameData::AddPlayTimeSecond() {
    // The addition is done in 64 bits, so a full counter stays at its limit instead of wrapping.
    SetPlayTime(Saturate(int64_t{Data.PlayTime} + 1, "PlayTime"));
}

void GameData::SetDataFake() {
    CoinFake = Data.Coin;
    DiamondFake = Data.Diamond;
}

int64_t GameData::GetPlayTimeMiniSecond() const {
    // Widened before the multiplication: 3,000,000 seconds make 3,000,000,000 milliseconds, more
    // than a signed 32-bit number holds.
    return int64_t{Data.PlayTime} * 1000;
}

// ---- Resources ----

void GameData::CollectItem(CurrencyInfo currencyInfo, bool setFake, AnalyticID::LocationTracking location,
                           bool useTracking, const std::string& reason) {
    // The enum's name becomes the location text, so callers with an enum and callers with a string
    // share one path.
    CollectItemSet(currencyInfo, setFake, EnumName(location), useTracking, reason);
}

void GameData::CollectItems(const std::vector<CurrencyInfo>& listReward,
                            AnalyticID::LocationTracking locationTracking, bool setFake) {
    // Entries are not merged: 50 coins listed twice are added in two steps, each with its own
    // save.
    for (const CurrencyInfo& info : listReward)
        CollectItem(info, setFake, locationTracking, true);
}

void GameData::CollectItems(const std::vector<CurrencyInfo>& listReward, const std::string& locationTracking,
                            bool setFake) {
    for (const CurrencyInfo& info : listReward)
        CollectItemSet(info, setFake, locationTracking, true);
}

void GameData::SetBoosterCount(ItemResourceType type, int64_t count) {
    // Takes the new total, not the change. The event is posted after the switch so that listeners
    // read the count already set; a type outside these four returns early and posts nothing.
    switch (type) {
        case ItemResourceType::BoosterBomb:
            SetBoosterBomb(Saturate(count, "BoosterBomb"));
            break;
        case ItemResourceType::BoosterShake:
            SetBoosterShake(Saturate(count, "BoosterShake"));
            break;
        case ItemResourceType::BoosterUpgrade:
            SetBoosterUpgrade(Saturate(count, "BoosterUpgrade"));
            break;
        case ItemResourceType::BoosterRemove:
            SetBoosterRemove(Saturate(count, "BoosterRemove"));
            break;
        default:
            return;
    }
    EventDispatcherExtension::PostEvent(this, EventID::UpdateBooster);
}

void GameData::CollectItemSet(CurrencyInfo currencyInfo, bool setFake, const std::string& location,
                              bool useTracking, const std::string&) {
    const ItemResourceType t = currencyInfo.itemResourceType;
    // Widening the amount here makes the sums below 64-bit, so an overflow reaches Saturate
    // instead of being lost in the addition.
    const int64_t n = currencyInfo.value;
    switch (t) {
        case ItemResourceType::Coin:
            // The lifetime total takes the full amount even when the balance below is capped.
            Settotal_coin_earn(SaturatingAdd(Data.total_coin_earn, n));
            SetCoin(Saturate(Data.Coin + n, "Coin"));
            // Without setFake the fake balance lags behind the real one until SetDataFake levels
            // them.
            if (setFake) CoinFake = Saturate(CoinFake + n, "CoinFake");
            GameDataHooks::SetUserProperty("total_coin_earn", std::to_string(Data.total_coin_earn));
            break;
        case ItemResourceType::Diamond:
            SetDiamond(Saturate(Data.Diamond + n, "Diamond"));
            if (setFake) DiamondFake = Saturate(DiamondFake + n, "DiamondFake");
            break;
        case ItemResourceType::Ticket:
            SetCurrentHeart(Saturate(Data.CurrentHeart + n, "CurrentHeart"));
            break;
        case ItemResourceType::UnlimitedTicket: {
            const DateTime now = WallClock::Now();
            // An end already past counts as now, so the grant is not eaten up by time gone by.
            // With 300 seconds left, a grant of 600 gives 900; with an end an hour ago, it gives
            // 600 from now.
            const DateTime end = std::max(TimeEndUnlimitedHeart(), now);
            SetTimeEndUnlimitedHeart(AddSecondsClamped(end, n));
            break;
        }
        case ItemResourceType::BoosterBomb:
            SetBoosterCount(t, Data.BoosterBomb + n);
            break;
        case ItemResourceType::BoosterShake:
            SetBoosterCount(t, Data.BoosterShake + n);
            break;
        case ItemResourceType::BoosterUpgrade:
            SetBoosterCount(t, Data.BoosterUpgrade + n);
            break;
        case ItemResourceType::BoosterRemove:
            SetBoosterCount(t, Data.BoosterRemove + n);
            break;
        default:
            // Other types live in the booster dictionary. One without a record there is logged and
            // changes no balance; no record is created for it.
            if (Data.DictBoosterData.ContainsKey(t)) {
                // Bound by reference, so the new amount lands in the model before the whole
                // dictionary is saved.
                BoosterData& record = Data.DictBoosterData[t];
                record.amount = Saturate(record.amount + n, "a booster amount");
                SaveGameData::SaveData(eData::DictBoosterData, Data.DictBoosterData);
                if (t == ItemResourceType::Erase)
                    GameDataHooks::SetUserProperty("current_booster_clue", std::to_string(record.amount));
                else if (t == ItemResourceType::Hint)
                    GameDataHooks::SetUserProperty("current_booster_hint", std::to_string(record.amount));
            } else {
                Debug::LogError("Item not implement");
            }
            break;
    }
    // The match is exact, so only the lower-case text "ticket" suppresses tracking. The amount
    // sent is the one asked for, not what was left of it after capping.
    if (useTracking && location != "ticket")
        GameDataHooks::TrackEarnResource(ItemResourceData::GetTypeItem(t), ToLower(EnumName(t)),
                                         currencyInfo.value, location);
}

void GameData::SpendItem(CurrencyInfo currencyInfo, bool setFake, AnalyticID::LocationTracking location,
                         bool useTracking) {
    SpendItem(currencyInfo, setFake, EnumName(location), useTracking);
}

void GameData::SpendItem(CurrencyInfo currencyInfo, bool setFake, const std::string& location,
                         bool useTracking) {
    const ItemResourceType t = currencyInfo.itemResourceType;
    const int64_t n = currencyInfo.value;
    switch (t) {
        case ItemResourceType::Coin:
            SetCoin(Saturate(Data.Coin - n, "Coin"));
            if (setFake) CoinFake = Saturate(CoinFake - n, "CoinFake");
            break;
        case ItemResourceType::Diamond:
            SetDiamond(Saturate(Data.Diamond - n, "Diamond"));
            if (setFake) DiamondFake = Saturate(DiamondFake - n, "DiamondFake");
            break;
        case ItemResourceType::Ticket:
            // While hearts are unlimited the count stays as it is. The break leaves only the
            // switch, so tracking below still runs.
            if (IsUnlimitedHeart()) break;
            // Hearts stop at zero: with 2 left, spending 3 stores 0 and logs an error.
            if (Data.CurrentHeart - n < 0) {
                SetCurrentHeart(0);
                Debug::LogError("CHECK");
            } else {
                SetCurrentHeart(Saturate(Data.CurrentHeart - n, "CurrentHeart"));
            }
            break;
        case ItemResourceType::UnlimitedTicket: {
            const DateTime now = WallClock::Now();
            // The time is taken off the end, or off now if the end has passed. With 300 seconds
            // left, spending 600 puts the end 300 seconds into the past, which IsUnlimitedHeart
            // reads as over.
            const DateTime end = std::max(TimeEndUnlimitedHeart(), now);
            SetTimeEndUnlimitedHeart(AddSecondsClamped(end, -n));
            break;
        }
        // The four boosters need no event after the switch, because SetBoosterCount posts
        // UpdateBooster itself; coins and diamonds get UpdateData there.
        case ItemResourceType::BoosterBomb:
            SetBoosterCount(t, Data.BoosterBomb - n);
            break;
        case ItemResourceType::BoosterShake:
            SetBoosterCount(t, Data.BoosterShake - n);
            break;
        case ItemResourceType::BoosterUpgrade:
            SetBoosterCount(t, Data.BoosterUpgrade - n);
            break;
        case ItemResourceType::BoosterRemove:
            SetBoosterCount(t, Data.BoosterRemove - n);
            break;
        default:
            if (Data.DictBoosterData.ContainsKey(t)) {
                BoosterData& record = Data.DictBoosterData[t];
                record.amount = Saturate(record.amount - n, "a booster amount");
                SaveGameData::SaveData(eData::DictBoosterData, Data.DictBoosterData);
            } else {
                Debug::LogError("Item not implement");
            }
            break;
    }
    if (useTracking)
        GameDataHooks::TrackSpendResource(ItemResourceData::GetTypeItem(t), ToLower(EnumName(t)),
                                          currencyInfo.value, location, location);
    // The counters on screen show the new balance at once (a coin shop, a booster bought with coins).
    if (t == ItemResourceType::Coin || t == ItemResourceType::Diamond)
        EventDispatcherExtension::PostEvent(this, EventID::UpdateData);
}

// ---- Levels ----

LevelPlayInfoData GameData::GetLevelPlayInfoData(LevelPlayInfoKey id) {
    // Level and game mode alone decide a match. The record is returned as a copy, so changes to it
    // must come back through SetLevelPlayInfoData to be kept.
    for (const auto& [key, value] : Data.DictLevelPlayInfoData)
        if (key.level == id.level && key.gameMode == id.gameMode) return value;
    // Asking for an unknown level is also a write: a record with zero counters is added and saved,
    // and the next request finds it.
    LevelPlayInfoData record(id, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Data.DictLevelPlayInfoData.Add(id, record);
    SaveGameData::SaveData(eData::DictLevelPlayInfoData, Data.DictLevelPlayInfoData);
    return record;
}

void GameData::SetLevelPlayInfoData(LevelPlayInfoData dataValue) {
    Data.DictLevelPlayInfoData.Item(dataValue.levelId, dataValue);  // replaces, or adds the pair
    SaveGameData::SaveData(eData::DictLevelPlayInfoData, Data.DictLevelPlayInfoData);
}

void GameData::UnlockLevel(int32_t id) {
    // Keeps a second copy of the id out of the list. LockLevel erases one match only, so a
    // duplicate would leave the level unlocked after it.
    if (CheckLevelUnlock(id)) return;
    Data.ListLevelUnlockID.push_back(id);
    SaveGameData::SaveData(eData::ListLevelUnlockID, Data.ListLevelUnlockID);
}

void GameData::LockLevel(int32_t id) {
    auto& list = Data.ListLevelUnlockID;
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    list.erase(it);
    SaveGameData::SaveData(eData::ListLevelUnlockID, Data.ListLevelUnlockID);
}

bool GameData::CheckLevelUnlock(int32_t id) const {
    const auto& list = Data.ListLevelUnlockID;
    return std::find(list.begin(), list.end(), id) != list.end();
}

// ---- Saved board ----

void GameData::SaveFruitList(const std::vector<FruitSaveInfor>& fruitList) {
    FruitListWrapper wrapper{fruitList};
    std::string text, error;
    // The text is built before the store is touched, so a board that cannot be turned into JSON
    // leaves the earlier save in place.
    if (!TryToJsonText(wrapper, text, error)) {
        Debug::LogError("GameData: the board could not be saved under \"" + keyFruitSave + "\": " + error);
        return;
    }
    // One write replaces the saved board: the store's file is replaced durably, so the disk holds either
    // the old board or the new one, never none. A failed write is logged by the store.
    PlayerPrefs::SetString(keyFruitSave, text);
    PlayerPrefs::Save();
}

std::vector<FruitSaveInfor> GameData::LoadFruitList() {
    // Having no stored board is an ordinary state, for example after ClearListFruitSave, so it
    // gives an empty list without an error.
    if (!PlayerPrefs::HasKey(keyFruitSave)) return {};
    FruitListWrapper wrapper;
    std::string error;
    const std::string text = PlayerPrefs::GetString(keyFruitSave);
    if (TryFromJsonText(text, wrapper, error)) return std::move(wrapper.FruitList);
    // A board that cannot be read would fail every launch: its text is kept in a file of its own (one
    // copy, the newest damage), then it is dropped and an empty board is used.
    const std::string aside = keyFruitSave + ".damaged";
    FileResult kept = DataFolder::Write(aside, text);
    // The stored text may be deleted only once its copy is written. If the copy fails, the stored
    // one is the last left, so it stays and the next load tries it again.
    if (!kept) {
        Debug::LogError("GameData: the saved board under \"" + keyFruitSave + "\" cannot be read (" + error +
                        ") nor kept aside (" + kept.error + "); it stays stored and an empty board is used");
        return {};
    }
    Debug::LogError("GameData: the saved board under \"" + keyFruitSave + "\" cannot be read (" + error +
                    "); it is kept as '" + aside + "' and deleted");
    PlayerPrefs::DeleteKey(keyFruitSave);
    PlayerPrefs::Save();
    return {};
}

void GameData::ClearListFruitSave() {
    PlayerPrefs::DeleteKey(keyFruitSave);
    PlayerPrefs::Save();
}

// ---- Loading timer ----

void GameData::CheckLoading(LoadingPlacement loadingPlacement, float maxTimeLoad) {
    // A timer still pending from an earlier load would later report that load as timed out.
    if (_checkLoadingTimer) StopRoutine(_checkLoadingTimer);
    _checkLoadingTimer = {};
    // The start time, the placement and the cleared flag are set before the new timer starts,
    // because the report reads the first two. Clearing the flag is what lets the next
    // LoadingComplete call report again.
    _timeCheckLoading = WallClock::Now();
    DataScene.LoadingPlacement = loadingPlacement;
    DataScene.LoadingComplete = false;
    // When maxTimeLoad runs out first, the load is reported with is_load false.
    _checkLoadingTimer = RoutineUtils::DelayedCall(
        this, maxTimeLoad, [this] { SendLoadingFinish(false); }, true);
}

void GameData::LoadingComplete() {
    // One report per timed load: the home screen and the board complete a load every time they show, but
    // only the first completion after a timing began ends a load (later ones would report the whole
    // session as its load time).
    if (DataScene.LoadingComplete) return;
    // Stays set until CheckLoading clears it, so further calls return at the test above.
    DataScene.LoadingComplete = true;
    // Stopped before the report, so the timeout cannot report this load as unfinished afterwards.
    if (_checkLoadingTimer) StopRoutine(_checkLoadingTimer);
    _checkLoadingTimer = {};
    SendLoadingFinish(true);
}

void GameData::SendLoadingFinish(bool isLoad) {
    // Whole milliseconds since CheckLoading, or since construction if no timing was started. The
    // integer division drops the rest, so 1234.9 ms is sent as 1234.
    const int64_t loadTime = (WallClock::Now() - _timeCheckLoading).Ticks() / TimeSpan::TicksPerMillisecond;
    AnalyticsParameters parameters{
        {"loading_placement", ToLower(EnumName(DataScene.LoadingPlacement))},
        {"is_load", isLoad},
        {"load_time", loadTime},
    };
    GameDataHooks::TrackFirebaseEvent("loading_finish", parameters);
}

}  // namespace LoomkitSample::GameDataScripts::Scripts
