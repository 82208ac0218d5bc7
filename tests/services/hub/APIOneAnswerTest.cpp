// Every interstitial and rewarded request of the hub is answered exactly once, on the main thread, on each
// of its paths: through a recording adapter that answers as a test tells it, and through the shipped
// mediation adapter over the simulated mediation SDK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/ui/Button.h"
#include "services/ads/MaxManager.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Loc = AnalyticID::LocationTracking;
using Kind = AnalyticID::AdsType;
using Loomkit::APIs::Scripts::Ads::MaxManager;

/// Answers with the thread each answer came on.
struct ThreadedAnswers {
    // The two lists grow together: entry i of `threads` is the thread that delivered entry i of
    // `values`.
    std::vector<bool> values;
    std::vector<std::thread::id> threads;
    // The callback keeps a pointer to this object, so the object must outlive every answer that
    // can still arrive.
    AdsCallback Callback() {
        return [this](bool value) {
            values.push_back(value);
            threads.push_back(std::this_thread::get_id());
        };
    }
    // The threads are compared with the one calling this method, so it has to be called from the
    // test body. It is also true when no answer came at all, which is why the tests compare
    // `values` as well.
    bool AllOnMainThread() const {
        for (const std::thread::id& id : threads)
            if (id != std::this_thread::get_id()) return false;
        return true;
    }
};

using APIOneAnswerTest = ServicesTest;

/// The BannerShowing posts, in order.
std::vector<bool>& Announced() {
    // The list is static because the listener is a plain function with no object to store into. It
    // outlives a single test, so a test that uses it has to clear it first.
    static std::vector<bool> posts;
    return posts;
}
void OnBannerShowing(Component*, const Loomkit::Assistants::DesignPattern::EventArgs& args) {
    Announced().push_back(Loomkit::Assistants::DesignPattern::EventArg<bool>(args, 0));
}

TEST_F(APIOneAnswerTest, EachInterstitialPathAnswersOnce) {
    struct Case {
        const char* name;
        bool gatesOpen;
        std::vector<AdsTypeElement> table;
        bool capped;                    // the adapter's first capping pass is already used
        std::vector<bool> adapterSays;  // what the adapter answers, in order, when it is asked
        std::vector<bool> expected;
        // This counts requests that reached the adapter, not successful shows: a failed display
        // counts as 1, and a request stopped earlier by the gate, the table or the capping counts
        // as 0.
        int shows;
    };
    const std::vector<AdsTypeElement> table{{Mediation::Applovin, Kind::interstitial}};
    // The adapter registered below is Applovin's, so the IronSource row finds nobody to ask. In
    // the last two cases the adapter answers more than once, and only its first answer may reach
    // the caller: true, true, false must arrive as a single true, and false, true as a single
    // false.
    const std::vector<Case> cases{
        {"gate closed", false, table, false, {}, {false}, 0},
        {"no adapter for the row",
         true,
         {{Mediation::IronSource, Kind::interstitial}},
         false,
         {},
         {false},
         0},
        {"row without mediation", true, {{Mediation::None, Kind::interstitial}}, false, {}, {false}, 0},
        {"not ready (capped)", true, table, true, {}, {false}, 0},
        {"shown", true, table, false, {true}, {true}, 1},
        {"shown, then answered twice more", true, table, false, {true, true, false}, {true}, 1},
        {"display failed", true, table, false, {false, true}, {false}, 1},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        API* hub = MakeHub();
        RecordingAdapter* adapter = AddAdapter(hub, Mediation::Applovin);
        hub->LoomkitSetting().listAdsFullMediation = c.table;
        if (c.gatesOpen) OpenGates(hub);
        // The first capping pass is spent here, before the request, so the hub's own check is
        // refused and the adapter is never asked to show.
        if (c.capped) adapter->CanShowFull(false);
        // The overlay is up with a caption of its own before the request. Each path, including
        // those that never reach the adapter, must then take it off and put the standard caption
        // back.
        hub->ActiveLoading(true, "WAIT");
        ThreadedAnswers answers;
        hub->ShowFull(answers.Callback(), Loc::setting_replay, AnalyticID::KeyAds::none, {}, Mediation::None);
        for (bool says : c.adapterSays) {
            // Calling an empty callback would throw, so the test stops with the case's name
            // instead.
            ASSERT_TRUE(adapter->interCallback) << c.name;
            adapter->interCallback(says);
        }
        // The condition is never true, so this simply runs to its limit. It gives answers that are
        // passed on in a later frame the time to arrive, as well as any unwanted second one.
        RunUntil([] { return false; }, 3);
        EXPECT_EQ(answers.values, c.expected) << c.name;
        EXPECT_TRUE(answers.AllOnMainThread()) << c.name;
        EXPECT_EQ(adapter->interstitials, c.shows) << c.name;
        EXPECT_FALSE(hub->IsLoadingActive()) << c.name << ": the answer takes the overlay off";
        EXPECT_EQ(hub->LoadingInfoText(), API::kLoadingCaption) << c.name;
    }
}

TEST_F(APIOneAnswerTest, EachRewardedPathAnswersOnce) {
    struct Case {
        const char* name;
        std::vector<AdsTypeElement> table;
        std::vector<bool> adapterSays;
        std::vector<bool> expected;
        int shows;
    };
    const std::vector<AdsTypeElement> table{{Mediation::Applovin, Kind::rewarded}};
    // Unlike an interstitial, a rewarded request that is not ready still reaches the adapter,
    // which gives the false itself. That is why "not ready" expects one request and "no adapter"
    // none.
    const std::vector<Case> cases{
        {"no adapter", {{Mediation::Admob, Kind::rewarded}}, {}, {false}, 0},
        {"not ready", table, {false}, {false}, 1},
        {"earned", table, {true}, {true}, 1},
        {"earned, then a late second answer", table, {true, false}, {true}, 1},
        {"not earned, then a late answer", table, {false, true}, {false}, 1},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        API* hub = MakeHub();
        RecordingAdapter* adapter = AddAdapter(hub, Mediation::Applovin);
        hub->LoomkitSetting().listAdsFullMediation = c.table;
        ThreadedAnswers answers;
        hub->ShowReward(answers.Callback(), Loc::revive, AnalyticID::KeyAds::none, {});
        // The callback is copied before the first answer, so the late one goes through the same
        // callback even if the adapter's field has changed by then.
        AdsCallback answer = adapter->rewardCallback;
        for (bool says : c.adapterSays) {
            ASSERT_TRUE(answer) << c.name;
            answer(says);
        }
        // No frame has run since the request, so rewarded answers have to come through during the
        // adapter's own call.
        EXPECT_EQ(answers.values, c.expected) << c.name;
        EXPECT_TRUE(answers.AllOnMainThread()) << c.name;
        EXPECT_EQ(adapter->rewards, c.shows) << c.name;
    }
}

/// The shipped services object over the simulated mediation SDK (no app-open advertisement at start).
class APIOverSimulatorTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // An app-open advertisement that filled would take the screen at start and get in the way
        // of the one under test. The script must follow the base SetUp and come before the
        // services are made.
        MediationUnitScript noFill;
        noFill.fill = false;
        MediationSdk::SetUnitScript("orchard-app-open", noFill);
    }
    /// The services object, with the SDK up and the rewarded unit answered.
    API* Start(const MediationUnitScript& rewarded) {
        // The unit's script has to be in place before the services start, since the SDK may ask
        // for the advertisement as soon as it is up.
        MediationSdk::SetUnitScript("orchard-rewarded", rewarded);
        API* hub = MakeServices();
        EXPECT_TRUE(RunUntil(
            [] {
                return Corvane::CRVManager::SharedInstance()->IsAdsInitialized() &&
                       MediationSdk::Calls().size() > 0 && Time::realtimeSinceStartup() > 2.5f;
            },
            600));
        return hub;
    }
};

TEST_F(APIOverSimulatorTest, RewardedRequestsThroughTheMediationAdapterAnswerOnceOnTheMainThread) {
    struct Case {
        const char* name;
        bool fill, displayFails, rewardGiven;
        std::vector<bool> expected;
    };
    // `rewardGiven` is true in the first two cases, yet the answer is false: a reward counts only
    // if the advertisement was really shown. The last case is the opposite, shown to the end but
    // without a reward.
    const std::vector<Case> cases{
        {"nothing loaded", false, false, true, {false}},
        {"display failed", true, true, true, {false}},
        {"watched to the end", true, false, true, {true}},
        {"watched without a reward", true, false, false, {false}},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        ResetStatics();
        // Calling SetUp again also sets the app-open script once more, which the reset of the
        // statics may have dropped.
        SetUp();
        MediationUnitScript rewarded;
        rewarded.fill = c.fill;
        rewarded.displayFails = c.displayFails;
        rewarded.rewardGiven = c.rewardGiven;
        rewarded.watchSeconds = 2.0;
        API* hub = Start(rewarded);
        ThreadedAnswers answers;
        hub->ShowReward(answers.Callback(), Loc::ads_more_booster, AnalyticID::KeyAds::none, {});
        RunUntil([&answers] { return !answers.values.empty(); }, 600);
        RunUntil([] { return false; }, 180);  // nothing more arrives later
        EXPECT_EQ(answers.values, c.expected) << c.name;
        EXPECT_TRUE(answers.AllOnMainThread()) << c.name;
        EXPECT_FALSE(MediationSdk::IsShowingFullscreen()) << c.name;
    }
}

TEST_F(APIOverSimulatorTest, AnInterstitialThroughTheMediationAdapterIsAnsweredOnceAfterItCloses) {
    MediationUnitScript unit;
    unit.watchSeconds = 2.0;
    MediationSdk::SetUnitScript("orchard-interstitial", unit);
    // Start puts the same script on the rewarded unit, but only the interstitial is requested
    // here.
    API* hub = Start(unit);
    OpenGates(hub);
    // The adapter's own readiness test takes the capping rule again after the hub's first pass, so the
    // first interstitial can only show once the remote cap (30 s of game time) has gone by.
    ASSERT_TRUE(RunUntil([] { return Time::time() > 31.0f; }, 2400));
    ThreadedAnswers answers;
    hub->ShowFull(answers.Callback(), Loc::setting_back_home, AnalyticID::KeyAds::none, {}, Mediation::None);
    // The adapter has accepted the request, but the advertisement is not over, so the caller must
    // not have an answer yet.
    EXPECT_TRUE(answers.values.empty());
    RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 60);
    EXPECT_TRUE(MediationSdk::IsShowingFullscreen());
    RunUntil([&answers] { return !answers.values.empty(); }, 600);
    // Running on after the first answer would reveal a second one, for instance if showing and
    // closing were both reported to the caller.
    RunUntil([] { return false; }, 120);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_TRUE(answers.AllOnMainThread());
}

// ---- The editor's paths: simulated views ----------------------------------------------------------------

class APIEditorTest : public ServicesTest {
protected:
    // The editor paths are chosen before the hub is made, so it runs with them from the start. The
    // gates are left closed, and a test that needs them calls OpenGates itself.
    void SetUp() override {
        ServicesTest::SetUp();
        UseEditorPaths();
        ResetStatics();
        hub = MakeHub();
    }
    API* hub = nullptr;
};

TEST_F(APIEditorTest, RewardedRequestShowsTheSimulatedViewThatCountsDownAndAnswersTrueWhenClosed) {
    Answers answers;
    hub->fakeRewardWaitingTime = 2;
    hub->ShowReward(answers.Callback(), Loc::shop, AnalyticID::KeyAds::none, {});
    ASSERT_TRUE(hub->IsAdsFakeOpen());
    EXPECT_EQ(hub->FullScreenAdsFake()->transform()->parent(), hub->HubCanvas());
    EXPECT_EQ(FakeTitle(hub), "Reward Ads");
    EXPECT_EQ(FakeTime(hub), "2");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the game stands still under the view";
    // The game's time scale is 0 under the view, so the countdown can only advance by real time,
    // and the wait uses that clock as well. The extra 0.05 s puts the check just past the tick: 2,
    // then 1 after one second, then the closing text after two.
    RunUntil([] { return Time::realtimeSinceStartup() > 1.05f; }, 120);
    EXPECT_EQ(FakeTime(hub), "1");
    RunUntil([] { return Time::realtimeSinceStartup() > 2.05f; }, 120);
    EXPECT_EQ(FakeTime(hub), "SUCCESSFULLY");
    // Reaching the end of the countdown does not answer the request. The answer comes when the
    // view is closed.
    EXPECT_TRUE(answers.values.empty());

    // The watch time is taken from the wall clock, which is separate from the frame time used by
    // the countdown. Only these three seconds count, giving exactly 3000 ms and not the two
    // seconds of frames on top.
    WallClock::Advance(TimeSpan(0, 0, 3));  // three seconds of the player's clock watched
    CloseFake(hub);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_FALSE(hub->IsAdsFakeOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(hub->AdDuration, 3000) << "the simulated path starts the watch clock too";
}

TEST_F(APIEditorTest, ASecondRequestWhileTheViewIsOpenIsAnsweredFalseAtOnceAndTheFirstKeepsItsAnswer) {
    Answers first, second, inter;
    // With the gates open, the interstitial's false below comes from the view already being open
    // and not from a closed gate.
    OpenGates(hub);
    hub->ShowReward(first.Callback(), Loc::revive, AnalyticID::KeyAds::none, {});
    hub->ShowReward(second.Callback(), Loc::shop, AnalyticID::KeyAds::none, {});
    EXPECT_EQ(second.values, std::vector<bool>{false});
    hub->ShowFull(inter.Callback(), Loc::setting_replay, AnalyticID::KeyAds::none, {}, Mediation::None);
    EXPECT_EQ(inter.values, std::vector<bool>{false});
    EXPECT_TRUE(first.values.empty());
    CloseFake(hub);
    EXPECT_EQ(first.values, std::vector<bool>{true});
    // Closing the view must answer only the request that opened it. The second one keeps its
    // single false and gets nothing more.
    EXPECT_EQ(second.values, std::vector<bool>{false});
}

TEST_F(APIEditorTest, InterstitialShowsTheSimulatedViewWhenTheCappingAllowsAndAnswersFalseOtherwise) {
    RecordingAdapter* adapter = AddAdapter(hub, Mediation::Applovin);
    OpenGates(hub);
    Answers shown, capped;
    hub->ShowFull(shown.Callback(), Loc::take_break_ads, AnalyticID::KeyAds::none, {}, Mediation::None);
    ASSERT_TRUE(hub->IsAdsFakeOpen());
    EXPECT_EQ(FakeTitle(hub), "Interstitial Ads");
    EXPECT_EQ(adapter->interstitials, 0) << "the editor never asks the adapter to show";
    CloseFake(hub);
    EXPECT_EQ(shown.values, std::vector<bool>{true});
    // The view restarted the capping clock: the next request is capped (remote cap 30 s).
    hub->ShowFull(capped.Callback(), Loc::take_break_ads, AnalyticID::KeyAds::none, {}, Mediation::None);
    EXPECT_EQ(capped.values, std::vector<bool>{false});
    EXPECT_FALSE(hub->IsAdsFakeOpen());
}

TEST_F(APIEditorTest, BannerShowsTheSimulatedStripAndAnnouncesItAndHidingAnnouncesItGone) {
    // The list is shared by the whole program, so posts left by an earlier test are removed before
    // the listener is registered.
    Announced().clear();
    EventDispatcher::RegisterListener(LoomkitSample::Scripts::Enum::EventID::BannerShowing, &OnBannerShowing);
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, Loc::game_play, {}, true,
                    Mediation::None);
    EXPECT_EQ(hub->BannerAdsFake(), nullptr) << "closed gates: no simulated banner";
    OpenGates(hub);
    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, Loc::game_play, {}, true,
                    Mediation::None);
    ASSERT_NE(hub->BannerAdsFake(), nullptr);
    EXPECT_TRUE(hub->BannerAdsFake()->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Info, "Show Banner: Bottom"), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a banner does not stop the game";
    hub->HideBanner(Mediation::None);
    // Hiding switches the simulated strip off but does not remove it, so the hub still returns the
    // object after HideBanner.
    EXPECT_FALSE(hub->BannerAdsFake()->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Info, "Hide Banner"), 1);
    // Two posts for three calls: the request made while the gates were closed must not announce
    // anything.
    EXPECT_EQ(Announced(), (std::vector<bool>{true, false}));
}

// ---- The debug switch that turns every advertisement off ------------------------------------------------

TEST_F(APIOneAnswerTest, TheDebugSwitchClosesEveryGateButRewardedWhichTheSimulatedViewAnswers) {
    API* hub = MakeHub();
    RecordingAdapter* adapter = AddAdapter(hub, Mediation::Applovin);
    OpenGates(hub);
    // The gate is checked while it is open, so the refusals that follow can only come from the
    // switch.
    ASSERT_TRUE(hub->CanShowInter());
    hub->SetIsRemoveAdsFull(true, RemoveAdsFullSwitchForTests::Key());
    EXPECT_TRUE(hub->IsRemoveAds());
    EXPECT_FALSE(GameData::Instance()->RemoveAds()) << "the purchase stays as it was";
    EXPECT_FALSE(hub->CanShowInter());
    EXPECT_FALSE(hub->CanShowBanner());
    EXPECT_FALSE(hub->CanShowMrec());
    EXPECT_FALSE(hub->CanShowNative());

    Answers reward;
    hub->ShowReward(reward.Callback(), Loc::revive, AnalyticID::KeyAds::none, {});
    // The switch sends the rewarded request to the simulated view even outside the editor paths,
    // so the adapter is not asked, and the true answer comes from closing that view.
    EXPECT_EQ(adapter->rewards, 0);
    ASSERT_TRUE(hub->IsAdsFakeOpen());
    EXPECT_EQ(FakeTitle(hub), "Reward Ads");
    CloseFake(hub);
    EXPECT_EQ(reward.values, std::vector<bool>{true});
}

}  // namespace
}  // namespace servicestest
