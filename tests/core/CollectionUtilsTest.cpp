// List operations, enumeration conversion by name, deep copies and calendar helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utils/CollectionExtensions.h"
#include "core/utils/DateTimeUls.h"
#include "core/utils/EnumExtensions.h"
#include "core/utils/IListExtensions.h"
#include "core/utils/ObjectExtension.h"
#include "core/utils/RandomUlts.h"
#include "platform/engine/Random.h"

namespace {

// Runs the list, enumeration, deep-copy and calendar helpers on small inputs with known answers.
// Refused input is checked by exception type and, through the helper below, by the exact message;
// the helper returns a placeholder when the call finishes normally, and lets anything not derived
// from std::exception pass through. Two generators are in play: the list helpers draw from the
// engine's Random and the date helpers from RandomUlts, so each test seeds the one it relies on.
// Some calls use the QuorrinUlts::Ults names, to show that these reach the same helpers.
template <class F>
std::string ThrownMessage(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

}  // namespace

// ---- arrays and lists ----

TEST(CollectionExtensions, NullAllItemsEmptiesEveryElement) {
    int a = 1, b = 2;
    std::vector<int*> pointers{&a, &b, nullptr};
    CollectionExtensions::NullAllItems(pointers);
    EXPECT_EQ(pointers, (std::vector<int*>{nullptr, nullptr, nullptr}));

    // Emptying means the element type's default value, here 0, and the container keeps its length.
    std::array<int, 3> numbers{4, 5, 6};
    CollectionExtensions::NullAllItems(numbers);
    EXPECT_EQ(numbers, (std::array<int, 3>{0, 0, 0}));

    std::vector<std::string> names{"a", "b"};
    QuorrinUlts::Ults::CollectionExtensions::NullAllItems(names);
    EXPECT_EQ(names, (std::vector<std::string>{"", ""}));
}

TEST(IListExtensions, ShuffleOfZeroOrOneElementChangesNothingAndDrawsNothing) {
    Random::InitState(21);
    // The first draw after the seed is noted, then the seed is set again. If either shuffle below
    // drew a number, the final draw would come from later in the sequence and not match.
    const int expectedNext = Random::Range(0, 1000000);

    Random::InitState(21);
    std::vector<int> empty;
    std::vector<int> one{7};
    IListExtensions::Shuffle(empty);
    IListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, (std::vector<int>{7}));
    EXPECT_EQ(Random::Range(0, 1000000), expectedNext) << "the engine's generator was not touched";
}

TEST(IListExtensions, ShuffleReachesEveryOrderAndRepeatsUnderASeed) {
    Random::InitState(3);
    std::set<std::vector<int>> orders;
    // Three elements have 3! = 6 orders, so 300 shuffles give about 50 of each. The fixed seed
    // makes the outcome the same on every run.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list{1, 2, 3};
        IListExtensions::Shuffle(list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u) << "every permutation of three elements appears";

    std::array<std::string, 5> first{"a", "b", "c", "d", "e"}, second = first;
    Random::InitState(11);
    IListExtensions::Shuffle(first);
    Random::InitState(11);
    QuorrinUlts::Ults::IListExtensions::Shuffle(second);
    EXPECT_EQ(first, second);
}

TEST(IListExtensions, RandomItemPicksAnyElementAndRefusesAnEmptyList) {
    Random::InitState(8);
    // The list is const, so picking must work without changing it.
    const std::vector<char> letters{'x', 'y', 'z'};
    // A pick that could not reach the first or the last index would leave 'x' or 'z' out of this
    // set.
    std::set<char> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(IListExtensions::RandomItem(letters));
    EXPECT_EQ(seen, (std::set<char>{'x', 'y', 'z'}));
    EXPECT_EQ(letters.size(), 3u);

    const std::vector<char> none;
    EXPECT_THROW(IListExtensions::RandomItem(none), std::out_of_range);
    EXPECT_EQ(ThrownMessage([&] { IListExtensions::RandomItem(none); }),
              "Cannot select a random item from an empty list");
}

TEST(IListExtensions, RemoveRandomTakesEachElementOnceAndRefusesAnEmptyList) {
    Random::InitState(4);
    std::vector<int> list{10, 20, 30, 40};
    std::vector<int> taken;
    while (!list.empty()) {
        const size_t before = list.size();
        taken.push_back(IListExtensions::RemoveRandom(list));
        EXPECT_EQ(list.size(), before - 1);
        // This check works because the values are distinct; with duplicates a second copy could
        // rightly remain.
        EXPECT_EQ(std::count(list.begin(), list.end(), taken.back()), 0);
    }
    // The order of removal is random, so the result is sorted before it is compared.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{10, 20, 30, 40}));

    std::deque<int> none;
    EXPECT_THROW(IListExtensions::RemoveRandom(none), std::out_of_range);
    EXPECT_EQ(ThrownMessage([&] { IListExtensions::RemoveRandom(none); }),
              "Cannot remove a random item from an empty list");
}

TEST(IListExtensions, MovePutsTheElementAtItsPlaceInTheShortenedList) {
    struct Case {
        int oldIndex, newIndex;
        std::vector<char> expected;
    };
    // The new index counts after the element has been taken out: for 0 -> 2, removing 'a' leaves b
    // c d, and index 2 of that gives b c a d. Index 3 equals the shortened length, so 0 -> 3
    // appends.
    const Case cases[] = {
        {0, 2, {'b', 'c', 'a', 'd'}}, {3, 1, {'a', 'd', 'b', 'c'}}, {0, 3, {'b', 'c', 'd', 'a'}},
        {3, 0, {'d', 'a', 'b', 'c'}}, {1, 1, {'a', 'b', 'c', 'd'}}, {2, 3, {'a', 'b', 'd', 'c'}},
    };
    for (const Case& c : cases) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        IListExtensions::Move(list, c.oldIndex, c.newIndex);
        EXPECT_EQ(list, c.expected) << c.oldIndex << " -> " << c.newIndex;
    }
}

TEST(IListExtensions, MoveWithAnIndexOutsideTheListThrowsAndLosesNothing) {
    const std::vector<char> original{'a', 'b', 'c', 'd'};
    // Both indices must be checked before anything is removed: with {0, 4}, taking 'a' out first
    // and then failing on 4 would lose it. The extreme pair shows that the check itself must cope
    // with the limits of int.
    const std::pair<int, int> bad[] = {{4, 0}, {-1, 0}, {0, 4}, {0, -1}, {INT_MIN, INT_MAX}};
    for (auto [from, to] : bad) {
        std::vector<char> list = original;
        EXPECT_THROW(IListExtensions::Move(list, from, to), std::out_of_range) << from << " -> " << to;
        EXPECT_EQ(list, original) << from << " -> " << to;
    }
    std::vector<char> empty;
    // Index 0 is out of range too when there is no element to move.
    EXPECT_THROW(IListExtensions::Move(empty, 0, 0), std::out_of_range);
}

TEST(IListExtensions, AddRangeAppendsInOrderFromAnySource) {
    std::vector<int> target{1};
    IListExtensions::AddRange(target, std::list<int>{2, 3});
    // A set iterates in sorted order, so {5, 4} is appended as 4, 5.
    IListExtensions::AddRange(target, std::set<int>{5, 4});
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3, 4, 5}));

    std::deque<std::string> names{"a"};
    const std::vector<std::string> more{"b", "c"};
    // The pointer form takes the same path with both lists present; its null cases are tested
    // further down.
    IListExtensions::AddRange(&names, &more);
    EXPECT_EQ(names, (std::deque<std::string>{"a", "b", "c"}));
}

TEST(IListExtensions, AddRangeOfAListToItselfDoublesIt) {
    std::vector<int> list{1, 2, 3};
    // Source and target are the same object, so the length to copy must be fixed before appending.
    // A loop running to the current end would chase its own additions.
    IListExtensions::AddRange(list, list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 1, 2, 3}));

    std::vector<std::string> words{"x", "y"};
    words.shrink_to_fit();  // the next append must grow the storage the view points into
    // The view shares the vector's storage without being the same object, so comparing addresses
    // of the two arguments would not reveal the overlap. Elements read through the view after a
    // reallocation would come from freed memory.
    IListExtensions::AddRange(words, std::span<const std::string>(words));
    EXPECT_EQ(words, (std::vector<std::string>{"x", "y", "x", "y"}));
}

TEST(IListExtensions, AddRangeRefusesAbsentListsAndChangesNothing) {
    std::vector<int> target{1};
    const std::vector<int> source{2};
    std::vector<int>* noTarget = nullptr;
    const std::vector<int>* noSource = nullptr;
    // The message names the argument at fault, so each call leaves out just one of the two.
    EXPECT_EQ(ThrownMessage([&] { IListExtensions::AddRange(noTarget, &source); }),
              "Value cannot be null. (Parameter 'target')");
    EXPECT_EQ(ThrownMessage([&] { IListExtensions::AddRange(&target, noSource); }),
              "Value cannot be null. (Parameter 'source')");
    // With both absent only the exception type is checked, so this does not fix which of them is
    // reported.
    EXPECT_THROW(IListExtensions::AddRange(noTarget, noSource), std::invalid_argument);
    EXPECT_EQ(target, (std::vector<int>{1}));
}

TEST(IListExtensions, ForeachWalksInOrderAndAnAbsentActionWalksNothing) {
    const std::list<int> source{3, 1, 2};
    std::vector<int> seen;
    IListExtensions::Foreach(source, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

    // An empty std::function throws when called and calling a null function pointer is undefined,
    // so the absence has to be detected before the first element. A bare nullptr must be accepted
    // by the template as well.
    std::function<void(int)> none;
    void (*nullFunction)(int) = nullptr;
    IListExtensions::Foreach(source, none);
    IListExtensions::Foreach(source, nullFunction);
    IListExtensions::Foreach(source, nullptr);

    std::vector<int> doubled{1, 2};
    // The action takes its argument by reference, so the elements themselves change and not
    // copies.
    IListExtensions::Foreach(&doubled, [](int& v) { v *= 2; });
    EXPECT_EQ(doubled, (std::vector<int>{2, 4}));

    std::vector<int>* absent = nullptr;
    // An absent list is an error, unlike an absent action, which is silently skipped.
    EXPECT_THROW(IListExtensions::Foreach(absent, [](int) {}), std::invalid_argument);
}

// ---- enumerations ----

namespace Orchard::Tests {
// The two types are built to disagree: Apple and Plum share a name but not a number, Apple and Oak
// share the number 0 but not a name, and Pear and pear differ only in case.
enum class Fruit { Apple = 0, Pear = 1, Plum = 2 };
enum class Tree { Oak = 0, pear = 1, Apple = 7, Plum = 8 };
}  // namespace Orchard::Tests

// The conversion compares these registered strings, since the enumerators themselves carry no text
// at run time.
ORCHARD_ENUM_NAMES(Orchard::Tests::Fruit, {Orchard::Tests::Fruit::Apple, "Apple"},
                   {Orchard::Tests::Fruit::Pear, "Pear"}, {Orchard::Tests::Fruit::Plum, "Plum"});
ORCHARD_ENUM_NAMES(Orchard::Tests::Tree, {Orchard::Tests::Tree::Oak, "Oak"},
                   {Orchard::Tests::Tree::pear, "pear"}, {Orchard::Tests::Tree::Apple, "Apple"},
                   {Orchard::Tests::Tree::Plum, "Plum"});

TEST(EnumExtensions, ConvertsByTheExactMemberNameNotByNumber) {
    using Orchard::Tests::Fruit;
    using Orchard::Tests::Tree;
    EXPECT_TRUE(EnumExtensions::CanConvertToEnum<Tree>(Fruit::Apple));
    EXPECT_EQ(EnumExtensions::ToEnum<Tree>(Fruit::Apple), Tree::Apple) << "by name, not by the number 0";
    EXPECT_EQ(EnumExtensions::ToEnum<Tree>(Fruit::Plum), Tree::Plum);
    EXPECT_EQ(EnumExtensions::ToEnum<Fruit>(Tree::Apple), Fruit::Apple);
    // Oak is 0, which is Apple in Fruit, but without a member of that name there is no conversion.
    EXPECT_FALSE(EnumExtensions::CanConvertToEnum<Fruit>(Tree::Oak));
    // "Pear" exists in Tree only as "pear".
    EXPECT_FALSE(EnumExtensions::CanConvertToEnum<Tree>(Fruit::Pear));
    EXPECT_TRUE(QuorrinUlts::Ults::EnumExtensions::CanConvertToEnum<Fruit>(Tree::Plum));
}

TEST(EnumExtensions, UndefinedNamesAndAbsentValuesFailWithTheirMessages) {
    using Orchard::Tests::Fruit;
    using Orchard::Tests::Tree;
    // Pear and pear are both 1, so a fallback to the number would wrongly succeed here.
    EXPECT_THROW(EnumExtensions::ToEnum<Tree>(Fruit::Pear), std::invalid_argument);
    EXPECT_EQ(ThrownMessage([] { EnumExtensions::ToEnum<Tree>(Fruit::Pear); }),
              "The value 'Pear' is not defined in the enum type 'Tree'.");
    // A value without a name goes by its number, which no member is called.
    EXPECT_FALSE(EnumExtensions::CanConvertToEnum<Tree>(static_cast<Fruit>(9)));
    // An unnamed value appears in the message as its number.
    EXPECT_EQ(ThrownMessage([] { EnumExtensions::ToEnum<Fruit>(static_cast<Tree>(1234)); }),
              "The value '1234' is not defined in the enum type 'Fruit'.");

    // An empty optional plays the part of null. The query answers false, while the conversion
    // throws with a message different from the one for an unknown name.
    const std::optional<Fruit> absent;
    EXPECT_FALSE(EnumExtensions::CanConvertToEnum<Tree>(absent));
    EXPECT_EQ(ThrownMessage([&] { EnumExtensions::ToEnum<Tree>(absent); }),
              "Value cannot be null. (Parameter 'value')");
    EXPECT_EQ(EnumExtensions::ToEnum<Tree>(std::optional<Fruit>(Fruit::Apple)), Tree::Apple);
}

// ---- deep copies ----

namespace Orchard::Tests {
// The nested vectors matter: a copy that went only one level deep would still share the inner
// rows.
struct BoardRecord {
    std::string name;
    std::vector<int> cells;
    std::vector<std::vector<float>> heights;
};
// This registration is what makes the record serialisable; Holder below has none and is refused.
ORCHARD_JSON_RECORD(BoardRecord, name, cells, heights)

struct Holder {
    // A plain copy of this pointer would still refer to the same int, so no independent copy
    // results from copying the member.
    int* shared = nullptr;
};
}  // namespace Orchard::Tests

TEST(ObjectExtension, DeepCloneGivesAnIndependentCopyOfASerialisableValue) {
    Orchard::Tests::BoardRecord original{"board", {1, 2, 3}, {{0.5f}, {1.5f, 2.5f}}};
    Orchard::Tests::BoardRecord copy = ObjectExtension::DeepClone(original);
    EXPECT_EQ(copy.name, "board");
    EXPECT_EQ(copy.cells, original.cells);
    EXPECT_EQ(copy.heights, original.heights);
    // One change goes to a flat vector and one to an inner row, and then the original is checked
    // for both.
    copy.cells[0] = 99;
    copy.heights[1].push_back(3.5f);
    EXPECT_EQ(original.cells, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(original.heights[1].size(), 2u);

    const std::map<std::string, std::vector<int>> table{{"a", {1}}};
    // A pointer to the source is followed and the value it points to is cloned, so the result
    // compares equal to the map itself.
    EXPECT_EQ(QuorrinUlts::Ults::ObjectExtension::DeepClone(&table), table);
}

TEST(ObjectExtension, DeepCloneRefusesAbsentSourcesAndTypesThatAreNotSerialisable) {
    const Orchard::Tests::BoardRecord* absent = nullptr;
    EXPECT_THROW(ObjectExtension::DeepClone(absent), std::invalid_argument);
    EXPECT_EQ(ThrownMessage([&] { ObjectExtension::DeepClone(absent); }),
              "Source cannot be null (Parameter 'source')");

    int value = 3;
    const Orchard::Tests::Holder holder{&value};
    // The call compiles even for a type that cannot be serialised and fails only when run, with an
    // exception. The trait below gives the same answer at compile time.
    EXPECT_EQ(ThrownMessage([&] { ObjectExtension::DeepClone(holder); }),
              "Type must be serializable (Parameter 'source')");
    static_assert(!SerializableValue<int*>);
    static_assert(SerializableValue<Orchard::Tests::BoardRecord>);
}

// ---- calendar ----

TEST(DateTimeUls, IsDiffDayComparesTheDayOfTheYearAndTheYear) {
    struct Case {
        DateTime a, b;
        bool different;
    };
    // Neither field is enough alone: the first row has equal days of the year, and so does the
    // fourth, where the leap day makes 30 December 2024 day 365. The last row mixes Utc and Local
    // and still counts as one day, so the dates are compared as written, without converting
    // between zones.
    const Case cases[] = {
        {DateTime(2023, 1, 1), DateTime(2024, 1, 1), true},  // same day of the year, another year
        {DateTime(2024, 5, 5), DateTime(2024, 5, 5, 23, 59, 59), false},
        {DateTime(2024, 5, 5, 23, 59, 59), DateTime(2024, 5, 6), true},
        {DateTime(2023, 12, 31), DateTime(2024, 12, 30), true},  // both day 365
        {DateTime(2024, 2, 29, 8, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 2, 29, 20, 0, 0, DateTimeKind::Local), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeUls::IsDiffDay(c.a, c.b), c.different) << c.a << " / " << c.b;
        // The order of the arguments must not matter.
        EXPECT_EQ(DateTimeUls::IsDiffDay(c.b, c.a), c.different) << c.b << " / " << c.a;
    }
}

TEST(DateTimeUls, IsLastAmountDayComparesCalendarDates) {
    // Half past midnight separates calendar days from elapsed time. 29 February 23:59:59 is only
    // about 30 minutes earlier and yet yesterday, while 28 February 23:00 is 25.5 hours earlier,
    // one whole day by elapsed time, and is not.
    const DateTime now(2024, 3, 1, 0, 30, 0);
    EXPECT_TRUE(DateTimeUls::IsYesterday(DateTime(2024, 2, 29, 23, 59, 59), now));
    EXPECT_TRUE(DateTimeUls::IsYesterday(DateTime(2024, 2, 29), now));
    EXPECT_FALSE(DateTimeUls::IsYesterday(DateTime(2024, 3, 1), now));
    EXPECT_FALSE(DateTimeUls::IsYesterday(DateTime(2024, 2, 28, 23, 0, 0), now));
    EXPECT_TRUE(DateTimeUls::IsLastAmountDay(DateTime(2024, 2, 28, 23, 0, 0), now, 2));
    // An amount of 0 asks for the same date, even at a later hour than now.
    EXPECT_TRUE(DateTimeUls::IsLastAmountDay(DateTime(2024, 3, 1, 23, 0, 0), now, 0));
    // A negative amount looks forward: -1 is tomorrow.
    EXPECT_TRUE(DateTimeUls::IsLastAmountDay(DateTime(2024, 3, 2), now, -1));
    // The span from 1 March 2023 to 1 March 2024 contains 29 February 2024, hence 366 days and not
    // 365.
    EXPECT_TRUE(DateTimeUls::IsLastAmountDay(DateTime(2023, 3, 1), now, 366));
    EXPECT_TRUE(QuorrinUlts::Ults::DateTimeUls::IsYesterday(DateTime(2024, 12, 31), DateTime(2025, 1, 1)));
}

TEST(DateTimeUls, IsLastAmountDayOutsideTheCalendarIsFalse) {
    // The day before the first date does not exist. The answer is false, not an exception from the
    // date arithmetic.
    EXPECT_FALSE(DateTimeUls::IsYesterday(DateTime::MinValue(), DateTime::MinValue()));
    EXPECT_FALSE(DateTimeUls::IsLastAmountDay(DateTime::MaxValue(), DateTime::MaxValue(), -1));
    EXPECT_FALSE(DateTimeUls::IsLastAmountDay(DateTime(2024, 1, 1), DateTime(2024, 1, 1), INT_MAX));
    // INT_MIN has no positive counterpart in an int, so negating the amount in that type would
    // overflow.
    EXPECT_FALSE(DateTimeUls::IsLastAmountDay(DateTime(2024, 1, 1), DateTime(2024, 1, 1), INT_MIN));
}

TEST(DateTimeUls, NextSundayIsTheComingSundayAtTheLastSecond) {
    struct Case {
        DateTime input, expected;
    };
    // The time of day is replaced and not carried over: Saturday 23:59:59.900 moves one day on and
    // loses its 900 milliseconds. Monday 30 December needs six days and so ends on 5 January.
    const Case cases[] = {
        {DateTime(2024, 3, 3, 10, 0, 0), DateTime(2024, 3, 3, 23, 59, 59)},          // a Sunday gives itself
        {DateTime(2024, 3, 4, 0, 0, 0), DateTime(2024, 3, 10, 23, 59, 59)},          // Monday
        {DateTime(2024, 3, 9, 23, 59, 59, 900), DateTime(2024, 3, 10, 23, 59, 59)},  // Saturday night
        {DateTime(2024, 12, 30), DateTime(2025, 1, 5, 23, 59, 59)},                  // across the year
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeUls::GetNextSunday(c.input), c.expected) << c.input;

    const DateTime utc(2024, 3, 6, 12, 0, 0, DateTimeKind::Utc);
    // The result is a newly built date, and it must keep the kind of the input.
    EXPECT_EQ(DateTimeUls::GetNextSunday(utc).Kind(), DateTimeKind::Utc);
    // 9999-12-31 is a Friday: its Sunday lies past the calendar.
    EXPECT_THROW(DateTimeUls::GetNextSunday(DateTime(9999, 12, 31)), std::out_of_range);
}

TEST(DateTimeUls, WeekNumbersStartOnTheMondayOnOrBeforeTheFirstOfJanuary) {
    struct Case {
        DateTime date;
        int week;
    };
    // The Monday that opens week 1 may lie in the year before: for 2025 it is 30 December 2024, so
    // 5 January is still week 1 and 6 January starts week 2. In 2024, 31 December is 365 days
    // after the first, 365 / 7 = 52 whole weeks, hence week 53. ISO numbering would call that day
    // week 1 of 2025.
    const Case cases[] = {
        // 2025 begins on a Wednesday.
        {DateTime(2025, 1, 1), 1},
        {DateTime(2025, 1, 5, 23, 59, 59), 1},
        {DateTime(2025, 1, 6), 2},
        // 2023 begins on a Sunday: week 1 runs on to Sunday 8 January.
        {DateTime(2023, 1, 1), 1},
        {DateTime(2023, 1, 1, 23, 0, 0), 1},
        {DateTime(2023, 1, 8, 12, 0, 0), 1},
        {DateTime(2023, 1, 9), 2},
        // 2024 begins on a Monday.
        {DateTime(2024, 1, 7), 1},
        {DateTime(2024, 1, 8), 2},
        {DateTime(2024, 12, 31), 53},
        {DateTime(1, 1, 1), 1},
        {DateTime(9999, 12, 31, 23, 59, 59), 53},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeUls::GetWeekNumber(c.date), c.week) << c.date;
}

TEST(DateTimeUls, RandomRangeDrawsTicksBetweenBothBoundsIncluded) {
    // Two ticks apart leaves exactly three possible values, so finding three distinct results
    // proves that both bounds can be drawn.
    const DateTime low(2024, 1, 1), high = low.AddTicks(2);
    RandomUlts::Reseed(17);
    std::set<int64_t> seen;
    for (int i = 0; i < 200; ++i) {
        const DateTime drawn = DateTimeUls::RandomRange(low, high);
        EXPECT_GE(drawn, low);
        EXPECT_LE(drawn, high);
        seen.insert(drawn.Ticks());
        const DateTime reversed = DateTimeUls::RandomRange(high, low);  // the bounds in either order
        EXPECT_TRUE(reversed >= low && reversed <= high) << reversed;
    }
    EXPECT_EQ(seen.size(), 3u) << "both ends are reachable";
    // Equal bounds leave a single value, and a range of zero width must not fail.
    EXPECT_EQ(DateTimeUls::RandomRange(low, low), low);

    // The whole calendar is a valid range, and the same seed repeats the draws.
    RandomUlts::Reseed(5);
    // The span in ticks is far wider than 32 bits, so the draw has to work in 64-bit numbers.
    const DateTime first = DateTimeUls::RandomRange(DateTime::MinValue(), DateTime::MaxValue());
    RandomUlts::Reseed(5);
    EXPECT_EQ(DateTimeUls::RandomRange(DateTime::MinValue(), DateTime::MaxValue()), first);
    EXPECT_EQ(DateTimeUls::RandomRange(low, high).Kind(), DateTimeKind::Unspecified);
}
