// The daily reward: seven day cells and one collection a calendar day. Collecting pays the current day's
// coins (twice them on day 7, or for an earned rewarded advertisement on the other coin days); the coins
// fly to the coin counter and the popup closes when they have landed. The cycle moves one day per
// collection, whatever the days missed; after day 7 comes day 1. A single-instance popup
// (eUIName::DailyRewardPopup) opened from home. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/canvas/PopupAnimatorController.h"
#include "framework/canvas/SingletonUI.h"
#include "game/ui/DailyRewardConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class DailyRewardPopup;

/// One day cell of the popup.
class ItemDay : public MonoBehaviour {
    ORCHARD_TYPE(ItemDay, "LoomkitSample.GamePlay.UI.ItemDay")
public:
    int32_t _day = 0;
    /// The layout's mark of the big last cell; not read.
    bool _isDay7 = false;
    GamePlay::UI::DailyType _dailyType = GamePlay::UI::DailyType::Coin;
    int32_t _coinReward = 0;
    // Set by the popup's template.
    Ref<Text> _dayTxt, _coinTxt;
    /// The collected mark, the coin picture, the highlight of a collectable day, the current day's frame.
    Ref<GameObject> _passDay, _coinDay, _lightDay, _currentFrameDay;

    int32_t CoinReward() const { return _coinReward; }
    /// Shows day `id` from the popup's table and the saved progress: a past day its collected mark only,
    /// the current day its frame (and its highlight while it can be collected), a future day none.
    void InitDay(int id);
};

class DailyRewardPopup : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<DailyRewardPopup> {
    ORCHARD_TYPE(DailyRewardPopup, "LoomkitSample.GamePlay.UI.DailyRewardPopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    Ref<Button> _closeButton, _collectButton, _collectX2Button;
    /// The seven cells, index = day - 1.
    std::vector<Ref<ItemDay>> ItemDays;
    Ref<PopupAnimatorController> _popupAnimatorController;

    /// The current day's theme and skin (filled from the table, not used further).
    int32_t _themeId = 0, _skinId = 0;
    /// Run when the closing clip ends, then cleared; every opening clears it.
    std::function<void()> action;
    /// The coins of the last collection (before any doubling).
    int32_t coinClaim = 0;
    /// The days, loaded at the popup's creation.
    DailyRewardConfig config;

    /// The buttons and cells for the saved progress: close only once today's reward is collected,
    /// collect (and, on a coin day before day 7, the advertisement's double) while it is not.
    void InitPopup();
    /// Collects today's coins once; nothing while the double's advertisement shows.
    void CollectClick();
    /// Asks for a rewarded advertisement; an earned one collects twice the coins. One request at a time.
    void CollectX2Click();
    /// Collects today's reward with `multiplier` (1 or 2): nothing once today's is collected. Saves today
    /// as the last collection and the next day of the cycle; coins fly to the counter and the popup closes
    /// when they have landed. A day without coins grants nothing and the popup stays open.
    void ClaimDaily(int multiplier);
    /// Plays the closing clip (once).
    void CloseClick();
    /// The end of the closing clip: runs `action`, then closes the popup.
    void EventEndAnimClose();

    /// The next day of the cycle (the saved one, 1 when it is not 1..7).
    int32_t CurrentDay() const;
    /// Whether today's reward is collected (the settable wall clock's local date).
    bool IsCollectedToday() const;
    /// Whether a rewarded advertisement for the double is being shown.
    bool IsWaitingAds() const { return _waitingAds; }
    /// The current day and whether today's reward was collected, as the last InitPopup read them (the cells
    /// show these).
    int32_t ShownDay() const { return _shownDay; }
    bool ShownCollected() const { return _shownCollected; }

protected:
    /// Registers the single instance, loads the table and binds the buttons and the closing clip.
    void Awake() override;
    /// The sound, the opening clip and InitPopup.
    void OnEnable() override;

private:
    void ShowButtons(bool close, bool collect, bool x2);

    int32_t _shownDay = 1;
    bool _shownCollected = false;
    bool _waitingAds = false;  // a double's advertisement is out
    bool _flying = false;      // this opening's coins are in the air; the popup closes when they land
    bool _closing = false;     // the closing clip runs
};

/// A daily check-in screen that has no behaviour of its own (and no screen name yet).
class DailyCheckinPopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(DailyCheckinPopup, "LoomkitSample.GamePlay.UI.DailyCheckinPopup")
};

}  // namespace LoomkitSample::GamePlay::UI
