// Calendar tests and draws on the engine's date type: day comparisons, next Sunday, week number and a
// random date between two others.
#pragma once

#include "platform/engine/DateTime.h"

class DateTimeUls {
public:
    /// True when the two date-times fall on different days: the day of the year or the year differs.
    static bool IsDiffDay(const DateTime& dateTime1, const DateTime& dateTime2);
    /// Whether `lastDay`'s calendar date is `now`'s calendar date minus `amountDay` days (any sign). A day
    /// that would lie outside the calendar matches no date: false.
    static bool IsLastAmountDay(const DateTime& lastDay, const DateTime& now, int amountDay);
    /// Whether `yesterday` falls on the day before `now`'s.
    static bool IsYesterday(const DateTime& yesterday, const DateTime& now);
    /// The coming Sunday at 23:59:59 (the same day for a Sunday), in `inputDate`'s kind. Throws
    /// std::out_of_range when that Sunday lies past the end of the calendar (after 9999-12-31).
    static DateTime GetNextSunday(const DateTime& inputDate);
    /// The week of the year, from 1: weeks start on Monday, the first at the Monday on or before 1 January
    /// (Monday 2 January for a year that begins on a Sunday).
    static int GetWeekNumber(const DateTime& inputDate);
    /// A date-time (kind unspecified) whose ticks are drawn between the two tick counts, both included,
    /// by RandomUlts' 64-bit Range; the bounds may come in either order.
    static DateTime RandomRange(const DateTime& min, const DateTime& max);
};

namespace QuorrinUlts::Ults {
/// The same calendar helpers under the utilities' own namespace.
using DateTimeUls = ::DateTimeUls;
}  // namespace QuorrinUlts::Ults
