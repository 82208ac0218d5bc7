// The device's wall clock: the current date and time with the device's time zone. By default it reads
// the system clock and the system time zone; tests freeze it at a chosen instant and offset, move it
// forward by hand and return it to the real clock. Safe to use from any thread (the network-time
// worker reads it while the main thread runs).
#pragma once

#include "platform/engine/DateTime.h"

/// The device clock every "now" of the game comes from.
class WallClock {
public:
    /// The largest time zone offset the clock accepts, in either direction (14 hours).
    static constexpr int64_t MaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

    /// The device's local date and time (kind Local): UTC now plus the offset in force.
    static DateTime Now();
    /// The current date and time in UTC (kind Utc).
    static DateTime UtcNow();
    /// Midnight of the device's local date (kind Local).
    static DateTime Today();
    /// The device's time zone offset from UTC in force now.
    static TimeSpan UtcOffset();
    /// The offset in force at a UTC instant (the value's ticks are read as UTC whatever its kind).
    static TimeSpan UtcOffsetAt(DateTime utc);
    /// The offset in force at a local date and time (the value's ticks are read as local time).
    static TimeSpan UtcOffsetForLocal(DateTime local);

    /// Freezes the clock at a UTC instant (ticks read as UTC) with a fixed offset; throws
    /// std::out_of_range for an offset beyond +-14:00 or not in whole minutes (the clock is then unchanged).
    static void Set(DateTime utc, TimeSpan offset);
    /// Moves a frozen clock by a duration (negative moves back); throws std::out_of_range when the
    /// instant would leave the calendar (unchanged then). On the real clock it logs a warning and does
    /// nothing.
    static void Advance(TimeSpan by);
    /// Returns to the system clock and the system time zone.
    static void Reset();
    /// Whether the clock is frozen by Set.
    static bool IsFrozen();
};

/// Freezes the wall clock while it lives and returns it to the real clock when it goes (for tests).
class ScopedWallClock {
public:
    /// Freezes the clock as WallClock::Set does.
    ScopedWallClock(DateTime utc, TimeSpan offset) { WallClock::Set(utc, offset); }
    /// Returns the clock to the system clock.
    ~ScopedWallClock() { WallClock::Reset(); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};
