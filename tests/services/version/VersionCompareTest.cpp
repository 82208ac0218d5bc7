// Versions compared numerically: which build is older, and when the store's list asks for an update.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "services/version/VersionCompare.h"
#include "tests/support/EngineTest.h"

namespace {

using Loomkit::APIs::Scripts::VersionCompare;

struct CompareCase {
    std::string name, a, b;
    // Negative when `a` is older, 0 when equal, positive when newer, and empty when either text is
    // not a version. The test compares exact values, so the results must be -1, 0 or 1.
    std::optional<int> order;
};
std::ostream& operator<<(std::ostream& out, const CompareCase& c) {
    return out << c.name;
}

class VersionCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionCompareTest, OrdersVersionsPartByPart) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(VersionCompare::Compare(c.a, c.b), c.order);
    // The same pair the other way round gives the opposite answer.
    std::optional<int> reversed;
    // Without an order `reversed` stays empty: a broken version gives no answer from either side.
    if (c.order) reversed = -*c.order;
    EXPECT_EQ(VersionCompare::Compare(c.b, c.a), reversed);
}

// In "1.10.0" against "1.9.3" the second parts are compared as numbers, 10 > 9, where a text
// comparison would put "1" before "9". "1.2" against "1.2.1" is filled up to 1.2.0, and 0 < 1
// gives -1. The huge parts do not fit a 64-bit integer, so parsing into one would break that case.
// The cases with no order put the broken text first; the swapped call tries it second.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VersionCompareTest,
    ::testing::Values(CompareCase{"Equal", "1.2.3", "1.2.3", 0},
                      CompareCase{"TenAfterNine", "1.10.0", "1.9.3", 1},
                      CompareCase{"MissingPartsAreZero", "1.2", "1.2.0", 0},
                      CompareCase{"LongerIsNewerWhenItsTailIsNotZero", "1.2", "1.2.1", -1},
                      CompareCase{"LeadingZerosDoNotCount", "1.02", "1.2", 0},
                      CompareCase{"APrefixAndSpacesAreAllowed", " v2.0 ", "1.99.99", 1},
                      CompareCase{"HugePartsCompareWithoutOverflow", "1.99999999999999999999",
                                  "1.100000000000000000000", -1},
                      CompareCase{"MajorWins", "2.0.0", "1.99.99", 1},
                      CompareCase{"EmptyIsNoVersion", "", "1.0", std::nullopt},
                      CompareCase{"ATagIsNoVersion", "1.0-beta", "1.0", std::nullopt},
                      CompareCase{"AnEmptyPartIsNoVersion", "1..0", "1.0", std::nullopt},
                      CompareCase{"ATrailingDotIsNoVersion", "1.", "1.0", std::nullopt},
                      CompareCase{"LettersAreNoVersion", "abc", "1.0", std::nullopt},
                      CompareCase{"ASignIsNoVersion", "-1.0", "1.0", std::nullopt}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

struct ListCase {
    // `app` is the running build's version, compared with each entry of `listed`.
    std::string name, app;
    std::vector<std::string> listed;
    bool older;
};
std::ostream& operator<<(std::ostream& out, const ListCase& c) {
    return out << c.name;
}

// Broken versions are logged, so these cases run with the engine fixture and its log capture.
class VersionListTest : public EngineTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(VersionListTest, AnUpdateIsAskedForOnlyWhenANewerVersionIsListed) {
    EXPECT_EQ(VersionCompare::IsOlderThanListed(GetParam().app, GetParam().listed), GetParam().older);
}

// One newer entry is enough, wherever it stands: in {"", "next", "1.0.1"} the first two are
// skipped and 1.0.1 > 1.0.0 asks for the update. An equal version written shorter, "1.0", does
// not. An app version that cannot be read gives false, so such a build is not asked to update.
INSTANTIATE_TEST_SUITE_P(
    Lists, VersionListTest,
    ::testing::Values(ListCase{"EmptyListNeverAsks", "1.0.0", {}, false},
                      ListCase{"OwnVersionListed", "1.0.0", {"1.0.0"}, false},
                      ListCase{"OnlyANewerOneListed", "1.0.0", {"1.1.0"}, true},
                      ListCase{"OwnAndANewerOneListed", "1.0.0", {"1.0.0", "1.1.0"}, true},
                      ListCase{"ABuildNewerThanEveryListedOne", "1.2.0", {"1.0.0", "1.1.0"}, false},
                      ListCase{"OnlyOlderOnesListed", "1.0.0", {"0.9.0"}, false},
                      ListCase{"SameVersionWrittenShorter", "1.0.0", {"1.0"}, false},
                      ListCase{"BrokenEntriesAreSkipped", "1.0.0", {"", "next", "1.0.1"}, true},
                      ListCase{"OnlyBrokenEntries", "1.0.0", {"", "latest"}, false},
                      ListCase{"AnAppVersionThatIsNoVersion", "dev", {"1.0.0"}, false}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

class VersionLogTest : public EngineTest {};

TEST_F(VersionLogTest, BrokenVersionsAreLogged) {
    // "soon" is passed over with one warning, and "2.0" after it still decides the answer.
    EXPECT_TRUE(VersionCompare::IsOlderThanListed("1.0.0", {"soon", "2.0"}));
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Version check: skipped the listed version 'soon', which is not a version"),
              1);
    // The app's own broken version is logged as an error, not a warning, because then no
    // comparison is possible at all.
    EXPECT_FALSE(VersionCompare::IsOlderThanListed("dev", {"2.0"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Version check: the app's version 'dev' is not a version"), 1);
}

}  // namespace
