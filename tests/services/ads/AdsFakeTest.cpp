// The simulated advertisement view: its countdown in real seconds, its close, and how it stops the game.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ui/UIObject.h"
#include "services/ads/AdsFake.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Scripts::Ads::AdsFake;

// Both views hang under one canvas on the hub's object, and tests open them through Open. The
// inherited time object shows which pauses a view has requested.
class AdsFakeTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        canvas = UIObject::CreateRect("Canvas", hub->transform());
        full = AdsFake::BuildFullScreenView(canvas)->GetComponent<AdsFake>();
        banner = AdsFake::BuildBannerView(canvas)->GetComponent<AdsFake>();
        // Being created last, it keeps the views from already being the last sibling, so the check
        // of the sibling index after opening proves that the view moved.
        UIObject::CreateRect("Sibling", canvas);  // drawn after the views until one opens
    }
    /// Opens a view as the hub does: active, then Init.
    void Open(AdsFake* view, const char* title, AdsCallback onClosed, int waitingTime) {
        // The frame must come between activation and Init: a view that has not started has no
        // bound close button, and a click on it would do nothing.
        view->gameObject()->SetActive(true);
        Engine::Frame();  // started: its close button is bound
        view->Init(title, std::move(onClosed), waitingTime);
    }
    RectTransform* canvas = nullptr;
    AdsFake* full = nullptr;
    AdsFake* banner = nullptr;
};

TEST_F(AdsFakeTest, TheViewsAreBuiltInactiveUnderTheirResourceNames) {
    EXPECT_EQ(full->gameObject()->name(), "FullScreenAdsFake");
    EXPECT_EQ(banner->gameObject()->name(), "BannerAdsFake");
    for (AdsFake* view : {full, banner}) {
        EXPECT_FALSE(view->gameObject()->activeSelf());
        ASSERT_NE(view->TitleText(), nullptr);
        ASSERT_NE(view->TimeText(), nullptr);
        ASSERT_NE(view->CloseButtonObject(), nullptr);
    }
}

TEST_F(AdsFakeTest, ACountdownOfOneShowsOneThenTheCloseButtonAfterARealSecond) {
    Answers answers;
    Open(full, "Inter Ads", answers.Callback(), 1);
    // The opened view must be the last child, because later siblings are drawn over earlier ones.
    // Here it moves from first place, behind the banner view and the sibling, to the end.
    EXPECT_EQ(full->transform()->parent()->childCount() - 1, full->transform()->GetSiblingIndex());
    EXPECT_EQ(full->TitleText()->text(), "Inter Ads");
    EXPECT_EQ(full->TimeText()->text(), "1");
    EXPECT_FLOAT_EQ(full->TimeText()->fontSize(), AdsFake::kCountdownFontSize);
    EXPECT_FALSE(full->CloseButtonObject()->gameObject()->activeSelf());
    // The game stands still and is silent; the countdown is real time.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // The two runs stop at 0.9 s and 1.05 s, on either side of the one-second step.
    RunReal(0.9);
    EXPECT_EQ(full->TimeText()->text(), "1");
    RunReal(0.15);
    EXPECT_EQ(full->TimeText()->text(), "SUCCESSFULLY");
    EXPECT_FLOAT_EQ(full->TimeText()->fontSize(), AdsFake::kDoneFontSize);
    EXPECT_TRUE(full->CloseButtonObject()->gameObject()->activeSelf());
    // The end of the countdown answers nothing by itself; the caller hears true when the view is
    // closed.
    EXPECT_TRUE(answers.values.empty());

    // Invoking the button's own event, instead of calling CloseButton, also proves that the button
    // was bound.
    full->CloseButtonObject()->onClick().Invoke();
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_FALSE(full->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AdsFakeTest, ALongerCountdownCountsDownEachRealSecond) {
    Open(full, "Reward Ads", [](bool) {}, 3);
    // The first text is taken before time runs, so a wait of 3 gives four samples: one at opening
    // and one after each of the three seconds.
    std::vector<std::string> shown{full->TimeText()->text()};
    for (int i = 0; i < 3; ++i) {
        RunReal(1.0);
        shown.push_back(full->TimeText()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "SUCCESSFULLY"}));
}

TEST_F(AdsFakeTest, NoWaitingTimeShowsTheCloseButtonAtOnce) {
    Open(full, "Reward Ads", [](bool) {}, 0);
    EXPECT_EQ(full->TimeText()->text(), "SUCCESSFULLY");
    EXPECT_FLOAT_EQ(full->TimeText()->fontSize(), AdsFake::kDoneFontSize);
    EXPECT_TRUE(full->CloseButtonObject()->gameObject()->activeSelf());
}

TEST_F(AdsFakeTest, TheBannerViewNeitherStopsNorMutesTheGame) {
    Answers answers;
    Open(banner, "Banner Ads", answers.Callback(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // An empty list means that the banner has requested no pause. The time scale alone would not
    // show a request that left the scale at 1.
    EXPECT_TRUE(time->ListTime().empty());
    banner->CloseButton();
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_TRUE(time->ListTime().empty());
}

TEST_F(AdsFakeTest, TheCloseTakesBackOnlyItsOwnPauseAndAnswersOnce) {
    time->Add(0);  // a blocking popup under the view
    Answers answers;
    Open(full, "Inter Ads", answers.Callback(), 0);
    // The popup and the view each hold a request of 0, so there are two equal entries in the list.
    EXPECT_EQ(time->ListTime().size(), 2u);
    full->CloseButton();
    full->CloseButton();  // a second press: nothing more
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    // Both requests have the same value, so a second press that removed another 0 would take the
    // popup's and set the game running under it.
    EXPECT_EQ(time->ListTime().size(), 1u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(AdsFakeTest, AViewOpenedWithoutACallbackClosesQuietly) {
    // The empty callback must be skipped, not called; the two log checks below would show a failed
    // call.
    Open(full, "Inter Ads", AdsCallback{}, 0);
    full->CloseButton();
    EXPECT_FALSE(full->gameObject()->activeSelf());
    EXPECT_TRUE(time->ListTime().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(AdsFakeTest, AThrowingCallerIsLoggedAndTheGameGoesOn) {
    // The callback throws during the close, so the checks below prove that the remaining steps
    // still run: the view hides, its pause goes and the sound returns.
    Open(full, "Reward Ads", [](bool) { throw std::runtime_error("reward broke"); }, 0);
    hub->ActiveLoading(true, "WAIT");
    ASSERT_TRUE(hub->IsLoadingActive());
    full->CloseButton();
    // The loading cover was raised before the close. A failed caller may not get to lower it, so
    // the close takes it down and puts its default text back.
    EXPECT_FALSE(hub->IsLoadingActive());
    EXPECT_EQ(hub->LoadingInfoText(), "LOADING...");
    EXPECT_EQ(log.Count(LogLevel::Error, "reward broke"), 1);
    EXPECT_FALSE(full->gameObject()->activeSelf());
    EXPECT_TRUE(time->ListTime().empty());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
}  // namespace servicestest
