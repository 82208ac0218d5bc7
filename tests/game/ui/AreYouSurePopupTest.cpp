// The confirmation before leaving, replaying or giving up a game: the buttons each step shows, its
// closing buttons, the MREC and haptics at its opening, the heart it spends (reported only when spent)
// and the round manager's calls behind its interstitials.
#include <optional>
#include <string>
#include <vector>

#include "framework/popups/AreYouSurePopup.h"
#include "framework/scenes/LoadingTransitionFX.h"
#include "framework/scenes/SceneLoadManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WallClock.h"
#include "tests/game/ui/BasicPopupsFixture.h"

namespace BasicPopupTesting {
namespace {

using LoomkitSample::UIFeature::BasicPopup::Scripts::AreYouSurePopup;
using LoomkitSample::UIFeature::BasicPopup::Scripts::StepGo;

using AreYouSurePopupTest = BasicPopupsTest;

// The warning the popup logs when it asks for a load and no SceneLoadManager exists. Tests without
// a loader count this line to learn whether, and when, the load step was reached;
// AreYouSureLoadTest, which has a loader, expects none.
constexpr const char* kLoadWaits = "AreYouSurePopup: no scene loader exists; the scene GamePlay is not loaded";
// Compared element by element with RecordingEvents::Texts, so the order of the parameters counts
// as well as their text. The values main and 7 come from the defaults of RecordingGame (mode and
// catRemain); changing those breaks this list.
const std::vector<std::string> kSpendReport{"resource=ticket", "difficulty=easy", "play_mode=main",
                                            "play_type=home", "cat_remain=7"};

// home, giveUp and replay say which buttons must be visible after Init; warned says whether Init
// must log its missing-step warning, exactly once.
struct StepCase {
    const char* name;
    UIArgs args;
    bool home, giveUp, replay;
    bool warned;
};

TEST_F(AreYouSurePopupTest, EachOpeningShowsOnlyTheButtonOfItsStepAfterTheEnableDefaults) {
    LaunchWithPopups();
    auto* popup = Make<AreYouSurePopup>(LoomkitSample::GamePlay::UI::kAreYouSurePopupTemplate);
    ASSERT_NE(popup, nullptr);
    // A step may arrive as the enum or as its number: int32_t(1) must show the same button as
    // StepGo::ReplayPause. The last three rows are arguments that name no step, and they must
    // leave only the stay and close buttons.
    const std::vector<StepCase> cases{
        {"GoHome", {StepGo::GoHome}, true, false, false, false},
        {"ReplayPause", {StepGo::ReplayPause}, false, false, true, false},
        {"GiveUp", {StepGo::GiveUp}, false, true, false, false},
        {"step as its number", {int32_t(1)}, false, false, true, false},
        {"no step", {}, false, false, false, true},
        {"a number past the steps", {int32_t(5)}, false, false, false, true},
        {"another type", {std::string("GiveUp")}, false, false, false, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopened as the screen stack does it: enabled first, then Init with the push's arguments.
        popup->gameObject()->SetActive(false);
        popup->gameObject()->SetActive(true);
        // Checked before Init, so these are the states set by enabling alone. They also prove that
        // nothing leaks between cases: after the GoHome case the home button is visible and
        // give-up hidden, and the reopening must reverse both.
        EXPECT_FALSE(Shown(popup->_homeButton.get()));
        EXPECT_TRUE(Shown(popup->_giveUpButton.get()));
        log.Clear();
        popup->Init(c.args);
        EXPECT_EQ(Shown(popup->_homeButton.get()), c.home);
        EXPECT_EQ(Shown(popup->_giveUpButton.get()), c.giveUp);
        EXPECT_EQ(Shown(popup->_replayBtn.get()), c.replay);
        EXPECT_TRUE(Shown(popup->_stayBtn.get()));
        EXPECT_TRUE(Shown(popup->_closeBtn.get()));
        EXPECT_EQ(
            log.Count(LogLevel::Warning, "AreYouSurePopup: opened without a step; it only offers to stay"),
            c.warned ? 1 : 0);
    }
}

TEST_F(AreYouSurePopupTest, OpeningHidesTheMrecNowAndHalfASecondLaterWithAHardPulseAndStayOrCloseCloseIt) {
    LaunchWithPopups();
    auto* popup = Make<AreYouSurePopup>(LoomkitSample::GamePlay::UI::kAreYouSurePopupTemplate);
    ASSERT_NE(popup, nullptr);
    popup->Init({StepGo::ReplayPause});
    Engine::Frame();  // its start: the buttons are bound, the hub hides the MREC once more
    // An exact count: two hides by the end of the first frame, then two more within the next half
    // second, which makes the 4 expected below. An extra or a lost hide fails either check.
    EXPECT_EQ(services->mrecHides, 2);
    // One matching pulse among the recorded calls is enough, given either as a plain duration or
    // as an effect, so other vibrations do not fail the test.
    bool hardPulse = false;
    for (const VibratorCall& call : Vibrator::Service().calls())
        hardPulse |= call.milliseconds == 150 || (call.effect && call.effect->milliseconds == 150);
    EXPECT_TRUE(hardPulse) << "the opening plays the hard (150 ms) pulse";
    RunSeconds(0.5f);
    EXPECT_EQ(services->mrecHides, 4);
    EXPECT_EQ(popup->_animator->AnimName(), "open");

    for (const char* which : {"stay", "close"}) {
        SCOPED_TRACE(which);
        // The click of the previous pass left the popup inactive, so the second pass has to switch
        // it on again before its button can be tried.
        popup->gameObject()->SetActive(true);
        popup->Init({StepGo::ReplayPause});
        Click(std::string(which) == "stay" ? popup->_stayBtn.get() : popup->_closeBtn.get());
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
    // Neither recorder is cleared in this test, so this covers the opening and both closings: none
    // may call the round manager or request an advertisement.
    EXPECT_TRUE(game->calls.empty());
    EXPECT_TRUE(services->requests.empty());
}

// hearts and unlimited are the state before the click; heartsAfter and reported are what the click
// must leave behind.
struct HeartCase {
    const char* name;
    int hearts;
    bool unlimited;
    int heartsAfter;
    bool reported;
};

TEST_F(AreYouSurePopupTest, ReplaySpendsAHeartOnlyWhenThereIsOneAndReplaysOnceTheInterstitialHasClosed) {
    LaunchWithPopups();
    auto* popup = Make<AreYouSurePopup>(LoomkitSample::GamePlay::UI::kAreYouSurePopupTemplate);
    ASSERT_NE(popup, nullptr);
    // Runs the popup's start, which binds the buttons; a click before it would reach no handler.
    Engine::Frame();
    const std::vector<HeartCase> cases{
        {"two hearts", 2, false, 1, true},
        {"no heart: nothing is spent or reported, the replay still happens", 0, false, 0, false},
        {"an unlimited period: the heart stays", 2, true, 2, false},
    };
    for (const HeartCase& c : cases) {
        SCOPED_TRACE(c.name);
        data->SetCurrentHeart(c.hearts);
        // An end one hour ahead makes the unlimited period active; the default DateTime means none
        // is running, so the first case does pay, going from 2 hearts to 1.
        data->SetTimeEndUnlimitedHeart(c.unlimited ? WallClock::Now().AddHours(1) : DateTime());
        events->events.clear();
        game->calls.clear();
        // Set before Init so that the native advertisement is visible during the case. Otherwise
        // the check at the end of the loop, that it is hidden, would pass without proving
        // anything.
        popup->_showNativeAds = true;
        popup->Init({StepGo::ReplayPause});
        Engine::Frame();
        ASSERT_TRUE(Shown(popup->_nativeAds.get()));
        log.Clear();

        Click(popup->_replayBtn.get());
        // The heart goes at the click itself, while the interstitial is still unanswered; only the
        // replay waits for the answer.
        EXPECT_EQ(data->CurrentHeart(), c.heartsAfter);
        if (c.reported) {
            ASSERT_EQ(EventNames(), std::vector<std::string>{"spend_resource"});
            EXPECT_EQ(RecordingEvents::Texts(events->events[0].parameters), kSpendReport);
        } else {
            EXPECT_EQ(EventNames(), std::vector<std::string>{});
        }
        // requests grows across the cases and is never cleared. In the third case it holds 3
        // entries with 2 answered, so 1 is waiting, and back() is the one just made.
        ASSERT_EQ(services->Waiting(), 1u);
        EXPECT_FALSE(services->requests.back().rewarded);
        EXPECT_EQ(services->requests.back().location, Location::setting_replay);
        EXPECT_TRUE(game->calls.empty()) << "nothing happens before the interstitial has closed";

        services->Answer(c.hearts % 2 == 0);  // shown or not, the replay follows
        EXPECT_EQ(game->calls, std::vector<std::string>{"ReplayLevel game_play"});
        // With no loader in this scene, the single warning shows that the load was asked for once,
        // after the replay call.
        EXPECT_EQ(log.Count(LogLevel::Warning, kLoadWaits), 1);
        Engine::Frame();
        EXPECT_FALSE(Shown(popup->_nativeAds.get()));
    }
}

TEST_F(AreYouSurePopupTest, GiveUpSpendsAHeartAndDeclinesTheReviveWhileHomeQuitsBeforeItsInterstitial) {
    LaunchWithPopups();
    auto* popup = Make<AreYouSurePopup>(LoomkitSample::GamePlay::UI::kAreYouSurePopupTemplate);
    ASSERT_NE(popup, nullptr);
    Engine::Frame();
    data->SetCurrentHeart(1);

    popup->Init({StepGo::GiveUp});
    Click(popup->_giveUpButton.get());
    EXPECT_EQ(data->CurrentHeart(), 0);
    ASSERT_EQ(EventNames(), std::vector<std::string>{"spend_resource"});
    EXPECT_EQ(RecordingEvents::Texts(events->events[0].parameters), kSpendReport);
    EXPECT_EQ(game->calls, std::vector<std::string>{"DenyRevive"});
    EXPECT_TRUE(services->requests.empty()) << "giving up shows no interstitial";

    // With no heart left, giving up again reports nothing.
    Click(popup->_giveUpButton.get());
    EXPECT_EQ(EventNames().size(), 1u);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"DenyRevive", "DenyRevive"}));

    // Gives the player a heart to lose again; at 0 the later check that going home costs nothing
    // could not fail.
    data->SetCurrentHeart(1);
    events->events.clear();
    game->calls.clear();
    popup->Init({StepGo::GoHome});
    log.Clear();
    Click(popup->_homeButton.get());
    // Unlike the replay, the round manager hears of the exit at the click, before the interstitial
    // is answered. Only the scene load waits, as the warning count going from 0 to 1 around Answer
    // shows.
    EXPECT_EQ(game->calls, std::vector<std::string>{"GoHome"});
    EXPECT_EQ(data->CurrentHeart(), 1) << "going home costs no heart";
    EXPECT_TRUE(events->events.empty());
    ASSERT_EQ(services->Waiting(), 1u);
    EXPECT_EQ(services->requests.back().location, Location::setting_back_home);
    EXPECT_EQ(log.Count(LogLevel::Warning, kLoadWaits), 0);
    services->Answer(false);
    EXPECT_EQ(log.Count(LogLevel::Warning, kLoadWaits), 1);
    Engine::Frame();
    EXPECT_FALSE(Shown(popup->_nativeAds.get()));
    // The answer must not report the exit a second time.
    EXPECT_EQ(game->calls, std::vector<std::string>{"GoHome"});
}

TEST_F(AreYouSurePopupTest, AnInterstitialAnsweredAfterThePopupIsGoneStillReplays) {
    LaunchWithPopups();
    auto* popup = Make<AreYouSurePopup>(LoomkitSample::GamePlay::UI::kAreYouSurePopupTemplate);
    ASSERT_NE(popup, nullptr);
    popup->Init({StepGo::ReplayPause});
    Engine::Frame();
    Click(popup->_replayBtn.get());
    Object::Destroy(popup->gameObject());
    // Completes the destruction before the answer arrives, so the waiting callback runs with its
    // popup already gone and must not depend on it.
    Engine::FlushDestroys();
    services->Answer(true);
    EXPECT_EQ(game->calls, std::vector<std::string>{"ReplayLevel game_play"});
}

class AreYouSureLoadTest : public BasicPopupsTest, public ::testing::WithParamInterface<StepGo> {
protected:
    // The scene registry is static and would outlive the test, and the registered builder captures
    // the local builds by reference. Clearing it here keeps a later load from calling it with a
    // dangling reference.
    void TearDown() override {
        SceneManager::ClearRegistry();
        BasicPopupsTest::TearDown();
    }
};

TEST_P(AreYouSureLoadTest, LoadsTheGameSceneAgainBehindTheCurtainOnceTheInterstitialHasClosed) {
    using Loomkit::TransitionFX::Scripts::LoadingTransitionFX;
    using LoomkitSample::Scripts::LoadScene::SceneLoadManager;
    const StepGo step = GetParam();
    LaunchWithPopups();
    data->SetCurrentHeart(1);
    int builds = 0;
    // Stands in for the real scene: the counter shows that it is built exactly once, and the root
    // object shows that the builder ran.
    SceneManager::RegisterScene("GamePlay", [&builds] {
        ++builds;
        GameObject::Create("GamePlayRoot");
    });
    auto* loader = GameObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    auto* popup = Make<AreYouSurePopup>(LoomkitSample::GamePlay::UI::kAreYouSurePopupTemplate);
    ASSERT_NE(popup, nullptr);
    popup->Init({step});
    Engine::Frame();
    log.Clear();
    Click(step == StepGo::GoHome ? popup->_homeButton.get() : popup->_replayBtn.get());
    EXPECT_FALSE(curtain->IsShowing()) << "nothing moves before the interstitial has closed";
    services->Answer(true);
    EXPECT_TRUE(curtain->IsShowing());
    // Going home must load GamePlay too, so no entry for Home may appear for either step.
    EXPECT_EQ(loader->GetSceneInfo("Home"), nullptr) << "the home screen lives in the game scene";

    RunSeconds(0.12f);  // the curtain counts as shown: the load starts behind it
    auto info = loader->GetSceneInfo("GamePlay");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->conditionActiveScene);
    EXPECT_TRUE(info->hideTransitionOnEnd);
    RunSeconds(0.5f);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(GameObject::Find("GamePlayRoot"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");
    EXPECT_FALSE(curtain->IsShowing()) << "the curtain goes once the load has ended";
    // The loader keeps a scene's entry only while its load runs, so a null here means the load has
    // finished and been cleaned up.
    EXPECT_EQ(loader->GetSceneInfo("GamePlay"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, kLoadWaits), 0);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{});
}

// Only the two steps that end in a scene load. The test clicks the replay button for anything but
// GoHome, so another step added here would need its own button there. EnumName supplies the test
// name suffix, which must be unique.
INSTANTIATE_TEST_SUITE_P(Steps, AreYouSureLoadTest, ::testing::Values(StepGo::GoHome, StepGo::ReplayPause),
                         [](const ::testing::TestParamInfo<StepGo>& info) { return EnumName(info.param); });

}  // namespace
}  // namespace BasicPopupTesting
