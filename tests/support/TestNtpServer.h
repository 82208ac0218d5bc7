// The tests' NTP responder: UDP on 127.0.0.1 at a port the system picks, started by the fixture that owns
// it. Each request gets the next scripted reply (the last one repeating); every request is recorded.
// Replies are written here byte by byte, independently of the client's reader.
//
//   TestNtpServer ntp;
//   ntp.Script({TestNtpReply::Silence(), TestNtpReply::Time(DateTime(2026, 3, 14, 9, 0, 0))});
//   query.port = ntp.Port();
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

struct TestNtpReply {
    /// The datagram sent back; ignored when `silent`.
    std::vector<uint8_t> bytes;
    /// No answer at all.
    bool silent = false;
    /// Milliseconds the responder waits before answering.
    int delayMs = 0;
    /// A short description for test names and messages.
    std::string label;

    /// A good server reply (leap 0, version 4, mode 4, stratum 2) whose transmit timestamp is `utc`, in the
    /// 32-bit seconds of its era (a time past 7 February 2036 wraps round), milliseconds kept.
    static TestNtpReply Time(DateTime utc);
    /// A good reply for `utc` with its first byte's fields and stratum set as given.
    static TestNtpReply Fields(DateTime utc, int leap, int mode, int stratum);
    /// The first `count` bytes of a good reply.
    static TestNtpReply Cut(DateTime utc, std::size_t count);
    /// A good reply whose transmit timestamp is all zeros.
    static TestNtpReply ZeroTimestamp();
    /// No answer.
    static TestNtpReply Silence();
    /// A good reply for `utc`, sent after `delayMs`.
    static TestNtpReply Late(DateTime utc, int delayMs);
};

class TestNtpServer {
public:
    /// Binds and starts answering; `Port()` is 0 when that failed.
    TestNtpServer();
    /// Stops and waits for the responder's thread.
    ~TestNtpServer();
    TestNtpServer(const TestNtpServer&) = delete;
    TestNtpServer& operator=(const TestNtpServer&) = delete;

    int Port() const { return _port; }
    /// Replaces the replies (and starts counting requests again for them).
    void Script(std::vector<TestNtpReply> replies);
    /// The requests received so far, each as its bytes.
    std::vector<std::vector<uint8_t>> Requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _port = 0;
};
