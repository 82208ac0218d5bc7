// The mediation SDK raises its events on its own worker thread; the managers hand them to the main thread
// before touching anything, and events of units nobody asked for, or with records missing, still get a
// line and an empty record instead of a crash.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "sdk/ads/CRVAdsFormatInterstitialManager.h"
#include "sdk/ads/CRVAdsFormatRewardedManager.h"
#include "tests/sdk/ads/AdsEventSpy.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace {

using namespace adstest;
using Corvane::CRVDelegate;

// SetUp obtains the ads manager, so a test can raise an event straight away without loading a unit
// first.
class CRVAdsThreadsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Corvane::CRVAdsManager::SharedInstance();
    }
};

TEST_F(CRVAdsThreadsTest, AnEventRaisedOnTheWorkerReachesItsCallbackOnTheMainThread) {
    // Atomic because the watcher writes it on the SDK's worker while the test reads it on the main
    // thread.
    std::atomic<bool> raisedOffMain{false};
    // Subscribes to the SDK directly, past the managers, so it sees the thread the event is raised
    // on. It captures a local by reference and has to be unsubscribed before the test ends.
    MediationSdk::SubscriptionId watcher = MediationSdk::Subscribe(
        MediationAdFormat::Interstitial,
        [&](const MediationAdEvent&) { raisedOffMain = !MainThread::IsMainThread(); });
    EventSpy spy;
    spy.Listen(Delegate(), &CRVDelegate::onInterstitialAdLoadedEvent);
    MediationSdk::SetUnitScript("inter", Fill(0.5));
    Corvane::CRVAdsFormatInterstitialManager::SharedInstance()->LoadInterstitial("inter");
    ASSERT_TRUE(RunUntil([&] { return !spy.units.empty(); }, 60 * 2));
    MediationSdk::Unsubscribe(watcher);
    EXPECT_TRUE(raisedOffMain);
    EXPECT_TRUE(spy.allOnMainThread);
    EXPECT_EQ(spy.records, std::vector<std::string>{"ad:Simulated Network"});
}

TEST_F(CRVAdsThreadsTest, AResetDropsEventsAlreadyHandedToTheMainThread) {
    EventSpy spy;
    MediationSdk::RaiseForTest(Event(MediationAdFormat::Interstitial, MediationAdEventKind::Hidden, "inter"));
    // Queued before the frame raises the event, so it runs first: the event's work finds its manager gone.
    MainThread::Post([&] {
        Corvane::CRVAdsManager::ResetInstance();
        Corvane::CRVManager::ResetInstance();
        // Listens after both resets, so that a leftover event would reach the delegate then in use
        // and be seen by the spy.
        spy.Listen(Delegate(), &CRVDelegate::onInterstitialAdHiddenEvent);
    });
    RunSeconds(2);
    EXPECT_TRUE(spy.units.empty());
    // A closed interstitial is normally loaded again, so a surviving handler would show up here as
    // a load call.
    EXPECT_EQ(CountOf("LoadInterstitial"), 0) << "no reload from a manager that is gone";
    EXPECT_FALSE(log.Contains("Đã đóng"));
}

TEST_F(CRVAdsThreadsTest, AnUnknownUnitsEventIsReportedForThatUnit) {
    EventSpy spy;
    spy.Listen(Delegate(), &CRVDelegate::onRewardedAdClickedEvent);
    MediationSdk::RaiseForTest(
        Event(MediationAdFormat::Rewarded, MediationAdEventKind::Clicked, "never-loaded"));
    Engine::Frames(3);
    EXPECT_EQ(spy.units, std::vector<std::string>{"never-loaded"});
    EXPECT_TRUE(HasLine(LogLevel::Info, "[Rewarded] - Đã click: never-loaded"));
}

TEST_F(CRVAdsThreadsTest, EventsWithTheirRecordsMissingGiveEmptyRecords) {
    EventSpy spy;
    spy.Listen(Delegate(), &CRVDelegate::onRewardedAdLoadedEvent);
    spy.Listen(Delegate(), &CRVDelegate::onRewardedAdLoadFailedEvent);
    spy.Listen(Delegate(), &CRVDelegate::onRewardedAdReceivedRewardEvent);
    spy.Listen(Delegate(), &CRVDelegate::onRewardedAdFailedToDisplayEvent);
    for (MediationAdEventKind kind :
         {MediationAdEventKind::Loaded, MediationAdEventKind::LoadFailed,
          MediationAdEventKind::ReceivedReward, MediationAdEventKind::DisplayFailed}) {
        // Sets the format, kind and unit alone; the ad, error and reward records stay unset.
        MediationAdEvent bare;
        bare.format = MediationAdFormat::Rewarded;
        bare.kind = kind;
        bare.adUnitId = "bare";
        MediationSdk::RaiseForTest(bare);
    }
    Engine::Frames(3);
    EXPECT_EQ(spy.units, std::vector<std::string>(4, "bare"));
    // Six records from four events: loaded gives an ad, a failed load an error, a reward its own
    // record and then the ad, a failed display an error and then the ad. A missing reward reads as
    // amount 0 with an empty label.
    EXPECT_EQ(spy.records, (std::vector<std::string>{"ad:", "error:", "reward:0 ", "ad:", "error:", "ad:"}));
    // A failure without an error record still enters the back-off at attempt 1; just its message
    // is empty.
    EXPECT_TRUE(
        HasLine(LogLevel::Warning, "[Rewarded] - Load thất bại: bare, thử lại lần 1/5 sau 2s - Lỗi: "));
    EXPECT_TRUE(HasLine(LogLevel::Info, "[Rewarded] - Đã nhận phần thưởng: bare - Phần thưởng: 0 "));
}

TEST_F(CRVAdsThreadsTest, AnEventAFormatDoesNotHaveIsSetAsideWithALine) {
    EventSpy spy;
    // Listening for the loaded event shows that the foreign kind isn't passed on as another one.
    spy.Listen(Delegate(), &CRVDelegate::onInterstitialAdLoadedEvent);
    MediationSdk::RaiseForTest(
        Event(MediationAdFormat::Interstitial, MediationAdEventKind::Expanded, "inter"));
    Engine::Frames(3);
    EXPECT_TRUE(spy.units.empty());
    EXPECT_TRUE(HasLine(LogLevel::Warning,
                        "[Interstitial] - Bỏ qua sự kiện không thuộc định dạng này: Expanded - inter"));
}

}  // namespace
