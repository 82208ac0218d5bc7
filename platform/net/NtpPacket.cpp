/*
 * Builds the client packet and turns a server's reply into a UTC DateTime. ReadReply checks
 * length, mode, stratum and leap before it reads the transmit timestamp, then uses the device
 * clock to place it in an era, as the 32-bit seconds wrap. On failure it sets error and leaves
 * time untouched.
 */
#include "platform/net/NtpPacket.h"

#include <cstdlib>

namespace Ntp {

namespace {

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

constexpr int64_t kTicksPerMs = TimeSpan::TicksPerMillisecond;

}  // namespace

DateTime EraStart() {
    return DateTime(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc);
}

std::array<uint8_t, kPacketSize> ClientRequest() {
    std::array<uint8_t, kPacketSize> packet{};
    packet[0] = 0x1B;
    return packet;
}

bool ReadReply(const uint8_t* data, std::size_t size, DateTime deviceUtc, DateTime& time,
               std::string& error) {
    if (data == nullptr || size < kPacketSize) {
        error = "reply of " + std::to_string(data == nullptr ? 0 : size) + " bytes, a packet has " +
                std::to_string(kPacketSize);
        return false;
    }
    // The first byte packs the leap indicator in its top two bits and the mode in its low three:
    // 0x24 gives leap 0 and mode 4.
    const int leap = data[0] >> 6;
    const int mode = data[0] & 7;
    const int stratum = data[1];
    if (mode != 4) {
        error = "reply in mode " + std::to_string(mode) + ", a server answers in mode 4";
        return false;
    }
    if (stratum < 1 || stratum > 15) {
        error = "reply of stratum " + std::to_string(stratum) +
                (stratum == 0 ? ", a refusal" : ", an unsynchronised server");
        return false;
    }
    if (leap == 3) {
        error = "reply with the alarm leap indicator, an unsynchronised server";
        return false;
    }
    const uint32_t seconds = ReadBigEndian32(data + 40);
    const uint32_t fraction = ReadBigEndian32(data + 44);
    if (seconds == 0 && fraction == 0) {
        error = "reply without a transmit timestamp";
        return false;
    }
    // The fraction counts units of 1/2^32 s: 0x80000000 * 1000 >> 32 is 500 ms. The product needs
    // the 64 bits.
    const uint64_t msInEra = uint64_t{seconds} * 1000u + ((uint64_t{fraction} * 1000u) >> 32);

    // The era whose time lies nearest the device clock (a device clock before 1900 takes era 0).
    const int64_t startTicks = EraStart().Ticks();
    const int64_t deviceMs = (deviceUtc.Ticks() - startTicks) / kTicksPerMs;
    const int64_t eraMs = kEraSeconds * 1000;
    const int64_t deviceEra = deviceMs > 0 ? deviceMs / eraMs : 0;
    const int64_t maxMs = (DateTime::MaxTicks - startTicks) / kTicksPerMs;
    bool found = false;
    int64_t bestMs = 0;
    // Near an era's edge the clock and the reply can fall on different sides. With the device late
    // in era 0 and a reply of 5 seconds, era 0 gives 1900 and era 1 gives 2036, which is nearer
    // and wins. On a tie the earlier era stays.
    for (int64_t era = deviceEra - 1; era <= deviceEra + 1; ++era) {
        if (era < 0) continue;
        const int64_t candidate = era * eraMs + static_cast<int64_t>(msInEra);
        // Keeps the final tick count within DateTime's range.
        if (candidate > maxMs) continue;
        if (!found || std::llabs(candidate - deviceMs) < std::llabs(bestMs - deviceMs)) {
            bestMs = candidate;
            found = true;
        }
    }
    if (!found) {
        error = "reply time beyond the calendar";
        return false;
    }
    time = DateTime(startTicks + bestMs * kTicksPerMs, DateTimeKind::Utc);
    return true;
}

}  // namespace Ntp
