// The loading curtain: first and later uses, its waits on the unscaled clock, its callbacks, the progress
// count, the advertisement frame and its life across scene loads.
#include <gtest/gtest.h>

#include "tests/framework/scenes/SceneTestSupport.h"

namespace scenetest {
namespace {

// Each test starts with a curtain that has not been used yet. The first use has its own, shorter
// timing and no progress count, so tests about later uses call UseOnce first.
class LoadingTransitionFXTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        curtain = LoadingTransitionFX::Create();
        // A fatal failure in SetUp keeps the test body from running with a null curtain.
        ASSERT_TRUE(curtain);
    }
    /// One full use: shown, counted as shown, hidden.
    void UseOnce() {
        bool hidden = false;
        curtain->ActiveLoading(nullptr);
        // Longer than the 0.1 s after which a show counts as shown.
        Pass(0.2);
        curtain->DisableLoading([&hidden] { hidden = true; });
        // The wait is bounded, so a hide that never comes fails instead of hanging. A fatal
        // failure returns from this helper only, not from the calling test.
        ASSERT_TRUE(RunUntil([&] { return hidden; }, 200));
    }
    LoadingTransitionFX* curtain = nullptr;
};

TEST_F(LoadingTransitionFXTest, IsBuiltHiddenOnItsOwnTopCanvasWithItsPartsSet) {
    EXPECT_EQ(LoadingTransitionFX::Create(), curtain) << "a second Create gives the same curtain";
    // The visible part is the first child; the object around it stays active while the curtain is
    // hidden.
    EXPECT_EQ(curtain->Curtain(), curtain->transform()->children().front()->gameObject());
    EXPECT_FALSE(curtain->IsShowing());
    ASSERT_TRUE(curtain->_native);
    EXPECT_FALSE(curtain->_native->activeSelf());
    EXPECT_TRUE(curtain->_animator && curtain->_progressBar && curtain->_txtProgress && curtain->_posMrec &&
                curtain->_mrecSize && curtain->_canvasRect);
    EXPECT_TRUE(curtain->gameObject()->IsPersistent());
    // The flag is set until the first use has ended and picks the timing of that use.
    EXPECT_TRUE(curtain->_isLoadStart);
}

TEST_F(LoadingTransitionFXTest, TheFirstUseDoesNotCountAndGoesATenthOfASecondAfterItsHide) {
    int shown = 0, hidden = 0;
    curtain->ActiveLoading([&shown] { ++shown; });
    EXPECT_TRUE(curtain->IsShowing());
    // The advertisement is asked for within the call itself, before any time passes.
    ASSERT_EQ(services->mrecShows.size(), 1u);
    Pass(0.2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(curtain->ProgressValue(), 0);
    EXPECT_EQ(curtain->_txtProgress->text(), "0%");
    curtain->DisableLoading([&hidden] { ++hidden; });
    // The hide is due 0.1 s after the call: the curtain is still up at 0.05 s and gone at 0.15 s.
    Pass(0.05);
    EXPECT_TRUE(curtain->IsShowing());
    Pass(0.1);
    EXPECT_FALSE(curtain->IsShowing());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(services->mrecHides, 1);
    EXPECT_FALSE(curtain->_isLoadStart);
}

TEST_F(LoadingTransitionFXTest, LaterUsesCountToAHundredInTwoSecondsAndGoTwoSecondsAfterTheHide) {
    UseOnce();
    bool hidden = false;
    curtain->ActiveLoading(nullptr);
    EXPECT_EQ(curtain->ProgressValue(), 0);
    Pass(1);
    EXPECT_GT(curtain->ProgressValue(), 0);
    EXPECT_LT(curtain->ProgressValue(), 100);
    // The hide is requested 1 s after the show. At 2.05 s the count is full but the hide is only
    // 1.05 s old; at 3.05 s it is past its 2 s.
    curtain->DisableLoading([&hidden] { hidden = true; });
    Pass(1.05);
    EXPECT_EQ(curtain->ProgressValue(), 100);
    EXPECT_EQ(curtain->_txtProgress->text(), "100%");
    const float full = curtain->_progressBar->RectMax()->rect().width;
    EXPECT_NEAR(curtain->_progressBar->RectCurrent()->sizeDelta().x, full, 0.01f);
    EXPECT_TRUE(curtain->IsShowing()) << "still up: the hide waits 2 s after its first use";
    Pass(1);
    EXPECT_FALSE(curtain->IsShowing());
    EXPECT_TRUE(hidden);
}

struct ClockCase {
    const char* name;
    float timeScale;
};
// Lets the test framework print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const ClockCase& c) {
    return os << c.name;
}

class LoadingTransitionFXClock : public LoadingTransitionFXTest,
                                 public ::testing::WithParamInterface<ClockCase> {};

TEST_P(LoadingTransitionFXClock, ShowAndHideWaitsDoNotFollowTheTimeScale) {
    // On a scaled clock a scale of 0 would never reach the callback, and at 0.25 the 0.15 s would
    // count as less than 0.04 s, short of the 0.1 s needed.
    Time::SetTimeScale(GetParam().timeScale);
    bool shown = false, hidden = false;
    curtain->ActiveLoading([&shown] { shown = true; });
    Pass(0.05);
    EXPECT_FALSE(shown) << "counted as shown before its 0.1 s";
    Pass(0.1);
    EXPECT_TRUE(shown);
    curtain->DisableLoading([&hidden] { hidden = true; });
    Pass(0.15);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(curtain->IsShowing());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LoadingTransitionFXClock,
                         ::testing::Values(ClockCase{"Running", 1}, ClockCase{"Stopped", 0},
                                           ClockCase{"Slowed", 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingTransitionFXTest, AShowCallbackRunsOnce) {
    int shown = 0;
    curtain->ActiveLoading([&shown] { ++shown; });
    Pass(0.5);
    // The callback has already run by now, so calling the animation events by hand must not run it
    // again.
    curtain->EndLoadingInAnimEvent();
    curtain->EndLoadingOutAnimEvent();
    Pass(0.5);
    EXPECT_EQ(shown, 1);
}

TEST_F(LoadingTransitionFXTest, TwoShowsWithinATenthRunBothCallbacksAndRestartTheCount) {
    // Without an earlier use there would be no count to restart.
    UseOnce();
    int first = 0, second = 0;
    curtain->ActiveLoading([&first] { ++first; });
    Pass(0.05);
    ASSERT_GT(curtain->ProgressValue(), 0);
    curtain->ActiveLoading([&second] { ++second; });
    EXPECT_EQ(curtain->ProgressValue(), 0) << "the count starts again";
    Pass(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // 2.1 s after the second show, so the restarted count has had its full two seconds.
    Pass(1.9);
    EXPECT_EQ(curtain->ProgressValue(), 100);
    // One request from UseOnce and one for each of the two shows.
    EXPECT_EQ(services->mrecShows.size(), 3u);
}

TEST_F(LoadingTransitionFXTest, TheAdvertisementFrameIsThreeHundredByTwoFiftyDpOnItsAnchor) {
    // The frame gets its size without any show. At 1080 / 360 = 3 units per dp, it measures 900 by
    // 750.
    Pass(0.2);
    // 300 x 250 dp on a 360 x 640 dp screen of the 1080 x 1920 reference canvas.
    EXPECT_NEAR(curtain->_mrecSize->sizeDelta().x, 900.0f, 0.5f);
    EXPECT_NEAR(curtain->_mrecSize->sizeDelta().y, 750.0f, 0.5f);
    curtain->ActiveLoading(nullptr);
    ASSERT_EQ(services->mrecShows.size(), 1u);
    // The medium rectangle sits on the anchor point: the frame's bottom.
    const Vector3 anchor = curtain->_posMrec->position();
    // The position is passed on as a fraction of the canvas height, counted from the bottom.
    EXPECT_NEAR(services->mrecShows[0], anchor.y / 1920.0f, 1e-4);
    Rect frame = curtain->_mrecSize->rect();
    // The rectangle is in the frame's own coordinates, so its bottom centre is converted before it
    // is compared with the anchor.
    Vector3 bottomCentre = curtain->_mrecSize->TransformPoint(Vector3(frame.x + frame.width / 2, frame.y, 0));
    EXPECT_NEAR(bottomCentre.x, anchor.x, 0.5f);
    EXPECT_NEAR(bottomCentre.y, anchor.y, 0.5f);
}

TEST_F(LoadingTransitionFXTest, SurvivesASceneSwapAndRemembersItsFirstUse) {
    UseOnce();
    SceneManager::LoadSceneNow("GamePlay");
    Pass(0.1);
    ASSERT_EQ(LoadingTransitionFX::Existing(), curtain);
    // Had the flag been reset by the load, the next show would be a first use again and the count
    // would stay at 0.
    EXPECT_FALSE(curtain->_isLoadStart);
    curtain->ActiveLoading(nullptr);
    Pass(1);
    EXPECT_GT(curtain->ProgressValue(), 0) << "a later use counts";
}

TEST_F(LoadingTransitionFXTest, ACurtainMadeInASceneIsKeptByTheNextLoad) {
    Object::Destroy(curtain->gameObject());
    // The old curtain has to be really gone before the scene builds its own, because Create
    // returns an existing one. From here on only inScene may be used.
    Engine::FlushDestroys();
    SceneManager::RegisterScene("SPL", [] { LoadingTransitionFX::Create(); });
    SceneManager::LoadSceneNow("SPL");
    LoadingTransitionFX* inScene = LoadingTransitionFX::Existing();
    ASSERT_TRUE(inScene);
    bool hidden = false;
    inScene->ActiveLoading(nullptr);
    inScene->DisableLoading([&hidden] { hidden = true; });
    // The scene changes while the hide is still waiting, so its callback runs only if the curtain
    // and its wait both outlive the load.
    SceneManager::LoadSceneNow("GamePlay");
    ASSERT_TRUE(RunUntil([&] { return hidden; }, 30)) << "the pending hide died with the scene";
    EXPECT_EQ(LoadingTransitionFX::Existing(), inScene);
}

}  // namespace
}  // namespace scenetest
