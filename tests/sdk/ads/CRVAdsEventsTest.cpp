// Every event of every format, raised by the simulator on its worker thread, reaches its callback of the
// holder on the main thread with the SDK's own records, followed by the format's line; without a callback
// the four reporting formats warn and app open says nothing more than its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "tests/sdk/ads/AdsEventSpy.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace {

using namespace adstest;
using Corvane::CRVDelegate;
using Kind = MediationAdEventKind;
using Format = MediationAdFormat;

constexpr const char* kUnit = "event-unit";
const std::string kNoDelegate = ", nhưng không có delegate được gán!";

struct EventCase {
    const char* name;
    Format format;
    Kind kind;
    std::string line;  ///< the format's line for the event
    LogLevel level;    ///< the level of that line when the callback is assigned
    void (*listen)(EventSpy&, CRVDelegate&);
    std::vector<std::string> records;
    bool silentWithoutCallback;  ///< app open: no report of a missing callback
};

std::ostream& operator<<(std::ostream& out, const EventCase& c) {
    return out << c.name;
}

#define LISTEN(field) [](EventSpy& spy, CRVDelegate& holder) { spy.Listen(holder, &CRVDelegate::field); }

const std::vector<std::string> kAd = {"ad:Net A"};
const std::vector<std::string> kError = {"error:No Fill"};
const std::vector<std::string> kDisplayError = {"error:Boom", "ad:Net A"};
const std::vector<std::string> kReward = {"reward:5 gem", "ad:Net A"};
const std::string kU = kUnit;

const EventCase kEvents[] = {
    {"InterstitialLoaded", Format::Interstitial, Kind::Loaded, "[Interstitial] - Load thành công: " + kU,
     LogLevel::Info, LISTEN(onInterstitialAdLoadedEvent), kAd, false},
    {"InterstitialLoadFailed", Format::Interstitial, Kind::LoadFailed,
     "[Interstitial] - Load thất bại: " + kU, LogLevel::Info, LISTEN(onInterstitialAdLoadFailedEvent), kError,
     false},
    {"InterstitialDisplayed", Format::Interstitial, Kind::Displayed,
     "[Interstitial] - Hiển thị thành công: " + kU, LogLevel::Info, LISTEN(onInterstitialAdDisplayedEvent),
     kAd, false},
    {"InterstitialClicked", Format::Interstitial, Kind::Clicked, "[Interstitial] - Đã click: " + kU,
     LogLevel::Info, LISTEN(onInterstitialAdClickedEvent), kAd, false},
    {"InterstitialRevenuePaid", Format::Interstitial, Kind::RevenuePaid,
     "[Interstitial] - Đã nhận doanh thu: " + kU, LogLevel::Info, LISTEN(onInterstitialAdRevenuePaidEvent),
     kAd, false},
    {"InterstitialHidden", Format::Interstitial, Kind::Hidden, "[Interstitial] - Đã đóng: " + kU,
     LogLevel::Info, LISTEN(onInterstitialAdHiddenEvent), kAd, false},
    {"InterstitialDisplayFailed", Format::Interstitial, Kind::DisplayFailed,
     "[Interstitial] - Hiển thị thất bại: " + kU + " - Lỗi: Boom", LogLevel::Info,
     LISTEN(onInterstitialAdFailedToDisplayEvent), kDisplayError, false},
    {"RewardedLoaded", Format::Rewarded, Kind::Loaded, "[Rewarded] - Load thành công: " + kU, LogLevel::Info,
     LISTEN(onRewardedAdLoadedEvent), kAd, false},
    {"RewardedLoadFailed", Format::Rewarded, Kind::LoadFailed, "[Rewarded] - Load thất bại: " + kU,
     LogLevel::Info, LISTEN(onRewardedAdLoadFailedEvent), kError, false},
    {"RewardedDisplayed", Format::Rewarded, Kind::Displayed, "[Rewarded] - Hiển thị thành công: " + kU,
     LogLevel::Info, LISTEN(onRewardedAdDisplayedEvent), kAd, false},
    {"RewardedClicked", Format::Rewarded, Kind::Clicked, "[Rewarded] - Đã click: " + kU, LogLevel::Info,
     LISTEN(onRewardedAdClickedEvent), kAd, false},
    {"RewardedRevenuePaid", Format::Rewarded, Kind::RevenuePaid, "[Rewarded] - Đã nhận doanh thu: " + kU,
     LogLevel::Info, LISTEN(onRewardedAdRevenuePaidEvent), kAd, false},
    {"RewardedHidden", Format::Rewarded, Kind::Hidden, "[Rewarded] - Đã đóng: " + kU, LogLevel::Info,
     LISTEN(onRewardedAdHiddenEvent), kAd, false},
    {"RewardedDisplayFailed", Format::Rewarded, Kind::DisplayFailed,
     "[Rewarded] - Hiển thị thất bại: " + kU + " - Lỗi: Boom", LogLevel::Info,
     LISTEN(onRewardedAdFailedToDisplayEvent), kDisplayError, false},
    {"RewardedReceivedReward", Format::Rewarded, Kind::ReceivedReward,
     "[Rewarded] - Đã nhận phần thưởng: " + kU + " - Phần thưởng: 5 gem", LogLevel::Info,
     LISTEN(onRewardedAdReceivedRewardEvent), kReward, false},
    {"BannerLoaded", Format::Banner, Kind::Loaded, "[Banner] - Load thành công: " + kU, LogLevel::Info,
     LISTEN(onBannerAdLoadedEvent), kAd, false},
    {"BannerLoadFailed", Format::Banner, Kind::LoadFailed, "[Banner] - Load thất bại: " + kU, LogLevel::Info,
     LISTEN(onBannerAdLoadFailedEvent), kError, false},
    {"BannerClicked", Format::Banner, Kind::Clicked, "[Banner] - Đã click: " + kU, LogLevel::Info,
     LISTEN(onBannerAdClickedEvent), kAd, false},
    {"BannerRevenuePaid", Format::Banner, Kind::RevenuePaid, "[Banner] - Đã nhận doanh thu: " + kU,
     LogLevel::Info, LISTEN(onBannerAdRevenuePaidEvent), kAd, false},
    {"BannerExpanded", Format::Banner, Kind::Expanded, "[Banner] - Đã mở rộng: " + kU, LogLevel::Info,
     LISTEN(onBannerAdExpandedEvent), kAd, false},
    {"BannerCollapsed", Format::Banner, Kind::Collapsed, "[Banner] - Đã thu gọn: " + kU, LogLevel::Info,
     LISTEN(onBannerAdCollapsedEvent), kAd, false},
    {"MRecLoaded", Format::MRec, Kind::Loaded, "[MRec] - Load thành công: " + kU, LogLevel::Info,
     LISTEN(onMRecAdLoadedEvent), kAd, false},
    {"MRecLoadFailed", Format::MRec, Kind::LoadFailed, "[MRec] - Load thất bại - Lỗi: No Fill: " + kU,
     LogLevel::Info, LISTEN(onMRecAdLoadFailedEvent), kError, false},
    {"MRecClicked", Format::MRec, Kind::Clicked, "[MRec] - Đã click: " + kU, LogLevel::Info,
     LISTEN(onMRecAdClickedEvent), kAd, false},
    {"MRecRevenuePaid", Format::MRec, Kind::RevenuePaid, "[MRec] - Đã nhận doanh thu: " + kU, LogLevel::Info,
     LISTEN(onMRecAdRevenuePaidEvent), kAd, false},
    {"MRecExpanded", Format::MRec, Kind::Expanded, "[MRec] - Đã mở rộng: " + kU, LogLevel::Info,
     LISTEN(onMRecAdExpandedEvent), kAd, false},
    {"MRecCollapsed", Format::MRec, Kind::Collapsed, "[MRec] - Đã thu gọn: " + kU, LogLevel::Info,
     LISTEN(onMRecAdCollapsedEvent), kAd, false},
    {"AppOpenLoaded", Format::AppOpen, Kind::Loaded, "[AppOpen] - Load thành công: " + kU, LogLevel::Info,
     LISTEN(onAppOpenAdLoadedEvent), kAd, true},
    {"AppOpenLoadFailed", Format::AppOpen, Kind::LoadFailed,
     "[AppOpen] - Load thất bại: " + kU + ", thử lại lần 1/5 sau 2s - Lỗi: No Fill", LogLevel::Warning,
     LISTEN(onAppOpenAdLoadFailedEvent), kError, true},
    {"AppOpenDisplayed", Format::AppOpen, Kind::Displayed, "[AppOpen] - Hiển thị thành công: " + kU,
     LogLevel::Info, LISTEN(onAppOpenAdDisplayedEvent), kAd, true},
    {"AppOpenClicked", Format::AppOpen, Kind::Clicked, "[AppOpen] - Click quảng cáo: " + kU, LogLevel::Info,
     LISTEN(onAppOpenAdClickedEvent), kAd, true},
    {"AppOpenRevenuePaid", Format::AppOpen, Kind::RevenuePaid, "[AppOpen] - Đã nhận doanh thu: " + kU,
     LogLevel::Info, LISTEN(onAppOpenAdRevenuePaidEvent), kAd, true},
    {"AppOpenHidden", Format::AppOpen, Kind::Hidden, "[AppOpen] - Đóng quảng cáo: " + kU, LogLevel::Info,
     LISTEN(onAppOpenAdHiddenEvent), kAd, true},
    {"AppOpenDisplayFailed", Format::AppOpen, Kind::DisplayFailed,
     "[AppOpen] - Hiển thị thất bại: " + kU + " - Lỗi: Boom", LogLevel::Warning,
     LISTEN(onAppOpenAdFailedToDisplayEvent), kDisplayError, true},
};

#undef LISTEN

class CRVAdsEventsTest : public AdsTest, public ::testing::WithParamInterface<EventCase> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Corvane::CRVAdsManager::SharedInstance();  // makes the five format managers
    }
    void Raise() {
        MediationSdk::RaiseForTest(Event(GetParam().format, GetParam().kind, kUnit));
        Engine::Frames(3);
    }
    int Delegateless() const {
        int n = 0;
        for (const std::string& line : Lines(LogLevel::Warning))
            if (line.find("delegate") != std::string::npos) ++n;
        return n;
    }
};

TEST_P(CRVAdsEventsTest, TheCallbackHearsTheRecordsOnTheMainThreadAndTheLineFollows) {
    EventSpy spy;
    GetParam().listen(spy, Delegate());
    Raise();
    EXPECT_EQ(spy.units, std::vector<std::string>{kUnit});
    EXPECT_EQ(spy.records, GetParam().records);
    EXPECT_TRUE(spy.allOnMainThread);
    EXPECT_EQ(CountLine(GetParam().level, GetParam().line), 1);
    EXPECT_EQ(Delegateless(), 0);
}

TEST_P(CRVAdsEventsTest, WithoutACallbackTheReportingFormatsWarnAndAppOpenIsSilent) {
    Raise();
    if (GetParam().silentWithoutCallback) {
        EXPECT_EQ(CountLine(GetParam().level, GetParam().line), 1);
        EXPECT_EQ(Delegateless(), 0);
    } else {
        EXPECT_EQ(CountLine(LogLevel::Warning, GetParam().line + kNoDelegate), 1);
        EXPECT_EQ(CountLine(LogLevel::Info, GetParam().line), 0);
    }
}

TEST_P(CRVAdsEventsTest, AThrowingCallbackIsLoggedAndSkipped) {
    EventSpy spy;
    spy.throwAfterNoting = true;
    GetParam().listen(spy, Delegate());
    Raise();
    EXPECT_EQ(spy.units, std::vector<std::string>{kUnit});
    EXPECT_EQ(log.Count(LogLevel::Error, "Lỗi trong callback: callback broke"), 1);
    Raise();
    EXPECT_EQ(spy.units.size(), 2u) << "the next event is reported as before";
}

INSTANTIATE_TEST_SUITE_P(Events, CRVAdsEventsTest, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
