// A full-screen advertisement loaded, shown and closed through the simulator: the unit is loaded again when
// it closes (before the hidden callback; app open after it) and when it fails to show, and a callback that
// throws stops none of the manager's own steps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/sdk/ads/AdsTestFixture.h"
#include "tests/sdk/ads/FullscreenFormats.h"

namespace {

using namespace adstest;

class CRVAdsFullscreenFlowTest : public AdsTest, public ::testing::WithParamInterface<FullscreenFormat> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Corvane::CRVAdsManager::SharedInstance();
        AllowAppOpen();
    }
    /// Loads the unit and waits until it is ready.
    void LoadReady(const MediationUnitScript& script) {
        MediationSdk::SetUnitScript(kUnit, script);
        GetParam().firstLoad(kUnit);
        RunSeconds(script.latencySeconds + 0.1);
        ASSERT_EQ(Loads(), 1);
    }
    int Loads() const { return CountOf(GetParam().loadOp, kUnit); }
    std::string Tag() const { return GetParam().tag; }

    const std::string kUnit = "flow-unit";
};

TEST_P(CRVAdsFullscreenFlowTest, AClosedAdvertisementIsLoadedAgainAroundItsHiddenCallback) {
    LoadReady(Fill(0.5));
    int loadsAtCallback = -1;
    Delegate().*(GetParam().hidden) = [&](const std::string& unit, const Corvane::CRVAdInfo&) {
        EXPECT_EQ(unit, kUnit);
        loadsAtCallback = Loads();
    };
    GetParam().show(kUnit);
    EXPECT_EQ(CountOf(GetParam().showOp, kUnit), 1);
    ASSERT_TRUE(RunUntil([&] { return loadsAtCallback >= 0; }, 60 * 10)) << "closed at the end of its watch";
    EXPECT_EQ(loadsAtCallback, GetParam().reloadsBeforeHiddenCallback ? 2 : 1);
    EXPECT_EQ(Loads(), 2);
}

TEST_P(CRVAdsFullscreenFlowTest, AFailedDisplayWarnsAndLoadsAgain) {
    MediationUnitScript script = Fill(0.5);
    script.displayFails = true;
    script.displayErrorMessage = "Screen busy";
    LoadReady(script);
    std::string heard;
    Delegate().*(GetParam().displayFailed) = [&](const std::string& unit, const Corvane::CRVErrorInfo& error,
                                                 const Corvane::CRVAdInfo&) {
        heard = unit + " / " + error.Message();
    };
    GetParam().show(kUnit);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 60 * 2));
    EXPECT_EQ(heard, kUnit + " / Screen busy");
    EXPECT_TRUE(HasLine(LogLevel::Warning, Tag() + "Hiển thị thất bại: " + kUnit + " - Lỗi: Screen busy"));
    EXPECT_EQ(Loads(), 2);
}

TEST_P(CRVAdsFullscreenFlowTest, ThrowingCallbacksStopNeitherTheReloadNorTheRetry) {
    LoadReady(Fill(0.5));
    Delegate().*(GetParam().hidden) = [](const std::string&, const Corvane::CRVAdInfo&) {
        throw std::runtime_error("hidden broke");
    };
    Delegate().*(GetParam().loadFailed) = [](const std::string&, const Corvane::CRVErrorInfo&) {
        throw std::runtime_error("failure broke");
    };
    MediationSdk::SetUnitScript(kUnit, NoFill(0.5));
    GetParam().show(kUnit);
    ASSERT_TRUE(RunUntil([&] { return Loads() == 2; }, 60 * 10)) << "reloaded once closed";
    EXPECT_EQ(log.Count(LogLevel::Error, "Lỗi trong callback: hidden broke"), 1);
    ASSERT_TRUE(RunUntil([&] { return log.Count(LogLevel::Error, "failure broke") == 1; }, 60 * 2));
    RunSeconds(2.1);
    EXPECT_EQ(Loads(), 3) << "the retry was scheduled all the same";
}

class CRVAdsRewardFlowTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        MediationUnitScript script = Fill(0.5);
        script.rewardAmount = 3;
        script.rewardLabel = "coin";
        MediationSdk::SetUnitScript("rewarded-unit", script);
        Delegate().onRewardedAdReceivedRewardEvent =
            [this](const std::string&, const Corvane::CRVReward& reward, const Corvane::CRVAdInfo&) {
                heard.push_back("reward " + std::to_string(reward.Amount()) + " " + reward.Label());
            };
        Delegate().onRewardedAdHiddenEvent = [this](const std::string&, const Corvane::CRVAdInfo&) {
            heard.push_back("hidden");
        };
        rewarded = Corvane::CRVAdsFormatRewardedManager::SharedInstance();
        rewarded->LoadRewardedAd("rewarded-unit");
        RunSeconds(0.6);
        rewarded->ShowRewardedAd("rewarded-unit");
    }
    std::shared_ptr<Corvane::CRVAdsFormatRewardedManager> rewarded;
    std::vector<std::string> heard;
};

TEST_F(CRVAdsRewardFlowTest, WatchedToTheEndItReportsItsRewardAndThenCloses) {
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }, 60 * 7));
    EXPECT_EQ(heard, (std::vector<std::string>{"reward 3 coin", "hidden"}));
    EXPECT_TRUE(
        HasLine(LogLevel::Info, "[Rewarded] - Đã nhận phần thưởng: rewarded-unit - Phần thưởng: 3 coin"));
}

TEST_F(CRVAdsRewardFlowTest, SkippedItClosesWithoutAReward) {
    RunSeconds(1);
    MediationSdk::CloseFullscreen(true);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 60 * 2));
    RunSeconds(6);
    EXPECT_EQ(heard, std::vector<std::string>{"hidden"});
}

INSTANTIATE_TEST_SUITE_P(Formats, CRVAdsFullscreenFlowTest, ::testing::ValuesIn(kFullscreenFormats),
                         [](const ::testing::TestParamInfo<FullscreenFormat>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
