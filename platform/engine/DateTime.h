// The engine's date and duration types: ticks of 100 ns since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar, the same count the save files store for every date.
//
// Failure rule: every operation whose result would fall outside 0001-01-01 .. 9999-12-31 23:59:59.9999999
// (or outside the 64-bit tick range of a duration), and every invalid calendar field, throws
// std::out_of_range with a message naming the problem. Nothing wraps around or overflows silently.
// The Try* factories and TryParse/TryParseExact never throw; they report failure by their result.
// Text forms use the invariant culture: English day and month names, "/" and ":" separators.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

/// Whether a date-time is local device time, UTC or not said (a date read back from stored ticks).
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// Days of the week, Sunday first, as the calendar tests count them.
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

/// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    /// The zero duration.
    constexpr TimeSpan() = default;
    /// A duration of exactly `ticks` ticks.
    explicit constexpr TimeSpan(int64_t ticks) : _ticks(ticks) {}
    /// Hours, minutes and seconds (any sign, any size); throws std::out_of_range past the tick range.
    TimeSpan(int hours, int minutes, int seconds);
    /// Days, hours, minutes, seconds and milliseconds; throws std::out_of_range past the tick range.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    /// The zero duration.
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    /// The most negative duration (INT64_MIN ticks).
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    /// The longest duration (INT64_MAX ticks).
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    /// A duration of `ticks` ticks.
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    /// A duration of (fractional) milliseconds, rounded to the nearest tick; NaN or too large throws.
    static TimeSpan FromMilliseconds(double value);
    /// A duration of (fractional) seconds, rounded to the nearest tick; NaN or too large throws.
    static TimeSpan FromSeconds(double value);
    /// A duration of (fractional) minutes, rounded to the nearest tick; NaN or too large throws.
    static TimeSpan FromMinutes(double value);
    /// A duration of (fractional) hours, rounded to the nearest tick; NaN or too large throws.
    static TimeSpan FromHours(double value);
    /// A duration of (fractional) days, rounded to the nearest tick; NaN or too large throws.
    static TimeSpan FromDays(double value);

    /// The duration in ticks.
    constexpr int64_t Ticks() const { return _ticks; }
    /// Whole days (truncated toward zero).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    /// Hours part, -23..23.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    /// Minutes part, -59..59.
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    /// Seconds part, -59..59.
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    /// Milliseconds part, -999..999.
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }
    /// The whole duration in days, with fraction.
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    /// The whole duration in hours, with fraction.
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    /// The whole duration in minutes, with fraction.
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    /// The whole duration in seconds, with fraction.
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    /// The whole duration in milliseconds, with fraction.
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    /// The absolute duration; MinValue has none and throws std::out_of_range.
    TimeSpan Duration() const;
    /// The negated duration; MinValue throws std::out_of_range.
    TimeSpan operator-() const;
    /// Sum; throws std::out_of_range when it leaves the tick range.
    TimeSpan operator+(TimeSpan other) const;
    /// Difference; throws std::out_of_range when it leaves the tick range.
    TimeSpan operator-(TimeSpan other) const;
    /// Adds in place; throws std::out_of_range (unchanged) when it leaves the tick range.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    /// Subtracts in place; throws std::out_of_range (unchanged) when it leaves the tick range.
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    /// Orders by ticks.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// The constant form "[-][d.]hh:mm:ss[.fffffff]", e.g. "1.02:03:04.5000000".
    std::string ToString() const;

private:
    int64_t _ticks = 0;
};

/// A calendar date and time of day with a kind; compares and subtracts by ticks alone, whatever the kinds.
class DateTime {
public:
    /// The ticks of 0001-01-01 00:00:00.
    static constexpr int64_t MinTicks = 0;
    /// The ticks of 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// The ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// 0001-01-01 00:00:00, kind unspecified.
    constexpr DateTime() = default;
    /// From a tick count; throws std::out_of_range outside MinTicks..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Midnight of a calendar date; throws std::out_of_range for an invalid year, month or day.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A date and time of day; throws std::out_of_range for any invalid field.
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    /// A date and time of day with milliseconds; throws std::out_of_range for any invalid field.
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// A date-time from ticks, or nothing when the ticks lie outside the calendar (for stored values).
    static std::optional<DateTime> TryFromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A date-time from calendar fields, or nothing when any field is invalid.
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    /// 0001-01-01 00:00:00, kind unspecified.
    static constexpr DateTime MinValue() { return DateTime(); }
    /// 9999-12-31 23:59:59.9999999, kind unspecified.
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    /// The device's local date and time (the wall clock).
    static DateTime Now();
    /// The current UTC date and time (the wall clock).
    static DateTime UtcNow();
    /// Midnight of the device's local date.
    static DateTime Today();

    /// Whether a year (1..9999) is a Gregorian leap year; throws std::out_of_range for other years.
    static bool IsLeapYear(int year);
    /// Days in a month (28..31); throws std::out_of_range for an invalid year or month.
    static int DaysInMonth(int year, int month);
    /// The same ticks with another kind.
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value, kind); }

    /// UTC at Unix seconds; throws std::out_of_range outside the calendar.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    /// UTC at Unix milliseconds; throws std::out_of_range outside the calendar.
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    /// Whole Unix seconds (floored); a local value is first turned into UTC, others are read as UTC.
    int64_t ToUnixTimeSeconds() const;
    /// Whole Unix milliseconds (floored); a local value is first turned into UTC, others are read as UTC.
    int64_t ToUnixTimeMilliseconds() const;

    /// Ticks of 100 ns since 0001-01-01 00:00:00.
    constexpr int64_t Ticks() const { return _ticks; }
    /// Local, UTC or unspecified.
    constexpr DateTimeKind Kind() const { return _kind; }
    /// Year 1..9999.
    int Year() const;
    /// Month 1..12.
    int Month() const;
    /// Day of the month 1..31.
    int Day() const;
    /// Day of the year 1..366.
    int DayOfYear() const;
    /// Day of the week, Sunday = 0.
    ::DayOfWeek DayOfWeek() const;
    /// Hour 0..23.
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    /// Minute 0..59.
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    /// Second 0..59.
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    /// Millisecond 0..999.
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    /// Midnight of the same day, same kind.
    DateTime Date() const;
    /// Time elapsed since midnight.
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    /// Adds ticks; throws std::out_of_range when the result leaves the calendar.
    DateTime AddTicks(int64_t ticks) const;
    /// Adds (fractional) milliseconds, rounded to the nearest tick; throws std::out_of_range past the
    /// calendar.
    DateTime AddMilliseconds(double value) const;
    /// Adds (fractional) seconds, rounded to the nearest tick; throws std::out_of_range past the calendar.
    DateTime AddSeconds(double value) const;
    /// Adds (fractional) minutes, rounded to the nearest tick; throws std::out_of_range past the calendar.
    DateTime AddMinutes(double value) const;
    /// Adds (fractional) hours, rounded to the nearest tick; throws std::out_of_range past the calendar.
    DateTime AddHours(double value) const;
    /// Adds (fractional) days, rounded to the nearest tick; throws std::out_of_range past the calendar.
    DateTime AddDays(double value) const;
    /// Adds calendar months, the day clamped to the target month's length; throws past the calendar.
    DateTime AddMonths(int months) const;
    /// Adds calendar years (29 February becomes 28 February off leap years); throws past the calendar.
    DateTime AddYears(int years) const;
    /// Adds a duration; throws std::out_of_range when the result leaves the calendar.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    /// Subtracts a duration; throws std::out_of_range when the result leaves the calendar.
    DateTime Subtract(TimeSpan value) const;
    /// The duration from `other` to this date-time.
    TimeSpan Subtract(DateTime other) const { return TimeSpan(_ticks - other._ticks); }

    /// This date-time as local device time (a UTC or unspecified value is read as UTC), clamped to the
    /// calendar.
    DateTime ToLocalTime() const;
    /// This date-time as UTC (a local or unspecified value is read as local), clamped to the calendar.
    DateTime ToUniversalTime() const;

    /// Adds a duration; throws std::out_of_range past the calendar.
    DateTime operator+(TimeSpan value) const { return AddTicks(value.Ticks()); }
    /// Subtracts a duration; throws std::out_of_range past the calendar.
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    /// The duration from `other` to this date-time (always representable).
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    /// Adds in place; throws std::out_of_range (unchanged) past the calendar.
    DateTime& operator+=(TimeSpan value) { return *this = *this + value; }
    /// Subtracts in place; throws std::out_of_range (unchanged) past the calendar.
    DateTime& operator-=(TimeSpan value) { return *this = *this - value; }
    /// Same ticks (the kinds are not compared).
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    /// Orders by ticks (the kinds are not compared).
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return _ticks <=> other._ticks;
    }

    /// The general form "MM/dd/yyyy HH:mm:ss", e.g. "12/26/2026 12:39:07".
    std::string ToString() const;
    /// A standard form (o O s u U r R d D f F g G t T m M y Y; "r" and "U" turn local time into UTC) or a
    /// custom pattern (yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF tt t K
    /// zzz zz z : / 'quoted' "quoted" \x %x, other characters as themselves). Never throws; counts past a
    /// specifier's longest form use that longest form.
    std::string ToString(std::string_view format) const;

    /// Reads the forms this game writes: ISO dates and date-times ("yyyy-MM-dd", "T" or space, fraction
    /// optional, then nothing, "Z" or an offset), the general form "MM/dd/yyyy HH:mm:ss" (also with
    /// one-digit fields, minutes only or "AM"/"PM"), "MM/dd/yyyy" and the HTTP date
    /// "ddd, dd MMM yyyy HH:mm:ss GMT". Leading and trailing spaces are allowed. "Z" and "GMT" give a
    /// UTC value, an offset gives local time, no zone gives an unspecified kind. False on any fault,
    /// `result` untouched.
    static bool TryParse(std::string_view text, DateTime& result);
    /// Reads text that matches a custom pattern exactly (the specifiers of ToString; a '.' before F
    /// may be absent with its fraction; a quoted 'GMT' marks UTC); fields the pattern lacks default to
    /// 0001-01-01 00:00:00. False on any fault, `result` untouched.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result);

private:
    constexpr DateTime(DateTime value, DateTimeKind kind) : _ticks(value._ticks), _kind(kind) {}

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// Prints the round-trip form, for test messages.
std::ostream& operator<<(std::ostream& out, const DateTime& value);
/// Prints the constant form, for test messages.
std::ostream& operator<<(std::ostream& out, const TimeSpan& value);
/// Prints the kind's name ("Unspecified", "Utc", "Local"), for test messages.
std::ostream& operator<<(std::ostream& out, DateTimeKind kind);
/// Prints the day's name, for test messages.
std::ostream& operator<<(std::ostream& out, DayOfWeek day);
/// The name of a day of the week ("Sunday".."Saturday").
std::string_view DayOfWeekName(DayOfWeek day);
