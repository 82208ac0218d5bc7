// The adapters' shared base: the capping clock, the reload back-off, the MREC schedule, the stored
// callbacks of the requests, the rewarded completion and the backfill walk.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/services/ads/AdsTestSupport.h"

namespace servicestest {
namespace {

// The tolerance of the timing checks is two of these, about 0.033 s, because a reload happens on a
// frame and not at the exact moment its wait ends.
constexpr double kFrame = 1.0 / 60;

// ---- Capping -------------------------------------------------------------------------------------------

/// One capping case: what happens before the evaluations, then the evaluations and their answers.
struct CappingCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    /// Seconds of scaled game time run after the last reset of the clock (at 0 s).
    double runSeconds;
    /// The time-scale 0 request (a popup) or the app's pause held while the seconds run.
    enum class Hold { None, ScaleZero, Pause } hold = Hold::None;
    /// Whether the first pass is used up before (by a readiness test elsewhere).
    bool firstPassUsed;
    // Passed to CanShowFull. When true, the remote cap is left out and the fixed floor of 10 s
    // applies instead.
    bool ignoreCappingTime;
    bool expected;
    /// What the remote configuration serves ("{}": every key at its default, the cap "30").
    std::string server = "{}";
};
std::ostream& operator<<(std::ostream& out, const CappingCase& c) {
    return out << c.name;
}

class CappingTest : public AdsTest, public ::testing::WithParamInterface<CappingCase> {};

// The order matters: the remote text is read first, then the first pass is used up if the case
// asks for it, then the hold begins, and only then do the seconds run. The last call is the
// evaluation under test.
TEST_P(CappingTest, AnswersAsTheClockAndTheCapSay) {
    const CappingCase& c = GetParam();
    ReadRemote(c.server);
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    if (c.firstPassUsed) {
        // Asserted, because a refusal here would mean that the later evaluation still had the
        // first pass and the case would prove nothing about the clock.
        ASSERT_TRUE(adapter->CanShowFull(false));  // the first pass, whatever the clock
    }
    if (c.hold == CappingCase::Hold::ScaleZero) time->Add(0);
    if (c.hold == CappingCase::Hold::Pause) Application::SendToBackground();
    const double start = Time::realtimeSinceStartupAsDouble();
    // Waits on the real clock, since game time stands still in the held cases and would not reach
    // the goal. The 1e-9 absorbs rounding in the sum of the frames, and a case of 0 s ends at
    // once.
    RunUntil([&] { return Time::realtimeSinceStartupAsDouble() - start >= c.runSeconds - 1e-9; }, 100000);
    EXPECT_EQ(adapter->CanShowFull(c.ignoreCappingTime), c.expected);
}

// The cap and the floor are alternatives, not a maximum of both: with a cap of "5", 5.1 s is
// enough although it is under the 10 s floor, while an empty cap with the floor in force still
// refuses at 5 s.
INSTANTIATE_TEST_SUITE_P(
    Clock, CappingTest,
    ::testing::Values(
        // The first evaluation on an adapter passes even at game time 0.
        CappingCase{"FirstPassAtTimeZero", 0, CappingCase::Hold::None, false, false, true},
        CappingCase{"FirstPassIgnoringTheCap", 0, CappingCase::Hold::None, false, true, true},
        // The remote cap is 30 s.
        CappingCase{"SecondRightAfterIsCapped", 0, CappingCase::Hold::None, true, false, false},
        CappingCase{"TwentyNineSecondsAreNotEnough", 29.5, CappingCase::Hold::None, true, false, false},
        CappingCase{"ThirtySecondsAreEnough", 30.1, CappingCase::Hold::None, true, false, true},
        // Ignoring the remote cap: the 10 s floor.
        CappingCase{"NineSecondsUnderTheFloor", 9.5, CappingCase::Hold::None, true, true, false},
        CappingCase{"TenSecondsReachTheFloor", 10.1, CappingCase::Hold::None, true, true, true},
        // Paused time does not count.
        CappingCase{"FortySecondsAtScaleZeroCountNothing", 40, CappingCase::Hold::ScaleZero, true, false, false},
        CappingCase{"FortySecondsInAPauseCountNothing", 40, CappingCase::Hold::Pause, true, true, false},
        // An empty or unreadable cap counts as 0 s; the floor stays.
        CappingCase{"EmptyCapPassesRightAfter", 0, CappingCase::Hold::None, true, false, true,
                    R"({"inter_capping_time": ""})"},
        CappingCase{"UnreadableCapPassesRightAfter", 0, CappingCase::Hold::None, true, false, true,
                    R"({"inter_capping_time": "abc"})"},
        CappingCase{"EmptyCapKeepsTheFloor", 5, CappingCase::Hold::None, true, true, false,
                    R"({"inter_capping_time": ""})"},
        CappingCase{"AFiveSecondCap", 5.1, CappingCase::Hold::None, true, false, true,
                    R"({"inter_capping_time": "5"})"}),
    [](const ::testing::TestParamInfo<CappingCase>& info) { return info.param.name; });

TEST_F(AdsTest, EveryEvaluationUsesTheFirstPassWhoeverMakesIt) {
    ProbeAdapter* first = AddProbe(Mediation::Applovin);
    ProbeAdapter* second = AddProbe(Mediation::Admob);
    // The HUD's once-a-second poll ignores the cap; it still takes the first pass.
    EXPECT_TRUE(first->CanShowFull(true));
    // No time has run, so with the first pass gone the shared clock shows 0 s against a cap of 30
    // s.
    EXPECT_FALSE(first->CanShowFull(false));
    // Each adapter has its own first pass; the clock is shared.
    EXPECT_TRUE(second->CanShowFull(false));
    // Ignoring the cap does not help here: 0 s is also under the 10 s floor.
    EXPECT_FALSE(second->CanShowFull(true));
}

TEST_F(AdsTest, ImpressionsMoveTheSharedClockToNow) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    ASSERT_TRUE(adapter->CanShowFull(false));
    RunReal(31);
    // At 31 s the 30 s cap is already over and the next evaluation would pass. The impression sets
    // the clock to now, which is why the check below must be refused.
    adapter->InterAdImpressionEvent();
    EXPECT_NEAR(AdsManager::LastTimeShowInterstitial(), Time::time(), 1e-4);
    EXPECT_FALSE(adapter->CanShowFull(false));
    RunReal(31);
    // Again 31 s have run, so the refusal after this line can come only from the reset, which
    // moves the clock as an impression does.
    AdsManager::ResetTimeShowInterstitial();
    EXPECT_FALSE(adapter->CanShowFull(false));
}

class RefreshAfterRewardTest : public AdsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefreshAfterRewardTest, ARewardedImpressionMovesTheClockOnlyWhenTheRemoteSaysSo) {
    ReadRemote(R"({"inter_refresh_capping_after_reward": ")" + GetParam() + R"("})");
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    ASSERT_TRUE(adapter->CanShowFull(false));
    RunReal(31);
    adapter->RewardAdImpressionEvent();
    // 31 s exceed the default cap, so the evaluation passes unless the impression moved the clock.
    // Only the exact text "true" does that; "1" counts as off.
    EXPECT_EQ(adapter->CanShowFull(false), GetParam() != "true");
    // The sound is muted by the impression whatever the remote text says.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Remote, RefreshAfterRewardTest, ::testing::Values("true", "false", "1"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "1" ? std::string("One") : info.param;
                         });

// ---- Reload back-off -------------------------------------------------------------------------------------

TEST_F(AdsTest, InterstitialLoadFailuresBackOffAndALoadStartsAgainAtTheBase) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    adapter->failInterLoads = true;
    // Starts a chain that feeds itself: the failure schedules a reload, the probe fails that
    // reload, and this schedules the next one with a longer wait.
    adapter->InterAdLoadFailEvent(Key::none);  // at 0 s; each reload fails again at once
    ASSERT_TRUE(RunUntil([&] { return adapter->interLoads.size() >= 7; }, 100000));
    // The first failure was at 0 s, so the time of the first load is itself the first wait; the
    // later waits are the gaps between loads.
    std::vector<double> delays{adapter->interLoads[0]};
    for (double gap : Gaps(adapter->interLoads)) delays.push_back(gap);
    // The wait is the base times two to the power of the attempt, with the exponent held at 5:
    // with a base of 1 s, attempt 0 waits 1 s, attempt 5 waits 32 s, and attempt 6 still 32 s.
    const std::vector<double> expected{1, 2, 4, 8, 16, 32, 32};
    ASSERT_EQ(delays.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 2 * kFrame) << i;
    // The counter goes on past the longest wait; only the exponent is limited.
    EXPECT_EQ(adapter->RetryAttemptInter(), 8);  // the first failure and the seven reloads' own

    // A load puts the counter back: the next failure waits the base again.
    adapter->failInterLoads = false;
    adapter->InterAdLoadedEvent();
    EXPECT_EQ(adapter->RetryAttemptInter(), 0);
    const double failedAt = Time::timeAsDouble();
    const size_t loads = adapter->interLoads.size();
    // The earlier loads stay in the list, so the new reload is recognised by the list growing and
    // its wait is measured from failedAt.
    adapter->InterAdLoadFailEvent(Key::none);
    ASSERT_TRUE(RunUntil([&] { return adapter->interLoads.size() > loads; }, 1000));
    EXPECT_NEAR(adapter->interLoads.back() - failedAt, 1.0, 2 * kFrame);
}

TEST_F(AdsTest, TheBackOffScalesWithTheSettingsBaseAndWaitsScaledTime) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    hub->LoomkitSetting().timeRetryLoadAds = 0.5f;
    // Attempt 0 gives the base itself. Attempt 5 gives 0.5 * 32 = 16 s, and attempt 9 the same
    // because the exponent stops at 5.
    EXPECT_FLOAT_EQ(AdsManager::BackoffDelay(0), 0.5f);
    EXPECT_FLOAT_EQ(AdsManager::BackoffDelay(5), 16.0f);
    EXPECT_FLOAT_EQ(AdsManager::BackoffDelay(9), 16.0f);

    // A rewarded and a banner failure reload their own kind; a time scale of 0 holds both.
    time->Add(0);
    adapter->RewardAdLoadFailedEvent();
    adapter->BannerAdLoadFailEvent();
    EXPECT_EQ(adapter->bannerLoads.size(), 1u);  // the banner also loads at once
    // Three real seconds are well over the 0.5 s base, so the missing reloads show that the waits
    // follow game time.
    RunReal(3);
    EXPECT_TRUE(adapter->rewardLoads.empty());
    EXPECT_EQ(adapter->bannerLoads.size(), 1u);
    time->Remove(0);
    // Once the game runs again, 0.6 s covers the 0.5 s wait, and both kinds reload. The banner
    // then has two loads: the immediate one and the delayed one.
    RunReal(0.6);
    EXPECT_EQ(adapter->rewardLoads.size(), 1u);
    EXPECT_EQ(adapter->bannerLoads.size(), 2u);
}

// ---- MREC schedule ---------------------------------------------------------------------------------------

TEST_F(AdsTest, MrecFailuresWaitTwoToThirtyTwoSecondsWithOneReloadPending) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    adapter->failMrecLoads = true;
    // MREC load failures wait in real time, so the start is taken from the real clock, unlike the
    // interstitial test above.
    const double start = Time::realtimeSinceStartupAsDouble();
    adapter->MrecAdLoadFailEvent();
    EXPECT_TRUE(adapter->IsMrecReloadPending());
    ASSERT_TRUE(RunUntil([&] { return adapter->mrecLoads.size() >= 6; }, 100000));
    std::vector<double> delays{adapter->mrecLoads[0] - start};
    for (double gap : Gaps(adapter->mrecLoads)) delays.push_back(gap);
    // The failure is counted before the wait is worked out, so the first one waits 2 s (two to the
    // power of 1), not 1 s, and the fifth reaches 32 s.
    const std::vector<double> expected{2, 4, 8, 16, 32, 32};
    ASSERT_EQ(delays.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 2 * kFrame) << i;
    // Here the counter itself stops at 5, although more failures than that have happened; the
    // interstitial counter reached 8 in its test.
    EXPECT_EQ(adapter->RetryAttemptMrec(), 5);
}

TEST_F(AdsTest, MrecFailuresWhileAReloadIsPendingOnlyCount) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    adapter->MrecAdLoadFailEvent();  // reload in 2 s
    adapter->MrecAdShowFailEvent();
    adapter->MrecAdLoadFailEvent();
    // All three failures count, but the second and third find a reload pending and schedule
    // nothing.
    EXPECT_EQ(adapter->RetryAttemptMrec(), 3);
    RunReal(2.1);
    EXPECT_EQ(adapter->mrecLoads.size(), 1u);
    EXPECT_FALSE(adapter->IsMrecReloadPending());
    // Thirty seconds leave room for the waits of 4 s and 8 s that the second and third failures
    // would have had; no further load shows that they were not queued.
    RunReal(30);
    EXPECT_EQ(adapter->mrecLoads.size(), 1u);
    // The next failure waits as the count says (the fourth: 16 s); a loaded MREC starts again at 2 s.
    adapter->MrecAdLoadFailEvent();
    // The checks at 15.9 s and 16.1 s enclose the 16 s wait of the fourth failure.
    RunReal(15.9);
    EXPECT_EQ(adapter->mrecLoads.size(), 1u);
    RunReal(0.2);
    EXPECT_EQ(adapter->mrecLoads.size(), 2u);
    adapter->MrecAdLoadedEvent();
    EXPECT_EQ(adapter->RetryAttemptMrec(), 0);
    // A close loads it again at once.
    adapter->MrecAdCloseEvent();
    EXPECT_EQ(adapter->mrecLoads.size(), 3u);
}

TEST_F(AdsTest, AnMrecLoadFailureReloadsAtScaleZeroAndAShowFailureWaitsForTheGame) {
    // Two adapters are used because one adapter keeps a single pending reload: on the same one,
    // the second failure would only be counted.
    ProbeAdapter* loadFailed = AddProbe(Mediation::Applovin);
    ProbeAdapter* showFailed = AddProbe(Mediation::Admob);
    time->Add(0);
    loadFailed->MrecAdLoadFailEvent();
    showFailed->MrecAdShowFailEvent();
    RunReal(2.1);
    EXPECT_EQ(loadFailed->mrecLoads.size(), 1u);  // unscaled time runs at scale 0
    EXPECT_TRUE(showFailed->mrecLoads.empty());   // scaled time does not
    time->Remove(0);
    // The show failure's 2 s wait begins to pass only when the pause is lifted, so the full wait
    // is still ahead.
    RunReal(2.1);
    EXPECT_EQ(showFailed->mrecLoads.size(), 1u);
}

// ---- Stored callbacks --------------------------------------------------------------------------------------

/// One sequence of interstitial events after a request, and what the caller hears.
struct InterEventsCase {
    std::string name;
    std::vector<std::string> events;  ///< "close", "showfail", "impression"
    // The exact answers in order; an empty list means that the caller hears nothing.
    std::vector<bool> answers;
};
std::ostream& operator<<(std::ostream& out, const InterEventsCase& c) {
    return out << c.name;
}

class InterEventsTest : public AdsTest, public ::testing::WithParamInterface<InterEventsCase> {};

TEST_P(InterEventsTest, TheCallerHearsOnce) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    Answers answers;
    adapter->ShowAdsInterstitial(answers.Callback(), Loc::setting_replay, Key::none, {});
    // Events are matched by their text and an unknown text is ignored, so a new event needs its
    // own line here.
    for (const std::string& event : GetParam().events) {
        if (event == "close") adapter->InterAdCloseEvent(Key::none);
        if (event == "showfail") adapter->InterAdShowFailEvent(Key::none);
        if (event == "impression") adapter->InterAdImpressionEvent();
    }
    // Gives a delayed second answer time to arrive, so that the exact comparison would catch it.
    RunReal(1);
    EXPECT_EQ(answers.values, GetParam().answers);
}

// The first event that ends the advertisement decides the answer and uses up the callback. In
// ShowFailedThenHidden the failure answers false, and the close after it must not add true. An
// impression by itself answers nothing.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, InterEventsTest,
    ::testing::Values(InterEventsCase{"ShownThenClosed", {"impression", "close"}, {true}},
                      InterEventsCase{"ClosedTwice", {"impression", "close", "close"}, {true}},
                      InterEventsCase{"ShowFailedAnswersFalse", {"showfail"}, {false}},
                      InterEventsCase{"ShowFailedThenHidden", {"showfail", "close"}, {false}},
                      InterEventsCase{"NoEventNoAnswer", {}, {}}),
    [](const ::testing::TestParamInfo<InterEventsCase>& info) { return info.param.name; });

TEST_F(AdsTest, ALateCloseOfAnEarlierAdvertisementAnswersNothing) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    Answers first;
    adapter->ShowAdsInterstitial(first.Callback(), Loc::setting_replay, Key::none, {});
    adapter->InterAdCloseEvent(Key::none);
    // No callback is stored at this moment, so the close has nobody to answer. It must neither
    // repeat the first answer nor leave anything behind for the next request.
    adapter->InterAdCloseEvent(Key::none);  // late
    EXPECT_EQ(first.values, std::vector<bool>{true});
    Answers second;
    adapter->ShowAdsInterstitial(second.Callback(), Loc::setting_replay, Key::none, {});
    adapter->InterAdShowFailEvent(Key::none);
    adapter->InterAdCloseEvent(Key::none);
    // The second request's events must reach the second caller alone, so the first caller's list
    // stays as it was.
    EXPECT_EQ(first.values, std::vector<bool>{true});
    EXPECT_EQ(second.values, std::vector<bool>{false});
}

TEST_F(AdsTest, ARewardedAdvertisementAnswersHalfASecondOfRealTimeAfterItsClose) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    // The same adapter serves both rounds, so the second one, closed without a reward, also proves
    // that the reward of the first is not carried over.
    for (bool rewarded : {true, false}) {
        Answers answers;
        adapter->ShowAdsReward(answers.Callback(), Loc::revive, Key::none, {});
        adapter->RewardAdImpressionEvent();
        if (rewarded) adapter->RewardAdRewardedEvent();
        time->Add(0);  // a popup stops the game: the wait is real time
        adapter->RewardAdCloseEvent(Key::none);
        // The checks at 0.45 s and 0.55 s enclose the half second between the close and the
        // answer.
        RunReal(0.45);
        EXPECT_TRUE(answers.values.empty()) << rewarded;
        RunReal(0.1);
        EXPECT_EQ(answers.values, std::vector<bool>{rewarded}) << rewarded;
        adapter->RewardAdCloseEvent(Key::none);  // a second close answers nothing
        RunReal(1);
        EXPECT_EQ(answers.values.size(), 1u) << rewarded;
        // Takes back this round's pause, so that the next round starts with the game running.
        time->Remove(0);
    }
}

TEST_F(AdsTest, ARewardedShowFailureAnswersFalseOnceAndTheCloseAfterItNothing) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    Answers answers;
    adapter->ShowAdsReward(answers.Callback(), Loc::revive, Key::none, {});
    adapter->RewardAdShowFailedEvent();
    // A show failure answers at once, without the half second that follows a close.
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    adapter->RewardAdShowFailedEvent();
    adapter->RewardAdCloseEvent(Key::none);
    RunReal(1);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    RunReal(1);
    EXPECT_EQ(adapter->rewardLoads.size(), 3u);  // two back-off reloads and the close's load
}

TEST_F(AdsTest, AThrowingCallerIsLoggedAndTheAdapterGoesOn) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    adapter->ShowAdsInterstitial([](bool) { throw std::runtime_error("caller broke"); }, Loc::setting_replay,
                                 Key::none, {});
    adapter->InterAdImpressionEvent();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    adapter->InterAdCloseEvent(Key::none);
    // The message of a standard exception is carried into the log, and one entry shows that the
    // caller was not called again.
    EXPECT_EQ(log.Count(LogLevel::Error, "caller broke"), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);  // the close's steps all ran
    // The close also asks for the next interstitial, and it must do so even when the caller has
    // thrown.
    EXPECT_EQ(adapter->interLoads.size(), 1u);
    // An int is not a std::exception and has no message to read, so this covers the handler for
    // any other thrown type, which logs a fixed text.
    adapter->ShowAdsReward([](bool) { throw 7; }, Loc::revive, Key::none, {});
    adapter->RewardAdCloseEvent(Key::none);
    // The rewarded caller runs half a second after the close, so its failure cannot be in the log
    // before then.
    RunReal(0.6);
    EXPECT_EQ(log.Count(LogLevel::Error, "rewarded advertisement's caller failed"), 1);
}

TEST_F(AdsTest, AClosingAdvertisementLeavesTheGamesOwnPauseInPlace) {
    ProbeAdapter* adapter = AddProbe(Mediation::Applovin);
    time->Add(0);  // a blocking popup
    adapter->ShowAdsInterstitial([](bool) {}, Loc::setting_replay, Key::none, {});
    adapter->InterAdImpressionEvent();
    adapter->InterAdCloseEvent(Key::none);
    adapter->InterAdShowFailEvent(Key::none);
    adapter->RewardAdCloseEvent(Key::none);
    // None of the three handlers may remove a pause it did not request: the popup's 0 must still
    // be the one entry in the list.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(time->ListTime().size(), 1u);
}

// ---- Backfill ----------------------------------------------------------------------------------------------

class BackfillTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        applovin = AddProbe(Mediation::Applovin);
        admob = AddProbe(Mediation::Admob);
        iron = AddProbe(Mediation::IronSource);
        // Backfill is on for every test of this fixture; the parameterised suite below sets it
        // again from its case.
        hub->LoomkitSetting().useBackfill = true;
    }
    // Replaces the whole table. The order of the rows is the order of the walk.
    void Table(std::vector<AdsTypeElement> rows) { hub->LoomkitSetting().listAdsFullMediation = std::move(rows); }
    ProbeAdapter *applovin = nullptr, *admob = nullptr, *iron = nullptr;
};

constexpr auto kInter = AnalyticID::AdsType::interstitial;
constexpr auto kReward = AnalyticID::AdsType::rewarded;

TEST_F(BackfillTest, ALongUnreadyTableIsProbedOnceARowAndEndsFalse) {
    Table({{Mediation::Admob, kReward},
           {Mediation::Applovin, kInter},
           {Mediation::Admob, kInter},
           {Mediation::IronSource, kInter},
           {Mediation::Admob, kInter},
           {Mediation::IronSource, kInter},
           {Mediation::Applovin, kInter}});
    Answers answers;
    // The walk starts after Applovin's first interstitial row, so the first row is not asked. The
    // five rows behind it are Admob, IronSource, Admob, IronSource and Applovin, which gives the
    // counts 2, 2 and 1. Meeting Applovin again does not restart the walk.
    EXPECT_FALSE(applovin->CallFallback(kInter, answers.Callback(), Loc::setting_replay, Key::none, {}));
    EXPECT_EQ(admob->interProbes, 2);
    EXPECT_EQ(iron->interProbes, 2);
    EXPECT_EQ(applovin->interProbes, 1);  // its own later row too
    EXPECT_EQ(admob->rewardProbes, 0);
    EXPECT_EQ(admob->interShows + iron->interShows + applovin->interShows, 0);
    EXPECT_TRUE(answers.values.empty());  // the caller answers false itself
}

TEST_F(BackfillTest, TheFirstReadyRowShowsAndTheRowsAfterItAreNotProbed) {
    Table({{Mediation::Applovin, kReward}, {Mediation::Admob, kReward}, {Mediation::IronSource, kReward}});
    iron->rewardReady = true;
    // Asks the same rows as CallFallback but stops at the answer, so no callback is needed.
    EXPECT_TRUE(applovin->CanCallFallback(kReward, AdsCallback{}, Loc::revive, Key::none, {}));
    EXPECT_EQ(iron->rewardShows, 0);  // a probe shows nothing
    Answers answers;
    EXPECT_TRUE(applovin->CallFallback(kReward, answers.Callback(), Loc::revive, Key::none, {}));
    EXPECT_EQ(iron->rewardShows, 1);
    // Each of the two calls walks the table anew: Admob is asked first and is not ready, then
    // IronSource is. That makes two probes for both.
    EXPECT_EQ(admob->rewardProbes, 2);
    EXPECT_EQ(iron->rewardProbes, 2);
    // The callback went to IronSource with the show, so it is that adapter's events that answer
    // the caller, not Applovin's.
    iron->RewardAdRewardedEvent();
    iron->RewardAdCloseEvent(Key::none);
    RunReal(0.6);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
}

/// A table that ends the walk before any adapter is asked.
struct NoWalkCase {
    std::string name;
    // The rows in walking order; the calling adapter is Applovin in every case.
    std::vector<AdsTypeElement> rows;
    bool useBackfill;
};
std::ostream& operator<<(std::ostream& out, const NoWalkCase& c) {
    return out << c.name;
}

class BackfillNoWalkTest : public BackfillTest, public ::testing::WithParamInterface<NoWalkCase> {};

TEST_P(BackfillNoWalkTest, EndsFalseWithoutShowing) {
    Table(GetParam().rows);
    hub->LoomkitSetting().useBackfill = GetParam().useBackfill;
    // Both other adapters are ready, so a walk that went past its end would show an advertisement
    // and fail the test.
    admob->interReady = iron->interReady = true;
    EXPECT_FALSE(applovin->CallFallback(kInter, [](bool) {}, Loc::setting_replay, Key::none, {}));
    EXPECT_EQ(admob->interShows + iron->interShows, 0);
}

// A row without an adapter or of a kind that is not full-screen ends the walk instead of being
// skipped: the ready Admob interstitial behind it is not reached. The walk does not wrap round
// either, so a row above Applovin's last one is no fallback.
INSTANTIATE_TEST_SUITE_P(
    Tables, BackfillNoWalkTest,
    ::testing::Values(
        NoWalkCase{"BackfillOff", {{Mediation::Applovin, kInter}, {Mediation::Admob, kInter}}, false},
        NoWalkCase{"NoRowOfThisAdapter", {{Mediation::Admob, kInter}, {Mediation::IronSource, kInter}}, true},
        NoWalkCase{"ItsRowIsTheLast", {{Mediation::Admob, kInter}, {Mediation::Applovin, kInter}}, true},
        NoWalkCase{"TheNextRowHasNoAdapter", {{Mediation::Applovin, kInter}, {Mediation::None, kInter},
                                              {Mediation::Admob, kInter}}, true},
        NoWalkCase{"TheNextRowIsABanner", {{Mediation::Applovin, kInter}, {Mediation::Admob,
                                           AnalyticID::AdsType::banner}, {Mediation::Admob, kInter}}, true},
        NoWalkCase{"AnEmptyTable", {}, true}),
    [](const ::testing::TestParamInfo<NoWalkCase>& info) { return info.param.name; });

TEST_F(BackfillTest, TheBackfillTestProbesOnlyWhenTheHubAsks) {
    Table({{Mediation::Applovin, kInter}, {Mediation::Admob, kInter}});
    admob->interReady = true;
    // Admob is ready, so this false comes from the hub's switch being off, and the probe count of
    // 0 shows that the table was not asked.
    EXPECT_FALSE(applovin->TestBackfill(kInter, Key::none));
    EXPECT_EQ(admob->interProbes, 0);
    hub->SetIsTestBackfill(true);
    EXPECT_TRUE(applovin->TestBackfill(kInter, Key::none));
    EXPECT_EQ(admob->interProbes, 1);
    // Even with the switch on, the test asks for readiness and leaves the showing to the caller.
    EXPECT_EQ(admob->interShows, 0);
}

}  // namespace
}  // namespace servicestest
