// The analytics hub: event names lose their spaces and reach the services SDK, which refuses them before
// its tracking has started; its own two back-ends start 0.9 s after it with the SDK configuration's
// attribution key; user properties, attribution events and revenue; "game_back" on every return to the
// app but on the splash scene.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace servicestest {
namespace {

// Checks the hub from both ends: what callers hand to it, and what comes out at the recording SDKs
// and in the log. The fixture creates the component without running a frame, so a test can act
// before the hub's start. That start takes over the attribution key and app id, and the back-ends
// appear after a further delay in game time; until then an attribution event has nothing to go
// through. Tests that need the back-ends therefore run the game first and clear the log
// afterwards.
class TrackingManagerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        tracking = GameObject::Create("Tracking")->AddComponent<TrackingManager>();
        // Drops whatever creating the hub logged, so that tests can compare the whole log from
        // here on.
        log.Clear();
    }
    // Not owned here: the component belongs to the game object made in SetUp.
    TrackingManager* tracking = nullptr;
};

TEST(TrackingManagerNamesTest, EverySpaceIsRemovedFromAnEventName) {
    struct Case {
        const char* name;
        const char* sent;
    };
    // Spaces go wherever they stand, not just at the ends, and nothing takes their place: "a  b"
    // becomes "ab", and a lone space becomes an empty name.
    const Case cases[] = {
        {"level_start", "level_start"},
        {"inter ads show", "interadsshow"},
        {"  game_back  ", "game_back"},
        {"a  b", "ab"},
        {" ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackingManager::RemoveSpaces(c.name), c.sent) << '"' << c.name << '"';
}

TEST(TrackingManagerNamesTest, AMenuNameBecomesItsScreenText) {
    struct Case {
        const char* menu;
        const char* screen;
    };
    // A trailing "MenuBase" is cut off and the rest is put in lower case, so "HomeMenuBase" gives
    // "home". "ShopPopup" has no such ending and is just lower-cased, and "MenuBase" on its own is
    // kept whole, which avoids an empty screen name.
    const Case cases[] = {
        {"HomeMenuBase", "home"},
        {"GameplayMenuBase", "gameplay"},
        {"ShopPopup", "shoppopup"},
        {"MenuBase", "menubase"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrackingManager::ScreenName(c.menu), c.screen) << c.menu;
}

TEST_F(TrackingManagerTest, EventsReachTheSdkWhichRefusesEachBeforeItsTrackingHasStarted) {
    tracking->TrackFirebaseEvent(
        "level start", {{"level_start", 0}, {"play_mode", "main"}});
    tracking->TrackFirebaseEvent("game_back");
    // One refusal for each of the two events, with and without parameters. The number of warnings
    // therefore tells how many events reached the SDK, which the focus tests below rely on too.
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{kTrackRefused, kTrackRefused}));
    EXPECT_FALSE(Corvane::CRVManager::SharedInstance()->IsTrackingInitialized());
}

TEST_F(TrackingManagerTest, UserPropertiesAndTheEmptyHooksSendNothing) {
    // No platform check has been run, so there is no app instance and the property is dropped
    // without a log line; the next test shows the line it leaves otherwise.
    tracking->SetUserProperty("current_coin", "120");
    tracking->TrackEvent("Moregame_Click", {{"GameName", "x"}});
    tracking->TrackLimitedEvent("Inter_Ready");
    tracking->TrackLevelFirstPlay(1, AnalyticID::GameModeName::none);
    tracking->TrackLevelStartCostCenter(1, AnalyticID::GameModeName::none);
    tracking->TrackLevelEndCostCenter(1, AnalyticID::GameModeName::none, false);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TrackingManagerTest, WithTheAppInstanceAUserPropertyReachesTheAnalyticsSdkAndIsLogged) {
    CheckPlatform();
    log.Clear();
    tracking->SetUserProperty("current_level", "1");
    tracking->SetUserProperty("current_coin", "120");
    tracking->SetUserProperty("current_level", "2");
    // Setting a key again replaces its value in place: current_level ends as "2" but stays ahead
    // of current_coin. The log, in contrast, keeps all three settings.
    EXPECT_EQ(Analytics::UserProperties(),
              (std::vector<std::pair<std::string, std::string>>{{"current_level", "2"}, {"current_coin", "120"}}));
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{
                                             "FirebaseAnalytics.SetUserProperty: current_level----1",
                                             "FirebaseAnalytics.SetUserProperty: current_coin----120",
                                             "FirebaseAnalytics.SetUserProperty: current_level----2",
                                         }));
}

// The hub's start: the back-ends come 0.9 s of game time after it; the attribution SDK is started once,
// with the SDK configuration's key, unless the SDK's own attribution tracker has started it already.
struct StartCase {
    const char* name;
    std::optional<std::string> devKey;  ///< replaces the configuration's key before the start runs
    bool startedBySdk;                  ///< the SDK's attribution tracker has started the attribution SDK
    // The InitSDK calls expected from the hub, each as key and app id; the call the test makes
    // itself is taken out before the comparison.
    std::vector<std::vector<std::string>> inits;
    std::vector<std::string> errors;
    // Whether the attribution SDK is up in the end, whoever started it, so it is true for
    // StartedBySdk although inits is empty there.
    bool attributionUp;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class TrackingStartTest : public TrackingManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TrackingStartTest, TheBackEndsStartAfterTheDelayAndTheAttributionSdkOnceWithOneKey) {
    const StartCase& c = GetParam();
    PlatformServices::SetScript({DependencyStatus::Available, 0.1});
    // Done before the hub's first frame, so the hub finds the attribution SDK running when its own
    // delay ends.
    if (c.startedBySdk) Attribution::InitSDK(kAttributionKey, kAttributionAppId);
    Engine::Frame();  // the hub's start
    EXPECT_EQ(tracking->afDevKey, kAttributionKey);
    EXPECT_EQ(tracking->afAppID, kAttributionAppId);
    // Has to come after the frame above, whose start fills afDevKey from the configuration, and
    // before the delay has passed, when the key is used.
    if (c.devKey) tracking->afDevKey = *c.devKey;

    // Probes both sides of the 0.9 s delay: 0.85 s is still too early, and 0.1 s more makes 0.95
    // s.
    RunGame(TrackingManager::kInitTrackingDelay - 0.05);
    EXPECT_FALSE(tracking->IsInited());
    EXPECT_EQ(tracking->firebaseAnalytics, nullptr);
    RunGame(0.1);
    ASSERT_TRUE(tracking->IsInited());

    // The lists hold the same back-ends as the named fields, so letting go of one takes both
    // places, as the conversion callback test does further down.
    ASSERT_EQ(tracking->Analytics.size(), 1u);
    EXPECT_EQ(tracking->Analytics[0], tracking->firebaseAnalytics);
    ASSERT_EQ(tracking->LimitedAnalytics.size(), 1u);
    EXPECT_EQ(tracking->LimitedAnalytics[0], tracking->afAnalytics);
    EXPECT_EQ(tracking->afAnalytics->InitSuccess(), c.attributionUp);
    EXPECT_EQ(Attribution::IsInitialized(), c.attributionUp);

    std::vector<std::vector<std::string>> inits = AttributionCalls("InitSDK");
    // The test's own InitSDK call is the first one recorded. Erasing it leaves the hub's calls, so
    // a second start by the hub would still be seen.
    if (c.startedBySdk) inits.erase(inits.begin());
    EXPECT_EQ(inits, c.inits);
    // StartSDK and SetIsDebug are expected only together with an InitSDK call from the hub: once
    // each for ConfigurationKey, and not at all for an empty key or an SDK that is already up.
    const bool startedHere = !c.inits.empty();
    EXPECT_EQ(AttributionCalls("StartSDK").size(), startedHere ? 1u : 0u);
    EXPECT_EQ(AttributionCalls("SetIsDebug"),
              startedHere ? std::vector<std::vector<std::string>>{{"False"}} : std::vector<std::vector<std::string>>{});
    EXPECT_EQ(log.Lines(LogLevel::Error), c.errors);

    // The analytics back-end starts whatever the attribution key.
    ASSERT_TRUE(RunUntil([this] { return tracking->firebaseAnalytics->InitSuccess(); }, 600));
    EXPECT_FALSE(log.Contains(kAttributionKey)) << "the key is never logged";
}

// A nullopt leaves the configuration's key in place, while a held text replaces it even when
// empty; that is how EmptyKey reaches the error instead of a start.
INSTANTIATE_TEST_SUITE_P(
    Keys, TrackingStartTest,
    ::testing::Values(
        StartCase{"ConfigurationKey", std::nullopt, false, {{kAttributionKey, kAttributionAppId}}, {}, true},
        StartCase{"EmptyKey", std::string(), false, {}, {TrackingManager::kEmptyAttributionKey}, false},
        StartCase{"StartedBySdk", std::nullopt, true, {}, {}, true}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(TrackingManagerTest, AttributionEventsGoOutAsTextsWithoutSpacesAndRevenueInDollars) {
    // Nothing to send through before the start.
    tracking->TrackAfEvent("early");
    EXPECT_TRUE(AttributionCalls("SendEvent").empty());

    // One second passes the 0.9 s delay, so the attribution back-end exists from here on.
    RunGame(1);
    ASSERT_TRUE(tracking->afAnalytics);
    log.Clear();
    tracking->TrackAfEvent("af level up", {{"level", 3}, {"ratio", 0.25f}, {"won", true}});
    tracking->TrackAfEvent("af open");
    // Values go out as JSON texts whatever their type, so 3 becomes "3" and true becomes "True".
    // An event without parameters still carries an empty object.
    EXPECT_EQ(AttributionCalls("SendEvent"),
              (std::vector<std::vector<std::string>>{{"aflevelup", R"({"level":"3","ratio":"0.25","won":"True"})"},
                                                      {"afopen", "{}"}}));
    // One line per parameter, and just the bare event name when there are none.
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{
                                             "AFAnalytics: aflevelup- Parameters: level--3",
                                             "AFAnalytics: aflevelup- Parameters: ratio--0.25",
                                             "AFAnalytics: aflevelup- Parameters: won--True",
                                             "afopen",
                                         }));

    tracking->TrackAfRevenue("Simulated Network", AttributionMediationNetwork::ApplovinMax, 0.0025,
                             {{"placement", "home"}});
    // The amount 0.0025 arrives unscaled. The currency is added on the way, as the caller passes
    // none, and the extra parameters travel as JSON.
    EXPECT_EQ(AttributionCalls("LogAdRevenue"),
              (std::vector<std::vector<std::string>>{
                  {"Simulated Network", "ApplovinMax", "USD", "0.0025", R"({"placement":"home"})"}}));
}

TEST_F(TrackingManagerTest, TheAttributionSceneComponentIsAddedOnlyWhenMissing) {
    tracking->ADDTracking();
    tracking->ADDTracking();
    // The component sits on the hub's own game object, where the second call finds it and adds no
    // other.
    EXPECT_EQ(tracking->gameObject()->GetComponents<AttributionSceneObject>().size(), 1u);
    EXPECT_EQ(Attribution::SceneObjects(), 1);
}

TEST_F(TrackingManagerTest, ConversionCallbacksFromTheWorkerReachTheSdkLogOnTheMainThreadWhileTheBackEndLives) {
    RunGame(2);  // both back-ends up and the launch recorded
    ASSERT_TRUE(tracking->afAnalytics && tracking->afAnalytics->InitSuccess());
    log.Clear();
    Attribution::RaiseConversionDataSuccess(R"({"af_status":"Organic"})");
    Attribution::RaiseConversionDataFail("timeout");
    Attribution::RaiseAppOpenAttribution(R"({"link":"orchard://home"})");
    Attribution::RaiseAppOpenAttributionFailure("no link");
    // The callbacks are handed over to the main thread, so a frame has to run before their AFLog
    // calls can be looked at.
    Engine::Frame();

    std::vector<std::string> labels;
    for (const VendorCall& call : Attribution::Calls())
        if (call.operation == "AFLog") {
            labels.push_back(call.arguments[0]);
            EXPECT_TRUE(call.onMainThread) << call.arguments[0];
        }
    // The labels must come in the order in which the callbacks were raised, so the hand-over may
    // not reorder them.
    EXPECT_EQ(labels, (std::vector<std::string>{"didReceiveConversionData", "didReceiveConversionDataWithError",
                                                "onAppOpenAttribution", "onAppOpenAttributionFailure"}));
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{
                                             R"(AppsFlyer: didReceiveConversionData: {"af_status":"Organic"})",
                                             "AppsFlyer: didReceiveConversionDataWithError: timeout",
                                             R"(AppsFlyer: onAppOpenAttribution: {"link":"orchard://home"})",
                                             "AppsFlyer: onAppOpenAttributionFailure: no link",
                                         }));

    // Once the back-end is gone a late callback reaches nothing.
    tracking->afAnalytics.reset();
    // The list shares the back-end with the field reset above; if it were left filled, the
    // back-end would live on and still answer the late callback.
    tracking->LimitedAnalytics.clear();
    log.Clear();
    Attribution::RaiseConversionDataFail("late");
    // Two frames leave room for a late hand-over to show itself.
    Engine::Frame();
    Engine::Frame();
    // Still the four calls from above, because clearing the log does not clear the record of SDK
    // calls.
    EXPECT_EQ(AttributionCalls("AFLog").size(), 4u);
    EXPECT_TRUE(log.Entries().empty());
}

// Coming back to the app: counted and sent everywhere but on the splash scene; losing focus does nothing.
struct FocusCase {
    const char* name;
    const char* scene;
    // The focus changes in the order they are sent, true for gaining the focus.
    std::vector<bool> focus;
    int counted;
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

// Derived from AnalyticsTest and not from TrackingManagerTest, whose SetUp would create a hub
// before the case's scene is loaded.
class GameBackTest : public AnalyticsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(GameBackTest, EachReturnToTheAppOffTheSplashSceneIsCountedAndSent) {
    const FocusCase& c = GetParam();
    SceneManager::RegisterScene(c.scene, [] {});
    SceneManager::LoadSceneNow(c.scene);
    auto* tracking = GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    // Runs the hub's start; the log is cleared after it, so that the refusals counted below come
    // from the focus changes.
    Engine::Frame();
    log.Clear();
    for (bool focused : c.focus) Application::SendFocus(focused);
    EXPECT_EQ(tracking->FocusCount(), c.counted);
    // Before the services SDK's tracking has started, the SDK refuses each "game_back" it is sent.
    EXPECT_EQ(log.Count(LogLevel::Warning, kTrackRefused), c.counted);
}

// GameTwice gains the focus twice and counts 2, the losses in between adding nothing. SplashNever
// also gains it twice, but on "SPL", and stays at 0. LosingFocusOnly has no return to count.
INSTANTIATE_TEST_SUITE_P(Scenes, GameBackTest,
                         ::testing::Values(FocusCase{"GameTwice", "Game", {false, true, false, true}, 2},
                                           FocusCase{"SplashNever", "SPL", {false, true, true}, 0},
                                           FocusCase{"LosingFocusOnly", "Game", {false, false}, 0}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace servicestest
