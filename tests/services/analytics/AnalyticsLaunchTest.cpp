// The analytics back-end's start with the services SDK up (over the simulated mediation SDK): the first
// launch is recorded once, every launch sets the connection property, and the device identifier becomes
// the analytics user id only once the SDK's tracking has started with the player's consent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/vendor/MediationSdk.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace servicestest {
namespace {

// Starts the analytics hub against scripted simulators and reads back what reached the analytics
// SDK. Launch sets the consent, the mediation delay and the platform check, then makes the hub;
// the tests run frames until tracking is up and inspect the recorded events, properties and calls.
// Anything a test wants in the saved game data or the network state must be set before Launch.
// Game data, hub and tracking manager are kept as plain pointers for the test body.
class AnalyticsLaunchTest : public AnalyticsTest {
protected:
    /// The services object with the game data, the mediation SDK answering after `mediationSeconds` with
    /// `consent`.
    void Launch(bool consent, double mediationSeconds = 0.5) {
        MediationSdk::SetHasUserConsent(consent);
        MediationInitScript init;
        init.latencySeconds = mediationSeconds;
        MediationSdk::SetInitScript(init);
        PlatformServices::SetScript({DependencyStatus::Available, 0.1});
        // Reuses game data that a test has already loaded and edited; loading it again here could
        // lose the earlier launch that LaunchRecordTest writes into it.
        data = GameData::IsInstanceValid() ? GameData::Instance() : LaunchData();
        hub = MakeHub();
        tracking = TrackingManager::Existing();
        ASSERT_NE(tracking, nullptr);
    }
    static int Count(const std::vector<std::string>& names, const std::string& name) {
        int n = 0;
        for (const std::string& each : names) n += each == name;
        return n;
    }

    GameData* data = nullptr;
    API* hub = nullptr;
    TrackingManager* tracking = nullptr;
};

struct LaunchCase {
    const char* name;
    bool launchedBefore;
    NetworkReachability network;
    // Expected number of first-launch events: 1 on a first launch, 0 on a later one.
    int appLaunched;
    const char* connection;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of the raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchRecordTest : public AnalyticsLaunchTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchRecordTest, OnlyTheFirstLaunchIsSentAndEveryLaunchSetsTheConnection) {
    const LaunchCase& c = GetParam();
    Reachability::SetOverride(c.network);
    LaunchData();
    // A fixed time in the past, so a kept launch time can be told from one overwritten with the
    // current time.
    const DateTime before(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
    if (c.launchedBefore) {
        GameData::Instance()->Set_check_first_launched_time(true);
        GameData::Instance()->Set_first_launched_time(before);
    }
    Launch(true);
    // Three seconds cover the 0.1-second platform check and the 0.5-second mediation delay, so
    // tracking has to be initialized on the next line.
    RunGame(3);
    ASSERT_TRUE(Corvane::CRVManager::SharedInstance()->IsTrackingInitialized());

    EXPECT_EQ(Count(AnalyticsEventNames(), "ftue1_app_launched"), c.appLaunched);
    for (const AnalyticsCall& event : Analytics::Events()) {
        if (event.name == "ftue1_app_launched") {
            EXPECT_EQ(event.parameters, (std::vector<AnalyticsParameter>{{"connection", c.connection}}));
        }
    }
    EXPECT_TRUE(data->_check_first_launched_time());
    // A later launch must keep the stored time. A first launch stamps the current one, and the
    // equality holds only while the test's wall clock stands still between the stamp and this
    // check.
    if (c.launchedBefore)
        EXPECT_EQ(data->_first_launched_time(), before);
    else
        EXPECT_EQ(data->_first_launched_time(), WallClock::Now());
    // Compares the whole list, so any additional user property fails the test too.
    EXPECT_EQ(Analytics::UserProperties(),
              (std::vector<std::pair<std::string, std::string>>{{"connection_type", c.connection}}));
    EXPECT_EQ(log.Count(LogLevel::Info, std::string("FirebaseAnalytics.SetUserProperty: connection_type----") +
                                            c.connection),
              1);
}

// The last argument turns each case name into the test's suffix, as in "/FirstOffline"; names must
// be unique and use only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchRecordTest,
    ::testing::Values(LaunchCase{"FirstOnline", false, NetworkReachability::ReachableViaLocalAreaNetwork, 1, "online"},
                      LaunchCase{"FirstOffline", false, NetworkReachability::NotReachable, 1, "offline"},
                      LaunchCase{"SecondOnline", true, NetworkReachability::ReachableViaLocalAreaNetwork, 0, "online"}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The user id waits for the SDK's tracking, which here starts well after the analytics back-end.
struct ConsentCase {
    const char* name;
    bool consent;
    // Expected user id once tracking has started; empty when consent was refused.
    const char* userId;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
    *os << c.name;
}

class UserIdTest : public AnalyticsLaunchTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(UserIdTest, TheDeviceIdentifierBecomesTheUserIdOnlyAfterTrackingStartsAndOnlyWithConsent) {
    const ConsentCase& c = GetParam();
    // The 3-second mediation delay against the 0.1-second platform check opens a gap in which the
    // back-end is ready but tracking is not. The one-second run below has to fit inside that gap.
    Launch(c.consent, 3.0);
    // The pointer is tested first because the back-end may not exist yet in the early frames.
    ASSERT_TRUE(RunUntil([this] { return tracking->firebaseAnalytics && tracking->firebaseAnalytics->InitSuccess(); },
                         600));
    EXPECT_EQ(tracking->firebaseAnalytics->UDID(), kDeviceId);
    EXPECT_TRUE(Analytics::CollectionEnabled());
    EXPECT_FALSE(Corvane::CRVManager::SharedInstance()->IsTrackingInitialized());
    RunGame(1);
    EXPECT_EQ(Analytics::UserId(), "") << "nothing before the consent is known";

    ASSERT_TRUE(RunUntil([] { return Corvane::CRVManager::SharedInstance()->IsTrackingInitialized(); }, 600));
    RunGame(1);
    EXPECT_EQ(Analytics::UserId(), c.userId);
    int setUserIds = 0;
    // Counts the calls as well as reading the final value, so setting the same id twice, or
    // setting it and clearing it after a refusal, is caught.
    for (const AnalyticsCall& call : Analytics::Calls())
        if (call.operation == AnalyticsOperation::SetUserId && call.text == kDeviceId) ++setUserIds;
    EXPECT_EQ(setUserIds, c.consent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Consent, UserIdTest,
                         ::testing::Values(ConsentCase{"Given", true, kDeviceId}, ConsentCase{"Refused", false, ""}),
                         [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

/// Each parameter as "name=value", whatever type the back-end gave it.
std::vector<std::string> ParameterTexts(const AnalyticsCall& event) {
    std::vector<std::string> texts;
    for (const AnalyticsParameter& p : event.parameters) {
        // The variant holds one alternative, so at most one of the three branches fills the text;
        // any other type leaves "name=" with nothing after it.
        std::string value;
        if (const auto* text = std::get_if<std::string>(&p.value)) value = *text;
        if (const auto* number = std::get_if<int64_t>(&p.value)) value = std::to_string(*number);
        if (const auto* number = std::get_if<double>(&p.value)) value = DoubleText(*number);
        texts.push_back(p.name + "=" + value);
    }
    return texts;
}

struct StoryRound : FakeRound {
    AnalyticID::GameModeName GameMode() const override { return AnalyticID::GameModeName::story; }
};

TEST_F(AnalyticsLaunchTest, GameBackCarriesTheScreenTheModeAndTheCountOfReturns) {
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    Launch(true);
    ASSERT_TRUE(RunUntil([] { return Corvane::CRVManager::SharedInstance()->IsTrackingInitialized(); }, 600));
    // Losing and regaining focus makes one return. This one comes before a screen or round is set,
    // hence "loading" and "main" in the first event.
    Application::SendFocus(false);
    Application::SendFocus(true);
    tracking->SetCurrentScreen("Gameplay");
    RoundManagerHooks::Set(std::make_shared<StoryRound>());
    // Changed between the two returns: the second event must say "offline", so the connection
    // cannot be a value remembered from launch.
    Reachability::SetOverride(NetworkReachability::NotReachable);
    Application::SendFocus(false);
    Application::SendFocus(true);

    std::vector<std::vector<std::string>> sent;
    for (const AnalyticsCall& event : Analytics::Events())
        if (event.name == "game_back") sent.push_back(ParameterTexts(event));
    // Order counts, both of the events and of the parameters within each, and an additional event
    // would fail the comparison.
    EXPECT_EQ(sent, (std::vector<std::vector<std::string>>{
                        {"screen_name=loading", "play_mode=main", "difficulty=unknow", "count_back=1",
                         "connection_type=online"},
                        {"screen_name=gameplay", "play_mode=story", "difficulty=unknow", "count_back=2",
                         "connection_type=offline"},
                    }));
}

}  // namespace
}  // namespace servicestest
