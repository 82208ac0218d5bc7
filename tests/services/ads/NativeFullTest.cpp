// The native full-screen advertisement screen: its close countdown, its pause and its one answer.
#include <gtest/gtest.h>

#include "platform/ui/UIObject.h"
#include "services/ads/NativeFull.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Scripts::Ads::NativeFull;

// Builds the full-screen ad screen by hand and drives it in real seconds, because activating it
// sets the game's time scale to 0. Activation starts the pause and the countdown, Show closes the
// screen and answers its callback, and deactivation lifts the pause. The static request is also
// tried with no screen built.
class NativeFullTest : public AdsTest {
protected:
    /// The screen as its template lays it out, inactive.
    NativeFull* Make() {
        GameObject* root = UIObject::Create("NativeFull");
        // Inactive before the component is added, so both references are set by the time a test
        // activates the screen.
        root->SetActive(false);
        auto* screen = root->AddComponent<NativeFull>();
        screen->countdownText = UIObject::Create("Countdown", root->transform())->AddComponent<Text>();
        screen->closeImage = UIObject::Create("Close", root->transform());
        return screen;
    }
};

TEST_F(NativeFullTest, OpenedItStopsTheGameAndCountsThreeRealSeconds) {
    NativeFull* screen = Make();
    screen->gameObject()->SetActive(true);
    EXPECT_EQ(screen->countdownText->text(), "3");
    EXPECT_FALSE(screen->closeImage->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    screen->CloseButton();  // neither counted down nor closable
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    // Just past one second, so 3 has become 2; the next two seconds make 3.05 in all, past the
    // whole countdown.
    RunReal(1.05);
    EXPECT_EQ(screen->countdownText->text(), "2");
    RunReal(2);
    EXPECT_EQ(screen->Countdown(), 0);
    EXPECT_FALSE(screen->countdownText->gameObject()->activeSelf());
    EXPECT_TRUE(screen->closeImage->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error, "DETECT SHOW() IS NOT CALLED"), 1);
    screen->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(time->ListTime().empty());
}

TEST_F(NativeFullTest, ShowClosesAtOnceAnswersOnceAndLeavesOtherPauses) {
    // An entry the screen did not add: one entry left after closing means it removed only its own.
    time->Add(0);  // a popup's own pause
    NativeFull* screen = Make();
    screen->gameObject()->SetActive(true);
    int answers = 0;
    screen->Show(AnalyticID::KeyAds::victory_popup, [&answers] { ++answers; });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(time->ListTime().size(), 1u);
    screen->Close();
    EXPECT_EQ(answers, 1);
    // Outlasts the three-second countdown, so a late error would have been logged by now.
    RunReal(4);
    EXPECT_EQ(log.Count(LogLevel::Error, "DETECT SHOW() IS NOT CALLED"), 0);
}

TEST_F(NativeFullTest, WithoutItsScreenTheRequestIsAnsweredAtOnce) {
    int answers = 0;
    NativeFull::ShowNativeFull(AnalyticID::KeyAds::none, [&answers] { ++answers; });
    EXPECT_EQ(answers, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace servicestest
