// The time service over its real sources: NTP exchanges against the tests' UDP responder and web Date
// headers from the tests' HTTP server, every one over loopback sockets. Also its settings from assets/ and
// the start-up that builds it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/time/DateTimeManager.h"
#include "core/time/DateTimeSettings.h"
#include "core/time/NetworkTimeSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Build.h"
#include "platform/engine/WallClock.h"
#include "platform/storage/Resources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestHttpServer.h"
#include "tests/support/TestNtpServer.h"

using QuorrinUlts::DateTimeScripts::CreateDateTimeManager;
using QuorrinUlts::DateTimeScripts::DateTimeManager;
using QuorrinUlts::DateTimeScripts::DateTimeSettings;
using QuorrinUlts::DateTimeScripts::NetworkTimeSource;
using TypeRequest = DateTimeManager::TypeRequest;

namespace {

// Eight seconds behind kServerTime, so a test can tell from the value alone which of the two
// clocks the service took its time from.
const DateTime kDeviceUtc(2026, 3, 14, 9, 26, 53, DateTimeKind::Utc);
const DateTime kServerTime(2026, 3, 14, 9, 27, 1, DateTimeKind::Utc);
// The same instant as kServerTime in the HTTP date form, and the two must change together. The
// weekday has to fit the date too (14 March 2026 is a Saturday), because a wrong one is rejected,
// as the WrongWeekday case shows.
const char* const kServerDate = "Sat, 14 Mar 2026 09:27:01 GMT";
// The whole ticks (100 ns) one frame of the headless engine adds to the clock: a time taken in a frame is
// then advanced by that frame.
const int64_t kFrameTicks = static_cast<int64_t>(
    std::floor(static_cast<double>(static_cast<float>(1.0 / 60.0)) * TimeSpan::TicksPerSecond));
// The order matters: tests compare the list of resolved names with it, including the wrap from the
// last name back to the first.
const std::vector<std::string> kNtpHosts{"ntp-a.test", "ntp-b.test", "ntp-c.test"};

/// The warnings logged so far, one a line (for failure messages).
std::string Warnings(const LogCapture& log) {
    std::string text;
    for (const std::string& line : log.Lines(LogLevel::Warning))
        text += line + "\n";
    return text;
}

/// Counts each connection event.
struct EventCounts {
    // reconnecting goes up once per attempt, not once per cycle: a cycle of four attempts leaves
    // it at 4. A cycle ends by raising either reconnected or failed.
    int lost = 0, reconnected = 0, reconnecting = 0, failed = 0;
};

// Holds the servers, the source under test and the event counts. A test scripts the servers first,
// then calls Make, runs frames through Await until the cycle ends, and only then reads the counts,
// the log and the requests the servers saw.
class NetworkTimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Process-wide state, so it is set before any service exists and TearDown resets it for
        // the next test.
        WallClock::Set(kDeviceUtc, TimeSpan(2, 0, 0));
        // Port 0 means that the server has no socket to talk to. A fatal failure here makes gtest
        // skip the test body, so no test runs against a dead server.
        ASSERT_NE(ntp.Port(), 0);
        ASSERT_NE(web.Port(), 0);
        // The resolver gets its own shared copies of the list and the mutex instead of capturing
        // the fixture, so both stay valid for as long as some source still holds the resolver.
        auto names = asked;
        auto guard = askedMutex;
        NetworkTimeSource::Options options;
        options.ntpPort = ntp.Port();
        // Answers with loopback for whatever name is asked, so the .test names need no DNS. All
        // three NTP hosts are thus one responder on one port, and the recorded names are the only
        // way to tell them apart. The lock is needed because lookups run on worker threads.
        options.resolver = [names, guard](const std::string& host, std::vector<Ntp::Address>& out,
                                          std::string&) {
            std::lock_guard<std::mutex> lock(*guard);
            names->push_back(host);
            out = {Ntp::Address::V4(127, 0, 0, 1)};
            return true;
        };
        source = std::make_shared<NetworkTimeSource>(options);
    }
    // The fixture gives up its share of the source only after the engine's teardown. The servers
    // are members, so they outlive both and are still there for an exchange that is being stopped.
    void TearDown() override {
        EngineTest::TearDown();
        source.reset();
        WallClock::Reset();
    }

    /// Builds the service as a scene does, on the loopback servers; the creation hook starts a cycle.
    DateTimeManager* Make(TypeRequest type, int budget, bool fallback = false) {
        DateTimeManager* manager = nullptr;
        {
            // The component gets its values, sources and handlers inside the scope, so it is fully
            // set up by the time the scope closes and the fixture's handlers miss none of the
            // cycle's events.
            BuildScope scene;
            manager = GameObject::Create("TimeService")->AddComponent<DateTimeManager>();
            manager->SetTypeRequestValue(type);
            manager->SetUseLocalDateTimeOnNetError(fallback);
            manager->SetMaxRequestTimes(budget);
            // Short limits keep the failing cases quick, and other numbers depend on them: the
            // expected text "no reply within 600 ms", the NTP reply delayed by 1100 ms and the web
            // reply delayed by 1600 ms, which must exceed the 1 s web limit.
            manager->SetTimeOutPerRequest(600);
            manager->SetWebTimeOutSeconds(1);
            // The tests script only /a, the first site, since none of them needs a second web
            // attempt.
            manager->SetSourceLists({web.BaseUrl() + "/a", web.BaseUrl() + "/b", web.BaseUrl() + "/c"},
                                    kNtpHosts);
            manager->SetTimeSource(source);
            // The handlers capture the fixture and bump plain integers without a lock, so they
            // rely on the events being raised on the thread that runs the frames.
            manager->OnLostConnectTimeEvent.Add([this] { ++counts.lost; });
            manager->OnReConnectedTimeEvent.Add([this] { ++counts.reconnected; });
            manager->OnReConnectingTimeEvent.Add([this] { ++counts.reconnecting; });
            manager->OnConnectTimeFailedEvent.Add([this] { ++counts.failed; });
        }
        return manager;
    }
    /// Runs frames (with a little real time between them for the workers) until `done` holds; 10 s at most.
    template <class P>
    bool Await(P&& done) {
        // Uses the steady clock because the tests set WallClock to fixed dates that have nothing
        // to do with real time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before each frame, so no further frame runs once it holds. The
        // exact checks on Now() rest on this: a time taken in the last frame has been advanced by
        // that one frame only.
        while (!done()) {
            // Returns false instead of failing by itself, so callers wrap the call in ASSERT_TRUE
            // to keep from reading the results of an unfinished cycle.
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// The cycle ended one way or the other.
    bool CycleEnded() const { return counts.reconnected + counts.failed > 0; }
    /// Runs frames for `ms` of real time (late completions get their chance).
    void Linger(int ms) {
        // Runs frames whatever happens, so the service's clock moves on by an unknown number of
        // them. Compare Now() with an exact server time before calling this, not after.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared ahead of the source, so they are destroyed after it: members go in reverse order.
    TestNtpServer ntp;
    TestHttpServer web;
    /// The NTP host names resolved so far (read once the workers are done).
    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
    // Guards the list while lookups may still run. Tests read the list without it once the cycle
    // is over.
    std::shared_ptr<std::mutex> askedMutex = std::make_shared<std::mutex>();
    // Shared with the service through SetTimeSource, so destroying the service alone does not end
    // the source while the fixture still holds it.
    std::shared_ptr<NetworkTimeSource> source;
    EventCounts counts;
};

// --- NTP --------------------------------------------------------------------------------------------

TEST_F(NetworkTimeTest, NtpReplySetsTheClockWhichThenRunsOnRealTime) {
    ntp.Script({TestNtpReply::Time(kServerTime)});
    DateTimeManager* manager = Make(TypeRequest::NTP, 5);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    EXPECT_EQ(counts.reconnected, 1);
    EXPECT_TRUE(manager->LoadedTime());
    // The first answer is good, so none of the five retries is used and the second host is never
    // looked up.
    EXPECT_EQ(*asked, std::vector<std::string>{"ntp-a.test"});
    EXPECT_EQ(
        log.Count(LogLevel::Info, "TimeManager - DateTime requested: 03/14/2026 09:27:01 - link: ntp-a.test"),
        1);
    // A frame of 1/60 s, held as a float, makes 166,666.675 ticks, of which 166,666 whole ones are
    // added. The expected time is therefore 09:27:01 plus about 16.7 ms.
    EXPECT_EQ(manager->Now(), kServerTime.AddTicks(kFrameTicks)) << "the server's UTC time, then one frame";
}

// One faulty reply and the text expected after "message: " in the warning.
struct BadNtpCase {
    const char* name;
    TestNtpReply reply;
    const char* message;
};

// gtest finds this overload by argument-dependent lookup and shows the case's name in its output,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const BadNtpCase& c, std::ostream* out) {
    *out << c.name;
}

class NetworkTimeBadNtpTest : public NetworkTimeTest, public ::testing::WithParamInterface<BadNtpCase> {};

// A reply that is not a good server's answer is a failed attempt with its line, never 1900-01-01.
TEST_P(NetworkTimeBadNtpTest, IsAFailedAttemptWithItsLine) {
    const BadNtpCase& c = GetParam();
    ntp.Script({c.reply});
    // A budget of 0 still allows the first attempt but no retry, so one bad reply ends the cycle
    // as failed and leaves exactly one warning to look for.
    DateTimeManager* manager = Make(TypeRequest::NTP, 0);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(counts.reconnected, 0);
    EXPECT_FALSE(manager->LoadedTime());
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  std::string("TimeManager - Request failed - link: ntp-a.test - message: ") + c.message),
        1);
    // A clock that was never set counts up from year 1, and the frames run so far add only a
    // fraction of a minute. The bound also catches a zero timestamp taken as 1900.
    EXPECT_LT(manager->Now().Year(), 2) << "the clock was never set";
}

// The three numbers given to Fields are leap indicator, mode and stratum. Each such case spoils
// one of them and keeps the good values 0, 4 and 2 for the others, so the message can come from
// that check alone. The names become part of the test names, so gtest needs them unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Replies, NetworkTimeBadNtpTest,
    ::testing::Values(
        BadNtpCase{"FortyBytes", TestNtpReply::Cut(kServerTime, 40), "reply of 40 bytes, a packet has 48"},
        BadNtpCase{"Nothing", TestNtpReply::Silence(), "no reply within 600 ms"},
        BadNtpCase{"ModeThree", TestNtpReply::Fields(kServerTime, 0, 3, 2),
                   "reply in mode 3, a server answers in mode 4"},
        BadNtpCase{"StratumZero", TestNtpReply::Fields(kServerTime, 0, 4, 0),
                   "reply of stratum 0, a refusal"},
        BadNtpCase{"StratumSixteen", TestNtpReply::Fields(kServerTime, 0, 4, 16),
                   "reply of stratum 16, an unsynchronised server"},
        BadNtpCase{"LeapThree", TestNtpReply::Fields(kServerTime, 3, 4, 2),
                   "reply with the alarm leap indicator, an unsynchronised server"},
        BadNtpCase{"ZeroTimestamp", TestNtpReply::ZeroTimestamp(), "reply without a transmit timestamp"},
        BadNtpCase{"Late", TestNtpReply::Late(kServerTime, 1100), "no reply within 600 ms"}),
    [](const ::testing::TestParamInfo<BadNtpCase>& info) { return std::string(info.param.name); });

// NTP counts seconds from 1900 in 32 bits, which wrap on 7 February 2036 at 06:28:16 UTC. The
// server time used here is sent as 28,776,746, which counted from 1900 would land on 30 November
// 1900. The device clock, 42 s behind the server, tells which era is meant.
TEST_F(NetworkTimeTest, NtpTimePast2036IsReadInTheEraOfTheDeviceClock) {
    const DateTime device(2037, 1, 5, 8, 0, 0, DateTimeKind::Utc);
    const DateTime server(2037, 1, 5, 8, 0, 42, DateTimeKind::Utc);
    // Replaces the 2026 date from SetUp, and has to come before Make, since the cycle it starts
    // reads the reply against this clock.
    WallClock::Set(device, TimeSpan::Zero());
    ntp.Script({TestNtpReply::Time(server)});
    DateTimeManager* manager = Make(TypeRequest::NTP, 0);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    ASSERT_TRUE(manager->LoadedTime());
    EXPECT_EQ(manager->Now(), server.AddTicks(kFrameTicks)) << "not 1900 plus the wrapped seconds";
}

TEST_F(NetworkTimeTest, SilentServersAreTriedInTurnThenTheDeviceTimeIsTaken) {
    ntp.Script({TestNtpReply::Silence()});
    // A budget of 3 gives four attempts, the first and three retries. At 600 ms each they take
    // about 2.4 s of real time, well inside the 10 s of Await.
    DateTimeManager* manager = Make(TypeRequest::NTP, 3, true);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    // The fourth attempt wraps round to the first host.
    EXPECT_EQ(*asked, (std::vector<std::string>{"ntp-a.test", "ntp-b.test", "ntp-c.test", "ntp-a.test"}));
    EXPECT_EQ(ntp.Requests().size(), 4u);
    EXPECT_EQ(counts.reconnecting, 4);
    // Falling back to the device time counts as a success: it raises reconnected, not failed, and
    // the time counts as loaded.
    EXPECT_EQ(counts.reconnected, 1);
    EXPECT_EQ(counts.failed, 0);
    EXPECT_TRUE(manager->LoadedTime());
    EXPECT_EQ(manager->Now(), WallClock::Now().AddTicks(kFrameTicks))
        << "the device's local time, then one frame";
}

// --- the web Date header ----------------------------------------------------------------------------

struct WebCase {
    // One scripted web reply, and whether the service should accept its date.
    const char* name;
    TestHttpReply reply;
    bool loaded;
    const char* line;  // the failure line after "link: <address> - ", or empty
};

void PrintTo(const WebCase& c, std::ostream* out) {
    *out << c.name;
}

class NetworkTimeWebTest : public NetworkTimeTest, public ::testing::WithParamInterface<WebCase> {};

TEST_P(NetworkTimeWebTest, ReadsTheDateHeaderOfASuccessOnly) {
    const WebCase& c = GetParam();
    web.Script("/a", {c.reply});
    // With no retries, a rejected reply cannot be followed by a request to /b, so the outcome
    // belongs to this one reply.
    DateTimeManager* manager = Make(TypeRequest::Https, 0);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    // Fatal on purpose, because the next line indexes the first request.
    ASSERT_EQ(web.Requests("/a").size(), 1u);
    EXPECT_EQ(web.Requests("/a")[0].method, "GET");
    EXPECT_EQ(manager->LoadedTime(), c.loaded);
    if (c.loaded) {
        EXPECT_EQ(counts.reconnected, 1);
        EXPECT_EQ(manager->Now(), kServerTime.AddTicks(kFrameTicks));
    } else {
        EXPECT_EQ(counts.failed, 1);
        // The expected line carries its own label because there are two kinds of failure: a reply
        // that arrived but has no usable date gives "message:", while a failed request gives "Web
        // result:".
        EXPECT_EQ(log.Count(LogLevel::Warning,
                            "TimeManager - Request failed - link: " + web.BaseUrl() + "/a - " + c.line),
                  1)
            << Warnings(log);
    }
}

// The reply fields are status, body, delay in milliseconds, content type, a flag that holds the
// reply back, and headers. Field names match in any case, as HTTP requires. The 500 reply carries
// a valid date to prove that the status is checked before the header, and TooSlow waits 1600 ms
// against a limit of 1 s.
INSTANTIATE_TEST_SUITE_P(
    Replies, NetworkTimeWebTest,
    ::testing::Values(
        WebCase{"Date", {200, "<html/>", 0, "text/html", false, {{"Date", kServerDate}}}, true, ""},
        WebCase{"LowerCaseFieldName", {200, "", 0, "text/html", false, {{"date", kServerDate}}}, true, ""},
        WebCase{"NoDate", {200, "<html/>", 0, "text/html"}, false, "message: no Date header in the reply"},
        WebCase{"Malformed",
                {200, "", 0, "text/html", false, {{"Date", "Saturday, 14-Mar-26 09:27:01 GMT"}}},
                false,
                "message: malformed Date header 'Saturday, 14-Mar-26 09:27:01 GMT'"},
        WebCase{"WrongWeekday",
                {200, "", 0, "text/html", false, {{"Date", "Mon, 14 Mar 2026 09:27:01 GMT"}}},
                false,
                "message: malformed Date header 'Mon, 14 Mar 2026 09:27:01 GMT'"},
        WebCase{"ServerErrorWithADate",
                {500, "oops", 0, "text/plain", false, {{"Date", kServerDate}}},
                false,
                "Web result: ProtocolError"},
        WebCase{"TooSlow",
                {200, "", 1600, "text/html", false, {{"Date", kServerDate}}},
                false,
                "Web result: ConnectionError"}),
    [](const ::testing::TestParamInfo<WebCase>& info) { return std::string(info.param.name); });

TEST(NetworkTimeDateHeaderTest, KeepsLogLinesPrintableAndShort) {
    DateTime time;
    std::string error;
    EXPECT_FALSE(
        NetworkTimeSource::ReadDateHeader(std::string("Sat\n, 14") + std::string(100, 'x'), time, error));
    // The quoted value is cut to 64 characters and the newline becomes '?'. "Sat?, 14" is 8
    // characters, so 56 of the 100 x's remain before the dots.
    EXPECT_EQ(error, "malformed Date header 'Sat?, 14" + std::string(56, 'x') + "...'");
    // A leap day with its right weekday, so the calendar check must accept 29 February in 2028.
    EXPECT_TRUE(NetworkTimeSource::ReadDateHeader("Tue, 29 Feb 2028 23:59:59 GMT", time, error));
    EXPECT_EQ(time, DateTime(2028, 2, 29, 23, 59, 59, DateTimeKind::Utc));
    // Checked apart, so the test does not depend on whether equality looks at the kind.
    EXPECT_EQ(time.Kind(), DateTimeKind::Utc);
}

// --- both kinds, superseded attempts, shutdown ------------------------------------------------------

TEST_F(NetworkTimeTest, NetworkMixedFollowsAFailedNtpExchangeWithAWebRequest) {
    ntp.Script({TestNtpReply::Silence()});
    web.Script("/a", {{200, "", 0, "text/html", false, {{"Date", kServerDate}}}});
    DateTimeManager* manager = Make(TypeRequest::NetworkMixed, 5);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    EXPECT_EQ(*asked, std::vector<std::string>{"ntp-a.test"});
    EXPECT_EQ(web.Requests("/a").size(), 1u);
    // One for the silent NTP attempt and one for the web attempt that follows it. Both draw on the
    // same cycle.
    EXPECT_EQ(counts.reconnecting, 2);
    EXPECT_TRUE(manager->LoadedTime());
    EXPECT_EQ(manager->IndexNtp(), 1) << "the next NTP attempt uses the next server";
    EXPECT_EQ(manager->IndexHttps(), 0) << "a success starts its kind again at the first site";
    EXPECT_EQ(manager->Now(), kServerTime.AddTicks(kFrameTicks));
}

TEST_F(NetworkTimeTest, SupersededExchangeIsDroppedWhenItsLateReplyComes) {
    const DateTime stale(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    ntp.Script({TestNtpReply::Late(stale, 300), TestNtpReply::Time(kServerTime)});
    DateTimeManager* manager = Make(TypeRequest::NTP, 5);
    manager->SetTimeOutPerRequest(2000);
    // Waits until the first request has reached the responder, so that the delayed 2020 reply goes
    // to the old attempt and the good one to the new.
    ASSERT_TRUE(Await([&] { return ntp.Requests().size() == 1u; }));
    Application::SendFocus(false);
    Application::SendFocus(true);  // a new attempt, under a new key
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    // Exact only because it comes before Linger, whose frames move the clock on. That is why the
    // last check merely asks for a later time.
    EXPECT_EQ(manager->Now(), kServerTime.AddTicks(kFrameTicks));
    Linger(200);
    EXPECT_EQ(ntp.Requests().size(), 2u);
    EXPECT_EQ(counts.reconnected, 1) << "only the new attempt's reply counts";
    EXPECT_EQ(counts.failed, 0);
    EXPECT_GT(manager->Now(), kServerTime) << "the stale reply of 2020 never reached the clock";
}

struct ShutdownCase {
    const char* name;
    TypeRequest type;
};

void PrintTo(const ShutdownCase& c, std::ostream* out) {
    *out << c.name;
}

class NetworkTimeShutdownTest : public NetworkTimeTest, public ::testing::WithParamInterface<ShutdownCase> {};

// The service goes while its attempt waits: the worker is stopped and joined at once, nothing is raised.
TEST_P(NetworkTimeShutdownTest, StopsAndJoinsTheWorkerOfTheAttemptInFlight) {
    ntp.Script({TestNtpReply::Silence()});
    // The true flag makes the server hold the reply, which HeldCount reports. Both servers are
    // scripted whatever the kind, and the one that is not asked stays idle.
    web.Script("/a", {{200, "", 0, "text/html", true, {{"Date", kServerDate}}}});
    DateTimeManager* manager = Make(GetParam().type, 5);
    // Puts the NTP limit far beyond the 2 s bound checked below.
    manager->SetTimeOutPerRequest(20000);
    // A weak pointer can watch the source without keeping it alive, which would defeat the test.
    std::weak_ptr<NetworkTimeSource> watch = source;
    source.reset();  // the service is now its only holder
    // Just one of the two terms rises, depending on the kind of request. It shows that the attempt
    // is really waiting on a server before the service is destroyed.
    ASSERT_TRUE(Await([&] { return ntp.Requests().size() + web.HeldCount() == 1u; }));
    ASSERT_EQ(watch.lock()->Running(), 1);

    const auto started = std::chrono::steady_clock::now();
    Object::Destroy(manager->gameObject());
    // This single frame is all the removal gets: the source must be gone by the time it returns,
    // and the time limit below includes the joining of the worker.
    Engine::Frame();
    EXPECT_TRUE(watch.expired()) << "the source went with the service and joined its worker";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // Gives a stray completion the chance to raise an event, which the counts would then show.
    Linger(50);
    EXPECT_EQ(counts.reconnected + counts.failed, 0);
    EXPECT_EQ(counts.reconnecting, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NetworkTimeShutdownTest,
                         ::testing::Values(ShutdownCase{"Ntp", TypeRequest::NTP},
                                           ShutdownCase{"Web", TypeRequest::Https}),
                         [](const ::testing::TestParamInfo<ShutdownCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NetworkTimeTest, ShutDownSourceFailsNewAttemptsAtOnce) {
    // Shut down before the service exists, so the very first attempt meets a closed source. The
    // failure still takes the normal route, with a warning and the failed event, but no packet is
    // sent.
    source->Shutdown();
    DateTimeManager* manager = Make(TypeRequest::NTP, 0);
    ASSERT_TRUE(Await([&] { return CycleEnded(); }));
    EXPECT_EQ(counts.failed, 1);
    EXPECT_TRUE(ntp.Requests().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "TimeManager - Request failed - link: ntp-a.test - message: the "
                        "network-time source is shut down"),
              1);
    EXPECT_FALSE(manager->LoadedTime());
}

// --- settings and start-up --------------------------------------------------------------------------

struct SettingsCase {
    const char* name;
    const char* json;
    DateTimeSettings expected;
    const char* line;  // the one warning, or empty
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

// Spells out all five values, so that each case states its whole expected result. The defaults are
// Local, false, 5, 500 and 5, as the "Empty" case shows.
DateTimeSettings With(TypeRequest type, bool fallback, int budget, int ntpMs, int webS) {
    DateTimeSettings s;
    s.typeRequest = type;
    s.useLocalDateTimeOnNetError = fallback;
    s.maxRequestTimes = budget;
    s.timeOutPerRequest = ntpMs;
    s.webTimeOutSeconds = webS;
    return s;
}

class DateTimeSettingsTest : public EngineTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(DateTimeSettingsTest, ReadsEachValueOrKeepsItsDefaultWithOneLine) {
    const SettingsCase& c = GetParam();
    // The second argument is only the name that the warnings quote. No file is read here.
    const DateTimeSettings got = DateTimeSettings::FromJson(Json::parse(c.json), "DateTimeSettings");
    EXPECT_EQ(got.typeRequest, c.expected.typeRequest);
    EXPECT_EQ(got.useLocalDateTimeOnNetError, c.expected.useLocalDateTimeOnNetError);
    EXPECT_EQ(got.maxRequestTimes, c.expected.maxRequestTimes);
    EXPECT_EQ(got.timeOutPerRequest, c.expected.timeOutPerRequest);
    EXPECT_EQ(got.webTimeOutSeconds, c.expected.webTimeOutSeconds);
    if (std::string(c.line).empty()) {
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << Warnings(log);
    } else {
        // The total is checked as well as the text, so an extra warning about a member that is
        // fine would fail the test.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << Warnings(log);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.line), 1) << Warnings(log);
    }
}

// A bad member falls back alone: "UnknownType" still reads its budget of 1 and "BudgetAsText"
// still reads NTP. Values are not converted, so "5" in quotes, 2.5 for a whole number and 1 for
// true are each refused. Where the text "5" equals the default of 5, only the warning shows that
// it was refused.
INSTANTIATE_TEST_SUITE_P(
    Files, DateTimeSettingsTest,
    ::testing::Values(
        SettingsCase{"Everything",
                     R"({"typeRequest":"NetworkMixed","useLocalDateTimeOnNetError":true,"maxRequestTimes":2,
                         "timeOutPerRequest":800,"webTimeOutSeconds":3})",
                     With(TypeRequest::NetworkMixed, true, 2, 800, 3), ""},
        SettingsCase{"Empty", "{}", With(TypeRequest::Local, false, 5, 500, 5), ""},
        SettingsCase{"UnknownType", R"({"typeRequest":"Sundial","maxRequestTimes":1})",
                     With(TypeRequest::Local, false, 1, 500, 5),
                     "DateTimeSettings: 'DateTimeSettings' member typeRequest is not Local, NTP, Https or "
                     "NetworkMixed; using Local"},
        SettingsCase{
            "BudgetAsText", R"({"typeRequest":"NTP","maxRequestTimes":"5"})",
            With(TypeRequest::NTP, false, 5, 500, 5),
            "DateTimeSettings: 'DateTimeSettings' member maxRequestTimes is not a whole number; using 5"},
        SettingsCase{
            "NegativeBudget", R"({"maxRequestTimes":-1})", With(TypeRequest::Local, false, 5, 500, 5),
            "DateTimeSettings: 'DateTimeSettings' member maxRequestTimes is out of range (-1); using 5"},
        SettingsCase{
            "ZeroTimeOut", R"({"timeOutPerRequest":0})", With(TypeRequest::Local, false, 5, 500, 5),
            "DateTimeSettings: 'DateTimeSettings' member timeOutPerRequest is out of range (0); using 500"},
        SettingsCase{
            "FractionalWebLimit", R"({"webTimeOutSeconds":2.5})", With(TypeRequest::Local, false, 5, 500, 5),
            "DateTimeSettings: 'DateTimeSettings' member webTimeOutSeconds is not a whole number; using 5"},
        SettingsCase{
            "FallbackAsNumber", R"({"useLocalDateTimeOnNetError":1})",
            With(TypeRequest::Local, false, 5, 500, 5),
            "DateTimeSettings: 'DateTimeSettings' member useLocalDateTimeOnNetError is not true or false; "
            "using false"},
        SettingsCase{"NotAnObject", "[1,2]", With(TypeRequest::Local, false, 5, 500, 5),
                     "DateTimeSettings: 'DateTimeSettings' is not an object; using the defaults"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// One settings file, or the lack of one, and the start of the warning it should cause.
struct FileCase {
    const char* name;
    const char* resource;
    const char* text;  // written as <resource>.json unless null
    const char* line;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class DateTimeSettingsFileTest : public EngineTest, public ::testing::WithParamInterface<FileCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folder.
        // Clearing the folder first removes anything left by an earlier run that had the same id.
        root = std::filesystem::temp_directory_path() /
               ("orchard-time-settings-" + std::to_string(static_cast<long long>(::getpid())));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is process-wide, so it is put back before the folder goes and never points at a
        // deleted one.
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
        EngineTest::TearDown();
    }
    std::filesystem::path previousRoot, root;
};

TEST_P(DateTimeSettingsFileTest, AFaultyFileGivesOneLineAndTheDefaults) {
    const FileCase& c = GetParam();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load opens the file.
    if (c.text != nullptr) std::ofstream(root / (std::string(c.resource) + ".json")) << c.text;
    const DateTimeSettings got = DateTimeSettings::Load(c.resource);
    EXPECT_EQ(got.typeRequest, TypeRequest::Local);
    EXPECT_EQ(got.maxRequestTimes, 5);
    EXPECT_EQ(got.timeOutPerRequest, 500);
    // Warnings and errors are added up so that a fault reported a second time, at either level, is
    // caught.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1) << Warnings(log);
    // Count matches part of a line, so the expected text can stop at the bracket and leave out the
    // detail that follows.
    EXPECT_EQ(log.Count(LogLevel::Warning, c.line), 1) << Warnings(log);
}

// "[]" is valid JSON but not an object, and Load calls it damaged, where FromJson says "is not an
// object". An empty file is damaged too, not unreadable. The "../" name is refused as a name and
// not reported as a file that could not be read.
INSTANTIATE_TEST_SUITE_P(
    Files, DateTimeSettingsFileTest,
    ::testing::Values(
        FileCase{"Missing", "DateTimeSettings", nullptr,
                 "DateTimeSettings: 'DateTimeSettings' could not be read ("},
        FileCase{"CutShort", "DateTimeSettings", R"({"typeRequest": "NT)",
                 "DateTimeSettings: 'DateTimeSettings' is damaged ("},
        FileCase{"AList", "DateTimeSettings", "[]", "DateTimeSettings: 'DateTimeSettings' is damaged ("},
        FileCase{"Empty", "DateTimeSettings", "", "DateTimeSettings: 'DateTimeSettings' is damaged ("},
        FileCase{"OutsideTheAssets", "../DateTimeSettings", nullptr,
                 "DateTimeSettings: '../DateTimeSettings' is not a resource name"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST_F(NetworkTimeTest, StartUpWithTheShippedSettingsKeepsTheDeviceClockAndAsksNobody) {
    // The shipped values equal the built-in defaults, so the checks on them cannot tell a file
    // that was read from one that was not. The check for zero warnings below does that.
    DateTimeManager* manager = CreateDateTimeManager(source);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TypeRequestValue(), TypeRequest::Local);
    EXPECT_FALSE(manager->UseLocalDateTimeOnNetError());
    EXPECT_EQ(manager->MaxRequestTimes(), 5);
    EXPECT_EQ(manager->TimeOutPerRequest(), 500);
    EXPECT_EQ(manager->WebTimeOutSeconds(), 5);
    Linger(50);
    EXPECT_TRUE(asked->empty());
    EXPECT_EQ(source->Running(), 0);
    EXPECT_FALSE(manager->LoadedTime());
    // No frame is added here, unlike after a loaded time: in Local mode the service gives the wall
    // clock's own value.
    EXPECT_EQ(manager->Now(), WallClock::Now());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << Warnings(log);
    EXPECT_EQ(CreateDateTimeManager(), manager) << "a second start-up keeps the one service";
}

TEST_F(NetworkTimeTest, StartUpWithUnreadableSettingsLogsAndKeepsTheDeviceClock) {
    DateTimeManager* manager = CreateDateTimeManager(source, "NoSuchTimeSettings");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TypeRequestValue(), TypeRequest::Local);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << Warnings(log);
    // This and the next check match the two ends of the same line, since only one warning was
    // logged in all. The reason between the brackets is left open.
    EXPECT_EQ(log.Count(LogLevel::Warning, "DateTimeSettings: 'NoSuchTimeSettings' could not be read ("), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "); the time service keeps the device clock (Local)"), 1);
    Linger(20);
    EXPECT_TRUE(asked->empty());
}

}  // namespace
