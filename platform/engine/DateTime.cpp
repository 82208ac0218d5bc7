/*
 * Does calendar arithmetic, formatting and parsing on 64-bit tick counts that start at 0001-01-01,
 * and takes the current time and zone offsets from WallClock. DaysFromCivil and CivilFromDays are
 * inverses, so a value needs to store no more than its ticks and kind. Formatting expands a
 * one-letter standard form and walks the pattern in FormatCustom. Parsing walks the same kind of
 * pattern in ReadFields, then Assemble checks the collected fields against one another and builds
 * the value. Constructors and Add methods throw outside the calendar, while zone conversions clamp
 * to its ends.
 */
#include "platform/engine/DateTime.h"

#include <array>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "platform/engine/WallClock.h"

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

// Days before each month, with the year's length as the last entry. Month m, counted from 1,
// starts at entry m - 1 and has table[m] - table[m - 1] days: March has 90 - 59 = 31.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kDayAbbrev = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* const kAddFailure = "The added or subtracted value results in an un-representable DateTime.";
const char* const kSpanFailure = "TimeSpan overflowed because the duration is too long.";

bool Leap(int year) {
    // 2024 and 2000 are leap years; 1900 is not, since it divides by 100 but not by 400.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

const std::array<int, 13>& DaysToMonth(int year) {
    return Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
}

bool ValidDate(int year, int month, int day) {
    // The month must be checked before it indexes the table below. For 29 February 2023 the table
    // gives 59 - 31 = 28 days, so the date is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const auto& table = DaysToMonth(year);
    return day <= table[month] - table[month - 1];
}

bool ValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

// Days from 0001-01-01 to a valid date.
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = year - 1;
    // y counts the whole years before the date, and the three divisions add their leap days. For
    // 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 60 + 0 = 730179.
    return y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
}

// The fraction is already in ticks, so callers with milliseconds must scale them first. The date
// must be valid, because the month is used as an index without a check.
int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
    return DaysFromCivil(year, month, day) * kTicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fraction;
}

struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// The calendar date of a day count from 0001-01-01 (0 .. 3652058).
Civil CivilFromDays(int64_t days) {
    // Cycles of 400, 100, 4 and 1 years are taken off in turn (146097, 36524, 1461 and 365 days),
    // which leaves n as the day of the year counted from 0.
    int64_t n = days;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last century of a 400-year cycle is one day longer than the others. On 2000-12-31 the
    // remainder is 146096, and 146096 / 36524 gives 4; without the clamp the date would slip into
    // the next year.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same happens on day 366 of a leap year: a remainder of 1460 / 365 gives 4, though the
    // year is the fourth one, index 3.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    Civil c{};
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    const auto& table = DaysToMonth(c.year);
    int m = 1;
    // n counts from 0, so table[m] is the first day of month m + 1. In a common year n = 59 passes
    // 31 and 59 but not 90, which gives month 3 and day 59 - 59 + 1 = 1.
    while (m < 12 && n >= table[m])
        ++m;
    c.month = m;
    c.day = static_cast<int>(n) - table[m - 1] + 1;
    return c;
}

// value * ticksPerUnit rounded to the nearest tick; fails when not finite or beyond `limit`.
std::optional<int64_t> ScaledTicks(double value, int64_t ticksPerUnit, double limit) {
    if (!std::isfinite(value)) return std::nullopt;
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Casting a double outside the int64 range is undefined, so the limit is tested before the
    // cast. The product of a finite value may still overflow to infinity, and this comparison
    // refuses that too.
    if (!(ticks > -limit && ticks < limit)) return std::nullopt;
    return static_cast<int64_t>(ticks);
}

// 2^63: no int64 reaches it, and every double below it converts exactly.
constexpr double kInt64Limit = 9223372036854775808.0;

TimeSpan SpanFrom(double value, int64_t ticksPerUnit) {
    // The limit is exclusive at both ends, so a span made from a double is never the minimum
    // value, the one that cannot be negated. 1.5 seconds becomes 15000000 ticks.
    auto ticks = ScaledTicks(value, ticksPerUnit, kInt64Limit);
    if (!ticks) throw std::out_of_range(kSpanFailure);
    return TimeSpan(*ticks);
}

// The sign comes before the padding, so -5 with two digits gives -05. minDigits is a lower bound:
// longer numbers are written whole.
void AppendNumber(std::string& out, int64_t value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// The count is the length of a run of z. An offset of minus five and a half hours prints as -5,
// -05 or -05:30 for one, two or three letters. The sign is taken off first so that the division
// and remainder work on the magnitude.
void AppendOffset(std::string& out, TimeSpan offset, int count) {
    int64_t ticks = offset.Ticks();
    out += ticks < 0 ? '-' : '+';
    if (ticks < 0) ticks = -ticks;  // offsets are within +-14 h, so this never overflows
    int64_t hours = ticks / TimeSpan::TicksPerHour;
    int64_t minutes = (ticks / TimeSpan::TicksPerMinute) % 60;
    AppendNumber(out, hours, count >= 2 ? 2 : 1);
    if (count >= 3) {
        out += ':';
        AppendNumber(out, minutes, 2);
    }
}

// For a position inside the text the result is at least 1, and the pattern loops rely on that to
// move forward.
int RunLength(std::string_view text, size_t pos) {
    size_t end = pos;
    while (end < text.size() && text[end] == text[pos])
        ++end;
    return static_cast<int>(end - pos);
}

// Powers of ten indexed by the number of missing fraction digits. A second has seven decimal
// digits of ticks, hence the eight entries from 0 to 7.
constexpr std::array<int64_t, 8> kPow10 = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The offset written for this value: none for UTC, the device's for every other kind.
TimeSpan ZoneOffset(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : WallClock::UtcOffsetForLocal(value);
}

// Takes the pattern one run of equal characters at a time, the run's length choosing the width or
// the name form. A case that stands for a single character sets count to 1; one that moves i
// itself must use continue, or the step after the switch would skip more.
std::string FormatCustom(const DateTime& value, std::string_view format) {
    std::string out;
    int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int count = RunLength(format, i);
        switch (ch) {
            case 'y': {
                int year = value.Year();
                // 2005 prints as 5 for y, 05 for yy and 2005 for yyyy.
                if (count <= 2)
                    AppendNumber(out, year % 100, count);
                else
                    AppendNumber(out, year, count);
                break;
            }
            case 'M':
                if (count <= 2)
                    AppendNumber(out, value.Month(), count);
                else
                    out += (count == 3 ? kMonthAbbrev : kMonthNames)[value.Month() - 1];
                break;
            case 'd':
                if (count <= 2)
                    AppendNumber(out, value.Day(), count);
                else
                    out += (count == 3 ? kDayAbbrev : kDayNames)[static_cast<int>(value.DayOfWeek())];
                break;
            case 'H':
                AppendNumber(out, value.Hour(), count >= 2 ? 2 : 1);
                break;
            case 'h': {
                // Midnight and noon both read 12 on a twelve-hour clock: hours 0 and 12 give 12,
                // and 13 gives 1.
                int hour = value.Hour() % 12;
                AppendNumber(out, hour == 0 ? 12 : hour, count >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                AppendNumber(out, value.Minute(), count >= 2 ? 2 : 1);
                break;
            case 's':
                AppendNumber(out, value.Second(), count >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                // Ticks carry seven decimals, so a longer run still writes seven. The digits
                // beyond the run are cut off and not rounded: a fraction of 1234567 under fff
                // gives 1234567 / 10000 = 123.
                int digits = count > 7 ? 7 : count;
                int64_t part = fraction / kPow10[7 - digits];
                if (ch == 'f') {
                    AppendNumber(out, part, digits);
                } else {
                    // F drops trailing zeros but keeps leading ones, which is why digits shrinks
                    // along with part. Under FFF a fraction of 0500000 gives part 50 with 3
                    // digits, then 5 with 2, printed as 05.
                    while (digits > 0 && part % 10 == 0) {
                        part /= 10;
                        --digits;
                    }
                    if (digits > 0)
                        AppendNumber(out, part, digits);
                    else if (!out.empty() && out.back() == '.')
                        out.pop_back();  // an empty fraction takes its point with it
                }
                break;
            }
            case 't': {
                std::string_view mark = value.Hour() < 12 ? "AM" : "PM";
                out += count == 1 ? mark.substr(0, 1) : mark;
                break;
            }
            case 'g':
                out += "A.D.";
                break;
            case 'K':
                // An Unspecified value writes nothing for K, so the text does not claim a zone
                // that the value does not know.
                if (value.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (value.Kind() == DateTimeKind::Local)
                    AppendOffset(out, ZoneOffset(value), 3);
                count = 1;
                break;
            case 'z':
                // Unlike K, z writes a number for all kinds; a UTC value gives +00:00.
                AppendOffset(out, ZoneOffset(value), count);
                break;
            case '\'':
            case '"': {
                size_t end = format.find(ch, i + 1);
                // An unclosed quote runs to the end of the pattern here, whereas ReadFields
                // refuses it. i may then pass the end, which the loop condition allows for.
                if (end == std::string_view::npos) end = format.size();
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                // A backslash at the very end has nothing to escape and writes nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            case '%':
                // The percent sign writes nothing itself. It lets a lone letter be used as a
                // custom pattern: d is a standard form, while %d prints the day number.
                count = 1;
                break;
            default:
                // Colons and slashes are copied as they stand, so the output does not depend on a
                // locale.
                out += ch;
                count = 1;
                break;
        }
        i += count;
    }
    return out;
}

// The pattern of a one-letter standard form, or empty when the letter is not one.
std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            // Seven fraction digits and K keep the full tick count and mark the zone, so no
            // precision is lost in the text.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U':
            // The pattern equals that of F; the difference is that ToString first converts a Local
            // value to UTC.
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

// ---- exact parsing ----

struct Fields {
    // Parts that the pattern does not mention keep these defaults, so a text read with HH:mm alone
    // still makes a valid value, on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    // -1 means that the text named no weekday, and likewise for the AM or PM mark below.
    int dayOfWeek = -1;
    int meridiem = -1;  // 0 AM, 1 PM
    bool twelveHour = false;
    bool utc = false;
    // Empty means no offset was read, which differs from a stated offset of zero: the former
    // leaves the clock reading as it is, the latter converts it to local time.
    std::optional<int64_t> offset;
};

// A cursor over the text being parsed. Digits, Int and Offset may have moved it when they fail, so
// a caller must give up after such a failure. Literal, Exact and NoCase move it on a full match
// alone, which makes them fit for trying alternatives.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos >= _text.size(); }
    // The end reads as a zero character, which is neither a digit nor a sign, so callers can
    // compare without testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }

    // Takes digits up to maxDigits even if more follow; the surplus is left for the next part of
    // the pattern. The value is stored even when too few digits were found, so the result must be
    // checked.
    bool Digits(int minDigits, int maxDigits, int64_t& value) {
        int n = 0;
        int64_t v = 0;
        while (n < maxDigits && !AtEnd() && Peek() >= '0' && Peek() <= '9') {
            v = v * 10 + (Peek() - '0');
            ++_pos;
            ++n;
        }
        value = v;
        return n >= minDigits;
    }

    // How many digits follow, counting at most `max`.
    int DigitsAhead(int max) const {
        int n = 0;
        while (n < max && _pos + n < _text.size() && _text[_pos + n] >= '0' && _text[_pos + n] <= '9')
            ++n;
        return n;
    }

    bool Int(int minDigits, int maxDigits, int& value) {
        int64_t v = 0;
        if (!Digits(minDigits, maxDigits, v)) return false;
        value = static_cast<int>(v);  // at most 9 digits are ever read
        return true;
    }

    bool Literal(char ch) {
        // The end is tested as well, because Peek returns a zero character there and a zero
        // character in the pattern would otherwise match it.
        if (Peek() != ch || AtEnd()) return false;
        ++_pos;
        return true;
    }

    bool Exact(std::string_view part) {
        // substr shortens itself near the end of the text, so a text that is too short compares
        // unequal instead of being read past its end.
        if (_text.substr(_pos, part.size()) != part) return false;
        _pos += part.size();
        return true;
    }

    bool NoCase(std::string_view part) {
        // The length is checked first, because the loop indexes the text directly. Case is folded
        // for ASCII letters alone.
        if (_text.size() - _pos < part.size()) return false;
        for (size_t k = 0; k < part.size(); ++k)
            if (Lower(_text[_pos + k]) != Lower(part[k])) return false;
        _pos += part.size();
        return true;
    }

    // The index of the first name that matches here (longest names are listed first by the caller).
    template <size_t N>
    int Name(const std::array<std::string_view, N>& names) {
        // In the four name tables used here no name begins with another one, so the first match is
        // the right one.
        for (size_t k = 0; k < N; ++k)
            if (NoCase(names[k])) return static_cast<int>(k);
        return -1;
    }

    // "+hh", "+hh:mm" or "+hhmm" (sign required), within +-14:00.
    bool Offset(int64_t& ticks) {
        // The minutes may follow with or without a colon: +05:30 and +0530 both give 5 hours and
        // 30 minutes, and +5 gives 5 hours. Once a colon is read, two minute digits must follow.
        char sign = Peek();
        if (sign != '+' && sign != '-') return false;
        ++_pos;
        int hours = 0, minutes = 0;
        if (!Int(1, 2, hours)) return false;
        if (Literal(':')) {
            if (!Int(2, 2, minutes)) return false;
        } else if (Peek() >= '0' && Peek() <= '9') {
            if (!Int(2, 2, minutes)) return false;
        }
        if (minutes > 59) return false;
        ticks = hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute;
        // The magnitude is tested before the sign is applied, so one comparison covers both
        // directions: -14:00 passes and +14:30 fails.
        if (ticks > kMaxOffsetTicks) return false;
        if (sign == '-') ticks = -ticks;
        return true;
    }

private:
    static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

    std::string_view _text;
    size_t _pos = 0;
};

// The counterpart of FormatCustom: it matches the text against the pattern run by run and stores
// what it reads, leaving range checks on the date and time to Assemble. After a failure f may be
// partly filled and must be discarded.
bool ReadFields(std::string_view text, std::string_view format, Fields& f) {
    Reader in(text);
    size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        int count = RunLength(format, i);
        switch (ch) {
            case 'y': {
                int v = 0;
                if (count <= 2) {
                    if (!in.Int(count == 1 ? 1 : 2, 2, v)) return false;
                    // Two-digit years fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
                    f.year = v + (v <= 49 ? 2000 : 1900);
                } else {
                    // yyy takes three or four digits, yyyy exactly four, and a longer run exactly
                    // as many as it has letters.
                    if (!in.Int(count, count > 4 ? count : 4, v)) return false;
                    f.year = v;
                }
                break;
            }
            case 'M':
                if (count <= 2) {
                    // A single M takes one or two digits, while MM insists on two.
                    if (!in.Int(count, 2, f.month)) return false;
                } else {
                    int k = count == 3 ? in.Name(kMonthAbbrev) : in.Name(kMonthNames);
                    if (k < 0) return false;
                    f.month = k + 1;
                }
                break;
            case 'd':
                if (count <= 2) {
                    if (!in.Int(count, 2, f.day)) return false;
                } else {
                    // The weekday cannot be judged yet, since the date may still be incomplete;
                    // Assemble compares it later.
                    f.dayOfWeek = count == 3 ? in.Name(kDayAbbrev) : in.Name(kDayNames);
                    if (f.dayOfWeek < 0) return false;
                }
                break;
            case 'H':
            case 'h':
                if (!in.Int(count == 1 ? 1 : 2, 2, f.hour)) return false;
                // If a pattern holds both h and H, the last one read decides both the hour and how
                // it is interpreted.
                f.twelveHour = ch == 'h';
                break;
            case 'm':
                if (!in.Int(count == 1 ? 1 : 2, 2, f.minute)) return false;
                break;
            case 's':
                if (!in.Int(count == 1 ? 1 : 2, 2, f.second)) return false;
                break;
            case 'f':
            case 'F': {
                int digits = count > 7 ? 7 : count;
                // f demands its full number of digits, while F takes as many as there are, even
                // none. Counting ahead gives the exact number to read and to scale by.
                int read = in.DigitsAhead(digits);
                if (ch == 'f' && read < digits) return false;
                int64_t v = 0;
                in.Digits(read, read, v);
                // Fills up the missing places: a fraction of 5 read as one digit becomes 5 *
                // 1000000 = 5000000 ticks, half a second.
                f.fraction = v * kPow10[7 - read];
                break;
            }
            case 't': {
                int mark = -1;
                if (count == 1) {
                    mark = in.NoCase("A") ? 0 : (in.NoCase("P") ? 1 : -1);
                } else {
                    mark = in.NoCase("AM") ? 0 : (in.NoCase("PM") ? 1 : -1);
                }
                if (mark < 0) return false;
                f.meridiem = mark;
                break;
            }
            case 'g':
                if (!in.NoCase("A.D.") && !in.NoCase("AD")) return false;
                break;
            case 'K':
                // K may match nothing at all. Without Z or a sign the text names no zone, and the
                // value ends up Unspecified.
                count = 1;
                if (in.Literal('Z')) {
                    f.utc = true;
                } else if (in.Peek() == '+' || in.Peek() == '-') {
                    int64_t ticks = 0;
                    if (!in.Offset(ticks)) return false;
                    f.offset = ticks;
                }
                break;
            case 'z': {
                // Unlike K, z must find something: either Z or a signed offset. The number of
                // letters does not change what is accepted.
                if (in.Literal('Z')) {
                    f.utc = true;
                    break;
                }
                int64_t ticks = 0;
                if (!in.Offset(ticks)) return false;
                f.offset = ticks;
                break;
            }
            case '\'':
            case '"': {
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) return false;  // an unclosed quote is a broken pattern
                std::string_view literal = format.substr(i + 1, end - i - 1);
                if (!in.Exact(literal)) return false;
                // These literals carry meaning beyond their characters: the RFC form and the last
                // two forms of TryParse state UTC this way, and without this flag their values
                // would become Unspecified.
                if (literal == "GMT" || literal == " GMT") f.utc = true;
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 >= format.size() || !in.Literal(format[i + 1])) return false;
                i += 2;
                continue;
            case '%':
                count = 1;
                break;
            case '.':
                count = 1;
                // A point before F digits may be left out together with its (empty) fraction.
                if (i + 1 < format.size() && format[i + 1] == 'F') {
                    if (in.Peek() != '.') {
                        // With ss.FFF a text that ends after the seconds is complete, so the point
                        // and the whole run of F are skipped together.
                        i += 1 + RunLength(format, i + 1);
                        continue;
                    }
                    in.Literal('.');
                    // Since F accepts zero digits, a bare point has to be refused here. The digits
                    // themselves are left for the F case in the next round.
                    if (in.DigitsAhead(1) == 0) return false;  // a point with no digit after it
                    break;
                }
                if (!in.Literal('.')) return false;
                break;
            default:
                count = 1;
                if (!in.Literal(ch)) return false;
                break;
        }
        i += count;
    }
    // Text left over after the pattern is a failure, so a short pattern cannot match just the
    // beginning of a longer text.
    return in.AtEnd();
}

// Shifting by a zone offset can cross either end of the calendar, where the DateTime constructor
// would throw. Midnight of 0001-01-01 in a zone ahead of UTC converts to tick 0 instead.
DateTime ClampedTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks, kind);
}

// Joins the fields that were read independently, refusing those that contradict one another. The
// hour is settled first, because the range checks and the tick count need its 24-hour value.
std::optional<DateTime> Assemble(const Fields& f) {
    int hour = f.hour;
    if (f.meridiem >= 0) {
        if (f.twelveHour) {
            if (hour > 12) return std::nullopt;
            // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM
            // gives 12 and 1 PM gives 13.
            hour = hour % 12 + (f.meridiem == 1 ? 12 : 0);
        } else if ((f.meridiem == 1) != (hour >= 12)) {
            return std::nullopt;  // "13:00 AM" contradicts itself
        }
    } else if (f.twelveHour && hour > 12) {
        return std::nullopt;
    }
    if (!ValidDate(f.year, f.month, f.day) || !ValidTime(hour, f.minute, f.second, 0)) return std::nullopt;
    int64_t ticks = TicksOf(f.year, f.month, f.day, hour, f.minute, f.second, f.fraction);
    // The date has passed its checks by now, so this constructor cannot throw. A text that calls
    // 2024-01-01, a Monday, a Tuesday is refused.
    if (f.dayOfWeek >= 0 && static_cast<int>(DateTime(ticks).DayOfWeek()) != f.dayOfWeek) return std::nullopt;
    if (f.offset) {
        // Stated with an offset: the same instant in the device's local time. The instant itself may
        // lie just outside the calendar while its local reading does not, so only the latter is checked.
        int64_t utc = ticks - *f.offset;  // |offset| <= 14 h: no overflow
        // The lookup needs a DateTime and so gets the clamped instant, but the sum uses the exact
        // one. For 10:00 at +02:00, utc is 08:00; on a device at -05:00 the result is 03:00 Local.
        int64_t local = utc + WallClock::UtcOffsetAt(ClampedTicks(utc, DateTimeKind::Utc)).Ticks();
        if (local < 0 || local > DateTime::MaxTicks) return std::nullopt;
        return DateTime(local, DateTimeKind::Local);
    }
    // A text marked as UTC keeps its clock reading and its kind; it is not moved to local time as
    // one with an offset is.
    return DateTime(ticks, f.utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// The parts may be negative or larger than their unit, since they are simply summed: 25 hours make
// one day and one hour.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every term fits easily in 64 bits: |days| * 86400 * 1000 < 2^58.
    int64_t totalMs = (static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
                       static_cast<int64_t>(minutes) * 60 + seconds) *
                          1000 +
                      milliseconds;
    constexpr int64_t maxMs = INT64_MAX / TicksPerMillisecond;
    // The limit is tested in milliseconds, before the multiplication that could otherwise
    // overflow.
    if (totalMs > maxMs || totalMs < -maxMs) throw std::out_of_range(kSpanFailure);
    _ticks = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return SpanFrom(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return SpanFrom(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return SpanFrom(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return SpanFrom(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return SpanFrom(value, TicksPerDay);
}

TimeSpan TimeSpan::Duration() const {
    // The smallest int64 has no positive counterpart, so negating it would overflow.
    if (_ticks == INT64_MIN)
        throw std::out_of_range("The duration cannot be returned for TimeSpan.MinValue.");
    return TimeSpan(_ticks < 0 ? -_ticks : _ticks);
}

TimeSpan TimeSpan::operator-() const {
    if (_ticks == INT64_MIN) throw std::out_of_range("Negating the minimum value of a TimeSpan is invalid.");
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result = 0;
    // Signed overflow is undefined in C++, so the builtin reports it instead of a test on the
    // finished sum.
    if (__builtin_add_overflow(_ticks, other._ticks, &result)) throw std::out_of_range(kSpanFailure);
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result)) throw std::out_of_range(kSpanFailure);
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so that MinValue prints too.
    uint64_t magnitude = _ticks < 0 ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    std::string out;
    if (_ticks < 0) out += '-';
    // Days appear when there are any, and the fraction below when it is not zero, then with all
    // seven digits. One day, 2 hours, 3 minutes and 4.5 seconds print as 1.02:03:04.5000000.
    if (days > 0) out += std::to_string(days) + '.';
    AppendNumber(out, static_cast<int64_t>(rest / TicksPerHour), 2);
    out += ':';
    AppendNumber(out, static_cast<int64_t>((rest / TicksPerMinute) % 60), 2);
    out += ':';
    AppendNumber(out, static_cast<int64_t>((rest / TicksPerSecond) % 60), 2);
    if (rest % TicksPerSecond != 0) {
        out += '.';
        AppendNumber(out, static_cast<int64_t>(rest % TicksPerSecond), 7);
    }
    return out;
}

// ---- DateTime ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    // The calendar range is enforced here, and the date accessors and Add methods rely on it:
    // ticks are never negative, so division and remainder round down.
    if (ticks < MinTicks || ticks > MaxTicks)
        throw std::out_of_range("Ticks " + std::to_string(ticks) + " lie outside 0001-01-01 .. 9999-12-31.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    // The date is checked before TicksOf uses the month as an index. Both checks run before _ticks
    // is set.
    if (!ValidDate(year, month, day))
        throw std::out_of_range(
            "Year, Month, and Day parameters describe an un-representable DateTime: " + std::to_string(year) +
            "-" + std::to_string(month) + "-" + std::to_string(day));
    if (!ValidTime(hour, minute, second, millisecond))
        throw std::out_of_range(
            "Hour, Minute, Second and Millisecond parameters describe an un-representable "
            "DateTime: " +
            std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) + "." +
            std::to_string(millisecond));
    _ticks = TicksOf(year, month, day, hour, minute, second, millisecond * TimeSpan::TicksPerMillisecond);
}

std::optional<DateTime> DateTime::TryFromTicks(int64_t ticks, DateTimeKind kind) {
    // Testing the range first means the throwing constructor below is reached with acceptable
    // ticks alone. TryCreate works the same way with its fields.
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second, millisecond, kind);
}

DateTime DateTime::Now() {
    return WallClock::Now();
}
DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}
DateTime DateTime::Today() {
    return WallClock::Today();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        throw std::out_of_range("Year " + std::to_string(year) + " is not in 1..9999.");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw std::out_of_range("Month " + std::to_string(month) + " is not in 1..12.");
    // Called for its range check: it throws for years outside 1 to 9999, and the answer itself is
    // not needed.
    IsLeapYear(year);
    const auto& table = DaysToMonth(year);
    return table[month] - table[month - 1];
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxSeconds =
        MaxTicks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
    // The bounds are compared in seconds, before the multiplication below, so a huge input is
    // refused and cannot overflow. The millisecond version does the same in its own unit.
    if (seconds < minSeconds || seconds > maxSeconds)
        throw std::out_of_range("Unix seconds " + std::to_string(seconds) + " lie outside the calendar.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMs =
        MaxTicks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs)
        throw std::out_of_range("Unix milliseconds " + std::to_string(milliseconds) +
                                " lie outside the calendar.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Local values are converted first. An Unspecified one is counted as if it were UTC, although
    // ToUniversalTime would treat it as local.
    int64_t ticks = _kind == DateTimeKind::Local ? ToUniversalTime()._ticks : _ticks;
    // Dividing both counts before subtracting rounds down on either side of 1970. Half a second
    // before the epoch gives -1; subtracting first would truncate to 0.
    return ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    int64_t ticks = _kind == DateTimeKind::Local ? ToUniversalTime()._ticks : _ticks;
    return ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const {
    // The date is worked out from the ticks on each call, here and in the accessors below; nothing
    // is cached.
    return CivilFromDays(_ticks / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / kTicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return CivilFromDays(_ticks / kTicksPerDay).dayOfYear;
}

::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::DayOfWeek>((_ticks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    // Ticks are not negative, so the remainder is the time of day, and taking it off leaves
    // midnight with the same kind.
    return DateTime(_ticks - _ticks % kTicksPerDay, _kind);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // _ticks is within 0..MaxTicks, so these bounds never overflow.
    if (ticks > MaxTicks - _ticks || ticks < -_ticks) throw std::out_of_range(kAddFailure);
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    int64_t ticks = value.Ticks();
    // Compared and subtracted directly, not through AddTicks with a negated span, so that the
    // minimum span is refused as out of range without being negated.
    if (ticks < _ticks - MaxTicks || ticks > _ticks) throw std::out_of_range(kAddFailure);
    return DateTime(_ticks - ticks, _kind);
}

namespace {
DateTime AddScaled(const DateTime& value, double amount, int64_t ticksPerUnit) {
    // Anything beyond the calendar's whole span cannot land inside it.
    auto ticks = ScaledTicks(amount, ticksPerUnit, static_cast<double>(DateTime::MaxTicks) + 1.0);
    if (!ticks) throw std::out_of_range(kAddFailure);
    // The limit above makes the cast possible; whether the sum stays in the calendar is decided by
    // AddTicks.
    return value.AddTicks(*ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, kTicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(_ticks / kTicksPerDay);
    // Months are counted from year 0, so January of year 1 is 12 and December 9999 is 119999,
    // which explains the bounds below. For January 2024 plus one month the index is 24289, which
    // splits into year 2024 and month 1 + 1 = 2.
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    if (index < 12 || index >= 10000 * 12) throw std::out_of_range(kAddFailure);
    int year = static_cast<int>(index / 12);
    int month = static_cast<int>(index % 12) + 1;
    int days = DaysInMonth(year, month);
    // A day that the target month lacks becomes its last day: 2024-01-31 plus one month is
    // 2024-02-29. Going back a month then gives 29 January, so the step is not reversible.
    int day = c.day > days ? days : c.day;
    return DateTime(DaysFromCivil(year, month, day) * kTicksPerDay + _ticks % kTicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    // This rough bound keeps the multiplication by 12 inside an int; AddMonths makes the exact
    // check.
    if (years < -10000 || years > 10000) throw std::out_of_range(kAddFailure);
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // An Unspecified value is taken as UTC here but as local time in ToUniversalTime, so applying
    // either one shifts it.
    return ClampedTicks(_ticks + WallClock::UtcOffsetAt(*this).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return ClampedTicks(_ticks - WallClock::UtcOffsetForLocal(*this).Ticks(), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        // A single letter that is not a standard form falls through to the custom walk: H prints
        // the hour.
        if (!pattern.empty()) {
            // These forms show a UTC reading, so a Local value is converted first. An Unspecified
            // value is printed unchanged.
            bool toUtc =
                (format[0] == 'r' || format[0] == 'R' || format[0] == 'U') && _kind == DateTimeKind::Local;
            return FormatCustom(toUtc ? ToUniversalTime() : *this, pattern);
        }
    }
    return FormatCustom(*this, format);
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // K and the F digits are optional, so the first form alone covers 2024-05-01T10:00:00, the
    // same with Z, and 10:00:00.25+02:00. In the forms with slashes the month comes first:
    // 3/4/2024 is 4 March.
    static constexpr std::array<std::string_view, 12> kForms = {
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd'T'HH':'mmK",
        "yyyy'-'MM'-'dd' 'HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd' 'HH':'mmK",
        "yyyy'-'MM'-'dd",
        "M'/'d'/'yyyy' 'H':'mm':'ss.FFFFFFF",
        "M'/'d'/'yyyy' 'h':'mm':'ss' 'tt",
        "M'/'d'/'yyyy' 'H':'mm",
        "M'/'d'/'yyyy' 'h':'mm' 'tt",
        "M'/'d'/'yyyy",
        "ddd', 'd' 'MMM' 'yyyy' 'H':'mm':'ss' GMT'",
        "d' 'MMM' 'yyyy' 'H':'mm':'ss' GMT'",
    };
    // The first form that fits wins. A form must match the whole trimmed text, so a date-only form
    // cannot accept a text that also has a time.
    for (std::string_view form : kForms)
        if (TryParseExact(text, form, result)) return true;
    return false;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result) {
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (!pattern.empty()) format = pattern;
    }
    Fields fields;
    if (!ReadFields(text, format, fields)) return false;
    auto value = Assemble(fields);
    if (!value) return false;
    // Written on success alone, so a failed attempt leaves the caller's value as it was, which
    // also lets TryParse go from form to form.
    result = *value;
    return true;
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    // The round-trip form shows all seven fraction digits and the zone mark, so values that differ
    // by a single tick print differently.
    return out << value.ToString("o");
}

std::ostream& operator<<(std::ostream& out, const TimeSpan& value) {
    return out << value.ToString();
}

std::ostream& operator<<(std::ostream& out, DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Unspecified:
            return out << "Unspecified";
        case DateTimeKind::Utc:
            return out << "Utc";
        case DateTimeKind::Local:
            return out << "Local";
    }
    // Reached when the enumeration holds a number that none of the cases names.
    return out << "DateTimeKind(" << static_cast<int>(kind) << ")";
}

std::ostream& operator<<(std::ostream& out, DayOfWeek day) {
    return out << DayOfWeekName(day);
}

std::string_view DayOfWeekName(DayOfWeek day) {
    int index = static_cast<int>(day);
    // An enumeration can hold any number of its underlying type, so the index is checked before it
    // reaches the table.
    return index >= 0 && index < 7 ? kDayNames[index] : std::string_view("Unknown");
}
