/*
 * Checks a date type that counts ticks of 100 ns from 0001-01-01, the span type for differences
 * between dates, their text forms, and a wall clock that can be frozen at a chosen instant and
 * offset. Tables of cases drive much of it, and comparisons of dates ignore the kind, so tests
 * that care about the kind check it separately. The clock is state shared by the whole process:
 * tests that set it run on a fixture that puts the real clock back. Local values take their offset
 * from that clock, so the text tests that involve them set it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"

namespace {

// 864,000,000,000 ticks; a date at midnight is a whole multiple of this, which the calendar tests
// rely on.
constexpr int64_t kDay = TimeSpan::TicksPerDay;
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;

// Every test leaves the wall clock on the real clock, whatever it did to it.
class WallClockTest : public ::testing::Test {
protected:
    // Done here and not at the end of a test body, because gtest runs TearDown even after a failed
    // ASSERT has left the body early.
    void TearDown() override { WallClock::Reset(); }
};

// Sets the process time zone for one test and puts the previous one back afterwards.
class SystemZoneTest : public WallClockTest {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Copied into a string, since a later setenv may invalidate the pointer that getenv
        // returned.
        if (old != nullptr) _saved = old;
    }
    void TearDown() override {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library reads TZ again on this call, so changing the environment alone would not
        // reliably bring the previous zone back.
        tzset();
        WallClockTest::TearDown();
    }
    static void UseZone(const char* zone) {
        // The last argument allows overwriting, so a TZ already present in the environment does
        // not win over the test's zone.
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    // Empty when TZ was not set at all. That differs from a TZ set to an empty string, so TearDown
    // removes the variable in the one case and restores it in the other.
    std::optional<std::string> _saved;
};

}  // namespace

// ---- calendar ----

TEST(DateTimeCalendar, KnownDatesGiveTheirTicksDayOfYearAndWeek) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        // Ticks since 0001-01-01 00:00. For 0004-02-29 that is 3 * 365 + 31 + 28 = 1154 days,
        // times 864,000,000,000 = 997,056,000,000,000.
        int64_t ticks;
        // Counts from 1. Day 60 is 29 February in a leap year (31 + 29) and 1 March in any other
        // (31 + 28 + 1), so the rows with 60 tell the two kinds of year apart.
        int dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // Expected ticks were worked out independently of this code (proleptic Gregorian ordinals).
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {4, 2, 29, 0, 0, 0, 0, 997056000000000, 60, DayOfWeek::Sunday},
        {100, 3, 1, 0, 0, 0, 0, 31292352000000000, 60, DayOfWeek::Monday},  // 100 is no leap year
        {1600, 2, 29, 6, 30, 0, 0, 504646218000000000, 60, DayOfWeek::Tuesday},
        {1900, 3, 1, 0, 0, 0, 0, 599317056000000000, 60, DayOfWeek::Thursday},  // 1900 is no leap year
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 1, DayOfWeek::Thursday},
        {2000, 2, 29, 0, 0, 0, 0, 630873792000000000, 60, DayOfWeek::Tuesday},
        {2023, 1, 1, 0, 0, 0, 0, 638081280000000000, 1, DayOfWeek::Sunday},
        {2023, 12, 31, 0, 0, 0, 0, 638395776000000000, 365, DayOfWeek::Sunday},
        {2024, 12, 31, 0, 0, 0, 0, 638712000000000000, 366, DayOfWeek::Tuesday},
        {2025, 1, 1, 0, 0, 0, 0, 638712864000000000, 1, DayOfWeek::Wednesday},
        {2026, 12, 26, 12, 39, 7, 0, 639338855470000000, 360, DayOfWeek::Saturday},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, 365, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // Fields to ticks and ticks to fields are checked against the table separately; a plain
        // round trip would miss two errors that cancel out.
        DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(built.Ticks(), c.ticks);
        DateTime read(c.ticks);
        EXPECT_EQ(read.Year(), c.year);
        EXPECT_EQ(read.Month(), c.month);
        EXPECT_EQ(read.Day(), c.day);
        EXPECT_EQ(read.Hour(), c.hour);
        EXPECT_EQ(read.Minute(), c.minute);
        EXPECT_EQ(read.Second(), c.second);
        EXPECT_EQ(read.Millisecond(), c.millisecond);
        EXPECT_EQ(read.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(read.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(read.Date(), DateTime(c.year, c.month, c.day));
        // The time of day is what remains after whole days are taken off, while Date() above keeps
        // only those whole days.
        EXPECT_EQ(read.TimeOfDay().Ticks(), c.ticks % kDay);
    }
}

TEST(DateTimeCalendar, EveryDayOfTheCalendarFollowsTheDayBefore) {
    // Walks 0001-01-01 .. 9999-12-31 one day at a time: the fields step as a calendar does and
    // building the date from its fields gives back the same day.
    int year = 1, month = 1, day = 1, dayOfYear = 1, weekday = static_cast<int>(DayOfWeek::Monday);
    // MaxTicks is the last tick of 9999-12-31, so the division rounds down to that day's
    // zero-based number, 3652058, and the loop has to include it.
    const int64_t lastDay = DateTime::MaxTicks / kDay;
    for (int64_t n = 0; n <= lastDay; ++n) {
        DateTime d(n * kDay);
        // One combined condition instead of gtest checks per field, as the loop runs over 3.6
        // million times; FAIL stops at the first day that disagrees.
        if (d.Year() != year || d.Month() != month || d.Day() != day || d.DayOfYear() != dayOfYear ||
            static_cast<int>(d.DayOfWeek()) != weekday || DateTime(year, month, day).Ticks() != n * kDay) {
            FAIL() << "day " << n << " reads " << d.ToString("yyyy-MM-dd") << " doy " << d.DayOfYear()
                   << ", expected " << year << "-" << month << "-" << day << " doy " << dayOfYear;
        }
        // Relies on DayOfWeek numbering the days 0 to 6 in calendar order.
        weekday = (weekday + 1) % 7;
        ++dayOfYear;
        // After 28 February 2023 `day` becomes 29, which exceeds 28, so the next day is 1 March.
        // The month length comes from the type under test; the next test pins it with fixed
        // values.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                dayOfYear = 1;
                ++year;
            }
        }
    }
    // The counters have stepped once past the last day, to 10000-01-01; any other year would mean
    // the walk ended before or after the end of year 9999.
    EXPECT_EQ(year, 10000);
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    // Covers the three parts of the Gregorian rule: divisible by 4 (2024), except centuries
    // (1900), except every fourth century (2000). 1 and 9999 are the ends of the accepted range.
    const std::pair<int, bool> leap[] = {{1, false},    {4, true},    {100, false},  {400, true},
                                         {1900, false}, {2000, true}, {2023, false}, {2024, true},
                                         {9996, true},  {9999, false}};
    for (auto [year, expected] : leap)
        EXPECT_EQ(DateTime::IsLeapYear(year), expected) << year;
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(10000), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 0), std::out_of_range);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
}

TEST(DateTimeCalendar, InvalidFieldsAndTicksAreRefused) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
    };
    // A row has one field out of range, either just past its limit or below it, except the last,
    // whose huge year, month and day must be refused before any arithmetic on them can overflow.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},
        {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},
        {-5, 1, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, -1, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, 0, 0, 0, -1},
        {INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) +
                     " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second) + "." + std::to_string(c.millisecond));
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                     std::out_of_range);
        // TryCreate has to agree with the constructor on each row, but reports the refusal as an
        // empty result instead of an exception.
        EXPECT_FALSE(DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
    }
    // The -1 is spelled as int64_t because the braces must deduce a single element type.
    for (int64_t ticks : {int64_t{-1}, DateTime::MaxTicks + 1, INT64_MIN, INT64_MAX}) {
        EXPECT_THROW(DateTime{ticks}, std::out_of_range) << ticks;
        EXPECT_FALSE(DateTime::TryFromTicks(ticks)) << ticks;
    }
    // The upper limit itself is valid. The kind is checked on its own below, because equality does
    // not look at it.
    auto stored = DateTime::TryFromTicks(DateTime::MaxTicks, DateTimeKind::Local);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, DateTime::MaxValue());
    EXPECT_EQ(stored->Kind(), DateTimeKind::Local);
}

// ---- arithmetic ----

TEST(DateTimeArithmetic, AddingCrossesMonthsYearsAndLeapDays) {
    struct Case {
        const char* name;
        DateTime start;
        // A function per row lets one table cover the different Add methods and both span
        // operators.
        std::function<DateTime(DateTime)> add;
        DateTime expected;
    };
    // Adding months or years keeps the day when the target month has it and otherwise takes that
    // month's last day: 31 January 2024 plus one month is 29 February. In the 1900 row, 3.9e12 ms
    // are 45138 days and 21 h 20 min, which fit a double exactly but not a 32-bit integer.
    const Case cases[] = {
        {"second into new year", DateTime(2023, 12, 31, 23, 59, 59),
         [](DateTime d) { return d.AddSeconds(1); }, DateTime(2024, 1, 1)},
        {"day into leap day", DateTime(2024, 2, 28, 10, 0, 0), [](DateTime d) { return d.AddDays(1); },
         DateTime(2024, 2, 29, 10, 0, 0)},
        {"day past February", DateTime(2023, 2, 28), [](DateTime d) { return d.AddDays(1); },
         DateTime(2023, 3, 1)},
        {"day back onto leap day", DateTime(2024, 3, 1), [](DateTime d) { return d.AddDays(-1); },
         DateTime(2024, 2, 29)},
        {"a year of days", DateTime(2024, 1, 1), [](DateTime d) { return d.AddDays(366); },
         DateTime(2025, 1, 1)},
        {"half a day", DateTime(2024, 1, 1), [](DateTime d) { return d.AddDays(0.5); },
         DateTime(2024, 1, 1, 12, 0, 0)},
        {"minute back over new year", DateTime(2024, 1, 1), [](DateTime d) { return d.AddMinutes(-1); },
         DateTime(2023, 12, 31, 23, 59, 0)},
        {"hours over month end", DateTime(2024, 4, 30, 23, 0, 0), [](DateTime d) { return d.AddHours(25); },
         DateTime(2024, 5, 2)},
        {"seconds over days", DateTime(2024, 1, 1), [](DateTime d) { return d.AddSeconds(2 * 86400 + 61); },
         DateTime(2024, 1, 3, 0, 1, 1)},
        {"network milliseconds from 1900", DateTime(1900, 1, 1),
         [](DateTime d) { return d.AddMilliseconds(3'900'000'000'000.0); }, DateTime(2023, 8, 2, 21, 20, 0)},
        {"month clamps to leap February", DateTime(2024, 1, 31, 8, 0, 0),
         [](DateTime d) { return d.AddMonths(1); }, DateTime(2024, 2, 29, 8, 0, 0)},
        {"month clamps to February", DateTime(2023, 1, 31), [](DateTime d) { return d.AddMonths(1); },
         DateTime(2023, 2, 28)},
        {"month into next year", DateTime(2024, 12, 15), [](DateTime d) { return d.AddMonths(1); },
         DateTime(2025, 1, 15)},
        {"months back over a year", DateTime(2024, 1, 15), [](DateTime d) { return d.AddMonths(-13); },
         DateTime(2022, 12, 15)},
        {"year off a leap day", DateTime(2024, 2, 29), [](DateTime d) { return d.AddYears(1); },
         DateTime(2025, 2, 28)},
        {"leap year to leap year", DateTime(2024, 2, 29), [](DateTime d) { return d.AddYears(4); },
         DateTime(2028, 2, 29)},
        {"to the last tick", DateTime(9999, 12, 31), [](DateTime d) { return d.AddTicks(kDay - 1); },
         DateTime::MaxValue()},
        {"span added", DateTime(2024, 1, 1), [](DateTime d) { return d + TimeSpan(1, 2, 3, 4); },
         DateTime(2024, 1, 2, 2, 3, 4)},
        {"span taken", DateTime(2024, 1, 1), [](DateTime d) { return d - TimeSpan(0, 0, 1); },
         DateTime(2023, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.add(c.start), c.expected);
    }
}

TEST(DateTimeArithmetic, FractionsKeepTickPrecisionAndTheKind) {
    // A frame of 1/60 s adds 166667 ticks (nearest tick), so a clock stepped per frame does not drift.
    DateTime start(2024, 1, 1, DateTimeKind::Utc);
    // 10,000,000 / 60 is 166,666.67 ticks, so cutting the fraction off would give 166666.
    EXPECT_EQ(start.AddSeconds(1.0 / 60.0).Ticks() - start.Ticks(), 166667);
    EXPECT_EQ(start.AddMilliseconds(1.5).Ticks() - start.Ticks(), 15000);
    EXPECT_EQ(start.AddSeconds(-0.00000005).Ticks() - start.Ticks(),
              -1);  // half a tick rounds away from zero
    DateTime stepped = start;
    for (int i = 0; i < 60 * 60; ++i)
        stepped = stepped.AddSeconds(1.0 / 60.0);
    // 3600 steps of 166667 ticks make 600,001,200, which is 1200 ticks (0.12 ms) over a minute;
    // the limit is 10,000 ticks, or 1 ms.
    EXPECT_LT(std::llabs(stepped.Ticks() - start.AddMinutes(1).Ticks()), kSecond / 1000);
    EXPECT_EQ(stepped.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start.AddMonths(3).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0 / 60.0).Ticks(), 166667);
}

TEST(DateTimeArithmetic, ResultsOutsideTheCalendarThrowInsteadOfWrapping) {
    const DateTime min = DateTime::MinValue();
    const DateTime max = DateTime::MaxValue();
    // A NaN compares false with everything, so a plain "greater than the limit" test would let it
    // through; it gets cases of its own here.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The rows fall into three groups: a step just past an end of the calendar, amounts too large
    // for 64-bit ticks, and spans that leave their own range. Negating the smallest span belongs
    // to the last, since INT64_MIN has no positive counterpart. The casts to void mark the
    // operators' results as deliberately unused.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"max + 1 tick", [&] { max.AddTicks(1); }},
        {"min - 1 tick", [&] { min.AddTicks(-1); }},
        {"ticks INT64_MAX", [&] { min.AddTicks(INT64_MAX); }},
        {"ticks INT64_MIN", [&] { max.AddTicks(INT64_MIN); }},
        {"max + 1 s", [&] { max.AddSeconds(1); }},
        {"min - 1 ms", [&] { min.AddMilliseconds(-1); }},
        {"days NaN", [&] { min.AddDays(nan); }},
        {"days infinite", [&] { min.AddDays(inf); }},
        {"days 1e300", [&] { min.AddDays(1e300); }},
        {"hours -1e300", [&] { max.AddHours(-1e300); }},
        {"minutes past the end", [&] { min.AddMinutes(1e13); }},
        {"month past 9999", [&] { DateTime(9999, 12, 1).AddMonths(1); }},
        {"month before 0001", [&] { DateTime(1, 1, 31).AddMonths(-1); }},
        {"months INT_MAX", [&] { min.AddMonths(INT_MAX); }},
        {"months INT_MIN", [&] { max.AddMonths(INT_MIN); }},
        {"years 10001", [&] { min.AddYears(10001); }},
        {"years INT_MIN", [&] { max.AddYears(INT_MIN); }},
        {"year before 0001", [&] { DateTime(1, 6, 1).AddYears(-1); }},
        {"plus span", [&] { (void)(max + TimeSpan(1)); }},
        {"minus span", [&] { (void)(min - TimeSpan(1)); }},
        {"minus the smallest span", [&] { (void)(min - TimeSpan::MinValue()); }},
        {"plus the largest span", [&] { (void)(min + TimeSpan::MaxValue()); }},
        {"unix seconds INT64_MAX", [] { DateTime::FromUnixTimeSeconds(INT64_MAX); }},
        {"unix seconds INT64_MIN", [] { DateTime::FromUnixTimeSeconds(INT64_MIN); }},
        {"unix seconds past 9999", [] { DateTime::FromUnixTimeSeconds(253402300800); }},
        {"unix seconds before 0001", [] { DateTime::FromUnixTimeSeconds(-62135596801); }},
        {"unix milliseconds INT64_MAX", [] { DateTime::FromUnixTimeMilliseconds(INT64_MAX); }},
        {"span + 1 past max", [] { (void)(TimeSpan::MaxValue() + TimeSpan(1)); }},
        {"span - 1 past min", [] { (void)(TimeSpan::MinValue() - TimeSpan(1)); }},
        {"negate min span", [] { (void)(-TimeSpan::MinValue()); }},
        {"duration of min span", [] { TimeSpan::MinValue().Duration(); }},
        {"span from NaN seconds", [&] { TimeSpan::FromSeconds(nan); }},
        {"span from 1e20 days", [] { TimeSpan::FromDays(1e20); }},
        {"span of INT_MAX days", [] { TimeSpan(INT_MAX, 0, 0, 0); }},
    };
    for (const auto& [name, call] : cases)
        EXPECT_THROW(call(), std::out_of_range) << name;
    // This and the next check are the outermost accepted seconds; the table above refuses their
    // neighbours, -62135596801 and 253402300800.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62135596800), min);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(253402300799), DateTime(9999, 12, 31, 23, 59, 59));
    // Adding nothing at the very end must still work, so the range check has to include the limit.
    EXPECT_EQ(max.AddTicks(0), max);
}

TEST(DateTimeArithmetic, DifferencesAreSpansWithTheirParts) {
    // The leap day lies in between: from 28 February 12:30:15.250 to 29 February at the same time
    // is one day, then 11:29:44.750 remain until midnight of 1 March.
    TimeSpan span = DateTime(2024, 3, 1) - DateTime(2024, 2, 28, 12, 30, 15, 250);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 11);
    EXPECT_EQ(span.Minutes(), 29);
    EXPECT_EQ(span.Seconds(), 44);
    EXPECT_EQ(span.Milliseconds(), 750);
    // Totals express the whole span in one unit, unlike the parts above: 86400 + 11 * 3600 + 29 *
    // 60 + 44.75 = 127784.75.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 127784.75);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 127784750.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 127784.75 / 86400.0);
    EXPECT_EQ(span.ToString(), "1.11:29:44.7500000");

    TimeSpan back = DateTime(2024, 2, 28, 12, 30, 15, 250) - DateTime(2024, 3, 1);
    EXPECT_EQ(back, -span);
    // In a negative span the parts carry the sign themselves, while the text has a single minus in
    // front.
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -11);
    EXPECT_EQ(back.Milliseconds(), -750);
    EXPECT_EQ(back.ToString(), "-1.11:29:44.7500000");
    EXPECT_EQ(back.Duration(), span);

    // The day part and the fraction are left out of the text when they are zero.
    EXPECT_EQ(TimeSpan(0, 5, 7).ToString(), "00:05:07");
    // The smallest span is one tick larger in size than the largest, hence ...808 against ...807.
    // Its text cannot be made by negating the tick count first, as that overflows.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan::MaxValue().ToString(), "10675199.02:48:05.4775807");
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).Ticks(), DateTime::MaxTicks);
    // Kinds do not take part in comparisons or differences.
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1).AddTicks(1));
}

TEST(DateTimeArithmetic, UnixSecondsAndMillisecondsFloorTowardThePast) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1798288747), DateTime(2026, 12, 26, 12, 39, 7));
    // 1.5 s before the epoch is 23:59:58.500 of the previous day.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1500), DateTime(1969, 12, 31, 23, 59, 58, 500));
    DateTime beforeEpoch(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
    // Half a second before the epoch is -0.5 s, which floors to -1; plain integer division would
    // truncate it to 0 and place it after the epoch.
    EXPECT_EQ(beforeEpoch.ToUnixTimeSeconds(), -1);
    EXPECT_EQ(beforeEpoch.ToUnixTimeMilliseconds(), -500);
    // This value has no kind, and its fields are counted as if they were UTC; the .999 is dropped,
    // not rounded up.
    EXPECT_EQ(DateTime(2026, 12, 26, 12, 39, 7, 999).ToUnixTimeSeconds(), 1798288747);
    EXPECT_EQ(DateTime::MinValue().ToUnixTimeSeconds(), -62135596800);
}

// ---- text forms ----

TEST_F(WallClockTest, TextFormsWriteWhatTheGameLogsAndStores) {
    // The offset is not a whole number of hours, so the "zzz" and "r" rows for local values show
    // whether its minutes are handled.
    WallClock::Set(DateTime(2026, 12, 26, DateTimeKind::Utc), TimeSpan(5, 30, 0));
    // The extra 1234567 ticks are 0.1234567 s, with seven different digits, so a lost or misplaced
    // one shows in the text.
    const DateTime utc = DateTime(2026, 12, 26, 12, 39, 7, DateTimeKind::Utc).AddTicks(1234567);
    const DateTime plain = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    const DateTime local = DateTime::SpecifyKind(utc, DateTimeKind::Local);
    const DateTime morning(2026, 1, 5, 0, 5, 9);
    struct Case {
        DateTime value;
        const char* format;
        const char* expected;
    };
    // Several rows fix rules that are easy to break. Lower-case f cuts the fraction and pads it,
    // with nothing beyond seven digits; upper-case F drops trailing zeros and, if nothing is left,
    // the point too. A lone "d" is the short date, so "%d" is needed for the day number. Quotes
    // and a backslash protect literal letters, and hour 0 is written as 12 AM.
    const Case cases[] = {
        {utc, "", "12/26/2026 12:39:07"},
        {utc, "yyyy-MM-dd", "2026-12-26"},
        {utc, "MM/dd/yyyy HH:mm:ss", "12/26/2026 12:39:07"},
        {utc, "G", "12/26/2026 12:39:07"},
        {utc, "d", "12/26/2026"},
        {utc, "o", "2026-12-26T12:39:07.1234567Z"},
        {plain, "o", "2026-12-26T12:39:07.1234567"},
        {local, "o", "2026-12-26T12:39:07.1234567+05:30"},
        {local, "zzz z zz", "+05:30 +5 +05"},
        {utc, "zzz", "+00:00"},
        {utc, "s", "2026-12-26T12:39:07"},
        {utc, "u", "2026-12-26 12:39:07Z"},
        {utc, "r", "Sat, 26 Dec 2026 12:39:07 GMT"},
        {local, "r", "Sat, 26 Dec 2026 07:09:07 GMT"},  // local time is turned into UTC first
        {utc, "D", "Saturday, 26 December 2026"},
        {utc, "T", "12:39:07"},
        {utc, "HH:mm:ss.fff", "12:39:07.123"},
        {utc, "ss.fffffffff", "07.1234567"},
        {utc.Date(), "HH:mm:ss.FFF", "00:00:00"},
        {utc, "HH:mm:ss.FFFFFFF", "12:39:07.1234567"},
        {utc, "dddd d MMMM yy, h:mm tt", "Saturday 26 December 26, 12:39 PM"},
        {morning, "M/d/yyyy h:mm:ss tt", "1/5/2026 12:05:09 AM"},
        {morning, "ddd MMM d H:m:s t", "Mon Jan 5 0:5:9 A"},
        {utc, "'Day' d \\d \"yyyy\"", "Day 26 d yyyy"},
        {utc, "%d", "26"},
        {DateTime(5, 3, 1), "yyyy y yy", "0005 5 05"},
        {DateTime::MinValue(), "", "01/01/0001 00:00:00"},
        {DateTime::MinValue(), "o", "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue(), "o", "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << "format " << c.format;
    EXPECT_EQ(utc.ToString(), "12/26/2026 12:39:07");
}

TEST_F(WallClockTest, TryParseReadsTheWrittenForms) {
    // The device is put at +01:00 so that the texts with an offset have a known local reading.
    WallClock::Set(DateTime(2026, 12, 26, DateTimeKind::Utc), TimeSpan(1, 0, 0));
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    const DateTime at(2026, 12, 26, 12, 39, 7);
    // The offset rows go through UTC: 12:39:07.5 at +02:00 is 10:39:07.5 UTC and so 11:39:07.5
    // here; 12:39:07 at -03:30 is 16:09:07 UTC and so 17:09:07 here. Slashed dates are read month
    // first, missing seconds count as zero, and blanks around the text are ignored.
    const Case cases[] = {
        {"2026-12-26", DateTime(2026, 12, 26), DateTimeKind::Unspecified},
        {"2026-12-26T12:39:07", at, DateTimeKind::Unspecified},
        {"2026-12-26T12:39", DateTime(2026, 12, 26, 12, 39, 0), DateTimeKind::Unspecified},
        {"2026-12-26T12:39:07.1234567Z", at.AddTicks(1234567), DateTimeKind::Utc},
        {"2026-12-26T12:39:07.5", at.AddMilliseconds(500), DateTimeKind::Unspecified},
        {"2026-12-26 12:39:07Z", at, DateTimeKind::Utc},
        // An offset names an instant; it is read as the device's local time (+01:00 here).
        {"2026-12-26T12:39:07.5+02:00", DateTime(2026, 12, 26, 11, 39, 7, 500), DateTimeKind::Local},
        {"2026-12-26T12:39:07-0330", DateTime(2026, 12, 26, 17, 9, 7), DateTimeKind::Local},
        {"12/26/2026 12:39:07", at, DateTimeKind::Unspecified},
        {"1/5/2026 2:05:09 PM", DateTime(2026, 1, 5, 14, 5, 9), DateTimeKind::Unspecified},
        {"1/5/2026 12:05:09 AM", DateTime(2026, 1, 5, 0, 5, 9), DateTimeKind::Unspecified},
        {"12/26/2026 12:39", DateTime(2026, 12, 26, 12, 39, 0), DateTimeKind::Unspecified},
        {"12/26/2026", DateTime(2026, 12, 26), DateTimeKind::Unspecified},
        {"Sat, 26 Dec 2026 12:39:07 GMT", at, DateTimeKind::Utc},
        {"  2024-02-29 \n", DateTime(2024, 2, 29), DateTimeKind::Unspecified},
        {"0001-01-01T00:00:00.0000000", DateTime::MinValue(), DateTimeKind::Unspecified},
        {"9999-12-31T23:59:59.9999999Z", DateTime::MaxValue(), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        DateTime result;
        ASSERT_TRUE(DateTime::TryParse(c.text, result)) << c.text;
        EXPECT_EQ(result, c.expected) << c.text;
        // Needed next to the value check, because a result of the wrong kind would still compare
        // equal.
        EXPECT_EQ(result.Kind(), c.kind) << c.text;
    }
}

TEST_F(WallClockTest, WrittenFormsReadBackToTheSameValue) {
    // At -03:00 the last value, read as local time, names an instant past the end of year 9999 in
    // UTC. It must still read back, because the offset in the text and the device's own cancel
    // out.
    WallClock::Set(DateTime(2026, 12, 26, DateTimeKind::Utc), TimeSpan(-3, 0, 0));
    const DateTime values[] = {DateTime::MinValue(), DateTime(2000, 2, 29, 6, 7, 8).AddTicks(1),
                               DateTime(2026, 12, 26, 12, 39, 7), DateTime(DateTime::MaxTicks - 1)};
    for (DateTime base : values) {
        for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
            DateTime value = DateTime::SpecifyKind(base, kind);
            // The "o" form keeps seven fraction digits and marks the kind: Z for UTC, an offset
            // for local, nothing for unspecified. That is why ticks and kind both survive the
            // trip.
            std::string text = value.ToString("o");
            DateTime read;
            ASSERT_TRUE(DateTime::TryParse(text, read)) << text;
            EXPECT_EQ(read.Ticks(), value.Ticks()) << text;
            EXPECT_EQ(read.Kind(), kind) << text;
        }
        DateTime read;
        ASSERT_TRUE(DateTime::TryParse(base.ToString(), read)) << base.ToString();
        EXPECT_EQ(read, base.AddTicks(-(base.Ticks() % kSecond)));  // the general form keeps whole seconds
        ASSERT_TRUE(DateTime::TryParse(base.ToString("r"), read)) << base.ToString("r");
        // Compared as text because "r" carries whole seconds only, and the general form leaves out
        // the fraction of `base` as well.
        EXPECT_EQ(read.ToString(), base.ToString());
    }
}

TEST_F(WallClockTest, MalformedTextIsRefusedAndLeavesTheResult) {
    // With the device at +00:00 the offsets in the texts are not cancelled, so the two rows at the
    // ends of the calendar really do land outside it.
    WallClock::Set(DateTime(2026, 12, 26, DateTimeKind::Utc), TimeSpan(0, 0, 0));
    // Many rows miss an accepted form by one detail: month 26 in a slashed date, one-digit fields
    // in a dashed date, eight fraction digits, an offset beyond 14 hours, 13 o'clock with PM, or a
    // weekday that does not match the date.
    const char* cases[] = {
        "",
        "   ",
        "abc",
        "2023-02-29",
        "2026-13-01",
        "2026-00-10",
        "2026-12-32",
        "2026-1-5",
        "26/12/2026",
        "0000-01-01",
        "10000-01-01",
        "2026-12-26T",
        "2026-12-26X",
        "2026-12-26T24:00:00",
        "2026-12-26T12:60",
        "2026-12-26T12:39:60",
        "2026-12-26T12:39:07.",
        "2026-12-26T12:39:07.12345678",
        "2026-12-26T12:39:07+15:00",
        "2026-12-26T12:39:07+01:60",
        "2026-12-26T12:39:07Z junk",
        "9999-12-31T23:59:59-01:00",  // the instant lies past the calendar
        "0001-01-01T00:00:00+01:00",  // the instant lies before it
        "12/26/2026 13:00:00 PM",
        "12/26/2026 12:39:07 XM",
        "Fri, 26 Dec 2026 12:39:07 GMT",  // 26 December 2026 is a Saturday
        "Sat, 26 Foo 2026 12:39:07 GMT",
        "Sat, 26 Dec 2026 12:39:07 UTC",
        "99999999999999999999-01-01",
    };
    // An unusual date with the kind Local, which differs from a default result in both value and
    // kind, so a partial write would be noticed.
    const DateTime sentinel(1234, 5, 6, DateTimeKind::Local);
    for (const char* text : cases) {
        DateTime result = sentinel;
        EXPECT_FALSE(DateTime::TryParse(text, result)) << '"' << text << '"';
        EXPECT_EQ(result, sentinel) << text;
        EXPECT_EQ(result.Kind(), DateTimeKind::Local) << text;
    }
}

TEST(DateTimeText, TryParseExactFollowsTheGivenPattern) {
    DateTime result;
    ASSERT_TRUE(DateTime::TryParseExact("26.12.2026", "dd.MM.yyyy", result));
    EXPECT_EQ(result, DateTime(2026, 12, 26));
    // Month and weekday names match in any letter case, and the value comes back as UTC although
    // GMT is only quoted text in this pattern.
    ASSERT_TRUE(
        DateTime::TryParseExact("sat, 26 DEC 2026 12:39:07 GMT", "ddd, dd MMM yyyy HH:mm:ss 'GMT'", result));
    EXPECT_EQ(result, DateTime(2026, 12, 26, 12, 39, 7));
    EXPECT_EQ(result.Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(DateTime::TryParseExact("07:05", "HH:mm", result));
    // A pattern without a date leaves the fields at the first day of the calendar, 0001-01-01.
    EXPECT_EQ(result, DateTime(1, 1, 1, 7, 5, 0));
    // A two-digit year of 26 is taken as 2026, and "d" accepts a single digit.
    ASSERT_TRUE(DateTime::TryParseExact("5 March 26", "d MMMM yy", result));
    EXPECT_EQ(result, DateTime(2026, 3, 5));
    ASSERT_TRUE(DateTime::TryParseExact("2026-12-26T12:39:07.1234567Z", "o", result));
    EXPECT_EQ(result.Ticks(), DateTime(2026, 12, 26, 12, 39, 7).Ticks() + 1234567);

    // The exact form is strict about width: "yyyy" wants four digits and "mm" two, "MMMM" wants
    // the full month name, and a trailing blank is refused although TryParse ignores it.
    EXPECT_FALSE(DateTime::TryParseExact("26.12.26", "dd.MM.yyyy", result));
    EXPECT_FALSE(DateTime::TryParseExact("2026-12-26", "dd.MM.yyyy", result));
    EXPECT_FALSE(DateTime::TryParseExact("2026abc", "yyyy'abc", result));  // unclosed quote
    EXPECT_FALSE(DateTime::TryParseExact("26 Jun 2026", "dd MMMM yyyy", result));
    EXPECT_FALSE(DateTime::TryParseExact("07:5", "HH:mm", result));
    EXPECT_FALSE(DateTime::TryParseExact("07:05 ", "HH:mm", result));
}

// ---- wall clock ----

TEST_F(WallClockTest, SetClockGivesLocalAsUtcPlusOffset) {
    struct Case {
        DateTime utc;
        TimeSpan offset;
        DateTime local;
    };
    // Offsets of +14 and -14 hours are the widest accepted; the test of refused offsets starts one
    // minute beyond.
    const Case cases[] = {
        {DateTime(2026, 12, 26, 12, 39, 7, DateTimeKind::Utc), TimeSpan(5, 30, 0),
         DateTime(2026, 12, 26, 18, 9, 7)},
        // The local date is already the next day, and the next year.
        {DateTime(2026, 12, 31, 20, 0, 0, DateTimeKind::Utc), TimeSpan(5, 0, 0),
         DateTime(2027, 1, 1, 1, 0, 0)},
        // West of Greenwich the local date is still the day before.
        {DateTime(2024, 3, 1, 2, 0, 0, DateTimeKind::Utc), TimeSpan(-8, 0, 0),
         DateTime(2024, 2, 29, 18, 0, 0)},
        {DateTime(2024, 6, 1, DateTimeKind::Utc), TimeSpan(0, 0, 0), DateTime(2024, 6, 1)},
        {DateTime(2024, 6, 1, DateTimeKind::Utc), TimeSpan(14, 0, 0), DateTime(2024, 6, 1, 14, 0, 0)},
        {DateTime(2024, 6, 1, DateTimeKind::Utc), TimeSpan(-14, 0, 0), DateTime(2024, 5, 31, 10, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString("o") + " " + c.offset.ToString());
        WallClock::Set(c.utc, c.offset);
        EXPECT_TRUE(WallClock::IsFrozen());
        // The clock is frozen, so the repeated readings below can be compared for exact equality.
        EXPECT_EQ(WallClock::UtcNow(), c.utc);
        EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(WallClock::Now(), c.local);
        EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
        // Differences ignore the kind, so subtracting UTC from local gives the offset itself.
        EXPECT_EQ(WallClock::Now() - WallClock::UtcNow(), c.offset);
        EXPECT_EQ(WallClock::UtcOffset(), c.offset);
        EXPECT_EQ(WallClock::Today(), c.local.Date());
        EXPECT_EQ(WallClock::Today().Kind(), DateTimeKind::Local);
        // The static readings of DateTime must come from the same clock, or code that uses them
        // would not follow a clock set by a test.
        EXPECT_EQ(DateTime::Now(), c.local);
        EXPECT_EQ(DateTime::UtcNow(), c.utc);
        EXPECT_EQ(DateTime::Today(), c.local.Date());
        EXPECT_EQ(c.utc.ToLocalTime(), c.local);
        // The table's local value has no kind, so it is marked as local first; the conversion
        // needs to know which way to shift it.
        EXPECT_EQ(DateTime::SpecifyKind(c.local, DateTimeKind::Local).ToUniversalTime(), c.utc);
    }
}

TEST_F(WallClockTest, AdvanceMovesOnlyASetClockAndStaysInTheCalendar) {
    const DateTime start(2026, 12, 31, 23, 0, 0, DateTimeKind::Utc);
    WallClock::Set(start, TimeSpan(2, 0, 0));
    // One day and two hours, 26 h in all: 23:00 on 31 December becomes 01:00 on 2 January in UTC,
    // and 03:00 local.
    WallClock::Advance(TimeSpan(1, 2, 0, 0));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2027, 1, 2, 1, 0, 0));
    EXPECT_EQ(WallClock::Now(), DateTime(2027, 1, 2, 3, 0, 0));
    WallClock::Advance(TimeSpan::FromSeconds(-0.5));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2027, 1, 2, 1, 0, 0).AddMilliseconds(-500));
    EXPECT_EQ(WallClock::UtcOffset(), TimeSpan(2, 0, 0));

    // Past the calendar's end: refused, and the clock keeps its instant.
    WallClock::Set(DateTime(9999, 12, 31, 23, 0, 0), TimeSpan(2, 0, 0));
    // The span is one full day, while only an hour of the calendar is left.
    EXPECT_THROW(WallClock::Advance(TimeSpan(1, 0, 0, 0)), std::out_of_range);
    EXPECT_EQ(WallClock::UtcNow(), DateTime(9999, 12, 31, 23, 0, 0));
    // 23:00 plus the offset of 2 h would be 01:00 on a day that does not exist.
    EXPECT_EQ(WallClock::Now(), DateTime::MaxValue());  // the local reading is clamped, not wrapped
    EXPECT_THROW(WallClock::Advance(TimeSpan::MinValue()), std::out_of_range);

    WallClock::Reset();
    // Created before the call so that it is there to record the warning.
    LogCapture capture;
    WallClock::Advance(TimeSpan(1, 0, 0));
    EXPECT_FALSE(WallClock::IsFrozen());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "WallClock: Advance ignored, the clock is not set"), 1);
}

TEST_F(WallClockTest, OffsetsOutsideTheWorldsZonesAreRefused) {
    const DateTime when(2024, 6, 1, DateTimeKind::Utc);
    // Three limits are covered: more than 14 hours either way, an offset that is not whole
    // minutes, and the extreme spans, whose size must not upset the check itself.
    for (TimeSpan bad : {TimeSpan(14, 1, 0), TimeSpan(-15, 0, 0), TimeSpan(0, 0, 30), TimeSpan::MaxValue(),
                         TimeSpan::MinValue()}) {
        EXPECT_THROW(WallClock::Set(when, bad), std::out_of_range) << bad;
        EXPECT_FALSE(WallClock::IsFrozen()) << bad;
    }
    WallClock::Set(when, TimeSpan(1, 0, 0));
    // The instant is valid here and only the offset is not. Neither may be taken over, as the two
    // checks below confirm.
    EXPECT_THROW(WallClock::Set(when.AddDays(1), TimeSpan(20, 0, 0)), std::out_of_range);
    EXPECT_EQ(WallClock::UtcNow(), when);
    EXPECT_EQ(WallClock::UtcOffset(), TimeSpan(1, 0, 0));
}

TEST_F(WallClockTest, ResetReturnsToTheSystemClock) {
    {
        // Leaving the block ends the freeze, which the check after it relies on.
        ScopedWallClock frozen(DateTime(2001, 1, 1, DateTimeKind::Utc), TimeSpan(0, 0, 0));
        EXPECT_EQ(WallClock::UtcNow(), DateTime(2001, 1, 1));
    }
    EXPECT_FALSE(WallClock::IsFrozen());
    auto systemTicks = [] {
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        // One tick is 100 ns, so the count since 1970 is divided by 100 and moved to the
        // calendar's start.
        return DateTime::UnixEpochTicks + ns.count() / 100;
    };
    // Reading the system clock before and after brackets the value between two real readings, so
    // no guessed tolerance is needed.
    int64_t before = systemTicks();
    DateTime now = WallClock::UtcNow();
    int64_t after = systemTicks();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now.Ticks(), before);
    EXPECT_LE(now.Ticks(), after);
}

TEST_F(SystemZoneTest, RealClockFollowsTheSystemTimeZone) {
    // POSIX zone strings count the offset westward, so -3:30 stands for a zone 3 h 30 min ahead of
    // UTC.
    UseZone("<+0330>-3:30");
    EXPECT_EQ(WallClock::UtcOffset(), TimeSpan(3, 30, 0));
    // Summer and winter offsets of a zone with daylight saving.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The rule starts summer time on the last Sunday of March and ends it on the last Sunday of
    // October, so these two dates lie well inside either half of the year.
    const DateTime summer(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime winter(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(WallClock::UtcOffsetAt(summer), TimeSpan(2, 0, 0));
    EXPECT_EQ(WallClock::UtcOffsetAt(winter), TimeSpan(1, 0, 0));
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2026, 7, 1, 14, 0, 0));
    EXPECT_EQ(winter.ToLocalTime(), DateTime(2026, 1, 15, 13, 0, 0));
    const DateTime summerLocal(2026, 7, 1, 14, 0, 0, DateTimeKind::Local);
    // The offset must be the one in force on the value's own date, not today's; otherwise either
    // this or the winter conversion would be an hour off, depending on when the test runs.
    EXPECT_EQ(summerLocal.ToUniversalTime(), summer);
    EXPECT_EQ(summerLocal.ToString("o"), "2026-07-01T14:00:00.0000000+02:00");
    EXPECT_EQ(DateTime(2026, 1, 15, 13, 0, 0, DateTimeKind::Local).ToUnixTimeSeconds(),
              winter.ToUnixTimeSeconds());
    // Local now is UTC now plus the zone's offset (winter or summer, whichever is in force).
    TimeSpan gap = WallClock::Now() - WallClock::UtcNow();
    // The real clock moves between the two readings, so the bounds leave a minute on either side
    // of the possible offsets, 1 h and 2 h.
    EXPECT_GT(gap, TimeSpan(0, 59, 0));
    EXPECT_LT(gap, TimeSpan(2, 1, 0));
}

TEST_F(WallClockTest, ReadersOnAnotherThreadSeeWholeSteps) {
    const DateTime start(2026, 1, 1, DateTimeKind::Utc);
    WallClock::Set(start, TimeSpan(1, 0, 0));
    constexpr int kSteps = 20000;
    std::thread reader([&] {
        DateTime last = start;
        // Collected over the loop and asserted once at the end, which keeps gtest out of the 20000
        // readings.
        bool ordered = true, whole = true;
        for (int i = 0; i < kSteps; ++i) {
            DateTime now = WallClock::UtcNow();
            ordered = ordered && now >= last;
            // The clock moves in whole seconds only, so a remainder would mean the reader caught a
            // half-written value.
            whole = whole && (now - start).Ticks() % kSecond == 0;
            last = now;
        }
        EXPECT_TRUE(ordered);
        EXPECT_TRUE(whole);
    });
    for (int i = 0; i < kSteps; ++i)
        WallClock::Advance(TimeSpan(0, 0, 1));
    // The thread uses this test's locals by reference, and TearDown resets the clock, so it must
    // have finished before the body ends.
    reader.join();
    // No step may be lost while the other thread reads: 20000 s after midnight is 05:33:20.
    EXPECT_EQ(WallClock::UtcNow(), start.AddSeconds(kSteps));
}
