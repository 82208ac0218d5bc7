/*
 * Asks a time server for the time with one UDP datagram and one reply. Exchange runs the steps in
 * order, a failure returning at once with its text in Result: check the query, resolve, pick an
 * IPv4 address, connect, send, wait in slices, and pass the bytes to ReadReply. The resolver and
 * the device clock can be replaced through Query, with SystemResolver and WallClock as defaults.
 * The caller's stop flag is tested only during the wait for the reply.
 */
#include "platform/net/NtpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

#include "platform/engine/WallClock.h"

namespace Ntp {

namespace {

/// Closes the socket on every way out.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads errno, so call it straight after the call that failed.
std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

Address Address::V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    Address address;
    address.bytes[0] = a;
    address.bytes[1] = b;
    address.bytes[2] = c;
    address.bytes[3] = d;
    return address;
}

Address Address::V6Loopback() {
    Address address;
    address.ipv6 = true;
    address.bytes[15] = 1;
    return address;
}

Resolver SystemResolver() {
    return [](const std::string& host, std::vector<Address>& out, std::string& error) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Asking for one socket type keeps getaddrinfo from listing an address once per type.
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        const int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (code != 0) {
            error = "could not resolve " + host + ": " + ::gai_strerror(code);
            return false;
        }
        for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
            Address address;
            // Other families are skipped, so out can gain nothing although true is returned;
            // Exchange then reports that there is no IPv4 address.
            if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
                const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
                std::memcpy(address.bytes.data(), &v4->sin_addr, 4);
                out.push_back(address);
            } else if (entry->ai_family == AF_INET6 && entry->ai_addrlen >= sizeof(sockaddr_in6)) {
                const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
                address.ipv6 = true;
                std::memcpy(address.bytes.data(), &v6->sin6_addr, 16);
                out.push_back(address);
            }
        }
        ::freeaddrinfo(found);
        return true;
    };
}

Result Exchange(const Query& query, const std::atomic<bool>* stop) {
    Result result;
    // The query's resolver and clock are the caller's code and may throw; the handlers turn that
    // into a failed Result, and Socket closes the descriptor on the way out.
    try {
        if (query.host.empty()) {
            result.error = "no host name";
            return result;
        }
        // Checked before the cast to uint16_t further down, which would turn 65659 into 123.
        if (query.port < 1 || query.port > 65535) {
            result.error = "port " + std::to_string(query.port) + " out of range";
            return result;
        }
        std::vector<Address> addresses;
        std::string error;
        const Resolver resolver = query.resolver ? query.resolver : SystemResolver();
        if (!resolver(query.host, addresses, error)) {
            result.error = error.empty() ? "could not resolve " + query.host : error;
            return result;
        }
        // The socket is IPv4: the first IPv4 address, wherever it stands in the list.
        const Address* chosen = nullptr;
        // chosen points into addresses, so that list must not change before the bytes are copied
        // into the socket address.
        for (const Address& address : addresses) {
            if (!address.ipv6) {
                chosen = &address;
                break;
            }
        }
        if (chosen == nullptr) {
            result.error = "no IPv4 address for " + query.host;
            return result;
        }

        Socket socket;
        socket.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (socket.fd < 0) {
            result.error = ErrnoText("socket");
            return result;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(query.port));
        std::memcpy(&to.sin_addr, chosen->bytes.data(), 4);
        // On a UDP socket this sends nothing. It fixes the peer, so the kernel delivers only
        // datagrams from that address and port and can report an unreachable port as an error.
        if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            result.error = ErrnoText("connect");
            return result;
        }
        const std::array<uint8_t, kPacketSize> request = ClientRequest();
        if (::send(socket.fd, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            result.error = ErrnoText("send");
            return result;
        }

        // Waits in short slices so that a stop is seen promptly; the time-out counts from the send.
        const int timeOutMs = query.timeOutMs > 0 ? query.timeOutMs : 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeOutMs);
        // ReadReply reads nothing past byte 47, so what recv cuts from a datagram over 512 bytes
        // is not missed.
        std::array<uint8_t, 512> reply{};
        ssize_t got = -1;
        for (;;) {
            if (stop != nullptr && stop->load()) {
                result.error = "stopped";
                return result;
            }
            // The cast truncates, so less than 1 ms left counts as time up. A poll waits 20 ms at
            // most, or 7 when 7 are left. The deadline is fixed, so retries after an interrupted
            // call do not extend it.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.error = "no reply within " + std::to_string(timeOutMs) + " ms";
                return result;
            }
            pollfd wait{socket.fd, POLLIN, 0};
            const int ready = ::poll(&wait, 1, static_cast<int>(left.count() < 20 ? left.count() : 20));
            if (ready < 0) {
                if (errno == EINTR) continue;
                result.error = ErrnoText("poll");
                return result;
            }
            if (ready == 0) continue;
            got = ::recv(socket.fd, reply.data(), reply.size(), 0);
            if (got < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                result.error = ErrnoText("receive");  // e.g. nobody listens: the port is unreachable
                return result;
            }
            // The first datagram ends the wait whatever it holds; ReadReply judges it, and a bad
            // one, an empty one included, fails the exchange.
            break;
        }

        // Only picks the era of the timestamp, so a device clock that is years off still yields
        // the server's time.
        const DateTime device = query.deviceUtc ? query.deviceUtc() : WallClock::UtcNow();
        DateTime time;
        if (!ReadReply(reply.data(), static_cast<std::size_t>(got), device, time, error)) {
            result.error = error;
            return result;
        }
        result.ok = true;
        result.time = time;
    } catch (const std::exception& e) {
        result.ok = false;
        result.error = e.what();
    } catch (...) {
        result.ok = false;
        result.error = "unknown error";
    }
    return result;
}

}  // namespace Ntp
