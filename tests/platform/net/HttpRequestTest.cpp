// HTTP transfers against the tests' loopback server: what goes out (method, headers, raw body) arrives
// whole, and every way a transfer ends gives its outcome, code and error text on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/net/HttpRequest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestHttpServer.h"

namespace {

// Runs real transfers against an in-process server and compares how they end with the reply that
// was scripted. An HttpRequest completes through the main-thread queue, so a test sends it, drains
// the queue with Finish and then reads the result; PerformHttpTransfer blocks and returns its
// response directly. The two parameterised suites inherit this fixture and run one body over a
// table of cases. The transfer settings are global: set-up tightens them and tear-down puts the
// defaults back, and the delays and body sizes in the tables are chosen around those limits.
class HttpRequestTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Port 0 means the server has no port to reach. A fatal failure in SetUp skips the test
        // body, so no transfer is tried.
        ASSERT_NE(server.Port(), 0);
        // Half a second and 1024 bytes keep the limit cases quick and small. Changing either means
        // changing the delays and sizes in the case tables, and the 450 ms bounds further down.
        HttpSettings::Set(HttpSettings{0.5, 1024});
    }
    void TearDown() override {
        // The settings outlive the fixture, so without this the tight limits would carry over into
        // later tests in the same program.
        HttpSettings::Set(HttpSettings{});
        EngineTest::TearDown();
    }
    /// Drains the main thread's queue until the request completes (10 s of wall time at most).
    static bool Finish(const HttpRequest& request) {
        // The sleep gives the transfer time between drains. Running out of rounds returns false,
        // which the callers turn into a fatal failure before they read a half-finished request.
        for (int i = 0; i < 10000 && !request.IsDone(); ++i) {
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request.IsDone();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the
    // requests that the test bodies hold as locals.
    TestHttpServer server;
};

TEST_F(HttpRequestTest, SendsMethodHeadersAndRawUtf8BodyWhole) {
    server.Script("/echo", {{201, R"({"ok":true})"}});
    // The text mixes one-byte, two-byte and four-byte UTF-8 sequences, so a length counted in
    // characters would cut the body short. When editing it, keep a character that is not a hex
    // digit after each \x escape, or the escape swallows that character.
    const std::string body = "{\"name\":\"Tr\xC3\xA1i c\xC3\xA2y \xF0\x9F\x8D\x8E\"}";
    HttpRequest request(server.BaseUrl() + "/echo", "PUT");
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetRequestHeader("x-custom", "one");
    // Setting a header again replaces its value: the server must see one x-custom field, holding
    // "two".
    request.SetRequestHeader("x-custom", "two");
    request.SetBody(body);
    request.Send();
    EXPECT_FALSE(request.IsDone()) << "the completion arrives only through the main thread's queue";
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(request.outcome(), HttpOutcome::Success);
    EXPECT_EQ(request.responseCode(), 201);
    EXPECT_EQ(request.text(), R"({"ok":true})");
    EXPECT_EQ(request.error(), "");
    const auto records = server.Requests("/echo");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].method, "PUT");
    EXPECT_EQ(records[0].body, body);
    EXPECT_EQ(records[0].headers.count("x-custom"), 1u);
    EXPECT_EQ(records[0].headers.find("x-custom")->second, "two");
    EXPECT_EQ(records[0].headers.find("Content-Type")->second, "application/json");
}

// One way for a transfer to end. With closedPort set, the reply goes unused because the request is
// aimed at a port without a server. The code is 0 when no status was received.
struct OutcomeCase {
    const char* name;
    TestHttpReply reply;
    bool closedPort;
    HttpOutcome outcome;
    long code;
    bool hasError;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpOutcomeTest : public HttpRequestTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HttpOutcomeTest, EndsWithItsOutcomeCodeAndText) {
    const OutcomeCase& c = GetParam();
    std::string base = server.BaseUrl();
    if (c.closedPort) {
        // This server exists just to obtain a port number. It is destroyed at the end of the
        // block, so base then points at a port where nobody listens.
        auto closed = std::make_unique<TestHttpServer>();
        base = closed->BaseUrl();
    }
    server.Script("/x", {c.reply});
    HttpRequest request(base + "/x", "GET");
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.outcome(), c.outcome);
    EXPECT_EQ(request.responseCode(), c.code);
    EXPECT_EQ(!request.error().empty(), c.hasError) << request.error();
    // The outcome decides, not the code: a reply over the byte cap reports 200 and still hands
    // back no text.
    if (c.outcome == HttpOutcome::Success || c.outcome == HttpOutcome::ProtocolError) {
        EXPECT_EQ(request.text(), c.reply.body) << "a reply's body is kept, an error status's included";
    } else {
        EXPECT_EQ(request.text(), "") << "a transfer without a whole reply hands back no body";
    }
}

// The third reply field is a delay in milliseconds: 1500 passes the 500 ms limit and 100 does not.
// The cap is inclusive, so 1024 bytes succeed and 1025 fail, with code 200 because the status had
// already arrived. The closing lambda names each test after its case, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Transfers, HttpOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Ok", {200, "fine"}, false, HttpOutcome::Success, 200, false},
        OutcomeCase{"NotFound", {404, "none"}, false, HttpOutcome::ProtocolError, 404, true},
        OutcomeCase{"ServerError", {503, "busy"}, false, HttpOutcome::ProtocolError, 503, true},
        OutcomeCase{"PastTheTimeLimit", {200, "late", 1500}, false, HttpOutcome::ConnectionError, 0, true},
        OutcomeCase{"WithinTheTimeLimit", {200, "soon", 100}, false, HttpOutcome::Success, 200, false},
        OutcomeCase{"AtTheByteCap", {200, std::string(1024, 'a')}, false, HttpOutcome::Success, 200, false},
        OutcomeCase{"OverTheByteCap",
                    {200, std::string(1025, 'a')},
                    false,
                    HttpOutcome::DataProcessingError,
                    200,
                    true},
        OutcomeCase{"NobodyListening", {}, true, HttpOutcome::ConnectionError, 0, true}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(HttpRequestTest, DestroyingARunningTransferStopsItPromptly) {
    // The last field makes the server hold the reply until Release, so the transfer cannot finish
    // by itself.
    server.Script("/hold", {{200, "never", 0, "text/plain", true}});
    const auto started = std::chrono::steady_clock::now();
    {
        HttpRequest request(server.BaseUrl() + "/hold", "POST");
        request.SetBody("{}");
        request.Send();
        // Waits until the server is holding the request. Destroying it earlier could end the
        // transfer before it reached the server and would not test a running one.
        for (int i = 0; i < 2000 && server.HeldCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(server.HeldCount(), 1);
    }
    // The bound lies below the 500 ms time limit, so a destructor that waited for the limit would
    // fail here. The clock also covers connecting and the wait for the hold.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(450))
        << "the destructor must abort the transfer, not wait for its time limit";
    server.Release();
    MainThread::Drain();  // a late completion for a gone request is harmless
}

// Like the outcome table, but hasHeaders says whether a reply arrived whose fields can be read.
struct HeaderCase {
    const char* name;
    TestHttpReply reply;
    bool closedPort;
    HttpOutcome outcome;
    bool hasHeaders;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpHeaderTest : public HttpRequestTest, public ::testing::WithParamInterface<HeaderCase> {};

// The reply's header fields come back through both forms, a blocking transfer on this thread and a
// request completing on the main thread; a transfer without a reply has none.
TEST_P(HttpHeaderTest, ReplyHeaderFieldsReachBothForms) {
    const HeaderCase& c = GetParam();
    std::string base = server.BaseUrl();
    if (c.closedPort) {
        auto closed = std::make_unique<TestHttpServer>();
        base = closed->BaseUrl();
    }
    // One scripted reply serves both transfers below, the blocking one first.
    server.Script("/h", {c.reply});

    HttpTransfer transfer;
    transfer.url = base + "/h";
    // Runs to its end on this thread and needs no drain, unlike the request that follows.
    const HttpResponse blocking = PerformHttpTransfer(transfer);
    HttpRequest request(base + "/h", "GET");
    request.Send();
    ASSERT_TRUE(Finish(request));

    EXPECT_EQ(blocking.outcome, c.outcome);
    EXPECT_EQ(request.outcome(), c.outcome);
    EXPECT_EQ(blocking.text, request.text());
    if (c.hasHeaders) {
        EXPECT_EQ(blocking.Header("Date"), std::optional<std::string>("Sat, 14 Mar 2026 09:27:01 GMT"));
        EXPECT_EQ(blocking.Header("DATE"), blocking.Header("date")) << "names match whatever their case";
        // Outer spaces are dropped and the inner one stays: "  a b  " comes back as "a b".
        EXPECT_EQ(blocking.Header("X-Padded"), std::optional<std::string>("a b")) << "values are trimmed";
        EXPECT_EQ(request.GetResponseHeader("date"), "Sat, 14 Mar 2026 09:27:01 GMT");
        EXPECT_EQ(request.responseHeaders(), blocking.headers);
    } else {
        EXPECT_TRUE(blocking.headers.empty());
        EXPECT_TRUE(request.responseHeaders().empty());
    }
    // The two forms report a missing field differently: the response gives no value, while the
    // request gives an empty string, which cannot be told from an empty field.
    EXPECT_EQ(blocking.Header("X-Absent"), std::nullopt);
    EXPECT_EQ(request.GetResponseHeader("X-Absent"), "");
}

// Shared by the cases whose server sends a reply. The Date value must stay equal to the literals
// compared in the test above.
const std::vector<std::pair<std::string, std::string>> kFields{{"Date", "Sat, 14 Mar 2026 09:27:01 GMT"},
                                                               {"X-Padded", "  a b  "}};

// An error status keeps its header fields. The late case scripts the same fields but expects none,
// because the transfer gives up before the reply is sent.
INSTANTIATE_TEST_SUITE_P(
    Transfers, HttpHeaderTest,
    ::testing::Values(
        HeaderCase{"Ok", {200, "fine", 0, "text/plain", false, kFields}, false, HttpOutcome::Success, true},
        HeaderCase{"ErrorStatus",
                   {500, "oops", 0, "text/plain", false, kFields},
                   false,
                   HttpOutcome::ProtocolError,
                   true},
        HeaderCase{"PastTheTimeLimit",
                   {200, "late", 1500, "text/plain", false, kFields},
                   false,
                   HttpOutcome::ConnectionError,
                   false},
        HeaderCase{"NobodyListening", {}, true, HttpOutcome::ConnectionError, false}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST_F(HttpRequestTest, AbortStopsABlockingTransferPromptly) {
    server.Script("/hold", {{200, "never", 0, "text/plain", true}});
    HttpTransfer transfer;
    transfer.url = server.BaseUrl() + "/hold";
    // The long limit replaces the fixture's half second, so a quick end can come only from the
    // abort flag.
    transfer.settings.timeLimitSeconds = 30;
    std::atomic<bool> abort{false};
    HttpResponse response;
    // The worker writes response and this thread reads it after the join, so the flag is the one
    // object both use at the same time, and it is atomic.
    std::thread worker([&] { response = PerformHttpTransfer(transfer, &abort); });
    for (int i = 0; i < 2000 && server.HeldCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.HeldCount(), 1);
    // Timed from the moment of the abort, so the time spent reaching the held state does not
    // count.
    const auto stopped = std::chrono::steady_clock::now();
    abort.store(true);
    worker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::milliseconds(450));
    EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(response.error, "Transfer stopped");
    // A stopped transfer looks like one without a reply: code 0 and no header fields.
    EXPECT_EQ(response.code, 0);
    EXPECT_TRUE(response.headers.empty());
    server.Release();
}

}  // namespace

namespace {

TEST_F(HttpRequestTest, TestsReachOnlyThisMachine) {
    ASSERT_TRUE(HttpSettings::LoopbackOnly()) << "the test programs switch it on";
    HttpRequest request("https://cdn.example.com/picture.png", "GET");
    request.Send();
    // The refusal travels the same road as any other ending, so it too becomes visible after a
    // drain.
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request.error(), "Only this machine may be reached");
}

}  // namespace
