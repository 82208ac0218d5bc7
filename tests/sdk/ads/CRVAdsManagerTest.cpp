// The advertisement coordinator: the key gate, the key never logged, one initialised handler however often
// InitAds is called, failures of the mediation SDK reported, the app-open start as configured, the debug
// switches only in debug builds, and every pass-through refused until the mediation SDK is up.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace {

using namespace adstest;
using Corvane::CRVAdsManager;
using Corvane::CRVBannerPosition;
using Corvane::CRVMRecPosition;

/// What one completion of InitAds heard.
struct Outcome {
    bool isSuccess;
    bool isConsent;
    std::optional<std::string> error;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{" << o.isSuccess << ", " << o.isConsent << ", " << o.error.value_or("none") << "}";
}

class CRVAdsManagerTest : public AdsTest {
protected:
    Corvane::OnPrivacyCompleted Recorder() {
        return [this](bool ok, bool consent, const std::optional<std::string>& error) {
            outcomes.push_back({ok, consent, error});
        };
    }
    /// InitAds, then frames until the mediation SDK has answered.
    void InitAndWait() {
        CRVAdsManager::SharedInstance()->InitAds(Recorder());
        ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 60 * 5));
    }
    std::vector<Outcome> outcomes;
};

TEST_F(CRVAdsManagerTest, AnEmptyKeyIsRefusedAtOnceAndTheSdkIsNotStarted) {
    WriteConfig({""});
    CRVAdsManager::SharedInstance()->InitAds(Recorder());
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, "Invalid SDK key: AppLovin SDK key is empty"}}));
    EXPECT_TRUE(
        HasLine(LogLevel::Error,
                "[AdsManager] - SDK key không hợp lệ: AppLovin SDK key trống, không thể khởi tạo Ads!"));
    RunSeconds(3);
    EXPECT_EQ(CountOf("InitializeSdk"), 0);
    EXPECT_FALSE(CRVAdsManager::SharedInstance()->IsInitialized());
    CRVAdsManager::SharedInstance()->InitAds(nullptr);  // a missing completion is fine
}

TEST_F(CRVAdsManagerTest, SuccessReportsTheSdksConsentAndNoCharacterOfTheKeyIsLogged) {
    MediationSdk::SetHasUserConsent(true);
    InitAndWait();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, true, std::nullopt}}));
    EXPECT_TRUE(CRVAdsManager::SharedInstance()->IsInitialized());
    EXPECT_EQ(CountOf("InitializeSdk"), 1);
    EXPECT_TRUE(HasLine(LogLevel::Info, "[AdsManager] - Khởi tạo: AppLovin SDK với key: ***"));
    EXPECT_TRUE(HasLine(LogLevel::Info, "[AdsManager] - Khởi tạo thành công: AppLovin SDK"));
    const std::string key = MediationConfig{}.sdkKey;
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("QZ"), std::string::npos) << entry.text;
    }
}

TEST_F(CRVAdsManagerTest, ASecondInitAdsAfterSuccessAnswersAtOnceWithoutStartingAgain) {
    InitAndWait();
    MediationSdk::SetHasUserConsent(true);
    CRVAdsManager::SharedInstance()->InitAds(Recorder());
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, std::nullopt}, {true, true, std::nullopt}}));
    EXPECT_TRUE(HasLine(LogLevel::Warning, "[AdsManager] - Đã khởi tạo trước đó: Không thực hiện lại!"));
    RunSeconds(3);
    EXPECT_EQ(CountOf("InitializeSdk"), 1);
}

TEST_F(CRVAdsManagerTest, TwoInitAdsWhileWaitingShareOneHandlerAndBothHearTheOutcome) {
    auto ads = CRVAdsManager::SharedInstance();
    ads->InitAds(Recorder());
    ads->InitAds(Recorder());
    RunSeconds(3);
    EXPECT_EQ(outcomes, (std::vector<Outcome>(2, Outcome{true, false, std::nullopt})));
    EXPECT_EQ(CountLine(LogLevel::Info, "[AdsManager] - Khởi tạo thành công: AppLovin SDK"), 1)
        << "the initialised handler ran once";
    EXPECT_EQ(CountOf("SubscribeInitialized"), 1);
}

TEST_F(CRVAdsManagerTest, AThrowingCompletionIsLoggedAndTheOthersStillHear) {
    auto ads = CRVAdsManager::SharedInstance();
    ads->InitAds(
        [](bool, bool, const std::optional<std::string>&) { throw std::runtime_error("completion broke"); });
    ads->InitAds(Recorder());
    RunSeconds(3);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, std::nullopt}}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Lỗi trong callback: completion broke"), 1);
    EXPECT_TRUE(ads->IsInitialized());
}

TEST_F(CRVAdsManagerTest, AnInitAdsAfterAFailureSubscribesNoSecondHandler) {
    MediationInitScript script;
    script.outcome = MediationInitScript::Outcome::Throw;
    MediationSdk::SetInitScript(script);
    auto ads = CRVAdsManager::SharedInstance();
    ads->InitAds(Recorder());
    MediationSdk::SetInitScript(MediationInitScript{});
    ads->InitAds(Recorder());
    RunSeconds(3);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].isSuccess);
    EXPECT_EQ(outcomes[1], (Outcome{true, false, std::nullopt}));
    EXPECT_EQ(CountOf("SubscribeInitialized"), 1);
    EXPECT_EQ(CountLine(LogLevel::Info, "[AdsManager] - Khởi tạo thành công: AppLovin SDK"), 1);
}

TEST_F(CRVAdsManagerTest, AResetDetachesEveryHandlerOfTheCoordinatorAndItsManagers) {
    CRVAdsManager::SharedInstance()->InitAds(nullptr);
    int subscribed = CountOf("Subscribe") + CountOf("SubscribeInitialized");
    EXPECT_EQ(subscribed, 6) << "five formats and the initialised event";
    CRVAdsManager::ResetInstance();
    EXPECT_EQ(CountOf("Unsubscribe"), subscribed);
}

TEST_F(CRVAdsManagerTest, AThrowingInitialiserIsReportedAsAFailure) {
    MediationInitScript script;
    script.outcome = MediationInitScript::Outcome::Throw;
    script.throwMessage = "no network adapters";
    MediationSdk::SetInitScript(script);
    CRVAdsManager::SharedInstance()->InitAds(Recorder());
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{false, false, "no network adapters"}}));
    EXPECT_TRUE(HasLine(LogLevel::Error, "[AdsManager] - Khởi tạo thất bại: no network adapters"));
    EXPECT_FALSE(CRVAdsManager::SharedInstance()->IsInitialized());
    RunSeconds(3);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(CRVAdsManagerTest, ASilentSdkNeverCompletesAndEveryPassThroughKeepsRefusing) {
    MediationInitScript script;
    script.outcome = MediationInitScript::Outcome::Never;
    MediationSdk::SetInitScript(script);
    CRVAdsManager::SharedInstance()->InitAds(Recorder());
    RunSeconds(10);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(CRVAdsManager::SharedInstance()->HasRewardedAd("rewarded"));
    EXPECT_TRUE(HasLine(LogLevel::Warning, "[AdsManager] - Chưa khởi tạo: Không thể kiểm tra rewarded ad!"));
}

TEST_F(CRVAdsManagerTest, AResetBeforeTheSdkAnswersCompletesNothing) {
    CRVAdsManager::SharedInstance()->InitAds(Recorder());
    CRVAdsManager::ResetInstance();
    RunSeconds(3);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(CRVAdsManager::SharedInstance()->IsInitialized());
}

TEST_F(CRVAdsManagerTest, AFreshCoordinatorAfterAResetStartsOnceMore) {
    WriteConfig({"test-mediation-key-QZ", true, "aoa-unit"});
    InitAndWait();
    CRVAdsManager::ResetInstance();
    outcomes.clear();
    InitAndWait();
    RunSeconds(3);
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, std::nullopt}}));
    EXPECT_TRUE(CRVAdsManager::SharedInstance()->IsInitialized());
    EXPECT_EQ(CountLine(LogLevel::Info, "[AdsManager] - Khởi tạo App Open: Với AdUnitId: aoa-unit"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[AppOpen] - Đã khởi tạo trước đó!"), 0) << "a fresh app-open manager";
}

TEST_F(CRVAdsManagerTest, TheDebugSwitchesAreTurnedOnOnlyInDebugBuilds) {
    InitAndWait();
    int expected = Corvane::CRVAdsReporting::kDebugBuild ? 1 : 0;
    EXPECT_EQ(CountOf("SetCreativeDebuggerEnabled"), expected);
    EXPECT_EQ(CountOf("SetVerboseLogging"), expected);
}

TEST_F(CRVAdsManagerTest, TheDebuggerScreenOpensOnlyOnceInitialised) {
    CRVAdsManager::SharedInstance()->ShowDebugScreen();
    EXPECT_TRUE(HasLine(LogLevel::Warning, "[AdsManager] - Chưa khởi tạo: Không thể hiển thị Debugger!"));
    EXPECT_EQ(CountOf("ShowMediationDebugger"), 0);
    InitAndWait();
    CRVAdsManager::SharedInstance()->ShowDebugScreen();
    EXPECT_EQ(CountOf("ShowMediationDebugger"), 1);
    EXPECT_TRUE(HasLine(LogLevel::Info, "[AdsManager] - Hiển thị: Mediation Debugger"));
}

struct AppOpenConfigCase {
    const char* name;
    bool enable;
    std::string unit;
    bool starts;
};

std::ostream& operator<<(std::ostream& out, const AppOpenConfigCase& c) {
    return out << c.name;
}

class CRVAdsManagerAppOpenTest : public CRVAdsManagerTest,
                                 public ::testing::WithParamInterface<AppOpenConfigCase> {};

TEST_P(CRVAdsManagerAppOpenTest, AppOpenStartsOnlyWhenEnabledWithAUnit) {
    WriteConfig({"test-mediation-key-QZ", GetParam().enable, GetParam().unit});
    InitAndWait();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, false, std::nullopt}}));
    EXPECT_EQ(Corvane::CRVAdsFormatAppOpenManager::SharedInstance()->IsInitialized(), GetParam().starts);
    EXPECT_EQ(HasLine(LogLevel::Info, "[AdsManager] - Khởi tạo App Open: Với AdUnitId: " + GetParam().unit),
              GetParam().starts);
    EXPECT_EQ(log.Count(LogLevel::Info, "Khởi tạo App Open"), GetParam().starts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Configs, CRVAdsManagerAppOpenTest,
                         ::testing::Values(AppOpenConfigCase{"EnabledWithUnit", true, "aoa-unit", true},
                                           AppOpenConfigCase{"EnabledWithoutUnit", true, "", false},
                                           AppOpenConfigCase{"DisabledWithUnit", false, "aoa-unit", false}),
                         [](const ::testing::TestParamInfo<AppOpenConfigCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CRVAdsManagerTest, WhileTheAppStartsTheConfiguredAppOpenIsShownOnceLoaded) {
    WriteConfig({"test-mediation-key-QZ", true, "aoa-unit"});
    bool startFlag = true;
    Corvane::CRVAppOpenHostHooks::Install(
        {[&] { return startFlag; }, [&] { startFlag = false; }, [] { return true; }});
    InitAndWait();
    EXPECT_EQ(CountOf("LoadAppOpenAd", "aoa-unit"), 1);
    ASSERT_TRUE(RunUntil([&] { return CountOf("ShowAppOpenAd", "aoa-unit") == 1; }, 60 * 3));
    EXPECT_FALSE(startFlag);
}

struct PassThroughCase {
    const char* name;
    bool (*run)(CRVAdsManager&);
    const char* warning;
    const char* forwardedOp;  ///< the simulator's call once initialised
};

std::ostream& operator<<(std::ostream& out, const PassThroughCase& c) {
    return out << c.name;
}

const PassThroughCase kPassThroughs[] = {
    {"CreateBanner",
     [](CRVAdsManager& a) {
         return a.CreateBanner("u", Color::black(), CRVBannerPosition::BottomCenter), false;
     },
     "[AdsManager] - Chưa khởi tạo: Không thể tạo banner!", "CreateBanner"},
    {"ShowBanner", [](CRVAdsManager& a) { return a.ShowBanner("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể hiển thị banner!", "ShowBanner"},
    {"HideBanner", [](CRVAdsManager& a) { return a.HideBanner("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể ẩn banner!", "HideBanner"},
    {"DestroyBanner", [](CRVAdsManager& a) { return a.DestroyBanner("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể hủy banner!", "DestroyBanner"},
    {"CreateMRec",
     [](CRVAdsManager& a) { return a.CreateMRec("u", Color::black(), CRVMRecPosition::Centered), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể tạo MREC!", "CreateMRec"},
    {"ShowMRec", [](CRVAdsManager& a) { return a.ShowMRec("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể hiển thị MREC!", "ShowMRec"},
    {"HideMRec", [](CRVAdsManager& a) { return a.HideMRec("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể ẩn MREC!", "HideMRec"},
    {"DestroyMRec", [](CRVAdsManager& a) { return a.DestroyMRec("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể hủy MREC!", "DestroyMRec"},
    {"LoadInterstitial", [](CRVAdsManager& a) { return a.LoadInterstitial("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể load interstitial!", "LoadInterstitial"},
    {"ShowInterstitial", [](CRVAdsManager& a) { return a.ShowInterstitial("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể hiển thị interstitial!", "IsInterstitialReady"},
    {"HasInterstitial", [](CRVAdsManager& a) { return a.HasInterstitial("u"); },
     "[AdsManager] - Chưa khởi tạo: Không thể kiểm tra interstitial!", "IsInterstitialReady"},
    {"LoadRewardedAd", [](CRVAdsManager& a) { return a.LoadRewardedAd("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể load rewarded ad!", "LoadRewardedAd"},
    {"ShowRewardedAd", [](CRVAdsManager& a) { return a.ShowRewardedAd("u"), false; },
     "[AdsManager] - Chưa khởi tạo: Không thể hiển thị rewarded ad!", "IsRewardedAdReady"},
    {"HasRewardedAd", [](CRVAdsManager& a) { return a.HasRewardedAd("u"); },
     "[AdsManager] - Chưa khởi tạo: Không thể kiểm tra rewarded ad!", "IsRewardedAdReady"},
};

class CRVAdsPassThroughTest : public CRVAdsManagerTest,
                              public ::testing::WithParamInterface<PassThroughCase> {};

TEST_P(CRVAdsPassThroughTest, RefusedWithItsWarningUntilInitialisedThenForwarded) {
    auto ads = CRVAdsManager::SharedInstance();
    size_t before = MediationSdk::Calls().size();
    EXPECT_FALSE(GetParam().run(*ads));
    EXPECT_EQ(Lines(LogLevel::Warning),
              std::vector<std::string>{std::string("Corvane | ") + GetParam().warning});
    EXPECT_EQ(MediationSdk::Calls().size(), before);

    InitAndWait();
    GetParam().run(*ads);
    EXPECT_EQ(CountOf(GetParam().forwardedOp, "u"), 1);
    EXPECT_EQ(CountLine(LogLevel::Warning, GetParam().warning), 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, CRVAdsPassThroughTest, ::testing::ValuesIn(kPassThroughs),
                         [](const ::testing::TestParamInfo<PassThroughCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CRVAdsPositionNames, EveryPositionHasItsNameAndAnUnknownOneSaysSo) {
    const char* names[] = {"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                           "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_STREQ(Corvane::ToString(CRVBannerPosition(i)), names[i]);
        EXPECT_STREQ(Corvane::ToString(CRVMRecPosition(i)), names[i]);
    }
    EXPECT_STREQ(Corvane::ToString(CRVBannerPosition(9)), "Unknown");
    EXPECT_STREQ(Corvane::ToString(CRVMRecPosition(-1)), "Unknown");
}

}  // namespace
