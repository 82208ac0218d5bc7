// Number and duration short forms, the never-failing parses of remote texts, and the rest of the
// general-purpose Utility toolbox.
#include <arpa/inet.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utils/AbbrevationUtility.h"
#include "core/utils/Utility.h"
#include "platform/engine/WallClock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "tests/support/EngineTest.h"

using Loomkit::Assistants::Helper::AbbrevationUtility;
using Loomkit::Assistants::Helper::Utility;

namespace {

// NaN goes into durations, rounding, a colour channel and the decimal cut; infinity goes into
// durations and the decimal cut. Both reach the helpers as ordinary floats, so no type check stops
// them beforehand.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

// ---- number and duration short forms ----

TEST(AbbrevationUtility, AbbreviateNumberTruncatesToOneDecimalWithItsSuffix) {
    struct Case {
        int number;
        const char* text;
    };
    // The digits are cut, not rounded: 1999 is 1.999 thousands and shows "1.9K", and 999999 stays
    // "999.9K" instead of turning into "1000.0K". Negative numbers mirror the positive ones, so
    // -1500 is cut toward zero to "-1.5K". Below 1000 there is neither a suffix nor a decimal.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.0K"},
        {1050, "1.0K"},
        {1500, "1.5K"},
        {1999, "1.9K"},
        {999999, "999.9K"},
        {1000000, "1.0M"},
        {999999999, "999.9M"},
        {1000000000, "1.0B"},
        {2147483647, "2.1B"},
        {-999, "-999"},
        {-1000, "-1.0K"},
        {-1500, "-1.5K"},
        {-2147483647, "-2.1B"},
        // The smallest integer has no 32-bit magnitude; it is abbreviated like its neighbour.
        {INT_MIN, "-2.1B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST(AbbrevationUtility, ThresholdTableIsSortedWithItsThreeSuffixes) {
    const auto& table = AbbrevationUtility::abbrevations();
    // An assertion, so a table of another size ends the test here. The lookups below use at, which
    // throws for a missing threshold instead of adding it.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(1000), "K");
    EXPECT_EQ(table.at(1000000), "M");
    EXPECT_EQ(table.at(1000000000), "B");
}

TEST(AbbrevationUtility, DurationsShowFlooredHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* hms;
        const char* automatic;
    };
    // The three-part form has hours even when they are zero, while the automatic form drops them
    // below 3600 seconds. For 3725 seconds the split is 1 * 3600 + 2 * 60 + 5, which gives
    // "01:02:05". Fractions are floored, so 3599.5 stays at "59:59" and does not roll over into an
    // hour.
    const Case cases[] = {
        {0.0f, "00:00:00", "00:00"},           {59.9f, "00:00:59", "00:59"},
        {125.0f, "00:02:05", "02:05"},         {3599.5f, "00:59:59", "59:59"},
        {3600.0f, "01:00:00", "01:00:00"},     {3725.0f, "01:02:05", "01:02:05"},
        {90000.0f, "25:00:00", "25:00:00"},  // hours are not capped at a day
        {360000.0f, "100:00:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AbbrevationUtility::AbbrevationTimeHMS(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(AbbrevationUtility::AbbrevationTimeAuto(c.seconds), c.automatic) << c.seconds;
        // The toolbox's own formatter has to agree with the three-part form on every row, so a
        // change to one of them shows up here.
        EXPECT_EQ(Utility::TimeFormat(c.seconds), c.hms) << c.seconds;
    }
}

TEST(AbbrevationUtility, DurationThatIsNotANumberLogsAndShowsZero) {
    LogCapture log;
    EXPECT_EQ(AbbrevationUtility::AbbrevationTimeHMS(kNaN), "00:00:00");
    EXPECT_EQ(AbbrevationUtility::AbbrevationTimeAuto(kInf), "00:00");
    EXPECT_EQ(AbbrevationUtility::AbbrevationTimeHMS(-kInf), "00:00:00");
    // One warning for each of the three calls above: NaN, plus infinity and minus infinity. The
    // fallback text keeps the shape of the form asked for, "00:00:00" or "00:00".
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a finite number"), 3);
}

TEST(AbbrevationUtility, RoundToFloatDecimalRoundsTiesToEven) {
    struct Case {
        float value;
        int places;
        float expected;
    };
    // Ties are judged on the scaled value: 0.25 at one place becomes 2.5, goes to the even 2 and
    // returns 0.2, while 0.75 becomes 7.5, goes to 8 and returns 0.8. Negative places count as
    // zero places, so 7.4 at -1 gives 7 and is not rounded to tens.
    const Case cases[] = {
        {2.5f, 0, 2.0f},
        {3.5f, 0, 4.0f},
        {-2.5f, 0, -2.0f},
        {12.6f, 0, 13.0f},
        {0.25f, 1, 0.2f},
        {0.75f, 1, 0.8f},
        {1.26f, 1, 1.3f},
        {-1.26f, 1, -1.3f},
        {7.0f, -3, 7.0f},
        {7.4f, -1, 7.0f},
        // More than one place gives the value at that many places.
        {1.234f, 2, 1.23f},
        {1.2345f, 3, 1.234f},
        {0.125f, 2, 0.12f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AbbrevationUtility::RoundToFloatDecimal(c.value, c.places), c.expected)
            << c.value << " to " << c.places;
}

// The largest float is about 3.4e38, so neither a scale of 10^60 nor a scaled value of 1e30 * 1e10
// = 1e40 fits. The comparisons are exact because the input must come back unchanged. NaN is
// unequal to itself and so needs isnan.
TEST(AbbrevationUtility, RoundToFloatDecimalBeyondFloatPrecisionKeepsTheValue) {
    EXPECT_EQ(AbbrevationUtility::RoundToFloatDecimal(1.5f, 60), 1.5f);       // the scale itself overflows
    EXPECT_EQ(AbbrevationUtility::RoundToFloatDecimal(1e30f, 10), 1e30f);     // the scaled value overflows
    EXPECT_EQ(AbbrevationUtility::RoundToFloatDecimal(1.5f, INT_MAX), 1.5f);  // no huge text is built
    EXPECT_TRUE(std::isnan(AbbrevationUtility::RoundToFloatDecimal(kNaN, 1)));
}

// ---- remote texts ----

TEST(UtilityParse, GetIntTakesOnlyWholeNumbersInRange) {
    // An absent text is a case of its own, separate from an empty one; both end in 0.
    struct Case {
        std::optional<std::string> text;
        int expected;
    };
    // White space around the number is dropped and one sign is allowed, but whatever remains must
    // be digits to the end, so "12abc" gives 0 and not 12. Range is judged by value and not by
    // length: the long run of zeros before 42 is fine, while 2147483648, one past INT_MAX, gives 0
    // and is not clamped. A caller cannot tell a failed parse from a real 0.
    const Case cases[] = {
        {" 12 ", 12},
        {"\t7\n", 7},
        {"+5", 5},
        {"-42", -42},
        {"-0", 0},
        {"0000000000000000000000042", 42},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"1.5", 0},
        {"12abc", 0},
        {"1 2", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"0x10", 0},
        {"1e3", 0},
        {"", 0},
        {"   ", 0},
        {"+", 0},
        {std::nullopt, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::GetInt(c.text), c.expected) << (c.text ? "'" + *c.text + "'" : "absent");
}

TEST(UtilityParse, GetBoolAcceptsOnlyTrueOrFalseInAnyCase) {
    struct Case {
        std::optional<std::string> text;
        bool expected;
    };
    // White space around the word and its letter case do not matter, but the whole word must
    // match: "truee" and "tru" are both false. Numeric and yes/no spellings do not count as true,
    // so a remote flag sent as "1" reads as false.
    const Case cases[] = {
        {"True", true},   {"true", true}, {" TRUE\t", true},     {"tRuE", true},   {"FALSE", false},
        {"false", false}, {"1", false},   {"yes", false},        {"truee", false}, {"tru", false},
        {"t rue", false}, {"", false},    {std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::GetBool(c.text), c.expected) << (c.text ? "'" + *c.text + "'" : "absent");
}

TEST(UtilityParse, GetFloatAndGetDoubleTakeDecimalNumbersAndGiveZeroOtherwise) {
    struct Case {
        std::optional<std::string> text;
        double expected;
    };
    // The accepted grammar is narrower than that of strtod, which also reads "nan", "inf" and
    // hexadecimal forms and stops quietly at trailing text. Here "1.5f" and "1e" fail as a whole,
    // and a comma is not a decimal point, so "1,5" gives 0 and not 1.
    const Case cases[] = {
        {"1.5", 1.5}, {" -0.25 ", -0.25}, {"+2e3", 2000.0},  {".5", 0.5},         {"5.", 5.0},
        {"3", 3.0},   {"1E-2", 0.01},     {"abc", 0.0},      {"1,5", 0.0},        {"1.5f", 0.0},
        {"nan", 0.0}, {"inf", 0.0},       {"Infinity", 0.0}, {"1e", 0.0},         {".", 0.0},
        {"-", 0.0},   {"0x1p3", 0.0},     {"", 0.0},         {std::nullopt, 0.0},
    };
    for (const Case& c : cases) {
        const std::string label = c.text ? "'" + *c.text + "'" : "absent";
        // The table holds doubles, so the expectation is narrowed to float before it is compared
        // with the float parse.
        EXPECT_FLOAT_EQ(Utility::GetFloat(c.text), static_cast<float>(c.expected)) << label;
        EXPECT_DOUBLE_EQ(Utility::GetDouble(c.text), c.expected) << label;
    }
    // Beyond the range of the type is a failure, not an infinity.
    EXPECT_EQ(Utility::GetFloat("1e39"), 0.0f);
    // 1e39 is past the largest float, about 3.4e38, but well inside the range of a double, so the
    // same text fails in one parse and succeeds in the other. 1e400 is past both.
    EXPECT_DOUBLE_EQ(Utility::GetDouble("1e39"), 1e39);
    EXPECT_EQ(Utility::GetDouble("1e400"), 0.0);
}

TEST(UtilityParse, ParsesReadStdStringsWithoutCopies) {
    // A plain string and a filled optional are both passed as they are, so call sites need no
    // conversion of their own for either type.
    const std::string remote = " 30 ";
    EXPECT_EQ(Utility::GetInt(remote), 30);
    const std::optional<std::string> flag = "true";
    EXPECT_TRUE(Utility::GetBool(flag));
}

// ---- clocks ----

TEST(UtilityClock, CurrentTimeIsTheWallClocksUniversalTime) {
    const DateTime utc(2024, 3, 5, 10, 20, 30, 250, DateTimeKind::Utc);
    // The two-hour span must not leak into any result. If it did, the hour would read 12 instead
    // of 10 and the seconds would be 7200 too high.
    ScopedWallClock clock(utc, TimeSpan(2, 0, 0));
    EXPECT_EQ(Utility::GetCurrentTime(), utc);
    // The kind is checked by itself, so the test does not depend on whether comparing two times
    // takes it into account.
    EXPECT_EQ(Utility::GetCurrentTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Utility::GetCurrentDate(), DateTime(2024, 3, 5));
    // Midnight of that day is 1709596800 seconds after the epoch, and 10:20:30 adds 37230. The 250
    // milliseconds are dropped from the count of seconds and kept in the count of milliseconds
    // below.
    EXPECT_EQ(Utility::GetCurrentTimeSecond(), 1709634030);
    EXPECT_EQ(Utility::GetCurrentTimeMillisecond(), 1709634030250);
}

// ---- colours ----

TEST(UtilityColor, HexToColorReadsTheHtmlForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    // In the short forms each digit stands for a doubled pair, so "#F008" reads as FF, 00, 00, 88
    // and its alpha is 136 / 255. Without alpha digits the colour is opaque.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"00ff00", Color(0, 1, 0, 1)},  // the "#" is added
        {"#0000FF80", Color(0, 0, 1, 128 / 255.0f)},
        {"#F00", Color(1, 0, 0, 1)},
        {"#F008", Color(1, 0, 0, 0x88 / 255.0f)},
        {"#336699", Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1)},
    };
    for (const Case& c : cases) {
        // Channels are compared one by one with a float tolerance, since most values of n / 255
        // have no exact binary form.
        Color got = Utility::HexToColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.text;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.text;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.text;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.text;
    }
}

TEST(UtilityColor, HexToColorOfAnyOtherTextLogsAndGivesTransparentBlack) {
    LogCapture log;
    // Each text breaks a different rule: no digits, a wrong number of digits, letters that are not
    // hexadecimal, a colour name, a second "#", or a trailing space. The space shows that this
    // parse does not trim, unlike the number parses above.
    for (const char* text : {"", "#", "zz", "#12345", "#GG0000", "red", "##FF0000", "#FF0000 "})
        EXPECT_EQ(Utility::HexToColor(text), Color::clear()) << "'" << text << "'";
    // Eight texts and eight warnings: each bad text, the empty one included, is reported once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is not an HTML colour"), 8);
}

TEST(UtilityColor, ColorToHexWritesRoundedClampedChannels) {
    EXPECT_EQ(Utility::ColorToHex(Utility::HexToColor("#1A2B3C")), "1A2B3C");
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hexadecimal. The alpha of 0 leaves no
    // trace, because only red, green and blue are written.
    EXPECT_EQ(Utility::ColorToHex(Color(0.5f, 0.0f, 1.0f, 0.0f)), "8000FF");
    // Channels outside 0 to 1 are clamped to the nearer end, and a NaN channel is written as 00,
    // so the text keeps its six digits.
    EXPECT_EQ(Utility::ColorToHex(Color(2.0f, -1.0f, kNaN)), "FF0000");
}

TEST(UtilityMath, LerpIsNotClamped) {
    // 0 + (10 - 0) * 1.5 = 15: a factor above 1 or below 0 runs on past the end points, so a
    // caller that needs to stay between them has to limit the factor itself.
    EXPECT_FLOAT_EQ(Utility::Lerp(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Utility::Lerp(0, 10, -0.5f), -5.0f);
    EXPECT_FLOAT_EQ(Utility::Lerp(2, 4, 0.5f), 3.0f);
}

// ---- app and device facts ----

TEST(UtilityDevice, VersionNumberWeighsThePartsFromTheLast) {
    // The app's version is "1.0.0".
    Utility::ResetCaches();
    // Counted from the last part, the weights are 1, 10 and 100, so "1.0.0" gives 0 * 1 + 0 * 10 +
    // 1 * 100.
    EXPECT_EQ(Utility::GetVersionNumber(), 100);
}

TEST(UtilityDevice, IdentifierAndSavePathComeFromTheDataFolderAndStayCached) {
    // Kept for the clean-up at the end, because the data folder is shared state that outlives this
    // test.
    const std::filesystem::path original = DataFolder::Path();
    const std::filesystem::path other = original / "elsewhere";
    DeviceId::Override("device-one");
    Utility::ResetCaches();
    EXPECT_EQ(Utility::GetUDID(), "device-one");
    EXPECT_EQ(Utility::GetSavePath(), original.string() + "/");

    // Both sources change while the caches are left alone, so the next two checks can pass only if
    // the earlier values were stored and not read afresh.
    DeviceId::Override("device-two");
    DataFolder::SetRoot(other);
    EXPECT_EQ(Utility::GetUDID(), "device-one") << "filled once, on first use";
    EXPECT_EQ(Utility::GetSavePath(), original.string() + "/");

    // Clearing the caches is what makes the new sources visible; the getters fill them again on
    // the next call.
    Utility::ResetCaches();
    EXPECT_EQ(Utility::GetUDID(), "device-two");
    EXPECT_EQ(Utility::GetSavePath(), other.string() + "/");

    // The sources are put back before the caches are cleared, so whatever runs next fills them
    // from the restored values. The checks above are EXPECT, not ASSERT, so a failed one does not
    // skip this clean-up.
    DataFolder::SetRoot(original);
    DeviceId::Override(std::nullopt);
    Utility::ResetCaches();
}

TEST(UtilityDevice, BuildIsAnAndroidBuild) {
    // Checked while compiling, so both functions must stay constexpr, and a build with another
    // platform answer fails before any test runs.
    static_assert(Utility::IsAndroid());
    static_assert(!Utility::IsIOS());
}

TEST(UtilityDevice, LocalAddressIsEmptyOrADottedIPv4) {
    LogCapture log;
    const std::string address = Utility::GetLocalIPAddress();
    // An empty text is a valid answer that depends on the machine, so the test is skipped here
    // instead of failing on hosts without such an address.
    if (address.empty()) GTEST_SKIP() << "this machine's host name has no IPv4 address";
    in_addr parsed{};
    // inet_pton returns 1 only for a well-formed dotted IPv4 text, which tests the format without
    // expecting a particular address.
    EXPECT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
}

// ---- texts and numbers ----

TEST(UtilityText, UrlFilenameIsTheLastPartWithoutTheQuery) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The query has to be cut before the last "/" is looked up: in "b.png?size=2/3" the other
    // order would give "3". A URL that ends in "/" has an empty last part, and a text without any
    // "/" is a name as a whole.
    const Case cases[] = {
        {"https://cdn.example.com/games/icon.png", "icon.png"},
        {"https://cdn.example.com/a/b.png?size=2/3", "b.png"},  // the query's "/" does not count
        {"https://cdn.example.com/dir/", ""},
        {"plain.txt", "plain.txt"},
        {"a/b?c", "b"},
        {"?only=query", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::GetUrlFilename(c.url), c.name) << c.url;
}

TEST(UtilityText, CorrectStringDropsLineBreaksAndIsAbsentForNoText) {
    // Absent and empty texts both come back as absent, so callers have a single case of no text to
    // handle.
    EXPECT_EQ(Utility::CorrectString(std::nullopt), std::nullopt);
    EXPECT_EQ(Utility::CorrectString(""), std::nullopt);
    EXPECT_EQ(Utility::CorrectString("{\"a\":1,\r\n\"b\":2}\n"),
              std::optional<std::string>("{\"a\":1,\"b\":2}"));
    // Emptiness is judged on the input, not on the result: a text made only of line breaks comes
    // back as a present but empty string, while "" above is absent.
    EXPECT_EQ(Utility::CorrectString("\r\n"), std::optional<std::string>(""));
    EXPECT_EQ(Utility::CorrectString("no breaks"), std::optional<std::string>("no breaks"));
}

TEST(UtilityText, NormalizeFloatCutsTheDecimalFormWithoutRounding) {
    struct Case {
        float value;
        int places;
        float expected;
    };
    // Digits past the wanted place are dropped toward zero, so -5.99 gives -5 where a floor would
    // give -6. Negative places act like zero places. 1e-7 has to become 0 at three places, so an
    // exponent in its text form must not be mistaken for digits.
    const Case cases[] = {
        {0.29f, 2, 0.29f},  // not 0.28 through the binary neighbour 0.2899999
        {1.239f, 2, 1.23f}, {-1.239f, 2, -1.23f}, {5.99f, 0, 5.0f}, {-5.99f, 0, -5.0f},
        {1.5f, -1, 1.0f},   {1.2f, 5, 1.2f},      {3.0f, 2, 3.0f},  {123456.789f, 1, 123456.7f},
        {1e-7f, 3, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utility::NormalizeFloat(c.value, c.places), c.expected)
            << c.value << " to " << c.places;
    // Values without a decimal form pass through unchanged: NaN stays NaN and infinity stays
    // infinity.
    EXPECT_TRUE(std::isnan(Utility::NormalizeFloat(kNaN, 2)));
    EXPECT_EQ(Utility::NormalizeFloat(kInf, 2), kInf);
}

// ---- angles ----

TEST(UtilityMath, AnglesAreInDegrees) {
    EXPECT_FLOAT_EQ(Utility::AngleInDeg({0, 0}, {1, 1}), 45.0f);
    // The angle is that of the direction from the first point to the second. Here the difference
    // is (-1, 0), which points left and gives 180 degrees. Two equal points have no direction and
    // give 0.
    EXPECT_FLOAT_EQ(Utility::AngleInDeg({1, 1}, {0, 1}), 180.0f);
    EXPECT_FLOAT_EQ(Utility::AngleInDeg({0, 0}, {0, -2}), -90.0f);
    EXPECT_FLOAT_EQ(Utility::AngleInDeg({3, 3}, {3, 3}), 0.0f);

    const Vector3 axis = Vector3::forward();
    // The sign follows the order of the two vectors as seen around the axis: right to up is +90,
    // and swapping them gives -90. The tolerance absorbs float trigonometry.
    EXPECT_NEAR(Utility::SignedAngleBetween(Vector3::right(), Vector3::up(), axis), 90.0f, 1e-4f);
    EXPECT_NEAR(Utility::SignedAngleBetween(Vector3::up(), Vector3::right(), axis), -90.0f, 1e-4f);
    EXPECT_NEAR(Utility::SignedAngleBetween(Vector3::right(), {-1, 1, 0}, axis), 135.0f, 1e-4f);
    EXPECT_NEAR(Utility::SignedAngleBetween(Vector3::right(), Vector3::right(), axis), 0.0f, 1e-4f);
    // A zero vector has no direction, so the result is set to exactly 0 where a division by its
    // length would give NaN.
    EXPECT_EQ(Utility::SignedAngleBetween(Vector3::zero(), Vector3::up(), axis), 0.0f);
}

// ---- objects and routines ----

namespace {

// A component with plain data to copy and a count of its own Awake calls, used both as a host for
// routines and as the subject of the copy tests.
class Counter : public MonoBehaviour {
public:
    int awakeCount = 0;
    int score = 0;
    std::string label;
    void Awake() override { ++awakeCount; }
    // Leaves out awakeCount, since that number tells how often this instance was awakened and is
    // not data to carry over. A new data field has to be added here by hand to be part of a copy.
    void CopyFieldsFrom(const Counter& other) {
        score = other.score;
        label = other.label;
    }
};

// Gives the engine-driven tests a suite name of their own; the log they check is inherited from
// EngineTest.
class UtilityEngineTest : public EngineTest {};

}  // namespace

TEST_F(UtilityEngineTest, NoLiveObjectIsATemplate) {
    GameObject* go = GameObject::Create("Board");
    EXPECT_FALSE(Utility::IsTemplateObject(go));
    EXPECT_FALSE(Utility::IsTemplateObject(nullptr));
}

TEST_F(UtilityEngineTest, DelayFunctionCallsBackOnceAfterItsScaledTime) {
    Counter* host = GameObject::Create("Host")->AddComponent<Counter>();
    int calls = 0;
    host->StartRoutine(Utility::CRDelayFunction(0.5f, [&] { ++calls; }));
    // Stops just short of the delay, so a callback that fires too early is caught before the wait
    // below.
    Engine::Frames(28);
    EXPECT_EQ(calls, 0) << "at " << Time::time() << " s";
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 10));
    // Time is a sum of float frame steps, so it may land a hair under 0.5; the small margin allows
    // for that and no more.
    EXPECT_GE(Time::time(), 0.5f - 1e-4f);
    // Runs on well past the delay to show that the routine ends after one call and does not
    // repeat.
    Engine::Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityEngineTest, DelayFunctionStopsWithItsHostAndToleratesNoCallback) {
    Counter* host = GameObject::Create("Host")->AddComponent<Counter>();
    int calls = 0;
    host->StartRoutine(Utility::CRDelayFunction(0.2f, [&] { ++calls; }));
    host->StartRoutine(Utility::CRDelayFunction(0.1f, nullptr));
    // No frame has run since the routines started, so neither delay is over when the host goes
    // inactive. The frames that follow must not bring the first callback back.
    host->gameObject()->SetActive(false);
    Engine::Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(UtilityEngineTest, DelayFunctionOfNoNumberLogsAndRunsOnTheNextFrame) {
    Counter* host = GameObject::Create("Host")->AddComponent<Counter>();
    int calls = 0;
    host->StartRoutine(Utility::CRDelayFunction(std::nanf(""), [&] { ++calls; }));
    // Checked before any frame runs, so the warning must come while the routine is created or
    // started and not when its wait would end.
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a number"), 1);
    Engine::Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityEngineTest, CopyComponentAddsAnIndependentCopyWithTheSameFields) {
    Counter* original = GameObject::Create("Original")->AddComponent<Counter>();
    original->score = 42;
    original->label = "gold";
    GameObject* destination = GameObject::Create("Destination");

    Counter* copy = Utility::CopyComponent(original, destination);
    // An assertion, because the lines below use the pointer.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject(), destination);
    EXPECT_EQ(destination->GetComponent<Counter>(), copy);
    EXPECT_EQ(copy->score, 42);
    EXPECT_EQ(copy->label, "gold");
    // The copy goes through the normal way of adding a component, so its own Awake runs once.
    EXPECT_EQ(copy->awakeCount, 1) << "added like any component";
    EXPECT_EQ(copy->name(), "Destination") << "the name is the destination's";
    // Writing to the copy and then reading the original shows that the two share no storage.
    copy->score = 7;
    EXPECT_EQ(original->score, 42);
}

TEST_F(UtilityEngineTest, CopyComponentWithANullArgumentLogsAndGivesNothing) {
    Counter* original = GameObject::Create("Original")->AddComponent<Counter>();
    GameObject* destination = GameObject::Create("Destination");
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(Utility::CopyComponent<Counter>(nullptr, destination), nullptr);
    EXPECT_EQ(Utility::CopyComponent(original, nullptr), nullptr);
    // A refused copy must leave no half-made component behind on the destination.
    EXPECT_EQ(destination->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Utility.CopyComponent"), 2);
}

TEST(UtilityObjects, ParameterNameIsTheNameOfTheRecordsMember) {
    int highestScore = 12;
    // The macro is needed because a function would receive the value 12 without the name of the
    // variable. The record carries both, and the two lookups must agree on the name.
    const auto record = ORCHARD_NAMED_MEMBER(highestScore);
    EXPECT_EQ(Utility::GetParameterNameFast(record), "highestScore");
    EXPECT_EQ(Utility::GetParameterNameSlow(record), "highestScore");
    EXPECT_EQ(record.value, 12);
}

// ---- collections ----

TEST(UtilityCollections, AddRangeAppendsInOrderAndRefusesAbsentLists) {
    std::vector<int> target{1, 2};
    const std::list<int> source{3, 4, 5};
    // Source and target are different container types, so only the element type has to fit.
    Utility::AddRange(target, source);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3, 4, 5}));

    // Typed null pointers select the pointer form of the call and still let the element type be
    // deduced.
    std::vector<int>* noTarget = nullptr;
    const std::vector<int>* noSource = nullptr;
    const std::vector<int> more{9};
    try {
        Utility::AddRange(noTarget, &more);
        // Reached only when no exception was thrown. It records a failure and lets the second half
        // of the test run.
        ADD_FAILURE() << "an absent target must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'target')");
    }
    try {
        Utility::AddRange(&target, noSource);
        ADD_FAILURE() << "an absent source must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Value cannot be null. (Parameter 'source')");
    }
    // Neither refused call may have touched the target, so it still holds the five elements of the
    // first append.
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(UtilityCollections, CompareArrayNeedsTheSameLengthAndElements) {
    const std::vector<int> a{1, 2, 3};
    EXPECT_TRUE(Utility::CompareArray(a, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Utility::CompareArray(a, std::vector<int>{1, 2}));
    EXPECT_FALSE(Utility::CompareArray(a, std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(Utility::CompareArray(a, std::vector<int>{1, 5, 3}));
    // Two empty arrays are equal; having nothing to compare does not count as a mismatch.
    EXPECT_TRUE(Utility::CompareArray(std::vector<std::string>{}, std::vector<std::string>{}));
}

TEST(UtilityCollections, RandomElementComesFromTheCollectionAndReachesEveryOne) {
    // A fixed seed makes the 200 draws the same on each run, so the check that all three fruits
    // turn up cannot fail by chance.
    Random::InitState(99);
    const std::set<std::string> fruits{"apple", "cherry", "pear"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string pick = Utility::GetRandomElement(fruits);
        EXPECT_TRUE(fruits.contains(pick)) << pick;
        seen.insert(pick);
    }
    EXPECT_EQ(seen, fruits);
    // An empty collection has no element to return, so the pick throws instead of making up a
    // default.
    EXPECT_THROW(Utility::GetRandomElement(std::vector<int>{}), std::out_of_range);
}

TEST(UtilityCollections, ValueOrDefault) {
    const std::map<std::string, int> prices{{"bomb", 300}};
    EXPECT_EQ(Utility::GetValueOrDefault(prices, std::string("bomb"), 5), 300);
    // The fallback is returned for a missing key; the map is const, so the lookup cannot insert
    // one.
    EXPECT_EQ(Utility::GetValueOrDefault(prices, std::string("shake"), 5), 5);
}

TEST(UtilityCollections, ResizeArrayKeepsThePrefixAndPadsWithTheDefault) {
    const std::vector<int> input{1, 2, 3};
    // Growing from 3 to 5 appends two copies of the given default, and shrinking cuts from the
    // end.
    EXPECT_EQ(Utility::ResizeArray(input, 5, -1), (std::vector<int>{1, 2, 3, -1, -1}));
    EXPECT_EQ(Utility::ResizeArray(input, 2, -1), (std::vector<int>{1, 2}));
    EXPECT_EQ(Utility::ResizeArray(input, 0, -1), (std::vector<int>{}));
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3})) << "a new array; the input is untouched";

    LogCapture log;
    // A negative size is treated as an error that is logged, not thrown, and the result is empty
    // as for size 0.
    EXPECT_TRUE(Utility::ResizeArray(input, -4, 0).empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "negative"), 1);
}

TEST(UtilityCollections, ShuffleAndShuffleListPermuteWithTheEngineDraws) {
    const std::vector<int> sorted{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> a = sorted, b = sorted, c = sorted;
    // The engine's generator is set back to the same seed before each shuffle. Equal results
    // therefore mean that all three entry points take the same draws in the same order.
    Random::InitState(5);
    Utility::Shuffle(a);
    Random::InitState(5);
    Utility::ShuffleList(b);
    Random::InitState(5);
    IListExtensions::Shuffle(c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // The seed is fixed, so this cannot fail now and then through a shuffle that happens to give
    // the sorted order.
    EXPECT_NE(a, sorted);
    std::vector<int> back = a;
    // Sorting the result back to the start shows that no element was lost or doubled.
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, sorted);
}
