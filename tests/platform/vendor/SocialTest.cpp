// The simulated social SDK: the start ending after its scripted frames (initialised, failed or never), app
// activation, each scripted login answer on the main thread, app events with a value to sum and a boxed
// map, the access token never logged or recorded, bad input logged without a crash, and Reset.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/Social.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks the simulated social SDK by setting a SocialScript, making a call, stepping engine frames
// and then reading the callbacks, the log and the recorded calls. The simulator's state is reached
// through static calls and outlives a fixture, so Reset runs on both sides of each test. A script
// has to be set before the call it is meant to shape. Two parameterised suites cover how a start
// ends and how a login is answered; the single tests cover events, failures and resetting.
class SocialTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Social::Reset();
    }
    void TearDown() override {
        Social::Reset();
        EngineTest::TearDown();
    }
};

// One scripted start and its expected end; the first four fields after the name feed the script or
// describe its result in frames and state.
struct StartCase {
    const char* name;
    bool alreadyInitialized;
    int startFrames;
    bool startSucceeds;
    int framesToComplete;  ///< -1: never completes
    bool initialized;      ///< after completion (or after many frames)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase; without it a failing case would be printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class SocialStartTest : public SocialTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SocialStartTest, EndsAfterTheScriptedFrames) {
    const StartCase& c = GetParam();
    SocialScript script;
    script.alreadyInitialized = c.alreadyInitialized;
    script.startFrames = c.startFrames;
    script.startSucceeds = c.startSucceeds;
    Social::SetScript(script);
    // The scripted flag shows at once, before Init is called or a frame has run.
    EXPECT_EQ(Social::IsInitialized(), c.alreadyInitialized);

    int completions = 0;
    bool onMain = false;
    Social::Init(
        [&] {
            ++completions;
            onMain = MainThread::IsMainThread();
        },
        [](bool) {});
    int frames = 0;
    // The limit of 20 is well above the longest scripted start of 3 frames and ends the loop for
    // the case that never completes.
    while (completions == 0 && frames < 20) {
        Engine::Frame();
        ++frames;
    }
    // A start that never ends must still leave one warning, so that a hanging script can be told
    // from a broken one.
    if (c.framesToComplete < 0) {
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(log.Count(LogLevel::Warning, "never to end"), 1);
    } else {
        EXPECT_EQ(completions, 1);
        // The counter is raised after each frame, so a start of 3 frames completes during the
        // third call and leaves frames at 3.
        EXPECT_EQ(frames, c.framesToComplete);
        EXPECT_TRUE(onMain);
    }
    EXPECT_EQ(Social::IsInitialized(), c.initialized);
    // Extra frames give a repeated completion the chance to show up.
    for (int i = 0; i < 5; ++i)
        Engine::Frame();
    EXPECT_LE(completions, 1);  // once only
}

// Completion does not mean success: Fails completes after 2 frames and stays uninitialised.
// AlreadyInitialised scripts a failing start, yet still completes on the next frame and stays
// initialised.
INSTANTIATE_TEST_SUITE_P(Scripts, SocialStartTest,
                         ::testing::Values(StartCase{"NextFrame", false, 1, true, 1, true},
                                           StartCase{"ThreeFrames", false, 3, true, 3, true},
                                           StartCase{"Fails", false, 2, false, 2, false},
                                           StartCase{"AlreadyInitialised", true, 1, false, 1, true},
                                           StartCase{"Never", false, -1, true, -1, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

// One scripted login outcome and the answer expected for it. When hasResult is false the callback
// gets a null pointer, and cancelled, error and token are not compared.
struct LoginCase {
    const char* name;
    SocialLoginOutcome outcome;
    bool hasResult;
    bool cancelled;
    std::string error;
    std::string token;
    bool loggedIn;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class SocialLoginTest : public SocialTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(SocialLoginTest, AnswersAsScriptedOnTheMainThread) {
    const LoginCase& c = GetParam();
    SocialScript script;
    // Without this the login would be answered with the error for an uninitialised SDK instead of
    // the scripted outcome.
    script.alreadyInitialized = true;
    script.login = c.outcome;
    // Error text and token are set for every outcome, so the cases also show that an outcome
    // carries only its own part: Cancelled has neither, Error has no token.
    script.loginError = "network down";
    script.accessToken = "tok-secret-55";
    script.loginFrames = 2;
    Social::SetScript(script);

    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // result. A null answer is thus an engaged outer optional holding an empty inner one.
    std::optional<std::optional<SocialLoginResult>> answer;
    bool onMain = false;
    Social::LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult* result) {
        answer = result ? std::optional<SocialLoginResult>(*result) : std::nullopt;
        onMain = MainThread::IsMainThread();
    });
    // With loginFrames at 2 the first frame must leave the login open and the second must answer
    // it.
    Engine::Frame();
    EXPECT_FALSE(answer.has_value());
    Engine::Frame();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(onMain);
    // An assertion that stops the test, because the lines below read through the inner optional.
    ASSERT_EQ(answer->has_value(), c.hasResult);
    if (c.hasResult) {
        EXPECT_EQ((*answer)->cancelled, c.cancelled);
        EXPECT_EQ((*answer)->error, c.error);
        EXPECT_EQ((*answer)->accessToken, c.token);
    }
    EXPECT_EQ(Social::IsLoggedIn(), c.loggedIn);

    const std::vector<VendorCall> calls = Social::Calls();
    // A login leaves two records, the request with its permissions and later the result.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "LogInWithReadPermissions");
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"public_profile"});
    EXPECT_EQ(calls[1].operation, "LoginResult");
    // Searched for every outcome, including Token, where the callback does receive the token but
    // the records must not hold it.
    for (const VendorCall& call : calls) {
        EXPECT_TRUE(call.onMainThread);
        for (const std::string& argument : call.arguments)
            EXPECT_EQ(argument.find("tok-secret-55"), std::string::npos);
    }
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.text.find("tok-secret-55"), std::string::npos) << e.text;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SocialLoginTest,
    ::testing::Values(LoginCase{"None", SocialLoginOutcome::None, false, false, "", "", false},
                      LoginCase{"Cancelled", SocialLoginOutcome::Cancelled, true, true, "", "", false},
                      LoginCase{"ErrorText", SocialLoginOutcome::Error, true, false, "network down", "",
                                false},
                      LoginCase{"Token", SocialLoginOutcome::Token, true, false, "", "tok-secret-55", true},
                      LoginCase{"NotLoggedIn", SocialLoginOutcome::NotLoggedIn, true, false, "", "", false}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// Runs with the default script, so the SDK was never started; the answer still comes through the
// callback on the next frame, as a result with an error text rather than a null.
TEST_F(SocialTest, LoginBeforeTheSdkIsInitialisedAnswersWithAnError) {
    bool gotResult = false;
    std::string error;
    Social::LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult* result) {
        gotResult = result != nullptr;
        if (result) error = result->error;
    });
    Engine::Frame();
    ASSERT_TRUE(gotResult);
    EXPECT_EQ(error, "the SDK is not initialised");
    EXPECT_FALSE(Social::IsLoggedIn());
}

TEST_F(SocialTest, AScriptedStartFailureThrowsAndNothingFallsDue) {
    SocialScript script;
    script.initThrows = "social start failed";
    Social::SetScript(script);
    int completions = 0;
    // The exception leaves Init itself, so the caller must be ready to catch it; the completion
    // callback is not used to report this failure.
    EXPECT_THROW(Social::Init([&] { ++completions; }, {}), std::runtime_error);
    Engine::Frame();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Social::IsInitialized());
    // The call is recorded even though it threw.
    EXPECT_EQ(Social::Calls().size(), 1u);
}

TEST_F(SocialTest, ActivationNeedsAnInitialisedSdk) {
    Social::ActivateApp();
    EXPECT_EQ(log.Count(LogLevel::Warning, "ActivateApp before the SDK is initialised"), 1);
    // Activates from inside the completion, which shows that the SDK already counts as initialised
    // when the callback runs.
    Social::Init([] { Social::ActivateApp(); }, {});
    Engine::Frame();
    // The shorter text would match a warning from either activation, so a count still at 1 means
    // the second one gave none.
    EXPECT_EQ(log.Count(LogLevel::Warning, "ActivateApp"), 1);
    std::vector<std::string> operations;
    for (const VendorCall& c : Social::Calls())
        operations.push_back(c.operation);
    // The early activation is recorded as well, warning or not.
    EXPECT_EQ(operations, (std::vector<std::string>{"ActivateApp", "Init", "ActivateApp"}));
}

TEST_F(SocialTest, AppEventsRecordNameValueToSumAndTheBoxedMapInOrder) {
    Social::LogAppEvent("AdImpression", 0.01f, SocialParams{{"network", std::string("applovin")}});
    // One entry for each kind of boxed value. The coins value is above the 32-bit range, so
    // narrowing it would change the text, and the enum is expected as its name, not as its number
    // 2.
    Social::LogAppEvent("ad_revenue_sdk", std::nullopt,
                        SocialParams{{"revenue", 0.5},
                                     {"level", int32_t{3}},
                                     {"coins", int64_t{9000000000}},
                                     {"first", true},
                                     {"ratio", 0.25f},
                                     {"missing", Boxed()},
                                     {"kind", BoxedEnum{"Rewarded", 2}}});
    Social::LogAppEvent("level_start");
    const std::vector<VendorCall> calls = Social::Calls();
    ASSERT_EQ(calls.size(), 3u);
    // The float is written in its own short form; widened to double first, 0.01f would show as
    // 0.009999999776.
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"AdImpression", "0.01", "{network: applovin}"}));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{
                                      "ad_revenue_sdk", "none",
                                      "{revenue: 0.5, level: 3, coins: 9000000000, first: True, ratio: 0.25, "
                                      "missing: null, kind: Rewarded}"}));
    // An absent value to sum is written as none, but an absent map as null.
    EXPECT_EQ(calls[2].arguments, (std::vector<std::string>{"level_start", "none", "null"}));
}

TEST_F(SocialTest, AnEmptyEventNameIsLoggedAndRecorded) {
    Social::LogAppEvent("", std::nullopt, std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Warning, "empty event name"), 1);
    EXPECT_EQ(Social::Calls().size(), 1u);
}

TEST_F(SocialTest, AThrowingCompletionIsLoggedAndTheFrameGoesOn) {
    Social::Init([] { throw std::runtime_error("completion broke"); }, {});
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Exception, "completion broke"), 1);
    // The state changes even though the callback threw, so a faulty caller does not undo the
    // start.
    EXPECT_TRUE(Social::IsInitialized());
}

TEST_F(SocialTest, ResetDropsPendingAnswersStateAndRecords) {
    int answers = 0;
    SocialScript script;
    // Two frames for each, so that after the single frame below both answers are still waiting
    // when Reset comes.
    script.startFrames = 2;
    script.loginFrames = 2;
    Social::SetScript(script);
    Social::Init([&] { ++answers; }, {});
    Social::LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult*) { ++answers; });
    Engine::Frame();
    Social::Reset();
    for (int i = 0; i < 5; ++i)
        Engine::Frame();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(Social::IsInitialized());
    EXPECT_FALSE(Social::IsLoggedIn());
    EXPECT_TRUE(Social::Calls().empty());
    // Reset also puts the script back to its defaults, so a test must set its script after
    // resetting, not before.
    EXPECT_EQ(Social::Script().startFrames, SocialScript{}.startFrames);
    EXPECT_EQ(Social::PendingAnswers(), 0u);
}

TEST_F(SocialTest, EngineInitResetsTheSimulatorOnceUsed) {
    Social::Init({}, {});
    Engine::Frame();
    // A full restart of the engine, with no call to Social::Reset in between, must leave the
    // simulator as new.
    Engine::Shutdown();
    Engine::Init({});
    EXPECT_FALSE(Social::IsInitialized());
    EXPECT_TRUE(Social::Calls().empty());
}

}  // namespace
