// Random draws of the toolbox: ranges (the widest ones included), picks with weights and exclusions,
// sampling without replacement, the best element, and the seeding of the utilities' own generator.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/utils/RandomUlts.h"
#include "tests/support/EngineTest.h"

// Checked while compiling: the qualified and the short names must be the same types, not
// look-alikes, so values can pass between code that uses either.
static_assert(std::is_same_v<QuorrinUlts::Ults::RandomUlts, RandomUlts>);
static_assert(std::is_same_v<QuorrinUlts::Ults::Range, Range>);

namespace {

// Starts each test from the same seed, so statistical checks give the same outcome on each run,
// whichever tests ran before.
class RandomUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base set-up, so the sequence starts here whatever that set-up does to
        // the generator.
        RandomUlts::Reseed(20240501u);
    }
    static constexpr int kDraws = 2000;
};

// Calls the draw n times and returns the distinct results. The set is ordered, so its first and
// last elements are the smallest and largest values drawn, and its size tells whether a small
// range was covered completely.
template <class F>
auto Collect(F&& draw, int n = 2000) {
    std::set<decltype(draw())> seen;
    for (int i = 0; i < n; ++i)
        seen.insert(draw());
    return seen;
}

}  // namespace

// ---- number ranges ----

TEST_F(RandomUtilsTest, IntRangeIncludesBothBoundsInEitherOrder) {
    struct Case {
        int a, b, lo, hi;
    };
    // Reversed bounds such as 7 and 3 mean the same range as 3 and 7. The rows at both ends of the
    // int range catch an upper bound that is made inclusive by adding 1 to it.
    const Case cases[] = {{5, 5, 5, 5},
                          {7, 3, 3, 7},
                          {3, 7, 3, 7},
                          {-3, 3, -3, 3},
                          {0, 1, 0, 1},
                          {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX},
                          {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2}};
    for (const Case& c : cases) {
        auto seen = Collect([&] { return RandomUlts::Range(c.a, c.b); });
        EXPECT_EQ(*seen.begin(), c.lo) << c.a << ".." << c.b;
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.a << ".." << c.b;
        // For 3 to 7 this is 7 - 3 + 1 = 5 values. The ranges are tiny next to the 2000 draws, so
        // a missing value points to the draw and not to bad luck.
        EXPECT_EQ(seen.size(), size_t(c.hi - c.lo + 1)) << "every value turns up";
    }
}

TEST_F(RandomUtilsTest, WideIntRangesReachTheirWholeSpan) {
    // The full range once divided by a span that overflowed to 0; a span past 2^31 must reach its top half.
    struct Case {
        int lo, hi;
    };
    for (Case c : {Case{INT_MIN, INT_MAX}, Case{-10, INT_MAX}, Case{INT_MIN, 10}}) {
        // The sum is formed in 64 bits, as twice a large int would not fit in 32. For the full
        // range it is -1, which halves to 0.
        int64_t mid = (int64_t(c.lo) + int64_t(c.hi)) / 2;
        int below = 0, above = 0;
        for (int i = 0; i < kDraws; ++i) {
            int v = RandomUlts::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            (v < mid ? below : above)++;
        }
        // An even draw puts about 1000 of the 2000 values in each half. Asking for more than 500
        // leaves wide room for chance but fails when one half is out of reach.
        EXPECT_GT(below, kDraws / 4) << c.lo << ".." << c.hi;
        EXPECT_GT(above, kDraws / 4) << c.lo << ".." << c.hi;
    }
}

TEST_F(RandomUtilsTest, LongRangeIncludesBothBoundsAndTheFullRangeWorks) {
    const int64_t big = int64_t(1) << 40;
    struct Case {
        int64_t a, b;
    };
    // The first row lies above 2^40 with its bounds reversed, so a draw cut to 32 bits would miss
    // it; the other two sit at the very ends of the 64-bit range.
    for (Case c : {Case{big + 3, big}, Case{INT64_MAX - 1, INT64_MAX}, Case{INT64_MIN, INT64_MIN + 1}}) {
        auto seen = Collect([&] { return RandomUlts::Range(c.a, c.b); }, 500);
        EXPECT_EQ(*seen.begin(), std::min(c.a, c.b));
        EXPECT_EQ(*seen.rbegin(), std::max(c.a, c.b));
        EXPECT_EQ(int64_t(seen.size()), std::max(c.a, c.b) - std::min(c.a, c.b) + 1);
    }
    for (Case c : {Case{INT64_MIN, INT64_MAX}, Case{INT64_MIN, 1}, Case{-1, INT64_MAX}}) {
        // Each bound is halved before adding, so the midpoint stays within 64 bits for any pair of
        // bounds.
        int64_t mid = c.a / 2 + c.b / 2;
        int below = 0, above = 0;
        for (int i = 0; i < kDraws; ++i) {
            int64_t v = RandomUlts::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            (v < mid ? below : above)++;
        }
        EXPECT_GT(below, kDraws / 4);
        EXPECT_GT(above, kDraws / 4);
    }
}

TEST_F(RandomUtilsTest, FloatAndDoubleRangesStayBetweenTheBounds) {
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float fmin = 10, fmax = -10;
    for (int i = 0; i < kDraws; ++i) {
        float f = RandomUlts::Range(2.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        fmin = std::min(fmin, f);
        fmax = std::max(fmax, f);
        double d = RandomUlts::Range(-0.5, 0.25);
        ASSERT_GE(d, -0.5);
        // The double range leaves out its upper bound, while the float range above may return it.
        ASSERT_LT(d, 0.25);
    }
    // With 2000 draws over a width of 1, about 20 should land within 0.01 of each end, so the
    // draws must really spread across the range.
    EXPECT_LT(fmin, 1.01f);
    EXPECT_GT(fmax, 1.99f);
    EXPECT_EQ(RandomUlts::Range(3.5f, 3.5f), 3.5f);
    for (int i = 0; i < 100; ++i) {
        // The distance between these bounds is twice the largest double and overflows to infinity,
        // so a draw that scales by upper minus lower would not stay finite.
        double wide = RandomUlts::Range(-DBL_MAX, DBL_MAX);
        EXPECT_TRUE(std::isfinite(wide)) << "bounds further apart than the largest double";
    }
}

TEST_F(RandomUtilsTest, RangeRecordDrawsLikeTheFloatRange) {
    RandomUlts::Reseed(5);
    std::vector<float> byRecord, byBounds;
    for (int i = 0; i < 10; ++i)
        byRecord.push_back(RandomUlts::Range(Range(4, -1)));
    // The same seed again, so the two lists match only if the record form uses up the draws in the
    // same way as the two-bound form. The bounds are reversed in both.
    RandomUlts::Reseed(5);
    for (int i = 0; i < 10; ++i)
        byBounds.push_back(RandomUlts::Range(4.0f, -1.0f));
    EXPECT_EQ(byRecord, byBounds);
}

TEST_F(RandomUtilsTest, TheOwnGeneratorRepeatsForASeedAndFollowsTheFixedSeed) {
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(RandomUlts::Range(0, 1000000));
        return out;
    };
    RandomUlts::Reseed(99);
    auto first = draws();
    RandomUlts::Reseed(99);
    EXPECT_EQ(draws(), first);
    RandomUlts::Reseed(100);
    // Guards against a generator that ignores its seed, which would pass the repeat check above.
    EXPECT_NE(draws(), first);

    // --seed: reseeding from the engine's fixed seed gives that seed's sequence.
    Random::SetFixedSeed(99u);
    // Without an argument the seed comes from the engine's fixed seed, set to 99 just before, so
    // the sequence must equal the first one.
    RandomUlts::Reseed();
    EXPECT_EQ(draws(), first);
}

TEST_F(RandomUtilsTest, IntRecordDrawIncludesBothTruncatedBounds) {
    struct Case {
        Range range;
        std::set<int> values;
    };
    // Bounds are cut toward zero before the draw: 1.9 to 3.9 becomes 1 to 3, and -1.9 to 1.9
    // becomes -1 to 1. Bounds past the int range stop at its ends, so 3e9 counts as INT_MAX, and
    // NaN counts as 0.
    const Case cases[] = {
        {{1.9f, 3.9f}, {1, 2, 3}},
        {{-1.9f, 1.9f}, {-1, 0, 1}},
        {{4, 4}, {4}},
        {{3.5f, 3.2f}, {3}},
        {{5, 2}, {4, 5}},  // the engine's reversed draw: (3, 5]
        {{2147483647.0f, 3e9f}, {INT_MAX}},
        {{-3e9f, -2147483648.0f}, {INT_MIN}},
        {{NAN, NAN}, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(c.range); }, 300), c.values)
            << c.range.min << ".." << c.range.max;
    }
    // Bounds past the int range saturate and the draw spans every int.
    int negative = 0;
    for (int i = 0; i < 400; ++i)
        negative += RandomUlts::GetRandom(Range(-3e9f, 3e9f)) < 0;
    // About half of the 400 draws should be negative. The limits of 100 and 300 catch a draw that
    // is stuck on one side of zero.
    EXPECT_GT(negative, 100);
    EXPECT_LT(negative, 300);
    // The top of the int range is included (2147483520 is 2^31 - 128 exactly as a float).
    auto top = Collect([] { return RandomUlts::GetRandom(Range(2147483520.0f, 3e9f)); });
    // 2147483647 - 2147483520 = 127, so the range holds 128 values, and the default 2000 draws are
    // enough to meet both ends.
    EXPECT_EQ(*top.begin(), INT_MAX - 127);
    EXPECT_EQ(*top.rbegin(), INT_MAX);
}

TEST_F(RandomUtilsTest, IntervalDrawsPickAnIntervalThenAValueInIt) {
    // The wide gap between the intervals exposes a draw that treats them as one range from 0 to
    // 11; a value such as 5 would fail the check in the loop.
    const std::vector<Range> intervals{{0, 1}, {10, 11}};
    int low = 0, high = 0;
    for (int i = 0; i < 400; ++i) {
        float v = RandomUlts::RandomRanges(intervals);
        ASSERT_TRUE((v >= 0 && v <= 1) || (v >= 10 && v <= 11)) << v;
        (v < 5 ? low : high)++;
    }
    EXPECT_GT(low, 100);
    EXPECT_GT(high, 100);

    // The bounds are cut to ints inside each interval, so 1.5 to 2.5 gives 1 or 2, and the
    // interval from 5 to 5 gives only 5.
    EXPECT_EQ(Collect(
                  [] {
                      return RandomUlts::RandomRangesInt({{1.5f, 2.5f}, {5, 5}});
                  },
                  300),
              (std::set<int>{1, 2, 5}));

    EXPECT_THROW(RandomUlts::RandomRanges({}), std::out_of_range);
    EXPECT_THROW(RandomUlts::RandomRangesInt({}), std::out_of_range);
}

// ---- weighted picks ----

TEST_F(RandomUtilsTest, IndexByRateSkipsExcludedAndWeightlessIndices) {
    struct Case {
        std::vector<float> rate;
        std::vector<int> exclude;
        std::set<int> picks;
    };
    // An index can be picked only if its weight is positive and it is not excluded; -1 means that
    // none is left. In the third row index 0 is excluded, so its weight drops out and index 1 is
    // certain.
    const Case cases[] = {
        {{0, 0, 5}, {}, {2}},    // 0 only for a draw of exactly 0
        {{1, 1}, {0, 1}, {-1}},  // everything excluded
        {{1, 3}, {0}, {1}},     {{2, 0, 2}, {}, {0, 2}},         {{}, {}, {-1}}, {{0, 0}, {}, {-1}},
        {{-1, -2}, {}, {-1}},   {{1, 1, 1}, {7, -3}, {0, 1, 2}},  // unknown indices exclude nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collect([&] { return RandomUlts::GetRandomIndexByRate(c.rate, c.exclude); }, 300), c.picks);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "nothing to pick is no error";
}

TEST_F(RandomUtilsTest, IndexByRateFollowsTheWeights) {
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i)
        counts[RandomUlts::GetRandomIndexByRate({1, 3, 0})]++;
    EXPECT_EQ(counts[2], 0);
    // The weights add up to 4, so index 1 should take 3 / 4 of the picks. Over 4000 picks the
    // usual scatter is below 0.01, so a margin of 0.05 is generous.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

TEST_F(RandomUtilsTest, PicksByRateAndByExclusionFailWhenNothingCanBePicked) {
    const std::vector<std::string> names{"a", "b", "c"};
    EXPECT_EQ(RandomUlts::GetRandomByRate(names, {0, 0, 1}), "c");
    EXPECT_EQ(RandomUlts::GetRandomByRate(names, {1, 1, 1}, {0, 2}), "b");
    // Where the index form answers -1, the element form throws, because it has no element that
    // could stand for "nothing".
    EXPECT_THROW(RandomUlts::GetRandomByRate(names, {1, 1, 1}, {0, 1, 2}), std::out_of_range);
    EXPECT_THROW(RandomUlts::GetRandomByRate(names, {0, 0, 0}), std::out_of_range);
    // The weights may be longer than the list. Only index 2 has weight here and the list has one
    // element, so the pick has to be range-checked.
    EXPECT_THROW(RandomUlts::GetRandomByRate(std::vector<std::string>{"a"}, {0, 0, 1}), std::out_of_range)
        << "a pick past the end of the list";

    // Exclusions are positions, not values: 1 removes "b".
    EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(names, {1}); }, 300),
              (std::set<std::string>{"a", "c"}));
    EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(names, {}); }, 300),
              (std::set<std::string>{"a", "b", "c"}));
    EXPECT_THROW(RandomUlts::GetRandom(names, {0, 1, 2}), std::out_of_range);
    EXPECT_THROW(RandomUlts::GetRandom(std::vector<int>{}, {}), std::out_of_range);
}

// ---- picks from collections ----

TEST_F(RandomUtilsTest, CollectionPickReachesEveryElementOfAnyCollection) {
    const std::vector<int> vec{1, 2, 3, 4};
    // A set, a list and a map have no access by index, so the pick must also work by stepping
    // through the elements.
    const std::set<int> set{10, 20, 30};
    const std::list<std::string> list{"x", "y"};
    const std::map<int, char> map{{1, 'a'}, {2, 'b'}};
    EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(vec); }, 300), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(set); }, 300), set);
    EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(list); }, 300), (std::set<std::string>{"x", "y"}));
    EXPECT_EQ(Collect([&] { return RandomUlts::GetRandom(map).second; }, 300), (std::set<char>{'a', 'b'}));

    EXPECT_THROW(RandomUlts::GetRandom(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(RandomUlts::GetRandom(std::set<int>{}), std::out_of_range);
}

TEST_F(RandomUtilsTest, RandomRemoveTakesEveryElementOnceAndRefusesAnEmptyList) {
    std::vector<int> list{1, 2, 3, 4, 5};
    // A multiset keeps duplicates, so an element that is handed out twice shows up in the final
    // comparison.
    std::multiset<int> taken;
    while (!list.empty()) {
        size_t before = list.size();
        taken.insert(RandomUlts::GetRandomRemove(list));
        EXPECT_EQ(list.size(), before - 1);
    }
    EXPECT_EQ(taken, (std::multiset<int>{1, 2, 3, 4, 5}));

    // With equal elements the first equal one goes, whichever position was drawn.
    std::vector<std::string> dup{"b", "a", "b", "c"};
    // If "b" is drawn, the list must end as "a", "b", "c" even when the draw hit the later "b".
    // The expected list is built the same way, by erasing the first match.
    std::string picked = RandomUlts::GetRandomRemove(dup);
    std::vector<std::string> expected{"b", "a", "b", "c"};
    expected.erase(std::find(expected.begin(), expected.end(), picked));
    EXPECT_EQ(dup, expected);

    std::vector<int> empty;
    try {
        RandomUlts::GetRandomRemove(empty);
        FAIL() << "an empty list must fail";
    } catch (const std::logic_error& e) {
        // Other standard exceptions derive from logic_error too, so the message is what pins down
        // this particular failure.
        EXPECT_STREQ(e.what(), "Invalid list!!!");
    }
}

TEST_F(RandomUtilsTest, RandomElementsAreDistinctAndAtMostAllOfThem) {
    const std::vector<int> items{7, 8, 9};
    struct Case {
        int count;
        size_t size;
    };
    // The count is limited to what the list offers: 5 out of 3 gives 3, and 0 or -1 gives a
    // present but empty result.
    for (Case c : {Case{5, 3}, Case{3, 3}, Case{2, 2}, Case{0, 0}, Case{-1, 0}}) {
        auto picked = RandomUlts::GetRandomElements(items, c.count);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->size(), c.size) << "count " << c.count;
        std::set<int> distinct(picked->begin(), picked->end());
        EXPECT_EQ(distinct.size(), picked->size());
        for (int v : *picked)
            EXPECT_TRUE(v >= 7 && v <= 9);
    }
    // Every order of the three turns up.
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i)
        orders.insert(*RandomUlts::GetRandomElements(items, 3));
    // Three elements have 3 * 2 * 1 = 6 orders. Seeing all of them shows that the order is drawn
    // as well as the selection.
    EXPECT_EQ(orders.size(), 6u);

    // An absent result means the request makes no sense: no source elements, or weights that do
    // not match them one to one. That differs from the empty result for a count of 0.
    EXPECT_FALSE(RandomUlts::GetRandomElements(std::vector<int>{}, 2).has_value());
    EXPECT_FALSE(RandomUlts::GetRandomElements(items, {1, 1}, 2).has_value()) << "sizes differ";
    EXPECT_FALSE(RandomUlts::GetRandomElements(items, {}, 2).has_value());
}

TEST_F(RandomUtilsTest, WeightedElementsFavourHeavyOnesAndSkipWeightlessOnes) {
    const std::vector<char> items{'z', 'h', 'l'};
    int heavyFirst = 0;
    for (int i = 0; i < 500; ++i) {
        auto two = RandomUlts::GetRandomElements(items, {0, 1000, 1}, 2);
        ASSERT_TRUE(two && two->size() == 2u);
        EXPECT_NE((*two)[0], 'z');
        EXPECT_NE((*two)[1], 'z') << "a weightless element comes only after every weighted one";
        heavyFirst += (*two)[0] == 'h';
    }
    // 'l' comes first with a chance of 1 in 1001, so fewer than one such case is expected in 500
    // rounds; needing more than 490 leaves ample room.
    EXPECT_GT(heavyFirst, 490);
    // Asking for all three forces the weightless 'z' in, and it has to come last, once the
    // weighted elements are used up.
    auto all = RandomUlts::GetRandomElements(items, {0, 1000, 1}, 3);
    ASSERT_TRUE(all && all->size() == 3u);
    EXPECT_EQ(all->back(), 'z');
}

TEST_F(RandomUtilsTest, BestElementByTheCallersTest) {
    auto greater = [](int a, int b) { return a > b; };
    // The caller's test decides what "best" means: with a > b the result is the largest element,
    // and with a < b the smallest.
    EXPECT_EQ(RandomUlts::GetEst(std::vector<int>{3, 9, 4}, greater), 9);
    EXPECT_EQ(RandomUlts::GetEst(std::vector<int>{3, 9, 4}, [](int a, int b) { return a < b; }), 3);
    EXPECT_EQ(RandomUlts::GetEst(std::set<int>{5}, greater), 5);

    // A test that also holds for equals lets the last of them win; a strict one keeps the first.
    using Tagged = std::pair<int, char>;
    const std::vector<Tagged> tagged{{1, 'a'}, {9, 'b'}, {9, 'c'}, {2, 'd'}};
    // Both 9s pass x >= y against each other, so 'c' replaces 'b' when it is reached. With the
    // strict test on the next line it does not, and 'b' stays.
    EXPECT_EQ(RandomUlts::GetEst(tagged, [](Tagged x, Tagged y) { return x.first >= y.first; }).second, 'c');
    EXPECT_EQ(RandomUlts::GetEst(tagged, [](Tagged x, Tagged y) { return x.first > y.first; }).second, 'b');

    try {
        RandomUlts::GetEst(std::vector<int>{}, greater);
        FAIL() << "an empty collection must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The collection cannot be null or empty.");
    }
}
