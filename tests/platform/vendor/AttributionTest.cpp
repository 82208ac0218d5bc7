// The simulated attribution SDK: every call recorded in order with its arguments and thread, the state it
// keeps, the response notifications and conversion callbacks raised on its worker thread at the next frame
// start (work they post to the main thread runs in that frame), the developer key and the uninstall token
// never logged, bad input logged without a crash, and Reset forgetting everything.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/Attribution.h"
#include "tests/support/EngineTest.h"

namespace {

// Exercises the process-wide Attribution simulator through its public calls and checks its record,
// its state and its callbacks. Raised responses and conversion data are only queued; Engine::Frame
// delivers them on a worker thread, so a test raises, runs a frame and then looks. Reset runs both
// before and after each test, because listeners and callbacks capture locals of the test body by
// reference and must not outlive it as registrations. The parameterised fixtures further down
// reuse this setup for tables of bad input and conversion texts.
class AttributionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Attribution::Reset();
    }
    void TearDown() override {
        Attribution::Reset();
        EngineTest::TearDown();
    }
    // Reduces the record to operation names, for tests where the order matters and the arguments
    // do not.
    static std::vector<std::string> Operations() {
        std::vector<std::string> out;
        for (const VendorCall& c : Attribution::Calls())
            out.push_back(c.operation);
        return out;
    }
};

TEST_F(AttributionTest, RecordsEveryCallInOrderWithArgumentsOnTheCallingThread) {
    Attribution::InitSDK("dev-key-123", "id42");
    Attribution::SetIsDebug(false);
    Attribution::SetConsentData({true, false, false});
    Attribution::StartSDK();
    Attribution::SetCustomerUserId("user-7");
    Attribution::SetAdditionalData({{"current_level", "3"}, {"current_mode", "classic"}});
    Attribution::SendEvent("level_start", {{"level", "3"}});
    Attribution::LogAdRevenue({"applovinmax", AttributionMediationNetwork::ApplovinMax, "USD", 0.01}, {});
    Attribution::StopSDK(true);
    Attribution::UpdateServerUninstallToken("push-token-9");

    const std::vector<VendorCall> calls = Attribution::Calls();
    // Arguments are recorded as texts: booleans as "True" or "False", maps as JSON, the revenue
    // 0.01 as "0.01". An empty map still leaves "{}", while a call without parameters leaves an
    // empty list.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"InitSDK", {"dev-key-123", "id42"}},
        {"SetIsDebug", {"False"}},
        {"SetConsentData", {"True", "False", "False"}},
        {"StartSDK", {}},
        {"SetCustomerUserId", {"user-7"}},
        {"SetAdditionalData", {R"({"current_level":"3","current_mode":"classic"})"}},
        {"SendEvent", {"level_start", R"({"level":"3"})"}},
        {"LogAdRevenue", {"applovinmax", "ApplovinMax", "USD", "0.01", "{}"}},
        {"StopSDK", {"True"}},
        {"UpdateServerUninstallToken", {"push-token-9"}},
    };
    // The loop below indexes both lists by the size of one, so unequal sizes must end the test
    // here.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].operation, expected[i].first) << i;
        EXPECT_EQ(calls[i].arguments, expected[i].second) << calls[i].operation;
        EXPECT_TRUE(calls[i].onMainThread) << calls[i].operation;
        EXPECT_EQ(calls[i].thread, std::this_thread::get_id());
    }

    EXPECT_TRUE(Attribution::IsInitialized());
    EXPECT_FALSE(Attribution::IsTracking());  // stopped
    const AttributionConsent consent = Attribution::Consent();
    EXPECT_TRUE(consent.isUserSubjectToGDPR);
    EXPECT_FALSE(consent.hasConsentForDataUsage);
    EXPECT_FALSE(consent.hasConsentForAdsPersonalization);
    EXPECT_EQ(Attribution::CustomerUserId(), "user-7");
    EXPECT_EQ(Attribution::AdditionalData().at("current_mode"), "classic");
}

TEST_F(AttributionTest, TrackingRunsFromStartUntilStoppedAndResumes) {
    Attribution::StartSDK();  // before InitSDK: nothing runs
    EXPECT_FALSE(Attribution::IsTracking());
    EXPECT_EQ(log.Count(LogLevel::Warning, "StartSDK before InitSDK"), 1);
    Attribution::InitSDK("k", "a");
    Attribution::StartSDK();
    EXPECT_TRUE(Attribution::IsTracking());
    Attribution::StopSDK(true);
    EXPECT_FALSE(Attribution::IsTracking());
    // StopSDK(false) lifts the stop by itself; no second StartSDK is needed.
    Attribution::StopSDK(false);
    EXPECT_TRUE(Attribution::IsTracking());
}

TEST_F(AttributionTest, NoKeyOrTokenInAnyLogLine) {
    Attribution::InitSDK("secret-dev-key", "id42");
    Attribution::UpdateServerUninstallToken("secret-push-token");
    Attribution::AFLog("didReceiveConversionData", R"({"af_status":"Organic"})");
    // These two checks prove that log lines were written at all; with an empty log the loop below
    // would pass without testing anything.
    EXPECT_TRUE(log.Contains("devKey: ***"));
    EXPECT_TRUE(log.Contains("AppsFlyer: didReceiveConversionData: {\"af_status\":\"Organic\"}"));
    for (const LogEntry& e : log.Entries()) {
        EXPECT_EQ(e.text.find("secret-dev-key"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("secret-push-token"), std::string::npos) << e.text;
    }
}

// One row of the bad input table. The call is a plain function pointer, so a row's lambda can
// capture nothing and must carry its arguments as literals.
struct BadInputCase {
    const char* name;
    void (*call)();
    const char* logged;
    LogLevel level;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in
// failures; without it the struct would be shown as raw bytes.
void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class AttributionBadInputTest : public AttributionTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(AttributionBadInputTest, IsLoggedAndRecordedWithoutACrash) {
    const BadInputCase& c = GetParam();
    c.call();
    EXPECT_EQ(log.Count(c.level, c.logged), 1) << c.logged;
    // The fixture's reset makes this exact: one bad call gives one record, even though its input
    // was refused or complained about.
    EXPECT_EQ(Attribution::Calls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributionBadInputTest,
    ::testing::Values(
        BadInputCase{"EmptyKey", [] { Attribution::InitSDK("", "id"); }, "developer key is empty",
                     LogLevel::Error},
        BadInputCase{"EmptyAppId", [] { Attribution::InitSDK("k", ""); }, "application id is empty",
                     LogLevel::Error},
        BadInputCase{"EmptyEventName", [] { Attribution::SendEvent("", {}); }, "empty event name",
                     LogLevel::Warning},
        BadInputCase{"EmptyRevenueNetwork",
                     [] {
                         Attribution::LogAdRevenue({"", AttributionMediationNetwork::Custom, "USD", 1}, {});
                     },
                     "empty network name", LogLevel::Warning},
        BadInputCase{"EmptyToken", [] { Attribution::UpdateServerUninstallToken(""); }, "empty token",
                     LogLevel::Warning}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST_F(AttributionTest, AScriptedStartFailureThrowsAndLeavesTheSdkUninitialised) {
    // The script has to be set before InitSDK, which is the call that throws its text.
    Attribution::SetScript({"sdk start failed"});
    // The inner catch checks the message and rethrows, so the outer macro still sees the exception
    // and can check its type. Swallowing it there would fail the test.
    EXPECT_THROW(
        {
            try {
                Attribution::InitSDK("k", "app");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "sdk start failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(Attribution::IsInitialized());
    // The call is recorded even though it threw, so a failed start still shows up in the record.
    ASSERT_EQ(Attribution::Calls().size(), 1u);
    Attribution::Reset();
    // Reset also clears the script; otherwise the scripted failure would carry over into later
    // tests.
    EXPECT_EQ(Attribution::Script().initThrows, "");
}

TEST_F(AttributionTest, EmptyKeyLeavesTheSdkUninitialised) {
    Attribution::InitSDK("", "id");
    EXPECT_FALSE(Attribution::IsInitialized());
}

TEST_F(AttributionTest, ResponsesReachListenersOnTheWorkerAtTheNextFrameInOrder) {
    // One delivered notification. The thread check is stored at the moment of delivery, since
    // asking later from the test body would describe the main thread.
    struct Heard {
        std::string who;
        std::optional<int> status;
        std::string error;
        bool onWorker;
    };
    std::vector<Heard> heard;  // written on the worker while the main thread waits for it
    // The returned handle is kept because removal below works by handle.
    const int first =
        Attribution::AddRequestResponseListener([&](std::optional<int> code, const std::string& e) {
            heard.push_back({"request-1", code, e, Attribution::IsWorkerThread()});
        });
    Attribution::AddRequestResponseListener([&](std::optional<int> code, const std::string& e) {
        heard.push_back({"request-2", code, e, Attribution::IsWorkerThread()});
    });
    Attribution::AddInAppResponseListener([&](std::optional<int> code, const std::string& e) {
        heard.push_back({"in-app", code, e, Attribution::IsWorkerThread()});
    });
    Attribution::RaiseRequestResponse(200, "");
    Attribution::RaiseInAppResponse(std::nullopt, "timeout");
    EXPECT_TRUE(heard.empty());  // nothing before the frame
    Engine::Frame();
    // Two request listeners and one in-app listener make three entries from two raised responses:
    // request listeners in the order added, then the in-app one, whose response was raised second.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].who, "request-1");
    EXPECT_EQ(heard[0].status, 200);
    EXPECT_EQ(heard[1].who, "request-2");
    EXPECT_EQ(heard[2].who, "in-app");
    EXPECT_EQ(heard[2].status, std::nullopt);
    EXPECT_EQ(heard[2].error, "timeout");
    for (const Heard& h : heard)
        EXPECT_TRUE(h.onWorker) << h.who;

    // Only the listener behind this handle goes; the second stays registered and is the only one
    // to hear the 500.
    Attribution::RemoveRequestResponseListener(first);
    heard.clear();
    Attribution::RaiseRequestResponse(500, "server");
    Engine::Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].who, "request-2");
}

TEST_F(AttributionTest, ConversionCallbacksRunOnTheWorkerAndTheirPostsInTheSameFrame) {
    std::vector<std::string> seen;
    // Starts true and is only ever lowered, so a single callback on the wrong thread is enough to
    // fail the check at the end.
    std::atomic<bool> allOnWorker{true};
    std::vector<std::string> onMain;
    // Builds a callback that tags its text with a label. The label is captured by value because it
    // is a parameter of this outer lambda and is gone once the callback is returned; the vectors
    // live in the test body and are captured by reference.
    auto note = [&](const char* label) {
        return [&, label](const std::string& text) {
            if (!Attribution::IsWorkerThread() || MainThread::IsMainThread()) allOnWorker = false;
            seen.push_back(std::string(label) + ":" + text);
            // onMain is touched only by posted work, so its entries show what the main thread ran.
            MainThread::Post([&onMain, label] { onMain.push_back(label); });
        };
    };
    // The callbacks are positional: conversion data, its failure, app open, its failure. Swapping
    // two would show up as wrong labels in seen.
    Attribution::InitSDK("k", "app", {note("data"), note("dataFail"), note("open"), note("openFail")});
    Attribution::RaiseConversionDataSuccess(R"({"af_status":"Non-organic"})");
    Attribution::RaiseConversionDataFail("no network");
    Attribution::RaiseAppOpenAttribution(R"({"link":"x"})");
    Attribution::RaiseAppOpenAttributionFailure("bad link");
    Engine::Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{R"(data:{"af_status":"Non-organic"})", "dataFail:no network",
                                              R"(open:{"link":"x"})", "openFail:bad link"}));
    EXPECT_TRUE(allOnWorker);
    // A single Engine::Frame covers both steps: the worker runs the callbacks, then the main
    // thread drains their posts in the same order.
    EXPECT_EQ(onMain, (std::vector<std::string>{"data", "dataFail", "open", "openFail"}));
}

TEST_F(AttributionTest, MissingCallbacksAndAThrowingListenerDoNotStopTheOthers) {
    int heard = 0;
    Attribution::InitSDK("k", "app");  // no conversion callbacks
    // The throwing listener is registered first, so a count of 1 proves that delivery went on past
    // it.
    Attribution::AddRequestResponseListener(
        [](std::optional<int>, const std::string&) { throw std::runtime_error("listener broke"); });
    Attribution::AddRequestResponseListener([&](std::optional<int>, const std::string&) { ++heard; });
    Attribution::RaiseConversionDataSuccess("{}");
    Attribution::RaiseRequestResponse(200, "");
    Engine::Frame();
    EXPECT_EQ(heard, 1);
    // The exception ends up in the log at its own level and does not escape from Engine::Frame.
    EXPECT_EQ(log.Count(LogLevel::Exception, "listener broke"), 1);
}

TEST_F(AttributionTest, ResetDropsStateListenersPendingNotificationsAndRecords) {
    int heard = 0;
    // Only the data callback is set; the other three are empty. It shares its counter with the
    // listener below, so either notification surviving the reset would make the count non-zero.
    Attribution::InitSDK("k", "app", {[&](const std::string&) { ++heard; }, {}, {}, {}});
    Attribution::StartSDK();
    Attribution::SetCustomerUserId("u");
    Attribution::AddRequestResponseListener([&](std::optional<int>, const std::string&) { ++heard; });
    Attribution::RaiseRequestResponse(200, "");
    Attribution::RaiseConversionDataSuccess("{}");
    Attribution::Reset();
    // Delivery happens only in a frame, so without this one a count of zero would prove nothing.
    Engine::Frame();
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(Attribution::Calls().empty());
    EXPECT_FALSE(Attribution::IsInitialized());
    EXPECT_FALSE(Attribution::IsTracking());
    EXPECT_EQ(Attribution::CustomerUserId(), "");
    Attribution::RaiseRequestResponse(200, "");  // a listener added before the reset stays gone
    Engine::Frame();
    EXPECT_EQ(heard, 0);
}

TEST_F(AttributionTest, EngineInitResetsTheSimulatorOnceUsed) {
    Attribution::InitSDK("k", "app");
    // No Attribution::Reset is called here; the restart alone has to clear the initialised flag
    // and the record.
    Engine::Shutdown();
    Engine::Init({});
    EXPECT_FALSE(Attribution::IsInitialized());
    EXPECT_TRUE(Attribution::Calls().empty());
}

TEST_F(AttributionTest, SceneComponentIsCountedWhileItLives) {
    GameObject* hub = GameObject::Create("Hub");
    auto* component = hub->AddComponent<AttributionSceneObject>();
    EXPECT_EQ(Attribution::SceneObjects(), 1);
    EXPECT_EQ(component->TypeName(), "AppsFlyerObjectScript");
    Object::Destroy(hub);
    // The count is read only after a frame, by which point the destroy must have reached the
    // component. Its end is also recorded as an operation, next to its Awake.
    Engine::Frame();
    EXPECT_EQ(Attribution::SceneObjects(), 0);
    EXPECT_EQ(Operations(), (std::vector<std::string>{"SceneObject.Awake", "SceneObject.OnDestroy"}));
}

// One text and its parsed result. An empty optional means the text is refused, which is different
// from an empty map, the valid result for "{}".
struct ConversionCase {
    const char* name;
    std::string text;
    std::optional<AttributionParams> expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ConversionDataTest : public AttributionTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionDataTest, ParsesAnObjectsMembersAsTexts) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(Attribution::CallbackStringToDictionary(c.text), c.expected);
    // Only refused texts must warn; the exact count rules out one bad text being reported twice.
    if (!c.expected) {
        EXPECT_EQ(log.Count(LogLevel::Warning, "conversion data"), 1);
    }
}

// Top-level strings lose their quotes, while other values keep their JSON text: true gives "true",
// null gives "null" and the nested object stays {"a":[1]}. Refused are an empty text, an array at
// the top, a string cut off midway and the byte 0xff, which never occurs in valid UTF-8. That last
// row uses an ordinary literal because a raw one would not process the \xff escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionDataTest,
    ::testing::Values(
        ConversionCase{
            "Members",
            R"({"af_status":"Organic","is_first_launch":true,"cost":0.5,"extra":{"a":[1]},"none":null})",
            AttributionParams{{"af_status", "Organic"},
                              {"is_first_launch", "true"},
                              {"cost", "0.5"},
                              {"extra", R"({"a":[1]})"},
                              {"none", "null"}}},
        ConversionCase{"EmptyObject", "{}", AttributionParams{}}, ConversionCase{"Empty", "", std::nullopt},
        ConversionCase{"Array", "[1,2]", std::nullopt},
        ConversionCase{"Truncated", R"({"af_status":"Org)", std::nullopt},
        ConversionCase{"BadUtf8", "{\"a\":\"\xff\"}", std::nullopt}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// Needs no fixture, since the name depends only on the enum value passed in.
TEST(AttributionMediation, NamesEveryValueAndAnUnknownNumber) {
    EXPECT_EQ(AttributionMediationName(AttributionMediationNetwork::GoogleAdMob), "GoogleAdMob");
    EXPECT_EQ(AttributionMediationName(AttributionMediationNetwork::ApplovinMax), "ApplovinMax");
    EXPECT_EQ(AttributionMediationName(AttributionMediationNetwork::DirectMonetization),
              "DirectMonetization");
    // The casts produce numbers that get no name of their own, 0 and 15; both must fall back to
    // "Unknown".
    EXPECT_EQ(AttributionMediationName(static_cast<AttributionMediationNetwork>(0)), "Unknown");
    EXPECT_EQ(AttributionMediationName(static_cast<AttributionMediationNetwork>(15)), "Unknown");
}

}  // namespace
