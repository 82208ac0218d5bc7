/*
 * Compares calendar days and derives dates through tick arithmetic. IsYesterday is IsLastAmountDay
 * with one day, and both strip the time of day first, so only calendar dates matter. RandomRange
 * leaves the draw to RandomUlts.
 */
#include "core/utils/DateTimeUls.h"

#include <cstdint>
#include <stdexcept>

#include "core/utils/RandomUlts.h"

bool DateTimeUls::IsDiffDay(const DateTime& dateTime1, const DateTime& dateTime2) {
    return dateTime1.DayOfYear() != dateTime2.DayOfYear() || dateTime1.Year() != dateTime2.Year();
}

bool DateTimeUls::IsLastAmountDay(const DateTime& lastDay, const DateTime& now, int amountDay) {
    // More days than the calendar holds would overflow the tick count; no date lies that far away.
    constexpr int64_t calendarDays = DateTime::MaxTicks / TimeSpan::TicksPerDay + 1;
    if (amountDay > calendarDays || amountDay < -calendarDays) return false;
    const int64_t ticks = now.Date().Ticks() - static_cast<int64_t>(amountDay) * TimeSpan::TicksPerDay;
    const auto target = DateTime::TryFromTicks(ticks);
    return target.has_value() && lastDay.Date().Ticks() == target->Ticks();
}

bool DateTimeUls::IsYesterday(const DateTime& yesterday, const DateTime& now) {
    return IsLastAmountDay(yesterday, now, 1);
}

DateTime DateTimeUls::GetNextSunday(const DateTime& inputDate) {
    const int dayOfWeek = static_cast<int>(inputDate.DayOfWeek());
    // Sunday is 0, so the remainder turns 7 into 0 days; a Wednesday (3) gives 4.
    const int daysAhead = (7 - dayOfWeek) % 7;
    const int64_t endOfDay =
        23 * TimeSpan::TicksPerHour + 59 * TimeSpan::TicksPerMinute + 59 * TimeSpan::TicksPerSecond;
    return inputDate.Date().AddTicks(daysAhead * TimeSpan::TicksPerDay + endOfDay);
}

int DateTimeUls::GetWeekNumber(const DateTime& inputDate) {
    // 0001-01-01 is a Monday, so the week's start never falls before the calendar.
    const DateTime first(inputDate.Year(), 1, 1);
    const int dayOfWeek = static_cast<int>(first.DayOfWeek());
    // A year starting on Wednesday (3) goes back two days to Monday 30 December; one starting on
    // Sunday (0) goes forward to 2 January.
    const DateTime start = first.AddTicks((1 - dayOfWeek) * TimeSpan::TicksPerDay);
    const int days = TimeSpan(inputDate.Ticks() - start.Ticks()).Days();
    // When the year starts on a Sunday, midnight of 1 January is -1 days from start; the division
    // truncates to 0, so it still counts as week 1.
    return days / 7 + 1;
}

DateTime DateTimeUls::RandomRange(const DateTime& min, const DateTime& max) {
    return DateTime(RandomUlts::Range(min.Ticks(), max.Ticks()));
}
