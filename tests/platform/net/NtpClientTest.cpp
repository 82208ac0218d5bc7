// The NTP client: the checks and the era arithmetic of a server's reply, then whole exchanges over real
// UDP sockets against the tests' loopback responder (each scripted reply, silence, a stop, the resolver's
// order).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NtpClient.h"
#include "platform/net/NtpPacket.h"
#include "tests/support/TestNtpServer.h"

namespace {

// Tests time queries at two levels: handwritten packets go straight into Ntp::ReadReply, then
// Ntp::Exchange runs over UDP against a responder whose reply is scripted beforehand. The resolver
// and the device clock are passed in through Ntp::Query, so results depend neither on name lookup
// nor on today's date. The device time, usually this constant, selects the era of the packet's
// 32-bit seconds. Failures are mostly compared by their full error text, so rewording a message
// means updating the tables as well.
const DateTime kDevice2026(2026, 3, 14, 9, 26, 53, DateTimeKind::Utc);

/// A reply packet written by hand: first byte, stratum, transmit seconds and fraction.
std::vector<uint8_t> Raw(uint8_t first, uint8_t stratum, uint32_t seconds, uint32_t fraction,
                         std::size_t size = 48) {
    // Made at its full length first (bytes past the packet read 0xAA), then cut: growing it after the
    // fact makes g++ 12 at -O3 warn about a copy it never does.
    std::vector<uint8_t> bytes(size > 48 ? size : 48, 0xAA);
    // The packet proper starts out as zeros, while any tail keeps 0xAA, so a reader that strays
    // past byte 47 picks up visible rubbish instead of harmless zeros.
    std::fill(bytes.begin(), bytes.begin() + 48, uint8_t{0});
    bytes[0] = first;
    bytes[1] = stratum;
    // Both fields are written in network order, highest byte first. For 3976214400 (0xED003780)
    // bytes 40 to 43 become ED, 00, 37, 80.
    for (int i = 0; i < 4; ++i) {
        bytes[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
        bytes[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
    }
    // A size of 40 cuts off the whole transmit timestamp, 47 loses its last byte, and 68 leaves 20
    // filler bytes behind the packet.
    bytes.resize(size);
    return bytes;
}

// One packet with the device clock it is read against. An accepted case compares time and a
// refused one compares error; the other field is a filler.
struct ReplyCase {
    const char* name;
    std::vector<uint8_t> bytes;
    DateTime device;
    bool ok;
    DateTime time;      // when ok
    const char* error;  // when not ok
};

// Lets GoogleTest print the case's name rather than the bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* out) {
    *out << c.name;
}

class NtpReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(NtpReplyTest, ChecksTheReplyAndPlacesItsTimeInTheNearestEra) {
    const ReplyCase& c = GetParam();
    // A recognisable starting value that no case expects, so a refusal that wrote to the output
    // would show.
    DateTime time(123);
    std::string error;
    // The device clock settles which era the seconds belong to. With the clock at 06:30:00, just
    // after the 2036 wrap, 0xFFFFFFFF means 06:28:15, 105 s earlier, and not a moment some 136
    // years ahead. For the empty case data() may be null, so the size has to be checked before a
    // byte is read.
    const bool ok = Ntp::ReadReply(c.bytes.data(), c.bytes.size(), c.device, time, error);
    // Fatal, because the branches below would otherwise compare a time or an error text that the
    // call did not produce.
    ASSERT_EQ(ok, c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(time.Kind(), DateTimeKind::Utc);
    } else {
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(time, DateTime(123)) << "a refused reply leaves the time untouched";
    }
}

// 3976214400 s after 1900 is 2026-01-01 00:00:00 UTC; 2^31 of fraction is half a second. Leap 0, version 4,
// mode 4 is 0x24; 0x1C is version 3, mode 4.
INSTANTIATE_TEST_SUITE_P(
    Replies, NtpReplyTest,
    ::testing::Values(ReplyCase{"NewYear2026", Raw(0x24, 2, 3976214400u, 0), kDevice2026, true,
                                DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), ""},
                      ReplyCase{"HalfSecondFraction", Raw(0x1C, 1, 3976214400u, 0x80000000u), kDevice2026,
                                true, DateTime(2026, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc), ""},
                      ReplyCase{"FractionRoundsDownToTheMillisecond", Raw(0x24, 15, 3976214400u, 0xFFFFFFFFu),
                                kDevice2026, true, DateTime(2026, 1, 1, 0, 0, 0, 999, DateTimeKind::Utc), ""},
                      ReplyCase{"LongerReplyWithExtensions", Raw(0x24, 2, 3976214400u, 0, 68), kDevice2026,
                                true, DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), ""},
                      ReplyCase{"LeapWarningStillSynchronised", Raw(0x64, 2, 3976214400u, 0), kDevice2026,
                                true, DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), ""},
                      // Past the first wrap (2036-02-07 06:28:16 UTC) the seconds start again at 0.
                      ReplyCase{"Past2036TakesTheNextEra", Raw(0x24, 2, 1u, 0),
                                DateTime(2036, 3, 1, 0, 0, 0, DateTimeKind::Utc), true,
                                DateTime(2036, 2, 7, 6, 28, 17, DateTimeKind::Utc), ""},
                      ReplyCase{"JustBeforeTheWrapSeenFromJustAfter", Raw(0x24, 2, 0xFFFFFFFFu, 0),
                                DateTime(2036, 2, 7, 6, 30, 0, DateTimeKind::Utc), true,
                                DateTime(2036, 2, 7, 6, 28, 15, DateTimeKind::Utc), ""},
                      ReplyCase{"NextEraTimeSeenFromJustBeforeTheWrap", Raw(0x24, 2, 10u, 0),
                                DateTime(2036, 2, 7, 6, 28, 0, DateTimeKind::Utc), true,
                                DateTime(2036, 2, 7, 6, 28, 26, DateTimeKind::Utc), ""},
                      ReplyCase{"DeviceClockAtYearOneTakesEraZero", Raw(0x24, 2, 3976214400u, 0), DateTime(),
                                true, DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), ""},
                      ReplyCase{
                          "Empty", {}, kDevice2026, false, DateTime(), "reply of 0 bytes, a packet has 48"},
                      ReplyCase{"FortyBytes", Raw(0x24, 2, 3976214400u, 0, 40), kDevice2026, false,
                                DateTime(), "reply of 40 bytes, a packet has 48"},
                      ReplyCase{"OneByteShort", Raw(0x24, 2, 3976214400u, 0, 47), kDevice2026, false,
                                DateTime(), "reply of 47 bytes, a packet has 48"},
                      ReplyCase{"ClientModeEcho", Raw(0x23, 2, 3976214400u, 0), kDevice2026, false,
                                DateTime(), "reply in mode 3, a server answers in mode 4"},
                      ReplyCase{"BroadcastMode", Raw(0x25, 2, 3976214400u, 0), kDevice2026, false, DateTime(),
                                "reply in mode 5, a server answers in mode 4"},
                      ReplyCase{"StratumZeroRefusal", Raw(0x24, 0, 3976214400u, 0), kDevice2026, false,
                                DateTime(), "reply of stratum 0, a refusal"},
                      ReplyCase{"StratumSixteen", Raw(0x24, 16, 3976214400u, 0), kDevice2026, false,
                                DateTime(), "reply of stratum 16, an unsynchronised server"},
                      ReplyCase{"LeapAlarm", Raw(0xE4, 2, 3976214400u, 0), kDevice2026, false, DateTime(),
                                "reply with the alarm leap indicator, an unsynchronised server"},
                      ReplyCase{"ZeroTransmitTimestamp", Raw(0x24, 2, 0, 0), kDevice2026, false, DateTime(),
                                "reply without a transmit timestamp"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(NtpRequestTest, IsAClientRequestOfVersionThree) {
    const auto request = Ntp::ClientRequest();
    ASSERT_EQ(request.size(), 48u);
    // Leap 0, version 3 and mode 3 pack into one byte as 3 * 8 + 3 = 27, which is 0x1B.
    EXPECT_EQ(request[0], 0x1B);
    // Every other byte is zero, the transmit timestamp included, so the request carries no reading
    // of the device clock.
    for (std::size_t i = 1; i < request.size(); ++i)
        EXPECT_EQ(request[i], 0) << i;
}

// --- exchanges over real sockets --------------------------------------------------------------------

/// Resolves every host to 127.0.0.1 and records the names asked.
struct LoopbackResolver {
    // A test may replace this list, but it must do so before calling Get, which copies it.
    std::vector<Ntp::Address> answer{Ntp::Address::V4(127, 0, 0, 1)};
    // Shared, so that the names recorded by any copy of the resolver function can be read here
    // after the exchange.
    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
    // The returned function holds its own copy of the list and a share of the record. It keeps no
    // pointer to this struct, and later changes to answer do not reach it.
    Ntp::Resolver Get() const {
        auto list = answer;
        auto names = asked;
        return [list, names](const std::string& host, std::vector<Ntp::Address>& out, std::string&) {
            names->push_back(host);
            out = list;
            return true;
        };
    }
};

class NtpExchangeTest : public ::testing::Test {
protected:
    // Without a port there is nothing to send to; the fatal check keeps the test body from
    // running.
    void SetUp() override { ASSERT_NE(server.Port(), 0); }
    // Builds a new query aimed at the fixture's server. Tests adjust the returned copy, while
    // changes to the resolver's answer must come before this call.
    Ntp::Query Query(int timeOutMs = 500) const {
        Ntp::Query query;
        query.host = "time.example.test";
        query.port = server.Port();
        query.timeOutMs = timeOutMs;
        query.resolver = resolver.Get();
        // A fixed clock keeps the era choice the same whatever day the tests run.
        query.deviceUtc = [] { return kDevice2026; };
        return query;
    }
    TestNtpServer server;
    LoopbackResolver resolver;
};

// A scripted server reply and the result the whole exchange must give: time when ok, otherwise the
// exact error.
struct ExchangeCase {
    const char* name;
    TestNtpReply reply;
    bool ok;
    DateTime time;
    const char* error;
};

void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

class NtpScriptedReplyTest : public NtpExchangeTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(NtpScriptedReplyTest, EndsAsTheReplyDeserves) {
    const ExchangeCase& c = GetParam();
    server.Script({c.reply});
    // Blocks this thread until a reply, a failure or the 500 ms time-out, so the server's record
    // is complete enough to inspect right after.
    const Ntp::Result result = Ntp::Exchange(Query(500));
    EXPECT_EQ(result.ok, c.ok) << result.error;
    if (c.ok) {
        EXPECT_EQ(result.time, c.time);
        EXPECT_EQ(result.error, "");
    } else {
        EXPECT_EQ(result.error, c.error);
    }
    const auto requests = server.Requests();
    // Silence must not trigger a second datagram either. The check is fatal because the lines
    // below index the first request.
    ASSERT_EQ(requests.size(), 1u) << "one datagram per exchange";
    EXPECT_EQ(requests[0].size(), 48u);
    EXPECT_EQ(requests[0][0], 0x1B);
    // The host name reached the resolver unchanged and was looked up exactly once.
    EXPECT_EQ(*resolver.asked, std::vector<std::string>{"time.example.test"});
}

// A quarter of a second is exact as a binary fraction (2^30 of 2^32), so the trip through the
// packet loses nothing to rounding down.
const DateTime kServerTime(2026, 3, 14, 9, 27, 1, 250, DateTimeKind::Utc);

// The numbers given to Fields are leap, mode and stratum, so (0, 3, 2) is wrong in its mode and
// (3, 4, 2) in its leap. A reply after 1000 ms reads the same as silence, because the client has
// stopped waiting at 500 ms; one after 100 ms still counts.
INSTANTIATE_TEST_SUITE_P(
    Replies, NtpScriptedReplyTest,
    ::testing::Values(
        ExchangeCase{"Time", TestNtpReply::Time(kServerTime), true, kServerTime, ""},
        ExchangeCase{"FortyBytes", TestNtpReply::Cut(kServerTime, 40), false, DateTime(),
                     "reply of 40 bytes, a packet has 48"},
        ExchangeCase{"Nothing", TestNtpReply::Silence(), false, DateTime(), "no reply within 500 ms"},
        ExchangeCase{"ModeThree", TestNtpReply::Fields(kServerTime, 0, 3, 2), false, DateTime(),
                     "reply in mode 3, a server answers in mode 4"},
        ExchangeCase{"StratumZero", TestNtpReply::Fields(kServerTime, 0, 4, 0), false, DateTime(),
                     "reply of stratum 0, a refusal"},
        ExchangeCase{"StratumSixteen", TestNtpReply::Fields(kServerTime, 0, 4, 16), false, DateTime(),
                     "reply of stratum 16, an unsynchronised server"},
        ExchangeCase{"LeapThree", TestNtpReply::Fields(kServerTime, 3, 4, 2), false, DateTime(),
                     "reply with the alarm leap indicator, an unsynchronised server"},
        ExchangeCase{"ZeroTimestamp", TestNtpReply::ZeroTimestamp(), false, DateTime(),
                     "reply without a transmit timestamp"},
        ExchangeCase{"LateBeyondTheTimeOut", TestNtpReply::Late(kServerTime, 1000), false, DateTime(),
                     "no reply within 500 ms"},
        ExchangeCase{"LateWithinTheTimeOut", TestNtpReply::Late(kServerTime, 100), true, kServerTime, ""}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

TEST_F(NtpExchangeTest, TimePast2036ComesBackInItsEraNearTheDeviceClock) {
    const DateTime later(2040, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    server.Script({TestNtpReply::Time(later)});
    Ntp::Query query = Query();
    // The device runs three minutes behind the server. That offset does not matter for choosing
    // the era, and the result is the server's time, not the device's.
    query.deviceUtc = [later] { return later.AddMinutes(-3); };
    const Ntp::Result result = Ntp::Exchange(query);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.time, later);
}

TEST_F(NtpExchangeTest, TakesTheFirstIpv4AddressWhenTheResolverListsIpv6First) {
    server.Script({TestNtpReply::Time(kServerTime)});
    // The responder is reached through the middle entry. Success shows that the IPv6 address is
    // skipped and that the first IPv4 address, not the last, is used. The list is set before
    // Query() because the resolver copies it.
    resolver.answer = {Ntp::Address::V6Loopback(), Ntp::Address::V4(127, 0, 0, 1),
                       Ntp::Address::V4(10, 0, 0, 1)};
    const Ntp::Result result = Ntp::Exchange(Query());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.time, kServerTime);
}

// A query that must fail before anything is sent. A port of 0 stands for the live server's port,
// and resolves says whether the lookup itself succeeds.
struct ResolveCase {
    const char* name;
    bool resolves;
    std::vector<Ntp::Address> answer;
    std::string host;
    int port;
    const char* error;
};

void PrintTo(const ResolveCase& c, std::ostream* out) {
    *out << c.name;
}

class NtpResolveFailureTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(NtpResolveFailureTest, FailsWithItsReasonAndSendsNothing) {
    const ResolveCase& c = GetParam();
    // A real server is listening even though no case should reach it: its empty request list is
    // the proof that nothing was sent.
    TestNtpServer server;
    Ntp::Query query;
    query.host = c.host;
    query.port = c.port == 0 ? server.Port() : c.port;
    query.timeOutMs = 200;
    const bool resolves = c.resolves;
    const auto answer = c.answer;
    query.resolver = [resolves, answer](const std::string&, std::vector<Ntp::Address>& out,
                                        std::string& error) {
        // A failing resolver supplies the reason itself, and the exchange must pass that text on
        // unchanged.
        if (!resolves) {
            error = "could not resolve nowhere.test: Name or service not known";
            return false;
        }
        out = answer;
        return true;
    };
    // The time-out plays no part in these cases; each must end with its own reason instead of "no
    // reply within 200 ms".
    const Ntp::Result result = Ntp::Exchange(query);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(server.Requests().empty());
}

// A lookup can succeed and still be useless: an empty list and one with IPv6 alone give the same
// message. The last two cases have a working resolver, so their failure comes from the query's own
// host or port.
INSTANTIATE_TEST_SUITE_P(
    Failures, NtpResolveFailureTest,
    ::testing::Values(
        ResolveCase{"UnknownHost",
                    false,
                    {},
                    "nowhere.test",
                    0,
                    "could not resolve nowhere.test: Name or service not known"},
        ResolveCase{
            "OnlyIpv6", true, {Ntp::Address::V6Loopback()}, "v6.test", 0, "no IPv4 address for v6.test"},
        ResolveCase{"NoAddressAtAll", true, {}, "empty.test", 0, "no IPv4 address for empty.test"},
        ResolveCase{"NoHostName", true, {Ntp::Address::V4(127, 0, 0, 1)}, "", 0, "no host name"},
        ResolveCase{"PortOutOfRange",
                    true,
                    {Ntp::Address::V4(127, 0, 0, 1)},
                    "x.test",
                    70000,
                    "port 70000 out of range"}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST_F(NtpExchangeTest, NobodyListeningFailsWithoutWaitingForTheTimeOut) {
    // The time-out is set above the 4000 ms bound checked at the end, so waiting it out would fail
    // the test.
    Ntp::Query query = Query(5000);
    {
        TestNtpServer closed;  // a port that was just free again
        query.port = closed.Port();
    }
    const auto started = std::chrono::steady_clock::now();
    const Ntp::Result result = Ntp::Exchange(query);
    EXPECT_FALSE(result.ok);
    // Searching backwards from position 0 matches at the very start or not at all, so this tests
    // for a prefix. The rest of the text is left open. The failure belongs to the receive step
    // because sending a UDP datagram can succeed with nobody listening.
    EXPECT_EQ(result.error.rfind("receive: ", 0), 0u) << result.error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4000));
}

TEST_F(NtpExchangeTest, StopEndsTheWaitPromptly) {
    server.Script({TestNtpReply::Silence()});
    std::atomic<bool> stop{false};
    Ntp::Result result;
    const auto started = std::chrono::steady_clock::now();
    // The long time-out leaves the stop flag as the one quick way out, since the server stays
    // silent.
    std::thread worker([&] { result = Ntp::Exchange(Query(10000), &stop); });
    // Waits for the datagram to reach the server, so that the stop arrives while the client is
    // waiting for its reply. The five-second limit keeps a datagram that never comes from hanging
    // the test.
    while (server.Requests().empty() && std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop.store(true);
    // The worker writes result, so it may be read only after the join.
    worker.join();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "stopped");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(5000))
        << "the ten-second time-out was not waited out";
}

}  // namespace
