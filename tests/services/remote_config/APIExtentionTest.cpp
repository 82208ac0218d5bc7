// The clean-up of remote JSON texts and the shuffle that moves every element.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "services/remote_config/APIExtention.h"
#include "tests/support/EngineTest.h"

namespace {

using LoomkitSample::Scripts::FirebaseServices::APIExtention;

// Input and expected result are both optional, because "no text" and "empty text" are different
// answers here.
struct CleanCase {
    const char* name;
    std::optional<std::string> text;
    std::optional<std::string> cleaned;
};

void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << c.name;
}

class CorrectStringTest : public ::testing::TestWithParam<CleanCase> {};

// An empty input gives no text, but "\r\r" gives an empty text: emptiness is judged on the input
// and not on what is left after the removal. Line feeds stay, so "\r\n" becomes "\n".
TEST_P(CorrectStringTest, RemovesEveryCarriageReturn) {
    EXPECT_EQ(APIExtention::CorrectString(GetParam().text), GetParam().cleaned);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CorrectStringTest,
    ::testing::Values(CleanCase{"None", std::nullopt, std::nullopt},
                      CleanCase{"Empty", std::string(), std::nullopt},
                      CleanCase{"WindowsLineEnds", std::string("{\r\n\"a\": 1\r\n}"),
                                std::string("{\n\"a\": 1\n}")},
                      CleanCase{"LoneCarriageReturns", std::string("a\rb\r"), std::string("ab")},
                      CleanCase{"OnlyCarriageReturns", std::string("\r\r"), std::string()},
                      CleanCase{"PlainTextUnchanged", std::string("{\"a\":1}"), std::string("{\"a\":1}")}),
    [](const ::testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

using ShuffleTest = EngineTest;

TEST_F(ShuffleTest, EveryElementMovesAndNoneIsLost) {
    for (int size = 0; size <= 8; ++size) {
        // The shuffle is random, so one good result could be luck; each size is tried twenty
        // times.
        for (int round = 0; round < 20; ++round) {
            std::vector<int> list(static_cast<size_t>(size));
            for (int i = 0; i < size; ++i)
                list[static_cast<size_t>(i)] = i;
            APIExtention::Shuffle(list);
            // With one element there is nowhere to move to, so the check starts at size 2; sizes 0
            // and 1 still have to come back intact.
            for (int i = 0; i < size && size > 1; ++i)
                EXPECT_NE(list[static_cast<size_t>(i)], i) << "size " << size << " round " << round;
            // Sorted, the list must be 0 to size - 1 again, which rules out a lost and a doubled
            // element alike.
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < size; ++i)
                EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
        }
    }
}

}  // namespace
