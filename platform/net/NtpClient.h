// One NTP exchange over IPv4 UDP: resolve the host, take its first IPv4 address, send the client request,
// wait for the reply until the time-out and read it (NtpPacket.h). Blocking: the network-time source runs
// it on a worker thread of its own. Safe from any thread; needs no engine.
//
//   Ntp::Query query{"time.google.com"};
//   Ntp::Result result = Ntp::Exchange(query);
//   if (result.ok) use(result.time);  // UTC
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/net/NtpPacket.h"

namespace Ntp {

/// One address a host name resolved to.
struct Address {
    /// True for an IPv6 address (16 bytes), false for IPv4 (the first 4 bytes).
    bool ipv6 = false;
    std::array<uint8_t, 16> bytes{};

    /// An IPv4 address from its four parts.
    static Address V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    /// The IPv6 loopback address ::1.
    static Address V6Loopback();
};

/// Resolves a host name to its addresses in the resolver's order; false with `error` set when it cannot.
using Resolver = std::function<bool(const std::string& host, std::vector<Address>& out, std::string& error)>;

/// The system's resolver (getaddrinfo, datagram sockets, every address family).
Resolver SystemResolver();

/// What one exchange asks for.
struct Query {
    std::string host;
    int port = kDefaultPort;
    /// Milliseconds to wait for the reply (at least 1).
    int timeOutMs = 500;
    /// Empty: the system's resolver.
    Resolver resolver;
    /// Picks the era of the reply's timestamp; empty: the wall clock's UTC now.
    std::function<DateTime()> deviceUtc;
};

/// How one exchange ended.
struct Result {
    bool ok = false;
    /// The server's UTC time (kind Utc) when ok.
    DateTime time;
    /// What failed when not ok (resolution, no IPv4 address, socket, send, time-out, a bad reply).
    std::string error;
};

/// Runs one exchange on the calling thread. Setting `*stop` from another thread ends the wait within a few
/// tens of milliseconds, as a failure. Never throws.
Result Exchange(const Query& query, const std::atomic<bool>* stop = nullptr);

}  // namespace Ntp
