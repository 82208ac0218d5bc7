// The device login and the wait for it: the token kept and sent, refused and failed logins keeping the
// old token, the login flag cleared however the login ends, and nothing secret in the log.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/backend/BackendTestFixture.h"

namespace {

using backendtest::CRVBackendTest;
using backendtest::kAppKey;
using backendtest::kDeviceId;
using backendtest::Outcome;
using Corvane::CRVAuthServiceManager;
using Corvane::CRVServiceMethod;

// An HTTP 200 body whose envelope succeeds and whose data holds the token. The tests that script
// it expect "tok-login-1" back from AccessToken().
const std::string kLogin = R"({"success":true,"code":0,"data":{"access_token":"tok-login-1"}})";

class CRVAuthTest : public CRVBackendTest {
protected:
    void SetUp() override {
        CRVBackendTest::SetUp();
        ASSERT_TRUE(folder.Open("orchard-backend-"));
        // The configuration has to be on disk before SharedInstance() is asked for, because the
        // first test expects the service's address and app key to come from it. The address is
        // this test's own server, so it is spliced into the JSON at run time.
        folder.Write(R"({"android": {"base_api_domain": ")" + server.BaseUrl() + R"(", "app_key": ")" +
                     kAppKey + R"("}, "ios": {}})");
        auth = CRVAuthServiceManager::SharedInstance();
    }
    void TearDown() override {
        auth.reset();
        folder.Close();
        CRVBackendTest::TearDown();
    }
    /// Waits (wall time) until the server holds `n` requests.
    bool Held(int n) {
        // Frames drive the routine that sends the request, while the server receives it in wall
        // time, so each turn does one frame and then sleeps. With 5000 turns of at least 1 ms,
        // giving up takes five seconds or more.
        for (int i = 0; i < 5000 && server.HeldCount() < n; ++i) {
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An exact match is wanted: with n = 1 and two requests held, the loop ends at once and
        // the result is false.
        return server.HeldCount() == n;
    }
    sdktest::SdkConfigFolder folder;
    std::shared_ptr<CRVAuthServiceManager> auth;
};

TEST_F(CRVAuthTest, ALoginKeepsTheTokenAndLaterCallsOfTheServiceCarryIt) {
    EXPECT_EQ(auth->ServiceManager->BaseUrlString, server.BaseUrl()) << "set up from the configuration";
    EXPECT_EQ(auth->ServiceManager->AppKey, kAppKey);
    EXPECT_FALSE(auth->IsAuthed());
    server.Script("/auth/login", {{200, kLogin}});
    server.Script("/me", {{200, "{}"}});
    Outcome out;
    // Run() gives a negative number when the routine does not end, so this stops the test before
    // it checks an unfinished login.
    ASSERT_GE(Run(auth->DoAuthen(OnSuccess(out), OnFailure(out))), 0);
    EXPECT_EQ(out.successes, 1);
    EXPECT_TRUE(auth->IsAuthed());
    EXPECT_FALSE(auth->IsAuthing());
    EXPECT_EQ(auth->AccessToken(), "tok-login-1");

    const auto login = server.Requests("/auth/login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].method, "POST");
    EXPECT_EQ(Json::parse(login[0].body), (Json{{"device_id", kDeviceId}}));
    // No token existed when the login was sent, so the header has to be absent rather than present
    // with an empty value.
    EXPECT_EQ(login[0].headers.count("Authorization"), 0u);

    // A plain call through the service manager, not through auth, shows that the login handed its
    // token on to the client that builds the headers. Both callbacks are null here.
    ASSERT_GE(Run(auth->ServiceManager->CallAPI("/me", CRVServiceMethod::Get, Json::object(), nullptr,
                                                nullptr, 1, 0)),
              0);
    EXPECT_EQ(server.Requests("/me").back().headers.find("Authorization")->second, "Bearer tok-login-1");

    for (const std::string& line : AllLines()) {
        for (const char* secret : {kAppKey, "tok-login-1", kDeviceId})
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
}

struct LoginFailureCase {
    const char* name;
    // Answers in the order they are served. The last one repeats when there are more attempts than
    // answers: ServerDownThreeTimes lists a single 500 and expects three requests.
    std::vector<TestHttpReply> replies;
    int attempts;
    // What the failure callback receives: the envelope's code for a refusal, the HTTP status for
    // an error status, and 0 when the reply holds no usable envelope.
    std::int64_t code;
};

// GoogleTest finds this by the argument's namespace and prints the case's name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const LoginFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class CRVAuthFailureTest : public CRVAuthTest, public ::testing::WithParamInterface<LoginFailureCase> {};

TEST_P(CRVAuthFailureTest, AFailedLoginReportsOnceAndKeepsTheOldToken) {
    const LoginFailureCase& c = GetParam();
    // Starting with a token makes its loss visible. It is held in two places, the service and its
    // client's BearerToken, and both are compared below.
    auth->SetAccessToken("tok-old");
    server.Script("/auth/login", c.replies);
    Outcome out;
    ASSERT_GE(Run(auth->DoAuthen(OnSuccess(out), OnFailure(out))), 0);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.code, c.code);
    EXPECT_EQ(static_cast<int>(server.Requests("/auth/login").size()), c.attempts);
    EXPECT_EQ(auth->AccessToken(), "tok-old");
    EXPECT_EQ(auth->ServiceManager->BearerToken, "tok-old");
    EXPECT_FALSE(auth->IsAuthing());
}

// RefusedByTheBackend is an HTTP 200 whose envelope says no, so it costs one request and reports
// 7. The 401 is final as well, while the 500 is tried three times. "null" and "<html>" arrive with
// status 200 and still count as failed logins, with code 0 and no retry.
INSTANTIATE_TEST_SUITE_P(
    Logins, CRVAuthFailureTest,
    ::testing::Values(
        LoginFailureCase{"RefusedByTheBackend", {{200, R"({"success": false, "code": 7})"}}, 1, 7},
        LoginFailureCase{"Unauthorised", {{401, "{}"}}, 1, 401},
        LoginFailureCase{"ServerDownThreeTimes", {{500, "{}"}}, 3, 500},
        LoginFailureCase{"NullReply", {{200, "null"}}, 1, 0},
        LoginFailureCase{"NotJson", {{200, "<html>"}}, 1, 0}),
    [](const ::testing::TestParamInfo<LoginFailureCase>& info) { return std::string(info.param.name); });

TEST_F(CRVAuthTest, ALoginAgainstAnUnreachableBackendTriesThreeTimesASecondApart) {
    {
        // The server is destroyed at the end of this block, which leaves an address where nothing
        // listens any more.
        TestHttpServer gone;
        auth->ServiceManager->BaseUrlString = gone.BaseUrl();
    }
    Outcome out;
    const double took = Run(auth->DoAuthen(OnSuccess(out), OnFailure(out)));
    // Three attempts have two waits of one second between them, so 2 x 1.0 s is the least it can
    // take. The same check fails if Run() returns a negative number.
    EXPECT_GE(took, 2.0);
    EXPECT_EQ(log.Count(LogLevel::Info, "failed. Error code: 0"), 3);
    EXPECT_EQ(log.Count(LogLevel::Info, "Retrying... Next attempt will be "), 2);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(auth->IsAuthing());
}

TEST_F(CRVAuthTest, StoppingALoginClearsTheLoginFlag) {
    // The last field, true, makes the server hold the request until Release(), which keeps the
    // login running for as long as the test needs.
    server.Script("/auth/login", {{200, kLogin, 0, "application/json", true}});
    RoutineHandle login =
        Corvane::CRVGlobalServices::Instance()->RunRoutine(auth->DoAuthen(nullptr, nullptr));
    // The login must have reached the server before it is stopped; otherwise the test would stop a
    // routine that has sent nothing.
    ASSERT_TRUE(Held(1));
    EXPECT_TRUE(auth->IsAuthing());
    login.Stop();
    // Checked with no frame in between: the flag has to fall within Stop() itself, not at some
    // later step of the routine.
    EXPECT_FALSE(auth->IsAuthing());
    server.Release();
    // Half a second of frames after the release gives the late reply its chance to be taken up, so
    // the check below means more than that nothing has run yet.
    Frames(0.5);
    EXPECT_FALSE(auth->IsAuthed()) << "a stopped login keeps nothing that arrives late";
}

TEST_F(CRVAuthTest, EnsureAuthenticatedWithATokenDoesNothing) {
    auth->SetAccessToken("tok-have");
    Outcome out;
    ASSERT_GE(Run(auth->EnsureAuthenticated(OnFailure(out))), 0);
    EXPECT_EQ(out.failures, 0);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CRVAuthTest, EnsureAuthenticatedLogsInWhenNoLoginRuns) {
    struct Case {
        const char* name;
        std::string reply;
        bool authed;
        int failures;
        std::int64_t code;
    };
    // The code -1 is what an untouched Outcome holds, as no failure is reported in that case. A
    // login that succeeds without a token is reported as 401, while a refusal passes on the
    // backend's own 3.
    const Case cases[] = {
        {"token", kLogin, true, 0, -1},
        {"no token in the reply", R"({"success":true,"data":{}})", false, 1, 401},
        {"refused", R"({"success":false,"code":3})", false, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one service, so the token kept by the first would make the next call
        // return without logging in.
        auth->SetAccessToken("");
        server.Script("/auth/login", {{200, c.reply}});
        Outcome out;
        ASSERT_GE(Run(auth->EnsureAuthenticated(OnFailure(out))), 0);
        EXPECT_EQ(auth->IsAuthed(), c.authed);
        EXPECT_EQ(out.failures, c.failures);
        EXPECT_EQ(out.code, c.code);
    }
    EXPECT_EQ(server.Requests("/auth/login").size(), 3u);
}

TEST_F(CRVAuthTest, EnsureAuthenticatedWaitsForARunningLogin) {
    // A login that answers after 2.5 s of engine time: the wait ends after its third second, silently.
    server.Script("/auth/login", {{200, kLogin, 0, "application/json", true}});
    RoutineHandle login =
        Corvane::CRVGlobalServices::Instance()->RunRoutine(auth->DoAuthen(nullptr, nullptr));
    ASSERT_TRUE(Held(1));
    const double start = Time::realtimeSinceStartupAsDouble();
    Outcome out;
    RoutineHandle wait =
        Corvane::CRVGlobalServices::Instance()->RunRoutine(auth->EnsureAuthenticated(OnFailure(out)));
    Frames(2.5);
    EXPECT_TRUE(wait.IsRunning());
    server.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the reply reaches the queue
    while (wait.IsRunning())
        Engine::Frame();
    const double took = Time::realtimeSinceStartupAsDouble() - start;
    // The wait looks at the login once a second. The reply is released at 2.5 s, between the
    // second and third look, so the end falls at 3.0 s, give or take 0.1.
    EXPECT_GT(took, 2.9);
    EXPECT_LT(took, 3.1) << "ends after the third wait";
    EXPECT_EQ(out.failures, 0);
    EXPECT_TRUE(auth->IsAuthed());
    EXPECT_EQ(server.Requests("/auth/login").size(), 1u) << "no second login";
    EXPECT_FALSE(login.IsRunning());
}

TEST_F(CRVAuthTest, EnsureAuthenticatedTimesOutOrFailsWithTheRunningLogin) {
    server.Script("/auth/login", {{401, "{}", 0, "application/json", true}});
    RoutineHandle login =
        Corvane::CRVGlobalServices::Instance()->RunRoutine(auth->DoAuthen(nullptr, nullptr));
    ASSERT_TRUE(Held(1));
    Outcome out;
    const double start = Time::realtimeSinceStartupAsDouble();
    RoutineHandle wait =
        Corvane::CRVGlobalServices::Instance()->RunRoutine(auth->EnsureAuthenticated(OnFailure(out)));
    // Longer than the wait is willing to last, with the login still held by the server. The 401
    // checked below is therefore the wait's own code and not the scripted reply, which explains
    // why no request is handed over.
    Frames(5.5);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.code, 401);
    EXPECT_EQ(out.message, "Authentication timeout");
    EXPECT_FALSE(out.requestGiven);
    EXPECT_LT(Time::realtimeSinceStartupAsDouble() - start, 5.6);

    // The held login now fails: a second wait sees it end and reports at once.
    Outcome second;
    RoutineHandle again =
        Corvane::CRVGlobalServices::Instance()->RunRoutine(auth->EnsureAuthenticated(OnFailure(second)));
    server.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double from = Time::realtimeSinceStartupAsDouble();
    while (again.IsRunning())
        Engine::Frame();
    // One one-second wait and a margin of 0.1: the second wait stops at its next look instead of
    // using up its full time. It reports the same timeout text although the login failed rather
    // than stalled.
    EXPECT_LT(Time::realtimeSinceStartupAsDouble() - from, 1.1);
    EXPECT_EQ(second.failures, 1);
    EXPECT_EQ(second.message, "Authentication timeout");
    EXPECT_FALSE(auth->IsAuthing());
}

TEST_F(CRVAuthTest, TheTokenLivesOnlyUntilTheServiceIsReset) {
    server.Script("/auth/login", {{200, kLogin}});
    ASSERT_GE(Run(auth->DoAuthen(nullptr, nullptr)), 0);
    ASSERT_TRUE(auth->IsAuthed());
    // The fixture's auth still points at the old service, so the check asks SharedInstance() for
    // the new one.
    Corvane::CRVSingleton<CRVAuthServiceManager>::ResetInstance();
    EXPECT_FALSE(CRVAuthServiceManager::SharedInstance()->IsAuthed());
}

}  // namespace
