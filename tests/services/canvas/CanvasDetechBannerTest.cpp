// The banner-aware canvas: margins while a banner is announced, where the rectangle goes when it leaves,
// the delayed return of a kept position, and the anchored-position variant.
#include <ostream>
#include <string>

#include "core/events/EventDispatcher.h"
#include "platform/ui/UIObject.h"
#include "services/canvas/CanvasDetechBanner.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using LoomkitSample::Scripts::Enum::EventID;

// Exercises a stretched rectangle that makes room for a banner, driven by BannerShowing events and
// by the flag for removed advertisements. Tests build the component with Make, announce with
// Banner and mostly read the result through ExpectMargins. The static isShowBanner outlives a
// test, so it is reset both before and after. Removed advertisements matter at two moments: on
// enabling they switch the kept position off, and when the banner leaves they decide whether the
// margins are given back.
class CanvasDetechBannerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        CanvasDetechBanner::isShowBanner = false;
        hub = MakeHub();
        data = LaunchData();
        RectTransform* screen = UIObject::CreateRect("Canvas");
        screen->SetSizeDelta({1080, 1920});
        bar = UIObject::CreateRect("BoosterBar", screen);
        // Stretched over its parent, so its offsets read directly as margins and start at zero.
        UIObject::Stretch(bar);
    }
    void TearDown() override {
        CanvasDetechBanner::isShowBanner = false;
        ServicesTest::TearDown();
    }
    /// The component on an inactive bar, so its fields are set before it is enabled.
    CanvasDetechBanner* Make(bool keepPosition, bool useForAnchor = false) {
        bar->gameObject()->SetActive(false);
        auto* detech = bar->gameObject()->AddComponent<CanvasDetechBanner>();
        detech->top = 40;
        detech->bottom = 180;
        detech->keepPosition = keepPosition;
        detech->useForAnchor = useForAnchor;
        detech->anchorPosBanner = {0, 200};
        detech->anchorPosNormal = {0, 20};
        bar->gameObject()->SetActive(true);
        return detech;
    }
    static void Banner(bool shown) { EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, {shown}); }
    void ExpectMargins(float bottom, float top) const {
        EXPECT_FLOAT_EQ(bar->offsetMin().x, 0);
        EXPECT_FLOAT_EQ(bar->offsetMin().y, bottom);
        EXPECT_FLOAT_EQ(bar->offsetMax().x, 0);
        // offsetMax is measured from the parent's top right corner, so a top margin of 40 reads as
        // y = -40, while a bottom margin of 180 reads as offsetMin y = 180.
        EXPECT_FLOAT_EQ(bar->offsetMax().y, -top);
    }

    API* hub = nullptr;
    GameData* data = nullptr;
    RectTransform* bar = nullptr;
};

TEST_F(CanvasDetechBannerTest, AnAnnouncedBannerInsetsTheRectangleByItsMargins) {
    Make(false);
    ExpectMargins(0, 0);
    Banner(true);
    ExpectMargins(180, 40);
    EXPECT_TRUE(CanvasDetechBanner::isShowBanner);
}

/// What happens when the banner leaves: with or without a kept position, advertisements removed or not.
struct LeaveCase {
    std::string name;
    bool keepPosition;
    bool removeAds;     ///< advertisements removed after the component was enabled
    float seconds;      ///< game seconds waited after the banner left
    float bottom, top;  ///< the margins then
};
std::ostream& operator<<(std::ostream& out, const LeaveCase& c) {
    return out << c.name;
}

class CanvasDetechBannerLeaveTest : public CanvasDetechBannerTest,
                                    public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CanvasDetechBannerLeaveTest, TheRectangleReturnsOnlyOnceAdvertisementsAreRemoved) {
    const LeaveCase& c = GetParam();
    Make(c.keepPosition);
    Banner(true);
    // Set after Make, because a flag already present on enabling turns keepPosition off, and the
    // delayed cases would lose their wait.
    if (c.removeAds) data->SetRemoveAds(true);
    Banner(false);
    EXPECT_FALSE(CanvasDetechBanner::isShowBanner);
    // Turns seconds into frames at 60 per second, adding 0.5 to round: 0.45 s gives 27 frames and
    // 0.55 s gives 33, either side of the 30 in half a second. Zero seconds run no frame, so
    // AdsRemovedBackAtOnce must be back within the event itself.
    Engine::Frames(int(c.seconds * 60 + 0.5f));
    ExpectMargins(c.bottom, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, CanvasDetechBannerLeaveTest,
    ::testing::Values(LeaveCase{"AdsKeptMarginsStay", false, false, 1.0f, 180, 40},
                      LeaveCase{"AdsRemovedBackAtOnce", false, true, 0.0f, 0, 0},
                      LeaveCase{"KeptPositionWaitsBeforeHalfASecond", true, true, 0.45f, 180, 40},
                      LeaveCase{"KeptPositionBackAfterHalfASecond", true, true, 0.55f, 0, 0},
                      LeaveCase{"KeptPositionAdsKeptMarginsStay", true, false, 1.0f, 180, 40}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(CanvasDetechBannerTest, ABannerShownBeforeTheKeptReturnCancelsIt) {
    Make(true);
    Banner(true);
    data->SetRemoveAds(true);
    Banner(false);
    Engine::Frames(18);  // 0.3 s
    Banner(true);
    // Together with the 18 frames before, this goes well past the half second at which the pending
    // return would have come.
    Engine::Frames(60);
    ExpectMargins(180, 40);
}

TEST_F(CanvasDetechBannerTest, TheKeptReturnWaitsForGameTime) {
    Make(true);
    Banner(true);
    data->SetRemoveAds(true);
    Banner(false);
    Time::SetTimeScale(0);
    // Two seconds of real time, four times the wait, but at time scale 0 no game time passes.
    Engine::Frames(120);
    ExpectMargins(180, 40);
    Time::SetTimeScale(1);
    // 33 frames are 0.55 s of game time, just past the half second.
    Engine::Frames(33);
    ExpectMargins(0, 0);
}

TEST_F(CanvasDetechBannerTest, RemovedAdvertisementsTurnTheKeptPositionOffWhenEnabled) {
    data->SetRemoveAds(true);
    CanvasDetechBanner* detech = Make(true);
    // The component has overruled the true that Make put into its field.
    EXPECT_FALSE(detech->keepPosition);
    Banner(true);
    // No frame follows: with the kept position off, the margins go back during the event.
    Banner(false);
    ExpectMargins(0, 0);
}

TEST_F(CanvasDetechBannerTest, TheAnchoredVariantMovesBetweenItsTwoPositions) {
    Make(false, true);
    Banner(true);
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, 200);
    // Advertisements are not removed in this test; unlike the margins, the anchored position
    // returns as soon as the banner leaves.
    Banner(false);
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, 20);
    EXPECT_FLOAT_EQ(bar->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(bar->sizeDelta().y, 0);  // moved, not resized by the margins
}

TEST_F(CanvasDetechBannerTest, ARectangleEnabledWhileABannerShowsTakesItsPlaceAtOnce) {
    // Set by hand without an event, so the component can learn of the banner only from this flag
    // when it is enabled.
    CanvasDetechBanner::isShowBanner = true;
    Make(false);
    ExpectMargins(180, 40);
}

TEST_F(CanvasDetechBannerTest, ADisabledRectangleStopsListening) {
    CanvasDetechBanner* detech = Make(false);
    detech->SetEnabled(false);
    // This component is the only listener in the test, so a count of zero shows that disabling has
    // unregistered it.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::BannerShowing), 0);
    Banner(true);
    ExpectMargins(0, 0);
    detech->SetEnabled(true);
    Banner(true);
    ExpectMargins(180, 40);
}

TEST_F(CanvasDetechBannerTest, AnAnnouncementWithoutABoolIsLoggedAndChangesNothing) {
    Make(false);
    // One post carries nothing and the next a text in place of the bool; each gets its own
    // warning, hence the count of 2.
    EventDispatcher::PostEvent(EventID::BannerShowing);
    EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, {std::string("yes")});
    ExpectMargins(0, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "CanvasDetechBanner: BannerShowing came without a bool"), 2);
}

}  // namespace
}  // namespace servicestest
