// The no-network popup: shown over a paused game at start and on each return to the front while offline,
// a retry that does nothing offline, and the MREC hidden twice.
#include <optional>
#include <ostream>
#include <string>

#include "platform/net/Reachability.h"
#include "platform/ui/UIObject.h"
#include "services/common/DontDestroy.h"
#include "services/connectivity/InternetChecker.h"
#include "services/connectivity/InternetPopUp.h"
#include "services/time/TimeManager.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

/// A recording adapter that also counts the MREC hides.
class MrecAdapter : public RecordingAdapter {
    ORCHARD_TYPE(MrecAdapter, "servicestest.MrecAdapter")

public:
    int mrecHides = 0;
    // Counts without calling the base class, so these hides do not go through the base adapter's
    // own HideMrec.
    void HideMrec() override { ++mrecHides; }
};

// Gives the tests a hub with the counting adapter and a built popup, but no checker: MakeChecker
// adds that once the test has chosen the network state. The state comes from an override, so
// results do not depend on the machine's own network.
class InternetPopUpTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Starts online, so a test that wants the check at start to fail has to call Offline(true)
        // before MakeChecker.
        Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        hub = MakeHub();
        adapter = hub->gameObject()->AddComponent<MrecAdapter>();
        hub->ListAdsManager().push_back(adapter);
        RectTransform* canvas = UIObject::CreateRect("HubCanvas", hub->transform());
        popup = InternetPopUp::Build(canvas);
    }
    void TearDown() override {
        ServicesTest::TearDown();
        // The override is static and would carry over into later tests. It is lifted after the
        // base has finished, so objects being torn down still see a fixed network state.
        Reachability::SetOverride(std::nullopt);
    }
    /// The checker on the services object, started by the next frame.
    InternetChecker* MakeChecker(bool check = true) {
        auto* checker = hub->gameObject()->AddComponent<InternetChecker>();
        // The switch and the popup have to be in place before the frame below, in which the
        // checker starts and looks at both.
        checker->SetCheck(check);
        checker->noInternetPopup = popup;
        Engine::Frame();
        return checker;
    }
    static void Offline(bool offline) {
        Reachability::SetOverride(offline ? NetworkReachability::NotReachable
                                          : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    static void LeaveAndComeBack() {
        Application::SendToBackground();
        Engine::Frame();
        Application::BringToForeground();
        Engine::Frame();
    }
    InternetPopUp* Popup() const { return popup->GetComponent<InternetPopUp>(); }
    // Goes through the button's own click handlers, which are bound when the popup starts, so the
    // popup must have been active for a frame first.
    void Retry() const { Popup()->retryButton->onClick().Invoke(); }
    bool Shown() const { return popup->activeSelf(); }

    API* hub = nullptr;
    MrecAdapter* adapter = nullptr;
    // Tests false once the object has been destroyed, which the removal test relies on.
    Ref<GameObject> popup;
};

/// The check at start.
struct StartCase {
    std::string name;
    bool offline;
    bool check;
    bool shown;
};
std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << c.name;
}

class InternetStartTest : public InternetPopUpTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InternetStartTest, ThePopupShowsAtStartOnlyOfflineWithTheCheckOn) {
    Offline(GetParam().offline);
    InternetChecker* checker = MakeChecker(GetParam().check);
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_FLOAT_EQ(Time::timeScale(), GetParam().shown ? 0.0f : 1.0f);
    EXPECT_EQ(adapter->mrecHides, GetParam().shown ? 1 : 0);
    // The member takes the check switch into account, the static function just the network: for
    // CheckOffNeverShows the first is false while the second is true.
    EXPECT_EQ(checker->HasTurnOffInternet(), GetParam().offline && GetParam().check);
    EXPECT_EQ(InternetChecker::SHasTurnOffInternet(), GetParam().offline);
}

INSTANTIATE_TEST_SUITE_P(Start, InternetStartTest,
                         ::testing::Values(StartCase{"OfflineShows", true, true, true},
                                           StartCase{"OnlineDoesNotShow", false, true, false},
                                           StartCase{"CheckOffNeverShows", true, false, false},
                                           StartCase{"CheckOffOnline", false, false, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(InternetPopUpTest, TheOfflineSwitchShowsThePopupAtStart) {
    // Lifts the override from SetUp, so that the answer comes from the offline switch set next.
    Reachability::SetOverride(std::nullopt);
    Reachability::SetOffline(true);
    MakeChecker();
    EXPECT_TRUE(Shown());
    // The switch is static too and would stay on for the tests that follow.
    Reachability::SetOffline(false);
}

TEST_F(InternetPopUpTest, RetryDoesNothingWhileOfflineAndHidesOnceOnline) {
    Offline(true);
    MakeChecker();
    for (int i = 0; i < 5; ++i) {
        Retry();
        Engine::Frames(10);
    }
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Five retries have neither added a second pause nor released the first: ListTime still holds
    // the popup's single entry.
    EXPECT_EQ(TimeManager::Instance()->ListTime().size(), 1u);
    Offline(false);
    Retry();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(TimeManager::Instance()->ListTime().empty());
}

TEST_F(InternetPopUpTest, TheMrecIsHiddenAgainHalfASecondAfterPlayResumes) {
    Offline(true);
    MakeChecker();
    // The first hide comes with the popup itself; the second waits for game time, which stands
    // still until the popup is closed.
    EXPECT_EQ(adapter->mrecHides, 1);
    Engine::Frames(120);  // two real seconds, but the game stands still
    EXPECT_EQ(adapter->mrecHides, 1);
    Offline(false);
    Retry();
    Engine::Frames(27);  // 0.45 s of play
    EXPECT_EQ(adapter->mrecHides, 1);
    // 27 + 6 = 33 frames, or 0.55 s of play, cross the half second. The 60 frames after them show
    // that the second hide is also the last.
    Engine::Frames(6);
    EXPECT_EQ(adapter->mrecHides, 2);
    Engine::Frames(60);
    EXPECT_EQ(adapter->mrecHides, 2);
}

TEST_F(InternetPopUpTest, ComingBackOfflineShowsThePopupAgainAfterADismissal) {
    MakeChecker();
    EXPECT_FALSE(Shown());
    Offline(true);
    // Losing the network alone is not what is tested here: the checker looks again on the return
    // to the front.
    LeaveAndComeBack();
    EXPECT_TRUE(Shown());
    Offline(false);
    Retry();
    EXPECT_FALSE(Shown());
    Offline(true);
    LeaveAndComeBack();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Shown twice, one pause at a time.
    EXPECT_EQ(TimeManager::Instance()->ListTime().size(), 1u);
    // Coming back again while it shows changes nothing.
    LeaveAndComeBack();
    EXPECT_EQ(TimeManager::Instance()->ListTime().size(), 1u);
}

TEST_F(InternetPopUpTest, ComingBackOnlineShowsNothing) {
    MakeChecker();
    LeaveAndComeBack();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(InternetPopUpTest, ClosingThePopupLeavesAnotherPauseInPlace) {
    Offline(true);
    MakeChecker();
    // ListTime now holds two zeros, the popup's and this one. Closing the popup may take out just
    // one of them, so the game stays paused until the other is removed as well.
    TimeManager::Instance()->Add(0);  // another popup's pause
    Offline(false);
    Retry();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    TimeManager::Instance()->Remove(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(InternetPopUpTest, WithTheCheckOffRetryAlwaysHides) {
    MakeChecker(false);
    Offline(true);
    // With its check off the checker does not show the popup, so the test switches it on by hand.
    // The pause still follows, which shows that it comes from the popup and not from the checker.
    popup->SetActive(true);
    Engine::Frame();  // the popup starts and binds its button
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // The device is still offline; with the check on, this click would leave the popup standing.
    Retry();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(InternetPopUpTest, APopupRemovedWhileShownGivesItsPauseBack) {
    Offline(true);
    MakeChecker();
    // Removed without a retry, so the popup has to release its pause as it goes; otherwise its
    // entry would stay in ListTime and the game would stand still for good.
    Object::Destroy(popup.get());
    Engine::Frame();
    EXPECT_FALSE(popup);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(TimeManager::Instance()->ListTime().empty());
}

TEST_F(InternetPopUpTest, OfflineWithoutAPopupIsLogged) {
    Offline(true);
    // Neither the popup nor the check switch is set here, so the warning below also depends on the
    // check being on by default.
    auto* checker = hub->gameObject()->AddComponent<InternetChecker>();
    (void)checker;
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "InternetChecker: the device is offline but there is no no-network popup"),
              1);
    // Without a popup there is no pause either, and the game runs on.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace servicestest

namespace servicestest {
namespace {

// Works on the complete object from MakeServices and not on a hub put together by the test, so it
// covers the wiring that MakeChecker otherwise does by hand.
class ServicesObjectOfflineTest : public ServicesTest {
protected:
    void TearDown() override {
        ServicesTest::TearDown();
        Reachability::SetOverride(std::nullopt);
    }
};

TEST_F(ServicesObjectOfflineTest, TheBuiltServicesObjectShowsThePopupOnItsCanvasWhenOffline) {
    // Set before the object is built, because the checker looks at the network when it starts.
    Reachability::SetOverride(NetworkReachability::NotReachable);
    API* hub = MakeServices();
    Engine::Frames(2);
    auto* checker = hub->GetComponent<InternetChecker>();
    ASSERT_NE(checker, nullptr);
    // Assigned while the services object was built; the test itself sets no popup.
    ASSERT_TRUE(checker->noInternetPopup);
    EXPECT_TRUE(checker->noInternetPopup->activeSelf());
    // The popup must hang below the hub's own popup parent, not merely exist somewhere in the
    // scene.
    EXPECT_EQ(checker->noInternetPopup->transform()->parent(), hub->PopupParent());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_NE(hub->GetComponent<DontDestroy>(), nullptr);
}

}  // namespace
}  // namespace servicestest
