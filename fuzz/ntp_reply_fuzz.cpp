// An NTP server's reply, as the client reads it. The first 8 bytes of the input pick the device clock
// (ticks of its UTC time) that sets the era; the rest is the datagram. A reply that reads must give a UTC
// time inside the calendar, within one era of the device clock, and must have passed every check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/DateTime.h"
#include "platform/net/NtpPacket.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    uint64_t raw = 0;
    for (int i = 0; i < 8; ++i)
        raw = (raw << 8) | data[i];
    const DateTime device(static_cast<int64_t>(raw % static_cast<uint64_t>(DateTime::MaxTicks + 1)),
                          DateTimeKind::Utc);
    const uint8_t* reply = data + 8;
    const size_t replySize = size - 8;

    DateTime time(7);
    std::string error;
    const bool ok = Ntp::ReadReply(reply, replySize, device, time, error);
    if (!ok) {
        if (error.empty() || time != DateTime(7)) std::abort();
        return 0;
    }
    if (replySize < Ntp::kPacketSize) std::abort();
    const int leap = reply[0] >> 6, mode = reply[0] & 7, stratum = reply[1];
    if (mode != 4 || stratum < 1 || stratum > 15 || leap == 3) std::abort();
    if (time.Kind() != DateTimeKind::Utc || time < Ntp::EraStart()) std::abort();
    const int64_t eraTicks = Ntp::kEraSeconds * TimeSpan::TicksPerSecond;
    const int64_t distance =
        time.Ticks() > device.Ticks() ? time.Ticks() - device.Ticks() : device.Ticks() - time.Ticks();
    // Nearest era: never more than half an era away, unless the device clock lies in the first half of
    // the first era (no era before it) or near the calendar's end (no era after it).
    if (device.Ticks() >= Ntp::EraStart().Ticks() + eraTicks / 2 &&
        device.Ticks() < DateTime::MaxTicks - eraTicks &&
        distance > eraTicks / 2 + TimeSpan::TicksPerMillisecond)
        std::abort();
    (void)time.ToString();
    return 0;
}
