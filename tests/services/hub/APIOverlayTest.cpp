// The hub's canvas and loading overlay, and the small requests around the advertisements: the
// interstitial tracker's event, rewarded readiness, MRECs, the rate check, and a caller's callback that
// throws.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/Reachability.h"
#include "platform/ui/Canvas.h"
#include "services/hub/APICanvas.h"
#include "services/hub/InterstitialTracker.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Loc = AnalyticID::LocationTracking;
using Kind = AnalyticID::AdsType;
using State = AnalyticID::GamePlayState;

/// An adapter whose rewarded readiness the test sets.
class ReadyAdapter : public RecordingAdapter {
    ORCHARD_TYPE(ReadyAdapter, "servicestest.ReadyAdapter")

public:
    // Tests change this flag between calls through the pointer AddComponent returned, so one
    // adapter can serve several cases.
    bool rewardReady = false;
    // The requested key is ignored, so the answer depends on the flag alone. When the flag is true
    // and the hub still answers false, the refusal came from the hub's own checks.
    bool IsRewardAdReady(AnalyticID::KeyAds) override { return rewardReady; }
};

class APIOverlayTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        hub = MakeServices();
    }
    void TearDown() override {
        // The override is set through a static call and is not tied to the hub, so it is dropped
        // here. Otherwise an offline case could leave later tests offline.
        Reachability::SetOverride(std::nullopt);
        ServicesTest::TearDown();
    }
    API* hub = nullptr;
};

// Child 0, HubCanvas and PopupParent are compared as pointers, so all three must be the very same
// transform and not merely canvases that look alike.
TEST_F(APIOverlayTest, TheHubsFirstChildIsACanvasOnTopHoldingTheOverlayTheViewsAndThePopups) {
    Transform* first = hub->transform()->GetChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, hub->HubCanvas());
    EXPECT_EQ(first->gameObject()->name(), API::kCanvasName);
    auto* canvas = first->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), APICanvas::kSortingOrder);
    EXPECT_EQ(hub->PopupParent(), first);
    // The services' popups were built there, inactive.
    std::vector<std::string> names;
    // The names are gathered first and then searched, which demands presence but no particular
    // order. Other children may sit under the canvas without breaking the test.
    for (Transform* child : first->children())
        names.push_back(child->gameObject()->name());
    EXPECT_NE(std::find(names.begin(), names.end(), "NoInternetPopup"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "NewVersionUpdatePopup"), names.end());
}

TEST_F(APIOverlayTest, TheOverlayShowsWithItsCaptionAndATimedHideReplacesTheOneBefore) {
    Engine::Frame();  // started: the overlay is off with its caption
    EXPECT_FALSE(hub->IsLoadingActive());
    EXPECT_EQ(hub->LoadingInfoText(), "LOADING...");
    hub->ActiveLoading(true, "PLEASE WAIT");
    EXPECT_TRUE(hub->IsLoadingActive());
    EXPECT_EQ(hub->LoadingInfoText(), "PLEASE WAIT");
    hub->SetLoadingInfoText("ALMOST");
    EXPECT_EQ(hub->LoadingInfoText(), "ALMOST");

    // Both hides are measured from this one moment. At 0.8 s the first hide (0.5 s) would have
    // fired and the second (1.0 s) not yet, so an overlay still on proves the first was cancelled.
    // At 1.1 s the second is due and the overlay must be off.
    const float start = Time::time();
    hub->DisableLoadingWithTime(0.5f);
    hub->DisableLoadingWithTime(1.0f);  // replaces the 0.5 s hide
    RunUntil([start] { return Time::time() >= start + 0.8f; }, 120);
    EXPECT_TRUE(hub->IsLoadingActive());
    RunUntil([start] { return Time::time() >= start + 1.1f; }, 120);
    EXPECT_FALSE(hub->IsLoadingActive());
    // Hiding also puts the default caption back, so "ALMOST" does not carry over into the next
    // showing.
    EXPECT_EQ(hub->LoadingInfoText(), "LOADING...");

    // The count is checked with no frame run in between, so ShowLoading has to call back before it
    // returns, and the overlay must be off by then as well.
    int called = 0;
    hub->ShowLoading([&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(hub->IsLoadingActive());
}

// With the adapter list empty, each request answers its caller inside the call itself, so the
// throw happens in the middle of the hub's own work. The exception must reach the log and not the
// test, and the steps after the callback must still run, which the overlay going off shows.
TEST_F(APIOverlayTest, ACallerCallbackThatThrowsIsLoggedAndTheOverlayStillGoesOff) {
    OpenGates(hub);
    hub->ListAdsManager().clear();
    for (const char* request : {"interstitial", "rewarded"}) {
        hub->ActiveLoading(true, "WAIT");
        // Cleared on every pass so that the count of 1 below belongs to this request and not to
        // the one before it.
        log.Clear();
        auto throwing = [](bool) { throw std::runtime_error("popup gone"); };
        if (std::string(request) == "interstitial")
            hub->ShowFull(throwing, Loc::setting_replay, AnalyticID::KeyAds::none, {}, Mediation::None);
        else
            hub->ShowReward(throwing, Loc::shop, AnalyticID::KeyAds::none, {});
        EXPECT_EQ(log.Count(LogLevel::Exception, "popup gone"), 1) << request;
        EXPECT_FALSE(hub->IsLoadingActive()) << request;
    }
}

// Each row is checked twice: through InterAdsShowAfter, which is handed the round, and through
// BuildInterAdsShow, which takes no argument and has to find the installed round itself. Both must
// agree, including on when there is nothing to report.
TEST_F(APIOverlayTest, TheInterstitialTrackerReportsWhatTheRoundCameTo) {
    struct Case {
        bool exists;
        State status;
        const char* reason;
        std::optional<std::string> showAfter;
    };
    // A victory gives "win" with the reason "None". After a loss the reason decides: "lose"
    // becomes "trying", and the others come out in lower case, as "Quit" to "quit". A round still
    // playing or in revive gives no value even when a reason is set, and neither does a round that
    // does not exist.
    const std::vector<Case> cases{
        {true, State::victory, "None", "win"},         {true, State::lose, "lose", "trying"},
        {true, State::lose, "restart", "restart"},     {true, State::lose, "Quit", "quit"},
        {true, State::lose, "exit", "exit"},           {true, State::lose, "None", "none"},
        {true, State::playing, "lose", std::nullopt},  {true, State::revive, "None", std::nullopt},
        {false, State::victory, "None", std::nullopt},
    };
    for (const Case& c : cases) {
        auto round = std::make_shared<FakeRound>();
        round->status = c.status;
        round->reason = c.reason;
        // Only Exists differs from the usual fake. Paired with a victory, which gives "win" for an
        // existing round, it shows that the missing round alone suppresses the event.
        struct Missing : FakeRound {
            bool Exists() const override { return false; }
        };
        std::shared_ptr<FakeRound> installed = c.exists ? round : std::make_shared<Missing>();
        // The installed round may be a Missing object separate from the one filled above, so the
        // status and reason are set on it again.
        installed->status = c.status;
        installed->reason = c.reason;
        RoundManagerHooks::Set(installed);
        const std::string name = std::string(EnumName(c.status)) + " / " + c.reason;
        EXPECT_EQ(InterAdsShowAfter(*installed), c.showAfter) << name;
        std::optional<AnalyticsParameters> event = BuildInterAdsShow();
        // Fatal on a mismatch, because the block below dereferences the expected value whenever an
        // event was built.
        ASSERT_EQ(event.has_value(), c.showAfter.has_value()) << name;
        if (event) {
            ASSERT_EQ(event->size(), 1u) << name;
            EXPECT_EQ((*event)[0].first, "show_after") << name;
            EXPECT_EQ((*event)[0].second.Text(), *c.showAfter) << name;
        }
    }
}

TEST_F(APIOverlayTest, RewardedReadinessIsFalseOfflineAndTheAdaptersOtherwise) {
    // The list is emptied so that the adapter added next is the only one the hub can ask.
    hub->ListAdsManager().clear();
    auto* adapter = hub->gameObject()->AddComponent<ReadyAdapter>();
    hub->ListAdsManager().push_back(adapter);
    struct Case {
        const char* name;
        bool online, ready;
        Mediation mediation;
        bool expected;
    };
    // The offline row keeps the adapter ready, so its false can come only from reachability. The
    // Admob row is online and ready, so its false comes only from the mediation not matching. None
    // accepts the adapter without naming one.
    const std::vector<Case> cases{
        {"ready", true, true, Mediation::None, true},
        {"not ready", true, false, Mediation::None, false},
        {"offline", false, true, Mediation::None, false},
        {"another mediation's adapter", true, true, Mediation::Admob, false},
        {"this mediation named", true, true, Mediation::Applovin, true},
    };
    for (const Case& c : cases) {
        Reachability::SetOverride(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                           : NetworkReachability::NotReachable);
        adapter->rewardReady = c.ready;
        EXPECT_EQ(hub->IsRewardLoaded(AnalyticID::KeyAds::none, c.mediation), c.expected) << c.name;
    }
}

TEST_F(APIOverlayTest, MrecsShowOnlyWithTheirGateOpenAndHideWithout) {
    // The first adapter of the list serves MRECs (the base logs each call).
    hub->ListAdsManager().clear();
    AddAdapter(hub, Mediation::Applovin);
    // Runs both ShowMrec overloads and one hide against a fresh log, so the expected numbers are
    // per round of calls: 2 shows when both overloads reach the adapter, 0 when the gate stops
    // them.
    auto request = [this](const char* when, int shows, int hides) {
        log.Clear();
        hub->ShowMrec();
        hub->ShowMrec(0.3f);
        hub->HideMrec();
        EXPECT_EQ(log.Count(LogLevel::Info, "ShowMrec"), shows) << when;
        EXPECT_EQ(log.Count(LogLevel::Info, "HideMrec"), hides) << when;
    };
    // The hide is expected in all three states, even with the gate shut. That lets an MREC already
    // on screen be taken down after advertisements are removed.
    request("before the gates open", 0, 1);
    OpenGates(hub);
    request("gates open", 2, 1);
    // The gates opened above stay open, so the shows dropping from 2 to 0 is due to this flag
    // alone.
    hub->SetIsRemoveAds(true);
    request("advertisements removed", 0, 1);
}

TEST_F(APIOverlayTest, ThePushRelayKeepsTheTokenAndPassesTokensAndMessagesOnPastAThrowingHandler) {
    std::vector<std::string> heard;
    // The throwing handler is registered first on purpose. The token can reach the second handler
    // only if the relay catches the exception and carries on through the list.
    hub->EventOnTokenReceived.push_back(
        [](const TokenReceivedEventArgs&) { throw std::runtime_error("bad"); });
    hub->EventOnTokenReceived.push_back(
        [&heard](const TokenReceivedEventArgs& t) { heard.push_back(t.Token); });
    hub->EventOnMessageReceived.push_back(
        [&heard](const MessageReceivedEventArgs& m) { heard.push_back("message " + m.MessageId); });
    hub->OnTokenReceived({"token-1"});
    hub->OnMessageReceived({"sender", "m-7", {}});
    EXPECT_EQ(hub->FirebaseMessagingToken(), "token-1");
    EXPECT_EQ(heard, (std::vector<std::string>{"token-1", "message m-7"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad"), 1);
}

// The same hub answers differently right after SetRated, with no frame in between, so the answer
// has to follow the current flag and not a value stored at launch.
TEST_F(APIOverlayTest, TheRateOfferStandsUntilThePlayerHasRated) {
    LaunchData();
    EXPECT_TRUE(hub->IsCanShowRate());
    GameData::Instance()->SetRated(true);
    EXPECT_FALSE(hub->IsCanShowRate());
}

}  // namespace
}  // namespace servicestest
