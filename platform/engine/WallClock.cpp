/*
 * Answers time queries from one of two sources, the system clock and zone or an instant and offset
 * frozen by Set, and one mutex guards the choice. Times are carried as ticks of a ten-millionth of
 * a second, and local time is the UTC ticks plus an offset. Set has to come before Advance has any
 * effect, and Reset switches back to the system.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace {

struct ClockState {
    std::mutex mutex;
    bool frozen = false;
    int64_t utcTicks = 0;
    int64_t offsetTicks = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Adding an offset near either end of the calendar can leave the range DateTime covers: tick 0 at
// an offset of -1 hour would be negative and becomes 0.
int64_t Clamp(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

int64_t SystemUtcTicks() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return Clamp(DateTime::UnixEpochTicks + ticks.count());
}

// The system time zone's offset at a UTC instant; zero when the system cannot tell.
int64_t SystemOffsetTicks(int64_t utcTicks) {
    // Converts calendar ticks to Unix seconds; one second after the epoch gives 1.
    int64_t seconds =
        utcTicks / TimeSpan::TicksPerSecond - DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fills a buffer of the caller's own, unlike localtime, which shares a static one.
    if (localtime_r(&t, &local) == nullptr) return 0;
    int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
    if (offset > WallClock::MaxOffsetTicks + TimeSpan::TicksPerHour ||
        offset < -WallClock::MaxOffsetTicks - TimeSpan::TicksPerHour)
        return 0;  // not a time zone any place uses
    return offset;
}

}  // namespace

DateTime WallClock::Now() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.frozen) return DateTime(Clamp(s.utcTicks + s.offsetTicks), DateTimeKind::Local);
    // The clock is read once and the offset looked up for that same instant, so a zone change
    // between two reads cannot mix them.
    int64_t utc = SystemUtcTicks();
    return DateTime(Clamp(utc + SystemOffsetTicks(utc)), DateTimeKind::Local);
}

DateTime WallClock::UtcNow() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return DateTime(s.frozen ? s.utcTicks : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime WallClock::Today() {
    // Now takes the lock itself; holding the non-recursive mutex here as well would deadlock.
    return Now().Date();
}

TimeSpan WallClock::UtcOffset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return TimeSpan(s.frozen ? s.offsetTicks : SystemOffsetTicks(SystemUtcTicks()));
}

TimeSpan WallClock::UtcOffsetAt(DateTime utc) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return TimeSpan(s.frozen ? s.offsetTicks : SystemOffsetTicks(utc.Ticks()));
}

TimeSpan WallClock::UtcOffsetForLocal(DateTime local) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.frozen) return TimeSpan(s.offsetTicks);
    // Guess the instant with the offset of the local reading itself, then take the offset there.
    int64_t guess = SystemOffsetTicks(local.Ticks());
    // The second lookup corrects the guess near a zone change. If the zone goes from +1 to +2 at
    // 01:00 UTC, local 01:30 read as UTC guesses +2, which leads to 23:30 UTC the day before,
    // where the offset is +1.
    return TimeSpan(SystemOffsetTicks(Clamp(local.Ticks() - guess)));
}

void WallClock::Set(DateTime utc, TimeSpan offset) {
    int64_t ticks = offset.Ticks();
    // Zones with part hours pass, since +5:30 is 330 whole minutes; an offset of 30 seconds
    // throws.
    if (ticks > MaxOffsetTicks || ticks < -MaxOffsetTicks || ticks % TimeSpan::TicksPerMinute != 0)
        throw std::out_of_range("WallClock: the offset " + offset.ToString() +
                                " is not whole minutes within -14:00 .. +14:00");
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen = true;
    s.utcTicks = utc.Ticks();
    s.offsetTicks = ticks;
}

void WallClock::Advance(TimeSpan by) {
    auto& s = State();
    {
        // The inner block releases the mutex before the warning below is logged, so a logger that
        // asked for the time would not deadlock.
        std::lock_guard lock(s.mutex);
        if (s.frozen) {
            s.utcTicks =
                DateTime(s.utcTicks).AddTicks(by.Ticks()).Ticks();  // throws, unchanged, past the calendar
            return;
        }
    }
    Debug::LogWarning("WallClock: Advance ignored, the clock is not set");
}

void WallClock::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen = false;
    s.utcTicks = 0;
    s.offsetTicks = 0;
}

bool WallClock::IsFrozen() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.frozen;
}
