// The NTP packet as a client sees it: the 48-byte request it sends (client mode, version 3) and the checks
// and arithmetic that turn a server's reply into a UTC date and time.
//
// A reply is taken only when it is a whole packet (48 bytes at least), comes from a server (mode 4), from
// a synchronised one (stratum 1 to 15: 0 is a "kiss-o'-death" refusal, 16 unsynchronised), without the
// alarm leap indicator (3) and with a transmit timestamp that is set. The timestamp's 32-bit seconds wrap
// every 136 years (the first wrap in February 2036): the era is the one that puts the time nearest the
// device clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/DateTime.h"

namespace Ntp {

/// Bytes of a packet without extensions.
constexpr std::size_t kPacketSize = 48;
/// The server port.
constexpr int kDefaultPort = 123;
/// Seconds of one era of the timestamp (2^32).
constexpr int64_t kEraSeconds = int64_t{1} << 32;

/// The client request: zeros with the first byte 0x1B (leap 0, version 3, mode 3).
std::array<uint8_t, kPacketSize> ClientRequest();

/// The first instant of era 0: 1900-01-01 00:00 UTC.
DateTime EraStart();

/// Reads a server's reply of `size` bytes; true with `time` (kind Utc) set when it passes every check,
/// else false with `error` saying which one failed (`time` untouched). `deviceUtc` picks the era.
bool ReadReply(const uint8_t* data, std::size_t size, DateTime deviceUtc, DateTime& time, std::string& error);

}  // namespace Ntp
