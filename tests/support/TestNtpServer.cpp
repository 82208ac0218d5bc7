/*
 * Plays an NTP server on a loopback UDP port, with scripted replies that may be valid, malformed,
 * late or absent. The TestNtpReply factories build the packets up front, and one background thread
 * receives requests, records them and sends the next reply. Script, position and records are
 * shared with the test's thread under a mutex, while an atomic flag ends the loop. That thread
 * uses the socket until it is joined, so the socket is closed last.
 */
#include "tests/support/TestNtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Writes the highest byte first, as network order requires: 0x01020304 becomes 01 02 03 04. The
// vector must already reach `at + 3`.
void PutBigEndian32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v >> 24);
    bytes[at + 1] = static_cast<uint8_t>(v >> 16);
    bytes[at + 2] = static_cast<uint8_t>(v >> 8);
    bytes[at + 3] = static_cast<uint8_t>(v);
}

std::vector<uint8_t> Packet(DateTime utc, int leap, int mode, int stratum) {
    std::vector<uint8_t> bytes(48, 0);
    // Leap takes the top two bits, version 4 the next three and mode the last three: leap 0 and
    // mode 4 give 0x24. Larger values are masked so they cannot spill into a neighbouring field.
    bytes[0] = static_cast<uint8_t>(((leap & 3) << 6) | (4 << 3) | (mode & 7));
    bytes[1] = static_cast<uint8_t>(stratum);
    bytes[2] = 6;     // poll
    bytes[3] = 0xEC;  // precision
    // 1900-01-01 lies 693595 days after 0001-01-01.
    const int64_t sinceEra0 = utc.Ticks() - int64_t{693595} * TimeSpan::TicksPerDay;
    const int64_t ms = sinceEra0 / TimeSpan::TicksPerMillisecond;
    const uint64_t seconds = static_cast<uint64_t>(ms / 1000);
    const uint64_t msPart = static_cast<uint64_t>(ms % 1000);
    // Rounds up so that a reader who truncates gets the same millisecond back. For 1 ms the exact
    // fraction is 4294967.296; stored as 4294968 it reads back as 1 ms, while 4294967 would read
    // as 0.
    const uint32_t fraction = static_cast<uint32_t>(((msPart << 32) + 999) / 1000);
    // The field holds 32 bits, so the seconds wrap to zero in 2036, when NTP's next era begins.
    PutBigEndian32(bytes, 40, static_cast<uint32_t>(seconds & 0xFFFFFFFFu));
    PutBigEndian32(bytes, 44, fraction);
    // A receive timestamp a little earlier, as a real server sends.
    PutBigEndian32(bytes, 32, static_cast<uint32_t>(seconds & 0xFFFFFFFFu));
    return bytes;
}

}  // namespace

TestNtpReply TestNtpReply::Time(DateTime utc) {
    return {Packet(utc, 0, 4, 2), false, 0, "time"};
}
TestNtpReply TestNtpReply::Fields(DateTime utc, int leap, int mode, int stratum) {
    return {Packet(utc, leap, mode, stratum), false, 0, "fields"};
}
TestNtpReply TestNtpReply::Cut(DateTime utc, std::size_t count) {
    std::vector<uint8_t> bytes = Packet(utc, 0, 4, 2);
    // Only ever shortens: a count of 20 leaves 20 bytes, and 100 leaves the full 48.
    bytes.resize(count < bytes.size() ? count : bytes.size());
    return {bytes, false, 0, "cut"};
}
TestNtpReply TestNtpReply::ZeroTimestamp() {
    std::vector<uint8_t> bytes = Packet(DateTime(2026, 1, 1), 0, 4, 2);
    // Clears the transmit timestamp alone; the header and receive timestamp stay valid, so only
    // this field can be the reason for a rejection.
    for (std::size_t i = 40; i < 48; ++i)
        bytes[i] = 0;
    return {bytes, false, 0, "zero timestamp"};
}
TestNtpReply TestNtpReply::Silence() {
    return {{}, true, 0, "silence"};
}
TestNtpReply TestNtpReply::Late(DateTime utc, int delayMs) {
    return {Packet(utc, 0, 4, 2), false, delayMs, "late"};
}

struct TestNtpServer::Impl {
    int fd = -1;
    std::thread thread;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    std::vector<TestNtpReply> script;
    // Counts every request received, silent ones included, so a silence uses up its place in the
    // script.
    std::size_t answered = 0;
    std::vector<std::vector<uint8_t>> requests;

    void Serve() {
        std::array<uint8_t, 1024> buffer{};
        while (!stop.load()) {
            pollfd wait{fd, POLLIN, 0};
            // The 20 ms limit lets the loop notice `stop`; a plain blocking receive could keep the
            // destructor waiting forever.
            if (::poll(&wait, 1, 20) <= 0) continue;
            sockaddr_in from{};
            socklen_t fromSize = sizeof from;
            const ssize_t got = ::recvfrom(fd, buffer.data(), buffer.size(), 0,
                                           reinterpret_cast<sockaddr*>(&from), &fromSize);
            if (got < 0) continue;
            TestNtpReply reply = TestNtpReply::Silence();
            {
                std::lock_guard<std::mutex> lock(mutex);
                requests.emplace_back(buffer.begin(), buffer.begin() + got);
                // Past the end the last reply repeats. With no script the request is still
                // recorded but gets no answer.
                if (!script.empty()) reply = script[std::min(answered, script.size() - 1)];
                ++answered;
            }
            if (reply.silent) continue;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
            // Sleeps in short slices so that a long delay does not hold up the destructor. With a
            // single thread, a late reply also puts off the requests behind it.
            while (!stop.load() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (stop.load()) break;
            ::sendto(fd, reply.bytes.data(), reply.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&from),
                     fromSize);
        }
    }
};

TestNtpServer::TestNtpServer() : _impl(std::make_unique<Impl>()) {
    Impl* impl = _impl.get();
    impl->fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (impl->fd < 0) return;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then writes the chosen one back into
    // `at`.
    at.sin_port = 0;
    socklen_t size = sizeof at;
    if (::bind(impl->fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::getsockname(impl->fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        ::close(impl->fd);
        // Marks the socket as closed, so the destructor does not close the same descriptor again.
        impl->fd = -1;
        return;
    }
    _port = ntohs(at.sin_port);
    // Started last, when the descriptor it polls is bound and will not change.
    impl->thread = std::thread([impl] { impl->Serve(); });
}

TestNtpServer::~TestNtpServer() {
    // Stop, join, close, in this order: closing earlier would pull the descriptor from under the
    // thread.
    _impl->stop.store(true);
    if (_impl->thread.joinable()) _impl->thread.join();
    if (_impl->fd >= 0) ::close(_impl->fd);
}

void TestNtpServer::Script(std::vector<TestNtpReply> replies) {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->script = std::move(replies);
    // Begins the new script at its first reply. Requests recorded so far remain.
    _impl->answered = 0;
}

std::vector<std::vector<uint8_t>> TestNtpServer::Requests() const {
    // Returns a copy made under the lock, so the caller can read it while the thread records more.
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->requests;
}
