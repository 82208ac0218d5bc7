// The duplicate-impression filter on its own: the cooldown measured from the last accepted time, a steady
// stream of repeats, and the cache bounded to its newest keys.
#include "sdk/tracking/CRVImpressionFilter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Corvane::CRVImpressionFilter;

struct RepeatCase {
    const char* name;
    double gapSeconds;
    bool duplicate;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, ASecondImpressionOfTheSameKeyWithinTheCooldownIsADuplicate) {
    CRVImpressionFilter filter;
    const std::string key = CRVImpressionFilter::Key("TrackAdImpression", "applovin", "inter-1");
    EXPECT_EQ(key, "TrackAdImpression:applovin:inter-1");
    EXPECT_FALSE(filter.IsDuplicateImpression(key, 10.0));
    EXPECT_EQ(filter.IsDuplicateImpression(key, 10.0 + GetParam().gapSeconds), GetParam().duplicate);
    // Another unit, or the other operation, is another key.
    EXPECT_FALSE(filter.IsDuplicateImpression(
        CRVImpressionFilter::Key("TrackAdImpression", "applovin", "inter-2"), 10.0 + GetParam().gapSeconds));
    EXPECT_FALSE(filter.IsDuplicateImpression(
        CRVImpressionFilter::Key("TrackAdRevenueSdk", "applovin", "inter-1"), 10.0 + GetParam().gapSeconds));
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, RepeatTest,
    ::testing::Values(RepeatCase{"SameMoment", 0.0, true}, RepeatCase{"HalfASecond", 0.5, true},
                      RepeatCase{"JustUnderASecond", 0.999, true}, RepeatCase{"ExactlyASecond", 1.0, false},
                      RepeatCase{"OneAndAHalfSeconds", 1.5, false}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST(ImpressionFilterTest, AStreamOfRepeatsGoesThroughOnceACooldownAfterTheLastAcceptedOne) {
    CRVImpressionFilter filter;
    const std::string key = CRVImpressionFilter::Key("TrackAdRevenueSdk", "pangle", "banner");
    std::vector<double> accepted;
    for (int i = 0; i <= 50; ++i) {
        const double now = i / 10.0;
        if (!filter.IsDuplicateImpression(key, now)) accepted.push_back(now);
    }
    // A duplicate does not refresh the stored time: every 1 s one goes through, not never.
    ASSERT_EQ(accepted.size(), 6u);
    for (size_t i = 0; i < accepted.size(); ++i)
        EXPECT_NEAR(accepted[i], static_cast<double>(i), 1e-9);
}

TEST(ImpressionFilterTest, HoldsAtMostAHundredKeysDroppingTheOldestFirst) {
    CRVImpressionFilter filter;
    auto key = [](int i) {
        return CRVImpressionFilter::Key("TrackAdImpression", "net", "unit-" + std::to_string(i));
    };
    // 101 keys within one second, the first two at the very same moment.
    EXPECT_FALSE(filter.IsDuplicateImpression(key(0), 5.0));
    for (int i = 1; i <= 100; ++i)
        EXPECT_FALSE(filter.IsDuplicateImpression(key(i), 5.0 + (i - 1) * 0.005));
    EXPECT_EQ(filter.Size(), CRVImpressionFilter::kMaxEntries);
    EXPECT_FALSE(filter.Contains(key(0)));
    EXPECT_TRUE(filter.Contains(key(1)));
    EXPECT_TRUE(filter.Contains(key(100)));
    // The dropped key is news again; the one it pushes out is the next oldest.
    EXPECT_FALSE(filter.IsDuplicateImpression(key(0), 5.6));
    EXPECT_FALSE(filter.Contains(key(1)));
    EXPECT_TRUE(filter.IsDuplicateImpression(key(2), 5.6));
}

TEST(ImpressionFilterTest, KeysPastTheCooldownArePrunedWithTheNextAcceptedOne) {
    CRVImpressionFilter filter;
    EXPECT_FALSE(filter.IsDuplicateImpression("a", 0.0));
    EXPECT_FALSE(filter.IsDuplicateImpression("b", 0.8));
    EXPECT_FALSE(filter.IsDuplicateImpression("c", 1.5));
    EXPECT_FALSE(filter.Contains("a"));
    EXPECT_TRUE(filter.Contains("b"));
    EXPECT_EQ(filter.Size(), 2u);
    // A refused duplicate prunes nothing.
    EXPECT_TRUE(filter.IsDuplicateImpression("c", 2.0));
    EXPECT_TRUE(filter.Contains("b"));
}

}  // namespace
