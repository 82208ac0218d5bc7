// A full-screen advertisement loaded, shown and closed through the simulator: the unit is loaded again when
// it closes (before the hidden callback; app open after it) and when it fails to show, and a callback that
// throws stops none of the manager's own steps.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(Formats, CRVAdsFullscreenFlowTest, ::testing::ValuesIn(kFullscreenFormats),
                         [](const ::testing::TestParamInfo<FullscreenFormat>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
