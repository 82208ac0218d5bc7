/*
 * Draws the seven-day reward from the saved progress and pays out each collection. InitPopup does
 * every redraw: it reads the saved day and claim date, keeps both as a snapshot, sets the buttons
 * and then has the cells read that snapshot through their parent. Both collect buttons lead to
 * ClaimDaily, which saves the progress, redraws and only then starts the coin flight, whose
 * landing callback closes the popup. Closing runs from CloseClick through the closing clip to
 * EventEndAnimClose, which pops the screen. The flags _waitingAds, _flying and _closing keep these
 * delayed steps from overlapping.
 */
#include "game/ui/DailyRewardPopup.h"

#include <string>

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/ui/RectTransform.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

void Show(const Ref<GameObject>& part, bool shown) {
    if (GameObject* go = part.get()) go->SetActive(shown);
}

// ClaimDaily saves this key and the collected checks compare against it, so both sides must take
// it from here.
int32_t TodayKey() {
    return DailyDays::TodayKey(WallClock::Now());
}

}  // namespace

// ---- ItemDay ------------------------------------------------------------------------------------------

void ItemDay::InitDay(int id) {
    _day = id;
    if (Text* day = _dayTxt.get()) day->SetText("Day " + std::to_string(id));
    // A cell outside a popup still draws itself: it takes its reward from a default-built table
    // and, further down, its progress straight from the saved data.
    DailyRewardPopup* popup = gameObject()->GetComponentInParent<DailyRewardPopup>();
    const DailyRewardConfig fallback;
    const DailyRewardConfig& config = popup ? popup->config : fallback;
    _dailyType = config.GetDailyType(id);
    Show(_coinDay, true);
    _coinReward = config.GetDailyCoinReward(id);
    if (Text* coin = _coinTxt.get()) coin->SetText(std::to_string(_coinReward));

    // With neither a popup nor saved data, the cell is drawn as if day 1 were waiting to be
    // collected.
    int32_t current = 1;
    bool collected = false;
    if (popup) {
        current = popup->ShownDay();
        collected = popup->ShownCollected();
    } else if (GameData* data = GameData::Instance()) {
        current = DailyDays::CurrentDay(data->DayDailyReward());
        collected = DailyDays::IsCollected(data->DayClaimDaily(), TodayKey());
    }
    // After day 3 is collected the saved day is 4: cells 1 to 3 carry the mark, and cell 4 has the
    // frame but no highlight until the next date. After day 7 the saved day is 1, so no cell is
    // marked.
    Show(_passDay, id < current);
    Show(_currentFrameDay, id == current);
    Show(_lightDay, id == current && !collected);
}

// ---- DailyRewardPopup ---------------------------------------------------------------------------------

void DailyRewardPopup::Awake() {
    SingletonUI::Awake();
    // A duplicate leaves before it loads the table or binds a listener; OnEnable makes the same
    // test.
    if (IsRemovedCopy()) return;
    config = DailyRewardConfig::Load();
    if (Button* close = _closeButton.get()) close->onClick().AddListener([this] { CloseClick(); });
    if (Button* collect = _collectButton.get()) collect->onClick().AddListener([this] { CollectClick(); });
    if (Button* x2 = _collectX2Button.get()) x2->onClick().AddListener([this] { CollectX2Click(); });
    if (PopupAnimatorController* anim = _popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
}

void DailyRewardPopup::OnEnable() {
    if (IsRemovedCopy()) return;
    // _closing stays set after a close, so without this reset a reopened popup would ignore
    // CloseClick. _flying must be cleared before InitPopup, which picks the buttons by it.
    // _waitingAds is left alone, because the pending advertisement's callback clears it.
    _flying = false;
    _closing = false;
    action = nullptr;
    if (AudioManager* audio = AudioManager::Existing()) audio->Shot(eSoundName::DailyReward, 1);
    if (PopupAnimatorController* anim = _popupAnimatorController.get()) anim->OpenAnimator();
    InitPopup();
}

int32_t DailyRewardPopup::CurrentDay() const {
    GameData* data = GameData::Instance();
    return DailyDays::CurrentDay(data ? data->DayDailyReward() : 1);
}

bool DailyRewardPopup::IsCollectedToday() const {
    GameData* data = GameData::Instance();
    return data && DailyDays::IsCollected(data->DayClaimDaily(), TodayKey());
}

void DailyRewardPopup::ShowButtons(bool close, bool collect, bool x2) {
    if (Button* b = _closeButton.get()) b->gameObject()->SetActive(close);
    if (Button* b = _collectButton.get()) b->gameObject()->SetActive(collect);
    if (Button* b = _collectX2Button.get()) b->gameObject()->SetActive(x2);
}

void DailyRewardPopup::InitPopup() {
    coinClaim = 0;
    const int32_t day = CurrentDay();
    config.GetDailySkinId(day, _themeId, _skinId);
    const bool collected = IsCollectedToday();
    // The snapshot must be stored before the loop below, since InitDay reads it back through
    // ShownDay and ShownCollected.
    _shownDay = day;
    _shownCollected = collected;
    // Day 7 pays double whatever the advertisement, so it offers no double.
    const bool x2 =
        !collected && day < DailyRewardConfig::DayCount && config.GetDailyType(day) == DailyType::Coin;
    if (_flying)
        ShowButtons(false, false, false);  // the coins land, then the popup closes by itself
    else
        ShowButtons(collected, !collected, x2);
    for (size_t i = 0; i < ItemDays.size(); ++i)
        if (ItemDay* cell = ItemDays[i].get()) cell->InitDay(int(i) + 1);
}

void DailyRewardPopup::CollectClick() {
    if (_waitingAds) return;  // the double being watched decides this collection
    ClaimDaily(1);
}

void DailyRewardPopup::CollectX2Click() {
    if (_waitingAds || IsCollectedToday()) return;
    _waitingAds = true;
    Ref<DailyRewardPopup> self(this);
    // The flag drops whether or not the double was earned, so a player who quits the advertisement
    // can still collect normally. The popup may be gone by the time the answer comes, hence the
    // Ref and its null test.
    auto onClosed = [self](bool earned) {
        DailyRewardPopup* popup = self.get();
        if (!popup) return;
        popup->_waitingAds = false;
        if (earned) popup->ClaimDaily(2);
    };
    API* api = API::Instance();
    if (!api) {
        Debug::LogError("DailyRewardPopup: no advertisement hub; the double is not offered now");
        // Runs the callback by hand to clear _waitingAds; otherwise both collect buttons would
        // stay dead.
        onClosed(false);
        return;
    }
    api->ShowReward(onClosed, AnalyticID::LocationTracking::x2_daily_reward, AnalyticID::KeyAds::none, {});
}

void DailyRewardPopup::ClaimDaily(int multiplier) {
    if (IsCollectedToday()) return;
    if (multiplier < 1 || multiplier > 2) {
        Debug::LogError("DailyRewardPopup: a collection with multiplier " + std::to_string(multiplier) +
                        " pays once");
        multiplier = 1;
    }
    // Read before the save below moves the cycle on; the reward, its type and the next day all
    // derive from this value.
    const int32_t day = CurrentDay();
    const DailyType type = config.GetDailyType(day);
    int32_t claim = 0, coins = 0;
    bool pays = true;
    // The last day ignores the multiplier. With 50 in the table, claim is 50 and coins is 100,
    // even for a multiplier of 2. On another coin day, 30 with a multiplier of 2 gives claim 30
    // and coins 60.
    if (day == DailyRewardConfig::DayCount) {
        claim = config.GetDailyCoinReward(day);
        coins = 2 * claim;
    } else if (type == DailyType::Coin || type == DailyType::SkinFruit) {
        claim = config.GetDailyCoinReward(day);
        coins = multiplier * claim;
    } else {
        pays = false;  // None or BG: nothing granted, the popup stays open
    }

    // Today is collected before any coin moves: a second tap, an advertisement that answers late or a
    // tap during the flight finds it so and does nothing.
    if (GameData* data = GameData::Instance()) {
        data->SetDayClaimDaily(TodayKey());
        data->SetDayDailyReward(DailyDays::NextDay(day));
    }
    // The cells show the day collected; a day with coins keeps no button while they fly.
    _flying = pays;
    InitPopup();
    // Set after InitPopup, which resets it to 0.
    coinClaim = claim;
    if (!pays) return;

    Ref<DailyRewardPopup> self(this);
    auto landed = [self] {
        DailyRewardPopup* popup = self.get();
        if (!popup) return;
        popup->_flying = false;
        // A popup hidden during the flight is not closed a second time.
        if (popup->gameObject()->activeInHierarchy()) popup->CloseClick();
    };
    auto* gameConfig = GameConfig::GameConfig::Existing();
    if (!gameConfig) {
        Debug::LogError(
            "DailyRewardPopup: the scene has no game config; the coins are granted without a flight");
        if (GameData* data = GameData::Instance())
            data->CollectItem(CurrencyInfo(ItemResourceType::Coin, coins), true,
                              AnalyticID::LocationTracking::none, true);
        // Called directly, so the popup closes by the same route as after a flight.
        landed();
        return;
    }
    gameConfig->AnimClaimCoin(coins, RectTransform::Of(this), landed, true);
}

void DailyRewardPopup::CloseClick() {
    // Nothing but the next OnEnable clears this flag, so the tap and the landing coins cannot both
    // start a close.
    if (_closing) return;
    _closing = true;
    if (PopupAnimatorController* anim = _popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClose();
}

void DailyRewardPopup::EventEndAnimClose() {
    // The callback is moved to a local and the member cleared before it runs, so an action set
    // from inside the callback is not wiped. It runs before the pop.
    if (std::function<void()> run = std::move(action)) {
        action = nullptr;
        run();
    }
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
