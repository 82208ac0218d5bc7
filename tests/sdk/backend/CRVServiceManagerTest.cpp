// The backend client against scripted replies: attempts, waits, which callback, code, text and log lines;
// the query string and headers as the server receives them; what never reaches the log.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sdk/backend/BackendTestFixture.h"

namespace {

using backendtest::CRVBackendTest;
using backendtest::kAppKey;
using backendtest::Outcome;
using Corvane::CRVServiceManager;
using Corvane::CRVServiceMethod;

// One scripted call and all that may be seen of it. The test below reads these fields alone, so a
// new behaviour can be covered by adding a row.
struct ReplyCase {
    const char* name;
    CRVServiceMethod method;
    // Served in order, with the last repeated for further attempts: a single 503 answers all three
    // requests of ServerErrorEveryTime.
    std::vector<TestHttpReply> replies;
    // The total number of attempts, not the number after the first: 3 gives at most three
    // requests. Zero and negative values still give one.
    int maxRetries;
    int attempts;  // requests the server sees
    bool success;
    bool envelope;      // the success carries an envelope
    std::int64_t code;  // the failure's code
    // Compared for failures only, and only with the start of the message, because the rest can
    // depend on the platform or the parser.
    const char* messageStart;
    const char* errorLineStart;  // an error-level line beginning so, or none
};

void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class CRVServiceManagerReplyTest : public CRVBackendTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CRVServiceManagerReplyTest, EndsWithTheCallbackCodeAndLinesOfItsReplies) {
    const ReplyCase& c = GetParam();
    // The client must be called with this same path, as the script and the count of requests are
    // both kept by path.
    server.Script("/call", c.replies);
    Outcome out;
    // One half is exact in binary, so the products compared with the elapsed time below carry no
    // rounding of their own.
    const float delay = 0.5f;
    const double took = Run(client.CallAPI("/call", c.method, Json{{"a", 1}}, OnSuccess(out), OnFailure(out),
                                           c.maxRetries, delay));
    ASSERT_GE(took, 0) << "the call never ended";

    EXPECT_EQ(static_cast<int>(server.Requests("/call").size()), c.attempts);
    EXPECT_EQ(log.Count(LogLevel::Info, " started"), c.attempts);
    const int waits = log.Count(LogLevel::Info, "Retrying... Next attempt will be ");
    // There is a wait between attempts but none after the last: three attempts log two waits and
    // take at least 2 x 0.5 = 1.0 s.
    EXPECT_EQ(waits, c.attempts - 1);
    EXPECT_GE(took, waits * delay - 1e-6) << "each retry waits its delay of engine time";

    EXPECT_EQ(out.successes + out.failures, 1) << "exactly one callback per call";
    EXPECT_EQ(out.successes, c.success ? 1 : 0);
    if (c.success) {
        EXPECT_EQ(out.envelope, c.envelope);
    } else {
        EXPECT_EQ(out.code, c.code);
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(out.message.rfind(c.messageStart, 0), 0u) << out.message;
        EXPECT_TRUE(out.requestGiven);
        // A call that runs out of attempts, or meets an error it does not repeat, logs this
        // summary once. A reply that arrived but could not be parsed logs an error line instead,
        // so the expected count is then 0.
        EXPECT_EQ(
            log.Count(LogLevel::Info, "API call failed after " + std::to_string(c.attempts) + " attempts."),
            out.message.rfind("Failed to parse", 0) == 0 ? 0 : 1);
    }
    const auto errors = log.Lines(LogLevel::Error);
    if (c.errorLineStart[0] != 0) {
        // Exactly one error line is allowed, and the text may stand anywhere in it, so a prefix
        // added by the logger does no harm.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.errorLineStart), std::string::npos) << errors[0];
    } else {
        // The streamed part is evaluated only when the check fails, that is when the list has a
        // first element, so front() is not called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

const std::string kOk = R"({"success":true,"code":0,"message":"ok","data":{"n":1}})";

// Server errors and connection errors are tried again; a 401, an oversized reply and unreadable
// JSON are not. The third field of a reply is its delay in milliseconds: 1200 is too late for the
// client and gives code 0, 100 is in time. The 70000 blanks exceed the byte cap but came with a
// good status, so the code stays 200. A JSON null is a success without an envelope at this level,
// unlike in the login, which treats it as a failure.
INSTANTIATE_TEST_SUITE_P(
    Replies, CRVServiceManagerReplyTest,
    ::testing::Values(
        ReplyCase{"Ok", CRVServiceMethod::Post, {{200, kOk}}, 3, 1, true, true, 0, "", ""},
        ReplyCase{"ServerErrorThenOk",
                  CRVServiceMethod::Post,
                  {{500, "oops"}, {200, kOk}},
                  3,
                  2,
                  true,
                  true,
                  0,
                  "",
                  ""},
        ReplyCase{"ServerErrorEveryTime",
                  CRVServiceMethod::Get,
                  {{503, "busy"}},
                  3,
                  3,
                  false,
                  false,
                  503,
                  "HTTP",
                  ""},
        ReplyCase{"ClientErrorIsNotRetried",
                  CRVServiceMethod::Post,
                  {{401, "no"}},
                  3,
                  1,
                  false,
                  false,
                  401,
                  "HTTP",
                  ""},
        ReplyCase{"SlowPastTheLimitIsAConnectionError",
                  CRVServiceMethod::Put,
                  {{200, kOk, 1200}},
                  2,
                  2,
                  false,
                  false,
                  0,
                  "",
                  ""},
        ReplyCase{
            "SlowWithinTheLimit", CRVServiceMethod::Get, {{200, kOk, 100}}, 3, 1, true, true, 0, "", ""},
        ReplyCase{"OverTheByteCapIsNotRetried",
                  CRVServiceMethod::Get,
                  {{200, std::string(70000, ' ')}},
                  3,
                  1,
                  false,
                  false,
                  200,
                  "Reply larger",
                  ""},
        ReplyCase{"MalformedJson",
                  CRVServiceMethod::Post,
                  {{200, "{\"success\": tru"}},
                  3,
                  1,
                  false,
                  false,
                  0,
                  "Failed to parse response: ",
                  "JSON deserialize error: "},
        ReplyCase{"AnArrayIsNoEnvelope",
                  CRVServiceMethod::Post,
                  {{200, "[1,2]"}},
                  3,
                  1,
                  false,
                  false,
                  0,
                  "Failed to parse response: ",
                  "JSON deserialize error: "},
        ReplyCase{"SuccessAsText",
                  CRVServiceMethod::Post,
                  {{200, R"({"success":"yes"})"}},
                  3,
                  1,
                  false,
                  false,
                  0,
                  "Failed to parse response: ",
                  "JSON deserialize error: "},
        ReplyCase{
            "NullGivesNoEnvelope", CRVServiceMethod::Delete, {{200, "null"}}, 3, 1, true, false, 0, "", ""},
        ReplyCase{"MaxRetriesZeroMakesOneAttempt",
                  CRVServiceMethod::Get,
                  {{500, "x"}},
                  0,
                  1,
                  false,
                  false,
                  500,
                  "HTTP",
                  ""},
        ReplyCase{"MaxRetriesNegativeMakesOneAttempt",
                  CRVServiceMethod::Get,
                  {{500, "x"}},
                  -1,
                  1,
                  false,
                  false,
                  500,
                  "HTTP",
                  ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(CRVBackendTest, UnsuccessfulEnvelopeReachesTheSuccessCallbackWithItsFlagAndCode) {
    // The odd capitals are deliberate input: the envelope's keys have to be matched whatever their
    // case. The data key is left out to see what stands in for it.
    server.Script("/s", {{200, R"({"SUCCESS": false, "Code": 7, "message": "nope"})"}});
    Outcome out;
    ASSERT_GE(Run(client.CallAPI("/s", CRVServiceMethod::Post, Json::object(), OnSuccess(out), OnFailure(out),
                                 3, 0.1f)),
              0);
    // The client judges the transport, not the envelope's flag. A refusal with status 200 lands in
    // the success callback, and the caller has to look at Success itself.
    ASSERT_EQ(out.successes, 1);
    EXPECT_FALSE(out.data.Success);
    EXPECT_EQ(out.data.Code, 7);
    EXPECT_EQ(out.data.Message, "nope");
    // Absent data reads as an empty object in text form, so a caller can parse it without a
    // special case.
    EXPECT_EQ(out.data.DataToString(), "{}");
}

TEST_F(CRVBackendTest, AnUnreachablePortFailsEveryAttemptWithCodeZero) {
    {
        // Leaving the block destroys the server, so its address now refuses connections.
        TestHttpServer gone;
        client.BaseUrlString = gone.BaseUrl();
    }
    Outcome out;
    const double took = Run(
        client.CallAPI("/x", CRVServiceMethod::Get, Json::object(), OnSuccess(out), OnFailure(out), 3, 1.0f));
    // Three attempts with two waits of 1.0 s between them.
    EXPECT_GE(took, 2.0);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(out.message.empty());
    EXPECT_EQ(log.Count(LogLevel::Info, "failed. Error code: 0, message: "), 3);
    EXPECT_EQ(log.Count(LogLevel::Info, "API call failed after 3 attempts."), 1);
}

TEST_F(CRVBackendTest, RetryWaitsRunInRealTimeWhenTheGameIsPaused) {
    server.Script("/p", {{500, "x"}, {200, kOk}});
    // With a scale of 0 the game clock stands still, so a retry wait counted in scaled time would
    // not end.
    Time::SetTimeScale(0.0f);
    Outcome out;
    const double took = Run(
        client.CallAPI("/p", CRVServiceMethod::Get, Json::object(), OnSuccess(out), OnFailure(out), 2, 1.0f));
    // The scale is global and is put back before the first ASSERT, which would leave the function
    // early and hand a paused engine to the tests that follow.
    Time::SetTimeScale(1.0f);
    ASSERT_GE(took, 0) << "a paused game held the retry wait";
    EXPECT_EQ(out.successes, 1);
}

TEST_F(CRVBackendTest, GetParametersArriveAsAQueryStringTheServerRecoversWhole) {
    server.Script("/items", {{200, kOk}});
    Json params = Json::object();
    params["page"] = 2;
    // A null value keeps its key and is sent as "q=", rather than being dropped or written as the
    // word null.
    params["q"] = nullptr;
    Outcome out;
    ASSERT_GE(
        Run(client.CallAPI("/items", CRVServiceMethod::Get, params, OnSuccess(out), OnFailure(out), 1, 0)),
        0);
    auto records = server.Requests("/items");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].method, "GET");
    EXPECT_EQ(records[0].target, "/items?page=2&q=") << "in the map's order, a missing value empty";
    EXPECT_EQ(records[0].body, "");

    // Each pair holds something a query string would misread if sent raw: the separators & and =,
    // the # that starts a fragment, blanks, bytes outside ASCII, a + that decodes to a blank and a
    // % that starts an escape.
    const std::vector<std::pair<std::string, std::string>> awkward = {
        {"a&b", "c&d"},
        {"k=ey", "v=al"},
        {"has#hash", "x#y"},
        {"with space", "two  spaces "},
        {"tr\xC3\xA1i", "c\xC3\xA2y \xF0\x9F\x8D\x8E"},
        {"plus+", "1+1%"}};
    Json tricky = Json::object();
    for (const auto& kv : awkward)
        tricky[kv.first] = kv.second;
    ASSERT_GE(
        Run(client.CallAPI("/items", CRVServiceMethod::Get, tricky, OnSuccess(out), OnFailure(out), 1, 0)),
        0);
    records = server.Requests("/items");
    ASSERT_EQ(records.size(), 2u);
    // Counting catches separators that slipped through: "a&b=c&d" sent raw would reach the server
    // as three pieces instead of one pair.
    EXPECT_EQ(records[1].params.size(), awkward.size()) << records[1].target;
    for (const auto& kv : awkward) {
        auto found = records[1].params.find(kv.first);
        ASSERT_NE(found, records[1].params.end()) << "key lost: " << kv.first << " in " << records[1].target;
        EXPECT_EQ(found->second, kv.second);
    }
    // The Outcome is shared by both calls and adds up, hence two.
    EXPECT_EQ(out.successes, 2);
}

TEST_F(CRVBackendTest, OtherMethodsSendTheParametersAsARawJsonBody) {
    server.Script("/b", {{200, kOk}});
    const Json params{{"name", "Tr\xC3\xA1i c\xC3\xA2y"}, {"n", 3}};
    for (CRVServiceMethod method :
         {CRVServiceMethod::Post, CRVServiceMethod::Put, CRVServiceMethod::Delete}) {
        Outcome out;
        ASSERT_GE(Run(client.CallAPI("/b", method, params, OnSuccess(out), OnFailure(out), 1, 0)), 0);
        // The server keeps the records of earlier turns of this loop, so the newest one is the one
        // to look at.
        const auto record = server.Requests("/b").back();
        EXPECT_EQ(record.method, CRVServiceManager::GetMethodString(method));
        EXPECT_EQ(record.target, "/b");
        // Both sides are compared as parsed JSON, so spacing in the body does not matter.
        EXPECT_EQ(Json::parse(record.body), params);
        EXPECT_NE(record.body.find("Tr\xC3\xA1i"), std::string::npos) << "UTF-8 sent as it is";
    }
}

TEST_F(CRVBackendTest, DefaultHeadersCarryTheKeyAndTheTokenOnlyWhenThereIsOne) {
    server.Script("/h", {{200, kOk}});
    Outcome out;
    ASSERT_GE(Run(client.CallAPI("/h", CRVServiceMethod::Get, Json::object(), OnSuccess(out), OnFailure(out),
                                 1, 0)),
              0);
    auto plain = server.Requests("/h").back().headers;
    EXPECT_EQ(plain.find("x-app-key")->second, kAppKey);
    EXPECT_EQ(plain.find("os")->second, "android");
    EXPECT_EQ(plain.find("Content-Type")->second, "application/json");
    EXPECT_EQ(plain.count("Authorization"), 0u);

    // The token is changed on a client already in use, which shows that headers are built anew for
    // a call and not kept from the first one.
    client.BearerToken = "tok-99";
    ASSERT_GE(Run(client.CallAPI("/h", CRVServiceMethod::Get, Json::object(), OnSuccess(out), OnFailure(out),
                                 1, 0)),
              0);
    auto withToken = server.Requests("/h").back().headers;
    ASSERT_EQ(withToken.count("Authorization"), 1u);
    EXPECT_EQ(withToken.find("Authorization")->second, "Bearer tok-99");

    // Custom headers replace the defaults instead of joining them. The token set above is still
    // there, yet no Authorization header goes out, so a caller that sets HeaderParams must supply
    // everything the backend needs.
    client.HeaderParams = {{"x-only", "this"}};
    ASSERT_GE(Run(client.CallAPI("/h", CRVServiceMethod::Post, Json::object(), OnSuccess(out), OnFailure(out),
                                 1, 0)),
              0);
    auto replaced = server.Requests("/h").back().headers;
    EXPECT_EQ(replaced.find("x-only")->second, "this");
    EXPECT_EQ(replaced.count("x-app-key"), 0u);
    EXPECT_EQ(replaced.count("os"), 0u);
    EXPECT_EQ(replaced.count("Authorization"), 0u);
    EXPECT_EQ(out.successes, 3);
}

TEST_F(CRVBackendTest, NoLineShowsTheKeyTheTokenQueryValuesOrCustomHeaders) {
    server.Script("/secret",
                  {{200, R"({"data":{"access_token":"tok-ret","refresh_token":"ref-ret","n":1}})"}});
    client.BearerToken = "tok-sent";
    Outcome out;
    ASSERT_GE(Run(client.CallAPI("/secret", CRVServiceMethod::Get, Json{{"email", "someone@example.net"}},
                                 OnSuccess(out), OnFailure(out), 1, 0)),
              0);
    // A second call is needed because custom headers push out the key and the token. The first
    // call covers those two and the query value, this one the custom header and the body.
    client.HeaderParams = {{"x-session", "sess-hdr"}};
    ASSERT_GE(Run(client.CallAPI("/secret", CRVServiceMethod::Post, Json{{"device_id", "dev-body"}},
                                 OnSuccess(out), OnFailure(out), 1, 0)),
              0);
    ASSERT_EQ(out.successes, 2);
    // The two positive checks come before the search for secrets: they prove that the address and
    // the reply were logged, so an empty log cannot pass. The address is shown up to the
    // parameter's name, without its value.
    EXPECT_TRUE(log.Contains("Starting API call - Url: " + server.BaseUrl() + "/secret?email="));
    EXPECT_TRUE(log.Contains("\"n\":1")) << "the rest of the reply is shown";
    for (const std::string& line : AllLines()) {
        for (const char* secret :
             {kAppKey, "tok-sent", "tok-ret", "ref-ret", "someone", "sess-hdr", "dev-body"})
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
}

TEST_F(CRVBackendTest, ACallbackThatThrowsIsLoggedAsAnErrorAndNotTurnedIntoAFailure) {
    server.Script("/t", {{200, kOk}});
    Outcome out;
    // Thrown from inside the success callback, at a point where the reply has already been
    // accepted.
    auto throwing = [](HttpRequest*, const std::optional<Corvane::CRVResponseObjects>&) {
        throw std::runtime_error("handler broke");
    };
    ASSERT_GE(
        Run(client.CallAPI("/t", CRVServiceMethod::Post, Json::object(), throwing, OnFailure(out), 3, 0)), 0);
    // Reporting a failure here would give the caller both callbacks for one call. The exception
    // goes to the log, and the routine still ends normally although two attempts were left.
    EXPECT_EQ(out.failures, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "handler broke"), 1);
    EXPECT_EQ(server.Requests("/t").size(), 1u) << "a delivered call is not repeated";
}

TEST_F(CRVBackendTest, CredentialsTravelOnlyOverHttpsOrToThisMachine) {
    struct AddressCase {
        const char* url;
        bool allowed;
    };
    const AddressCase cases[] = {{"https://api.example.net", true},
                                 {"HTTPS://api.example.net/v1", true},
                                 {"http://127.0.0.1:8080", true},
                                 {"http://localhost/x", true},
                                 {"http://[::1]:9", true},
                                 {"http://api.example.net", false},
                                 {"http://127.0.0.1.evil.net", false},
                                 {"http://localhost.evil.net", false},
                                 {"ftp://127.0.0.1", false},
                                 {"", false},
                                 {"https://", false}};
    for (const AddressCase& c : cases)
        EXPECT_EQ(CRVServiceManager::IsAllowedAddress(c.url), c.allowed) << c.url;

    // The address is refused before a request object exists, so the callback gets none and its
    // code is 0. Three attempts are allowed, yet there is one failure and no " started" line: the
    // refusal is not retried.
    client.BaseUrlString = "http://api.example.net";
    Outcome out;
    ASSERT_GE(Run(client.CallAPI("/x", CRVServiceMethod::Get, Json::object(), OnSuccess(out), OnFailure(out),
                                 3, 1)),
              0);
    EXPECT_EQ(out.failures, 1);
    EXPECT_EQ(out.code, 0);
    EXPECT_FALSE(out.requestGiven);
    EXPECT_EQ(log.Count(LogLevel::Info, " started"), 0) << "nothing is sent";
}

TEST_F(CRVBackendTest, StoppingACallReleasesItsTransferAndCallsNothing) {
    server.Script("/hold", {{200, kOk, 0, "application/json", true}});
    Outcome out;
    RoutineHandle handle = Corvane::CRVGlobalServices::Instance()->RunRoutine(client.CallAPI(
        "/hold", CRVServiceMethod::Post, Json::object(), OnSuccess(out), OnFailure(out), 3, 0));
    // Turns frames until the server has the request in hand, since stopping earlier would test a
    // call that was not yet on its way.
    for (int i = 0; i < 5000 && server.HeldCount() == 0; ++i) {
        Engine::Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.HeldCount(), 1);
    handle.Stop();
    // The reply is let go after the stop, and a second of frames follows, so a callback that was
    // still connected would have time to fire.
    server.Release();
    Frames(1.0);
    EXPECT_EQ(out.successes + out.failures, 0);
}

}  // namespace
