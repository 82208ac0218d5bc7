// The back-off of the full-screen formats, read from the simulator's record of load calls: a unit that never
// fills is loaded again after 2, 4, 8, 16 and 32 seconds, then given up with one error line and a last
// failure report; a later show starts afresh; a success resets the count; loads asked for while a retry
// waits are skipped, so one failing unit never runs two chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/ads/AdsTestFixture.h"
#include "tests/sdk/ads/FullscreenFormats.h"

namespace {

using namespace adstest;

// Seconds from a scripted load call to its answer. The back-off starts at the answer, so two load
// calls lie this latency plus the delay apart.
constexpr double kLatency = 0.5;
constexpr double kFrame = 1.0 / 60.0;

class CRVAdsRetryTest : public AdsTest, public ::testing::WithParamInterface<FullscreenFormat> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Corvane::CRVManager::SharedInstance();
        AllowAppOpen();
        // loadFailed is a pointer to a delegate member, so this line picks the callback of the
        // format under test. The lambda keeps a pointer to the fixture and appends one entry per
        // report.
        Delegate().*
            (GetParam().loadFailed) = [this](const std::string& unit, const Corvane::CRVErrorInfo& error) {
            failures.push_back(unit + " / " + error.Message());
        };
    }
    std::string Tag() const { return GetParam().tag; }
    // Expected warning for an attempt counted from 1, without the "Corvane | " that stands in
    // front of it in the raw log lines. RetryLine(3, 8) asks for "3/5" and "8s".
    std::string RetryLine(int attempt, int seconds) const {
        return Tag() + "Load thất bại: " + kUnit + ", thử lại lần " + std::to_string(attempt) + "/5 sau " +
               std::to_string(seconds) + "s - Lỗi: No Fill";
    }
    int Loads() const { return CountOf(GetParam().loadOp, kUnit); }

    const std::string kUnit = "fullscreen-unit";
    std::vector<std::string> failures;
};

TEST_P(CRVAdsRetryTest, SixFailuresReloadAfterTwoToThirtyTwoSecondsThenGiveUp) {
    MediationSdk::SetUnitScript(kUnit, NoFill(kLatency));
    GetParam().firstLoad(kUnit);
    // The waits add up to 2 + 4 + 8 + 16 + 32 = 62 seconds and the six failing loads to 3 more;
    // the last 2 are slack.
    RunSeconds(62 + 6 * kLatency + 2);
    RunSeconds(70);  // long past a sixth delay: nothing more is loaded

    std::vector<MediationCall> loads = CallsOf(GetParam().loadOp, kUnit);
    // Must stop the test on a mismatch, since the loop below indexes up to loads[5].
    ASSERT_EQ(loads.size(), 6u) << "one first load and five retries";
    const double delays[] = {2, 4, 8, 16, 32};
    // A gap holds the failed load's latency and then the delay: 0.5 + 2 = 2.5 seconds before the
    // first retry, 0.5 + 32 = 32.5 before the fifth.
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(loads[i].time - loads[i - 1].time, kLatency + delays[i - 1], 3 * kFrame) << "retry " << i;

    std::vector<std::string> expectedWarnings;
    for (int i = 0; i < 5; ++i)
        expectedWarnings.push_back("Corvane | " + RetryLine(i + 1, int(delays[i])));
    std::vector<std::string> warnings;
    for (const std::string& line : Lines(LogLevel::Warning))
        if (line.find("Load thất bại") != std::string::npos) warnings.push_back(line);
    EXPECT_EQ(warnings, expectedWarnings) << "delays written in their plain form (2, not 2.0)";
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{"Corvane | " + Tag() + "Load thất bại sau 5 lần thử lại: " + kUnit +
                                       " - Lỗi: No Fill"});

    EXPECT_EQ(failures, std::vector<std::string>(6, kUnit + " / No Fill"));
    if (GetParam().reportsLines) {
        EXPECT_EQ(CountLine(LogLevel::Info, Tag() + "Load thất bại: " + kUnit), 5);
        EXPECT_EQ(CountLine(LogLevel::Info, Tag() + "Load thất bại (Đã thử lại tối đa): " + kUnit), 1);
    }
    // Giving up puts the count back to 0, which lets the show below begin again at attempt 1 with
    // 2 seconds.
    EXPECT_EQ(GetParam().retryAttempt(), 0);

    // A later show loads again and counts from the start.
    GetParam().show(kUnit);
    EXPECT_EQ(Loads(), 7);
    // These 2.7 seconds reach the retry due at 2.5 but not the next failure at 3.
    RunSeconds(kLatency + 2 + 0.2);
    EXPECT_EQ(Loads(), 8);
    EXPECT_EQ(CountLine(LogLevel::Warning, RetryLine(1, 2)), 2);
}

TEST_P(CRVAdsRetryTest, ASuccessAfterThreeFailuresStartsTheCountAfresh) {
    MediationSdk::SetUnitScript(kUnit, NoFill(kLatency));
    GetParam().firstLoad(kUnit);
    ASSERT_TRUE(RunUntil([&] { return HasLine(LogLevel::Warning, RetryLine(3, 8)); }, 60 * 30));
    MediationSdk::SetUnitScript(kUnit, Fill(kLatency));
    ASSERT_TRUE(RunUntil([&] { return GetParam().retryAttempt() == 0; }, 60 * 20));
    EXPECT_EQ(Loads(), 4);
    EXPECT_EQ(failures.size(), 3u);

    // Shown, closed at the end of its watch and loaded again: that load fails and waits 2 seconds again.
    MediationSdk::SetUnitScript(kUnit, NoFill(kLatency));
    // The unit is already filled, so the new script spares this show and catches the reload that
    // follows the close.
    GetParam().show(kUnit);
    EXPECT_EQ(CountOf(GetParam().showOp, kUnit), 1);
    ASSERT_TRUE(RunUntil([&] { return Loads() == 5; }, 60 * 10));
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 4; }, 60 * 2));
    EXPECT_EQ(CountLine(LogLevel::Warning, RetryLine(1, 2)), 2);
    EXPECT_EQ(GetParam().retryAttempt(), 1);
}

TEST_P(CRVAdsRetryTest, LoadsAskedForWhileARetryWaitsAreSkipped) {
    MediationSdk::SetUnitScript(kUnit, NoFill(kLatency));
    GetParam().firstLoad(kUnit);
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 1; }, 60 * 2));
    GetParam().show(kUnit);  // not ready: it would load, but the retry is waiting
    GetParam().show(kUnit);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(CountLine(LogLevel::Warning, Tag() + "Đang chờ thử lại, bỏ qua load: " + kUnit), 2);
    // The 2 seconds still run from the failure; the two skipped loads neither restart the wait nor
    // use up an attempt, as the 2/5 below shows.
    RunSeconds(2.1);
    EXPECT_EQ(Loads(), 2) << "the retry itself still loads";
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 2; }, 60 * 2));
    EXPECT_TRUE(HasLine(LogLevel::Warning, RetryLine(2, 4)));
}

TEST_P(CRVAdsRetryTest, AResetWhileARetryWaitsReloadsNothingEvenForAHeldManager) {
    MediationSdk::SetUnitScript(kUnit, NoFill(kLatency));
    GetParam().firstLoad(kUnit);
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 1; }, 60 * 2));
    // Keeps the format's manager alive through the reset, so the waiting retry can't be stopped
    // merely by the manager's destruction; the reset itself has to end it.
    std::shared_ptr<const void> held = GetParam().hold();
    Corvane::CRVManager::ResetInstance();
    Corvane::CRVAdsManager::ResetInstance();
    // A chain still alive would load 2, 6.5, 15 and 31.5 seconds from here.
    RunSeconds(40);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(failures.size(), 1u);
    held.reset();
    RunSeconds(1);
    EXPECT_EQ(Loads(), 1);
}

class CRVAdsTwoUnitRetryTest : public AdsTest {};

// The count belongs to the format's manager, not to the unit. Both loads fail after 0.5 seconds:
// the first failure takes attempt 1 and waits 2, the second takes attempt 2 and waits 4, so the
// retries fall at 2.5 and 4.5 seconds.
TEST_F(CRVAdsTwoUnitRetryTest, FailuresOfTwoUnitsOfOneFormatAddUpAndBothAreRetried) {
    MediationSdk::SetUnitScript("first", NoFill(kLatency));
    MediationSdk::SetUnitScript("second", NoFill(kLatency));
    auto interstitial = Corvane::CRVAdsFormatInterstitialManager::SharedInstance();
    interstitial->LoadInterstitial("first");
    interstitial->LoadInterstitial("second");
    RunSeconds(kLatency + 0.1);
    EXPECT_TRUE(HasLine(LogLevel::Warning,
                        "[Interstitial] - Load thất bại: first, thử lại lần 1/5 sau 2s - Lỗi: No Fill"));
    EXPECT_TRUE(HasLine(LogLevel::Warning,
                        "[Interstitial] - Load thất bại: second, thử lại lần 2/5 sau 4s - Lỗi: No Fill"));
    RunSeconds(2);
    EXPECT_EQ(CountOf("LoadInterstitial", "first"), 2);
    EXPECT_EQ(CountOf("LoadInterstitial", "second"), 1);
    RunSeconds(2);
    EXPECT_EQ(CountOf("LoadInterstitial", "second"), 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, CRVAdsRetryTest, ::testing::ValuesIn(kFullscreenFormats),
                         [](const ::testing::TestParamInfo<FullscreenFormat>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
