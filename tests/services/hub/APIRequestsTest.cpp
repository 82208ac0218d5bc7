// The hub's advertisement requests: what each answers with no adapter, and how it routes to the adapter
// its settings pick.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "tests/sdk/RecordingTracker.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using LoomkitSample::Scripts::Enum::EventID;
using Loc = AnalyticID::LocationTracking;

/// Records the UpdateData and ShowToast posts, in order, as "UpdateData" / "ShowToast:<text>".
std::vector<std::string>& Posts() {
    // A function-local static, shared by the free listener functions and the test bodies. It
    // outlives each test, so the fixture's SetUp empties it.
    static std::vector<std::string> posts;
    return posts;
}
void OnUpdateData(Component*, const Loomkit::Assistants::DesignPattern::EventArgs&) {
    Posts().push_back("UpdateData");
}
void OnShowToast(Component*, const Loomkit::Assistants::DesignPattern::EventArgs& args) {
    // Argument 0 is read as a std::string, so the toast's text becomes part of the recorded entry
    // and is checked along with the order.
    Posts().push_back("ShowToast:" + Loomkit::Assistants::DesignPattern::EventArg<std::string>(args, 0));
}
// Recording this event too means that a test expecting an empty list also proves no banner was
// announced.
void OnBannerShowing(Component*, const Loomkit::Assistants::DesignPattern::EventArgs&) {
    Posts().push_back("BannerShowing");
}

class APIRequestsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Posts().clear();
        EventDispatcher::RegisterListener(EventID::UpdateData, &OnUpdateData);
        EventDispatcher::RegisterListener(EventID::ShowToast, &OnShowToast);
        EventDispatcher::RegisterListener(EventID::BannerShowing, &OnBannerShowing);
        hub = MakeHub();
    }
    API* hub = nullptr;
};

// The gates are opened first, which leaves the missing adapter as the reason for the refusal. The
// answer is compared straight after the call, so it has to arrive before ShowReward returns.
TEST_F(APIRequestsTest, RewardedRequestsOfTheGameWithNoAdapterAnswerFalseOnceAtOnce) {
    OpenGates(hub);
    for (Loc placement : {Loc::ads_more_booster, Loc::x2_daily_reward, Loc::none, Loc::spin_ads, Loc::shop,
                          Loc::revive, Loc::unlock_new_fruit}) {
        Answers answers;
        hub->ShowReward(answers.Callback(), placement, AnalyticID::KeyAds::none, {});
        EXPECT_EQ(answers.values, std::vector<bool>{false}) << EnumName(placement);
        // The condition is never true, so this uses up its whole allowance of 5. It gives a late
        // second answer time to appear before the size is checked again.
        RunUntil([] { return false; }, 5);
        EXPECT_EQ(answers.values.size(), 1u) << EnumName(placement);
    }
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(hub->AdDuration, 0);
}

// The same placements are requested twice for two different reasons: first with the gate shut,
// then with it open but no adapter to serve them. The CanShowInter checks pin down which reason
// applies to each pass, so the first one has to stay ahead of OpenGates.
TEST_F(APIRequestsTest, InterstitialRequestsOfTheGameAnswerFalseOnceBeforeStartUpAndWithNoAdapter) {
    const std::vector<Loc> placements{Loc::setting_replay, Loc::setting_back_home, Loc::take_break_ads,
                                      Loc::unlock_new_fruit, Loc::resume_inter};
    auto requestAll = [&](const char* when) {
        for (Loc placement : placements) {
            Answers answers;
            hub->ShowFull(answers.Callback(), placement, AnalyticID::KeyAds::none, {}, MediationType::None);
            EXPECT_EQ(answers.values, std::vector<bool>{false}) << when << " " << EnumName(placement);
        }
    };
    EXPECT_FALSE(hub->CanShowInter());
    requestAll("before start-up");
    OpenGates(hub);
    EXPECT_TRUE(hub->CanShowInter());
    requestAll("with the gates open and an empty table");
}

TEST_F(APIRequestsTest, BannerRequestsWithNoAdapterDoNothing) {
    OpenGates(hub);
    // Cleared after the gates open, so that entries logged while opening them do not count against
    // the banner calls.
    log.Clear();
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, Loc::home, {}, true,
                    MediationType::None);
    // Names a mediation, while the call above leaves the choice to the settings. Both ways of
    // looking up an adapter must cope with finding none.
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, Loc::game_play, {}, true,
                    MediationType::Applovin);
    hub->HideBanner(MediationType::None);
    hub->HideBanner(MediationType::Admob);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(Posts().empty());
}

// The adapter and the table row both carry None, so a plain comparison would pair them. The
// untouched reward count shows that None in a row means no choice was made.
TEST_F(APIRequestsTest, TableRowWithoutMediationCountsAsNoAdapter) {
    RecordingAdapter* adapter = AddAdapter(hub, MediationType::None);
    hub->LoomkitSetting().listAdsFullMediation = {{MediationType::None, AnalyticID::AdsType::rewarded}};
    Answers answers;
    hub->ShowReward(answers.Callback(), Loc::revive, AnalyticID::KeyAds::none, {});
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_EQ(adapter->rewards, 0);
}

/// A rewarded adapter in the table and a round in play.
class APIRewardedTest : public APIRequestsTest {
protected:
    void SetUp() override {
        APIRequestsTest::SetUp();
        adapter = AddAdapter(hub, MediationType::Applovin);
        // Both kinds of advertisement go to the same adapter, so its separate counters tell which
        // request reached it.
        hub->LoomkitSetting().listAdsFullMediation = {
            {MediationType::Applovin, AnalyticID::AdsType::interstitial},
            {MediationType::Applovin, AnalyticID::AdsType::rewarded}};
        // The fixture keeps its own pointer to the installed round, so tests can change its status
        // and reason and read how many rewards it was told about.
        round = std::make_shared<FakeRound>();
        RoundManagerHooks::Set(round);
    }
    /// Asks for a reward recording the callback and the posts around it in one list.
    void Request() {
        // The callback writes into the same list as the event listeners, so one comparison settles
        // whether the caller heard before or after the events. The function returns void because
        // gtest's ASSERT macros return from the function they stand in.
        hub->ShowReward([](bool earned) { Posts().push_back(earned ? "earned" : "not earned"); }, Loc::revive,
                        AnalyticID::KeyAds::none, {});
        ASSERT_EQ(adapter->rewards, 1);
        ASSERT_TRUE(adapter->rewardCallback);
    }
    RecordingAdapter* adapter = nullptr;
    std::shared_ptr<FakeRound> round;
};

// The caller is told first, then UpdateData is posted, then the toast. A listener to UpdateData
// can therefore count on the caller having already handled the reward.
TEST_F(APIRewardedTest, EarnedRewardCallsBackThenPostsUpdateDataAndTheToastAndAddsTheWatchedTime) {
    Request();
    EXPECT_EQ(adapter->lastLocation, Loc::revive);
    // The adapter started the advertisement 1.5 s ago.
    hub->StartTimeShowAds = WallClock::Now();
    // A tick is 100 ns, so 9000 ticks add 0.9 ms to the 1500 ms. The total below is 200 + 1500 =
    // 1700: the fraction is cut off, where rounding would give 1701.
    WallClock::Advance(TimeSpan::FromTicks(1500 * TimeSpan::TicksPerMillisecond + 9000));  // 1500.9 ms
    // A start value other than zero shows that the watched time is added to the total and does not
    // replace it.
    hub->AdDuration = 200;
    adapter->rewardCallback(true);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"earned", "UpdateData", "ShowToast:Success Reward"}));
    EXPECT_EQ(hub->AdDuration, 1700);
    EXPECT_EQ(round->rewardedAds, 1);
}

// The first answer uses up the pending request. Had the second been accepted, it would have
// recorded "earned", both posts and a rewarded advertisement on the round. Instead it leaves a
// single warning.
TEST_F(APIRewardedTest, RewardNotEarnedCallsBackFalseOnlyAndTheAnswerCountsOnce) {
    Request();
    adapter->rewardCallback(false);
    adapter->rewardCallback(true);  // a second answer to the same request is ignored
    EXPECT_EQ(Posts(), std::vector<std::string>{"not earned"});
    EXPECT_EQ(round->rewardedAds, 0);
    EXPECT_EQ(hub->AdDuration, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no request pending"), 1);
}

// The exception is caught around the caller's callback alone, so both posts still follow it. The
// list has no "earned" entry because this callback throws without recording anything.
TEST_F(APIRewardedTest, CallerCallbackThatThrowsIsLoggedAndTheRewardStillCompletes) {
    hub->ShowReward([](bool) { throw std::runtime_error("popup gone"); }, Loc::shop, AnalyticID::KeyAds::none,
                    {});
    hub->StartTimeShowAds = WallClock::Now();
    adapter->rewardCallback(true);
    EXPECT_EQ(log.Count(LogLevel::Exception, "popup gone"), 1);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"UpdateData", "ShowToast:Success Reward"}));
}

// Follows one placement through three stages of the same adapter: refused while the gate is shut,
// passed on once it opens, and refused again by capping. In both refusals the hub answers false
// itself and the adapter's counter does not move.
TEST_F(APIRewardedTest, InterstitialGoesToTheTableAdapterOnceTheGatesOpenAndAnswersOnce) {
    Answers early;
    hub->ShowFull(early.Callback(), Loc::take_break_ads, AnalyticID::KeyAds::none, {}, MediationType::None);
    EXPECT_EQ(early.values, std::vector<bool>{false});
    EXPECT_EQ(adapter->interstitials, 0);

    OpenGates(hub);
    Answers answers;
    hub->ShowFull(answers.Callback(), Loc::take_break_ads, AnalyticID::KeyAds::none, {}, MediationType::None);
    ASSERT_EQ(adapter->interstitials, 1);
    EXPECT_EQ(adapter->lastLocation, Loc::take_break_ads);
    // Once an adapter has taken the request, the caller hears nothing until that adapter reports
    // back, unlike the immediate false given when there is none.
    EXPECT_TRUE(answers.values.empty());
    adapter->interCallback(true);
    // A repeated report from the adapter must not reach the caller again, so the list below holds
    // one value.
    adapter->interCallback(true);
    EXPECT_EQ(answers.values, std::vector<bool>{true});

    // The adapter's capping rule closes right after its first pass (remote cap 30 s).
    Answers capped;
    hub->ShowFull(capped.Callback(), Loc::setting_replay, AnalyticID::KeyAds::none, {}, MediationType::None);
    EXPECT_EQ(capped.values, std::vector<bool>{false});
    EXPECT_EQ(adapter->interstitials, 1);
}

TEST_F(APIRewardedTest, ShownInterstitialAfterAnEndedRoundSendsItsEventAndOthersSendNone) {
    // The recorders are installed before the gates open, and the test then waits for tracking to
    // be initialised. Without that wait, an event missing from the record could simply mean
    // tracking was not ready yet.
    const std::shared_ptr<trackingtest::TrackerRecord> trackers = trackingtest::InstallRecordingTrackers();
    OpenGates(hub);
    ASSERT_TRUE(RunUntil([] { return Corvane::CRVManager::SharedInstance()->IsTrackingInitialized(); }, 300));
    struct Case {
        AnalyticID::GamePlayState status;
        const char* reason;
        bool shown;
        int events;  // "inter_ads_show" sent to the SDK's analytics back-end
    };
    // The first four rows are shown and differ in the round: an ended one sends the event, one
    // still playing does not. The last is a lost round, which would otherwise qualify, so its 0
    // comes from the advertisement not having been shown.
    const std::vector<Case> cases{
        {AnalyticID::GamePlayState::lose, "restart", true, 1},
        {AnalyticID::GamePlayState::lose, "lose", true, 1},
        {AnalyticID::GamePlayState::victory, "None", true, 1},
        {AnalyticID::GamePlayState::playing, "None", true, 0},
        {AnalyticID::GamePlayState::lose, "quit", false, 0},
    };
    for (const Case& c : cases) {
        // The hub reads this same object, installed by the fixture, so changing it here is enough
        // and no new round has to be set.
        round->status = c.status;
        round->reason = c.reason;
        // A fresh adapter in front of the list, whose capping rule still has its first pass.
        auto* fresh = hub->gameObject()->AddComponent<RecordingAdapter>();
        hub->ListAdsManager().insert(hub->ListAdsManager().begin(), fresh);
        trackers->calls.clear();
        Answers answers;
        hub->ShowFull(answers.Callback(), Loc::setting_replay, AnalyticID::KeyAds::none, {},
                      MediationType::None);
        ASSERT_TRUE(fresh->interCallback) << EnumName(c.status) << " " << c.reason;
        fresh->interCallback(c.shown);
        EXPECT_EQ(answers.values, std::vector<bool>{c.shown});
        int sent = 0;
        // Only the Firebase tracker's calls are counted, so the same event recorded by another
        // tracker would not raise the number.
        for (const trackingtest::TrackerCall& call : trackers->Of("TrackEvent"))
            if (call.tracker == Corvane::CRVTracker::Firebase && call.args[0] == "inter_ads_show") ++sent;
        EXPECT_EQ(sent, c.events) << EnumName(c.status) << " " << c.reason;
    }
}

// The first request comes before the gates open: the adapter learns that a banner is wanted but is
// not told to show one. The settings name Applovin, so requests with None go to this adapter.
TEST_F(APIRewardedTest, BannerIsWantedAlwaysAndShownOnlyWithItsGateOpen) {
    hub->LoomkitSetting().bannerMediation = MediationType::Applovin;
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, Loc::home, {}, true,
                    MediationType::None);
    EXPECT_TRUE(adapter->CanShowBanner());
    EXPECT_EQ(adapter->banners, 0);

    OpenGates(hub);
    // Position, placement and the last flag all differ from the first request, so the values
    // checked below can only have come from this one.
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Top, Loc::game_play, {}, false,
                    MediationType::None);
    EXPECT_EQ(adapter->banners, 1);
    EXPECT_EQ(adapter->lastPosition, BannerPosition::Top);
    EXPECT_FALSE(adapter->lastNormal);
    EXPECT_EQ(adapter->lastLocation, Loc::game_play);
    hub->HideBanner(MediationType::None);
    EXPECT_EQ(adapter->hides, 1);

    // A named mediation picks that mediation's adapter instead of the banner adapter.
    RecordingAdapter* admob = AddAdapter(hub, MediationType::Admob);
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, Loc::home, {}, true,
                    MediationType::Admob);
    hub->HideBanner(MediationType::Admob);
    EXPECT_EQ(admob->banners, 1);
    EXPECT_EQ(admob->hides, 1);
    EXPECT_EQ(adapter->banners, 1);
    EXPECT_TRUE(Posts().empty());
}

}  // namespace
}  // namespace servicestest
