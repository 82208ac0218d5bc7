// The take-a-break popup during a game: its count on the fixed clock and the interstitial it asks for, an
// interstitial that fails or is capped, the player leaving the app, the pause of its own advertisement
// (over the simulated mediation SDK, whose full-screen advertisements pause the app) and a game that
// ends under it.
#include <ostream>
#include <string>

#include "core/enums/MediationType.h"
#include "game/config/GameConfig.h"
#include "game/manager/ReasonLose.h"
#include "game/ui/TakeABreakPopup.h"
#include "platform/engine/Application.h"
#include "platform/vendor/MediationSdk.h"
#include "services/hub/API.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::MediationType;
using LoomkitSample::GamePlay::Manager::ReasonLose;
using LoomkitSample::GamePlay::UI::TakeABreakPopup;

constexpr const char* kInterstitialUnit = "orchard-interstitial";
/// Seconds of the shared opening clip, with a frame to spare.
constexpr float kOpenClip = 0.25f;

/// How many interstitials the SDK was asked to show.
int InterstitialShows() {
    int n = 0;
    for (const MediationCall& call : MediationSdk::Calls())
        n += call.operation == "ShowInterstitial";
    return n;
}

class TakeABreakPopupTest : public UiTest {
protected:
    /// Launches over the simulated mediation SDK (no app-open advertisement, interstitials as scripted),
    /// starts a game and plays past the first 30 s, before which the capping time holds every
    /// interstitial.
    void LaunchWithInterstitials(MediationUnitScript interstitial = {}) {
        withAdvertisements = true;
        MediationUnitScript noFill;
        noFill.fill = false;
        MediationSdk::SetUnitScript("orchard-app-open", noFill);
        MediationSdk::SetUnitScript(kInterstitialUnit, interstitial);
        Launch();
        API* hub = API::Instance();
        ASSERT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 900));
        StartGame();
        RunSeconds(31.0f);
        if (interstitial.fill) {
            ASSERT_TRUE(RunUntil([] { return MediationSdk::IsInterstitialReady(kInterstitialUnit); }, 900));
        }
    }
    /// Opens the popup as the HUD's countdown does.
    TakeABreakPopup* OpenBreak() {
        auto* popup = dynamic_cast<TakeABreakPopup*>(Canvas()->Push(eUIName::TakeBreakPopup));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    /// Runs frames for `seconds` of real time (the clock a paused app still has).
    void RunRealSeconds(float seconds) {
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until; }, 100000);
    }
    /// After its answer the popup closes and the HUD counts the whole remote interval again.
    void ExpectClosedWithTheHudCountingAgain() {
        RunSeconds(kClipsDone);
        EXPECT_FALSE(IsOpen(eUIName::TakeBreakPopup));
        EXPECT_GE(Menu()->timeCheck, 89) << "the HUD's countdown started again from the remote value";
    }
};

TEST_F(TakeABreakPopupTest, ItCountsFiveToZeroAndAsksForTheInterstitialSixSecondsAfterItOpened) {
    MediationUnitScript interstitial;
    interstitial.watchSeconds = 2.0;
    LaunchWithInterstitials(interstitial);
    ASSERT_NO_FATAL_FAILURE();
    // The HUD opens it about 90 s into the game.
    ASSERT_TRUE(RunUntil([this] { return IsOpen(eUIName::TakeBreakPopup); }, 61 * 60));
    EXPECT_NEAR(GameManager::Instance()->TimePlay(), 91.0f, 1.0f) << "the remote interval of play";
    auto* popup = Open<TakeABreakPopup>(eUIName::TakeBreakPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->timeCountDown->text(), "5");
    RunSeconds(kOpenClip);  // the opening clip has ended: the count runs from here

    for (const char* shown : {"5", "4", "3", "2", "1", "0"}) {
        RunSeconds(0.5f);
        EXPECT_EQ(popup->timeCountDown->text(), shown);
        EXPECT_EQ(InterstitialShows(), 0) << "not asked for while " << shown << " shows";
        RunSeconds(0.5f);
    }
    ASSERT_TRUE(RunUntil([] { return InterstitialShows() == 1; }, 3)) << "asked for 6 s after the opening";
    EXPECT_TRUE(popup->IsWaitingAds());
    const auto calls = MediationSdk::Calls();
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 60));
    EXPECT_TRUE(IsOpen(eUIName::TakeBreakPopup)) << "it waits behind its advertisement";

    ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 600));
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsWaitingAds(); }, 300)) << "the adapter answers";
    ExpectClosedWithTheHudCountingAgain();
    EXPECT_EQ(InterstitialShows(), 1);
}

// ---- an interstitial that fails or is capped ----

enum class Refusal { NothingLoaded, DisplayFails, Capped };

struct RefusalCase {
    const char* name;
    Refusal refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class TakeABreakRefusalTest : public TakeABreakPopupTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TakeABreakRefusalTest, TheRefusedInterstitialStillClosesThePopupAndRestartsTheHudCountdown) {
    MediationUnitScript interstitial;
    interstitial.watchSeconds = 1.0;
    interstitial.fill = GetParam().refusal != Refusal::NothingLoaded;
    interstitial.displayFails = GetParam().refusal == Refusal::DisplayFails;
    LaunchWithInterstitials(interstitial);
    ASSERT_NO_FATAL_FAILURE();
    if (GetParam().refusal == Refusal::Capped) {
        // An interstitial of another place has just been shown: the capping time holds the next one.
        bool answered = false;
        API::Instance()->ShowFull([&answered](bool) { answered = true; },
                                  AnalyticID::LocationTracking::resume_inter, AnalyticID::KeyAds::none, {},
                                  MediationType::None);
        ASSERT_TRUE(RunUntil([&answered] { return answered; }, 600));
        ASSERT_EQ(InterstitialShows(), 1);
        ASSERT_TRUE(RunUntil([] { return MediationSdk::IsInterstitialReady(kInterstitialUnit); }, 600));
    }
    const int showsBefore = InterstitialShows();
    Menu()->timeCheck = 12;
    TakeABreakPopup* popup = OpenBreak();
    ASSERT_NE(popup, nullptr);
    RunSeconds(kOpenClip + 6.0f);
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsWaitingAds(); }, 300));
    EXPECT_EQ(MediationSdk::IsShowingFullscreen(), false);
    ExpectClosedWithTheHudCountingAgain();
    if (GetParam().refusal == Refusal::Capped) {
        EXPECT_EQ(InterstitialShows(), showsBefore) << "never shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, TakeABreakRefusalTest,
                         ::testing::Values(RefusalCase{"NothingLoaded", Refusal::NothingLoaded},
                                           RefusalCase{"DisplayFails", Refusal::DisplayFails},
                                           RefusalCase{"Capped", Refusal::Capped}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// ---- the app's pauses ----

TEST_F(TakeABreakPopupTest, LeavingTheAppWhileItCountsClosesItWithoutAnAdvertisement) {
    LaunchWithInterstitials();
    ASSERT_NO_FATAL_FAILURE();
    TakeABreakPopup* popup = OpenBreak();
    ASSERT_NE(popup, nullptr);
    RunSeconds(kOpenClip + 2.0f);
    ASSERT_EQ(popup->timeCountDown->text(), "3");
    Menu()->timeCheck = -40;

    Application::SendToBackground();
    EXPECT_EQ(popup->timeCount, 5) << "the count the pause leaves";
    EXPECT_EQ(Menu()->timeCheck, 90) << "the HUD counts a full remote interval again";
    Engine::Frame();
    Application::BringToForeground();
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::TakeBreakPopup));
    EXPECT_FALSE(popup->IsWaitingAds());
    RunSeconds(10.0f);
    EXPECT_EQ(InterstitialShows(), 0) << "no advertisement";

    // The next break comes a full interval after the pause.
    RunSeconds(78.0f);
    EXPECT_FALSE(IsOpen(eUIName::TakeBreakPopup));
    RunSeconds(4.0f);
    EXPECT_TRUE(IsOpen(eUIName::TakeBreakPopup));
}

TEST_F(TakeABreakPopupTest, ThePauseOfItsOwnInterstitialLeavesItOpenAndItsAnswerClosesItOnce) {
    MediationUnitScript interstitial;
    interstitial.watchSeconds = 4.0;
    LaunchWithInterstitials(interstitial);
    ASSERT_NO_FATAL_FAILURE();
    TakeABreakPopup* popup = OpenBreak();
    ASSERT_NE(popup, nullptr);
    RunSeconds(kOpenClip + 6.0f);
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 120));
    ASSERT_TRUE(RunUntil([] { return Application::isPaused(); }, 10)) << "the advertisement pauses the app";
    Menu()->timeCheck = -3;  // where the HUD's countdown stands while the break shows

    RunRealSeconds(2.0f);
    EXPECT_TRUE(IsOpen(eUIName::TakeBreakPopup)) << "its own advertisement's pause does not close it";
    EXPECT_TRUE(popup->IsWaitingAds());
    EXPECT_EQ(Menu()->timeCheck, -3) << "nor restart the HUD's countdown";

    ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 600));
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsWaitingAds(); }, 300));
    EXPECT_FALSE(Application::isPaused());
    ExpectClosedWithTheHudCountingAgain();

    // Closed once: nothing of that opening acts again, and the next break waits the whole interval.
    RunSeconds(80.0f);
    EXPECT_FALSE(IsOpen(eUIName::TakeBreakPopup));
    EXPECT_EQ(InterstitialShows(), 1);
}

// ---- a game that ends under it ----

struct EndCase {
    const char* name;
    bool offerRevive;  // the box fills up and a revive is offered; else the game is lost outright
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class TakeABreakGameEndTest : public TakeABreakPopupTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TakeABreakGameEndTest, AGameThatStopsWhileItCountsEndsTheBreakWithoutAnAdvertisement) {
    LaunchWithInterstitials();
    ASSERT_NO_FATAL_FAILURE();
    TakeABreakPopup* popup = OpenBreak();
    ASSERT_NE(popup, nullptr);
    RunSeconds(kOpenClip + 2.0f);
    ASSERT_TRUE(IsOpen(eUIName::TakeBreakPopup));

    if (GetParam().offerRevive)
        GameManager::Instance()->CheckRevive();
    else
        GameManager::Instance()->Lose(ReasonLose::lose);
    Engine::Frame();
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::TakeBreakPopup));
    RunSeconds(8.0f);
    EXPECT_EQ(InterstitialShows(), 0) << "no advertisement over the end of the game";
    EXPECT_FALSE(popup->IsWaitingAds());
}

INSTANTIATE_TEST_SUITE_P(Ends, TakeABreakGameEndTest,
                         ::testing::Values(EndCase{"Lost", false}, EndCase{"ReviveOffered", true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// ---- the count's start ----

struct WaitCase {
    const char* name;
    int32_t constant;  // the game constants' wait
    const char* first;  // the count shown first
    float asksAfter;   // seconds from the opening's end to the interstitial's request
    bool logged;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class TakeABreakWaitTest : public TakeABreakPopupTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TakeABreakWaitTest, TheCountStartsAtTheGameConstant) {
    const WaitCase& c = GetParam();
    Launch();
    StartGame();
    LoomkitSample::GameConfig::GameConfig::Existing()->TimeWaitShowAds = c.constant;
    TakeABreakPopup* popup = OpenBreak();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->timeCountDown->text(), c.first);
    RunSeconds(kOpenClip + c.asksAfter - 0.1f);
    EXPECT_TRUE(IsOpen(eUIName::TakeBreakPopup)) << "still counting";
    EXPECT_EQ(popup->timeCountDown->text(), "0");
    // Nothing is loaded in this run: the request is refused at once and the popup closes.
    RunSeconds(0.2f + kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::TakeBreakPopup));
    EXPECT_EQ(log.Count(LogLevel::Error, "TimeWaitShowAds") > 0, c.logged);
}

INSTANTIATE_TEST_SUITE_P(Waits, TakeABreakWaitTest,
                         ::testing::Values(WaitCase{"Five", 5, "5", 6.0f, false},
                                           WaitCase{"Two", 2, "2", 3.0f, false},
                                           WaitCase{"Zero", 0, "0", 1.0f, false},
                                           WaitCase{"Negative", -3, "0", 1.0f, true}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace UiTesting
