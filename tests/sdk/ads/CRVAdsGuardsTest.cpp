// The guards of every format operation: an empty unit is refused with its error line, a manager that has
// been reset (still held by someone) refuses with its warning; neither reaches the simulator, and a refused
// query answers false.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "sdk/ads/CRVAdsFormatBannerManager.h"
#include "sdk/ads/CRVAdsFormatInterstitialManager.h"
#include "sdk/ads/CRVAdsFormatMRecManager.h"
#include "sdk/ads/CRVAdsFormatRewardedManager.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace {

using namespace adstest;
using namespace Corvane;

/// The five managers as they were when taken.
struct Managers {
    std::shared_ptr<CRVAdsFormatAppOpenManager> appOpen = CRVAdsFormatAppOpenManager::SharedInstance();
    std::shared_ptr<CRVAdsFormatBannerManager> banner = CRVAdsFormatBannerManager::SharedInstance();
    std::shared_ptr<CRVAdsFormatMRecManager> mrec = CRVAdsFormatMRecManager::SharedInstance();
    std::shared_ptr<CRVAdsFormatInterstitialManager> interstitial =
        CRVAdsFormatInterstitialManager::SharedInstance();
    std::shared_ptr<CRVAdsFormatRewardedManager> rewarded = CRVAdsFormatRewardedManager::SharedInstance();
};

struct GuardCase {
    const char* name;
    /// Runs the operation; answers its result (false for operations without one).
    bool (*run)(Managers&, const std::string&);
    const char* uninitialised;  ///< the warning of a manager that is not initialised
    const char* emptyUnit;      ///< the error of an empty unit
};

std::ostream& operator<<(std::ostream& out, const GuardCase& c) {
    return out << c.name;
}

const GuardCase kGuards[] = {
    {"LoadInterstitial",
     [](Managers& m, const std::string& u) { return m.interstitial->LoadInterstitial(u), false; },
     "[Interstitial] - Chưa khởi tạo, không thể load!", "[Interstitial] - AdUnitId trống, không thể load!"},
    {"ShowInterstitial",
     [](Managers& m, const std::string& u) { return m.interstitial->ShowInterstitial(u), false; },
     "[Interstitial] - Chưa khởi tạo, không thể hiển thị!",
     "[Interstitial] - AdUnitId trống, không thể hiển thị!"},
    {"HasInterstitial", [](Managers& m, const std::string& u) { return m.interstitial->HasInterstitial(u); },
     "[Interstitial] - Chưa khởi tạo, không thể kiểm tra!",
     "[Interstitial] - AdUnitId trống, không thể kiểm tra!"},
    {"LoadRewardedAd", [](Managers& m, const std::string& u) { return m.rewarded->LoadRewardedAd(u), false; },
     "[Rewarded] - Chưa khởi tạo, không thể load!", "[Rewarded] - AdUnitId trống, không thể load!"},
    {"ShowRewardedAd", [](Managers& m, const std::string& u) { return m.rewarded->ShowRewardedAd(u), false; },
     "[Rewarded] - Chưa khởi tạo, không thể hiển thị!", "[Rewarded] - AdUnitId trống, không thể hiển thị!"},
    {"HasRewardedAd", [](Managers& m, const std::string& u) { return m.rewarded->HasRewardedAd(u); },
     "[Rewarded] - Chưa khởi tạo, không thể kiểm tra!", "[Rewarded] - AdUnitId trống, không thể kiểm tra!"},
    {"CreateBanner",
     [](Managers& m, const std::string& u) {
         return m.banner->CreateBanner(u, Color::black(), CRVBannerPosition::BottomCenter), false;
     },
     "[Banner] - Chưa khởi tạo!", "[Banner] - AdUnitId trống, không thể tạo!"},
    {"ShowBanner", [](Managers& m, const std::string& u) { return m.banner->ShowBanner(u), false; },
     "[Banner] - Chưa khởi tạo, không thể hiển thị!", "[Banner] - AdUnitId trống, không thể hiển thị!"},
    {"HideBanner", [](Managers& m, const std::string& u) { return m.banner->HideBanner(u), false; },
     "[Banner] - Chưa khởi tạo, không thể ẩn!", "[Banner] - AdUnitId trống, không thể ẩn!"},
    {"DestroyBanner", [](Managers& m, const std::string& u) { return m.banner->DestroyBanner(u), false; },
     "[Banner] - Chưa khởi tạo, không thể hủy!", "[Banner] - AdUnitId trống, không thể hủy!"},
    {"CreateMRec",
     [](Managers& m, const std::string& u) {
         return m.mrec->CreateMRec(u, Color::black(), CRVMRecPosition::Centered), false;
     },
     "[MRec] - Chưa khởi tạo!", "[MRec] - AdUnitId trống, không thể tạo!"},
    {"ShowMRec", [](Managers& m, const std::string& u) { return m.mrec->ShowMRec(u), false; },
     "[MRec] - Chưa khởi tạo, không thể hiển thị!", "[MRec] - AdUnitId trống, không thể hiển thị!"},
    {"HideMRec", [](Managers& m, const std::string& u) { return m.mrec->HideMRec(u), false; },
     "[MRec] - Chưa khởi tạo, không thể ẩn!", "[MRec] - AdUnitId trống, không thể ẩn!"},
    {"DestroyMRec", [](Managers& m, const std::string& u) { return m.mrec->DestroyMRec(u), false; },
     "[MRec] - Chưa khởi tạo, không thể hủy!", "[MRec] - AdUnitId trống, không thể hủy!"},
};

class CRVAdsGuardsTest : public AdsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(CRVAdsGuardsTest, AnEmptyUnitIsRefusedWithItsErrorLine) {
    Managers managers;
    size_t before = MediationSdk::Calls().size();
    EXPECT_FALSE(GetParam().run(managers, ""));
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{std::string("Corvane | ") + GetParam().emptyUnit});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(MediationSdk::Calls().size(), before);
}

TEST_P(CRVAdsGuardsTest, AManagerThatWasResetRefusesWithItsWarning) {
    Managers held;
    CRVAdsManager::ResetInstance();
    size_t before = MediationSdk::Calls().size();
    EXPECT_FALSE(GetParam().run(held, "some-unit"));
    EXPECT_EQ(Lines(LogLevel::Warning),
              std::vector<std::string>{std::string("Corvane | ") + GetParam().uninitialised});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(MediationSdk::Calls().size(), before);
}

INSTANTIATE_TEST_SUITE_P(Operations, CRVAdsGuardsTest, ::testing::ValuesIn(kGuards),
                         [](const ::testing::TestParamInfo<GuardCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
