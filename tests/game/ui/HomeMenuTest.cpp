// The home screen: the first launch that goes straight into a game, "continue" for a saved board, "play"
// that discards it, a theme change, and the buttons whose screens come later.
#include <any>
#include <memory>

#include "framework/data/GameDataHooks.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

// Follows the home screen across launches that share the same saved data, checking which buttons
// it offers and what each does to the saved board. The continue, play and theme tests begin from
// LeaveABoardBehind, which plays briefly and relaunches so that home opens over a saved board. The
// helpers look home up again at each call, because a relaunch or a change of screen would leave a
// kept pointer stale. The load-report test swaps in a recording tracking hook and moves the wall
// clock by hand.
class HomeMenuTest : public UiTest {
protected:
    HomeMenuBase* Home() const { return Open<HomeMenuBase>(eUIName::HomeMenuBase); }
    /// A game with a few fruits, left by closing the program: the board is saved.
    void LeaveABoardBehind() {
        Launch();
        StartGame();
        // Three different ids, set well apart, so no two can merge and each can be counted as
        // exactly one after the board is restored.
        Rest(2, -2.0f);
        Rest(5, 0.0f);
        Rest(8, 2.2f);
        RunSeconds(0.5f);
        Relaunch();
    }
    float PlayScale() const { return Home()->_playBtn->transform()->localScale().x; }
    bool ContinueShown() const { return Home()->_continueBtn->gameObject()->activeSelf(); }
};

TEST_F(HomeMenuTest, TheFirstLaunchEverStartsAGameAtOnce) {
    // With false the very first launch goes straight into a game, whereas the plain Launch() of
    // the other tests ends on home.
    Launch(false);
    // The limit keeps a launch that never reaches the game from hanging the test; the expectations
    // below then fail instead.
    RunUntil([&] { return IsOpen(eUIName::GameplayMenuBase); }, 10);
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_FALSE(IsOpen(eUIName::HomeMenuBase));
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    EXPECT_TRUE(data->FirstPlay()) << "saved at once";
    EXPECT_NE(board->CurrentFruit(), nullptr) << "a fruit waits on the holder";

    // Takes the same argument as the first launch, so the different outcome comes from the
    // first-play flag saved in between.
    Relaunch(false);
    Engine::Frames(5);
    EXPECT_TRUE(IsOpen(eUIName::HomeMenuBase)) << "later launches show home";
    EXPECT_FALSE(IsOpen(eUIName::GameplayMenuBase));
}

TEST_F(HomeMenuTest, WithoutASavedBoardOnlyPlayShowsAtItsFullSize) {
    Launch();
    ASSERT_NE(Home(), nullptr);
    EXPECT_FALSE(ContinueShown());
    EXPECT_FLOAT_EQ(PlayScale(), HomeMenuBase::kPlayScaleAlone);
    EXPECT_EQ(Home()->_highScoreTxt->text(), "0");
    EXPECT_TRUE(LoomkitSample::GameConfig::GameConfig::Existing()->IsHome) << "holder input is off at home";
}

TEST_F(HomeMenuTest, ASavedBoardShowsContinueAndContinuingRestoresIt) {
    LeaveABoardBehind();
    ASSERT_NE(Home(), nullptr);
    EXPECT_TRUE(ContinueShown());
    EXPECT_FLOAT_EQ(PlayScale(), HomeMenuBase::kPlayScaleWithContinue);

    Click(Home()->_continueBtn.get());
    EXPECT_FALSE(IsOpen(eUIName::HomeMenuBase));
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_FALSE(LoomkitSample::GameConfig::GameConfig::Existing()->IsHome);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    // One of each id shows that the restore neither lost a fruit nor added one twice.
    EXPECT_EQ(CountOf(2), 1);
    EXPECT_EQ(CountOf(5), 1);
    EXPECT_EQ(CountOf(8), 1);
}

TEST_F(HomeMenuTest, PlayDiscardsTheSavedBoardAndStartsANewGame) {
    LeaveABoardBehind();
    ASSERT_TRUE(ContinueShown());
    Click(Home()->_playBtn.get());
    // The saved list is already empty right after the click, so closing the program now could not
    // bring the old board back.
    EXPECT_TRUE(data->LoadFruitList().empty());
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    EXPECT_TRUE(Fruits().empty());
    EXPECT_EQ(Score(), 0);

    // No fruit was dropped in the new game, so closing it leaves no board to continue.
    Relaunch();
    EXPECT_FALSE(ContinueShown()) << "nothing was played since";
}

TEST_F(HomeMenuTest, AThemeChangeOnHomeDiscardsTheSavedBoard) {
    LeaveABoardBehind();
    ASSERT_TRUE(ContinueShown());
    // Posted directly, without opening the theme picker; home has to react during the call, as no
    // frame runs before the checks.
    EventDispatcher::PostEvent(EventID::ChangeSkin);
    EXPECT_FALSE(ContinueShown());
    EXPECT_FLOAT_EQ(PlayScale(), HomeMenuBase::kPlayScaleAlone);
    EXPECT_TRUE(data->LoadFruitList().empty());
}

/// The "loading_finish" reports: placement and load time of each.
struct LoadingReports : LoomkitSample::GameDataScripts::Scripts::GameDataTrackingHook {
    struct Report {
        std::string placement;
        int64_t loadTime = -1;
    };
    std::vector<Report> reports;
    void TrackFirebaseEvent(
        const std::string& name,
        const LoomkitSample::GameDataScripts::Scripts::AnalyticsParameters& parameters) override {
        // Other events pass through the same hook; dropping them here lets the size of the list
        // stand for the number of loads.
        if (name != "loading_finish") return;
        Report r;
        for (const auto& [key, value] : parameters) {
            if (key == "loading_placement") r.placement = value.Text();
            if (key == "load_time") r.loadTime = *value.If<int64_t>();
        }
        reports.push_back(r);
    }
};

TEST_F(HomeMenuTest, EachTimedLoadIsReportedOnceHoweverOftenHomeShows) {
    using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
    using LoomkitSample::GameDataScripts::Scripts::GameDataTrackingHook;
    auto loading = std::make_shared<LoadingReports>();
    // Installed before Launch, or the report of the launch itself would be missed.
    GameDataHooks::SetTracking(loading);
    struct Restore {
        // A destructor also runs when an ASSERT leaves the test early, so later tests never report
        // into this recorder.
        ~Restore() { GameDataHooks::SetTracking(std::make_shared<GameDataTrackingHook>()); }
    } restore;
    Launch();
    ASSERT_EQ(loading->reports.size(), 1u) << "the launch, completed by the first home screen";
    EXPECT_EQ(loading->reports[0].placement, "app_open");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // If the load were timed from the moment home appeared, this minute would be part of it
        // and break the limit of 1000 below.
        WallClock::Advance(TimeSpan::FromSeconds(60));  // a minute at home
        Click(Home()->_playBtn.get());
        // One report from the launch plus one for each game started: 2 in round 0 and 3 in round
        // 1.
        ASSERT_EQ(loading->reports.size(), size_t(2 + round)) << "the game's load";
        EXPECT_EQ(loading->reports.back().placement, "level");
        EXPECT_LT(loading->reports.back().loadTime, 1000) << "timed from the press of play";
        WallClock::Advance(TimeSpan::FromSeconds(300));  // five minutes of play
        // Goes back to home by hand, with no load in between, so the count must stay the same even
        // after five minutes of play.
        Canvas()->Pop(eUIName::GameplayMenuBase);
        Canvas()->Push(eUIName::HomeMenuBase);
        Engine::Frames(2);
        EXPECT_EQ(loading->reports.size(), size_t(2 + round)) << "home showing again loads nothing new";
    }
}

TEST_F(HomeMenuTest, ButtonsOfScreensBuiltLaterOnlyAskForThem) {
    Launch();
    ASSERT_NE(Home(), nullptr);
    // Drops what the launch logged, so the single error counted next comes from the rank button
    // alone.
    log.Clear();
    Home()->RankBtnClick();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    Click(Home()->_playBtn.get());
    // Pressed from the HUD during a game: the picker opens on top and the game state stays at
    // playing.
    Click(Menu()->_shopSkinBtn.get());
    EXPECT_TRUE(IsOpen(eUIName::ShopSkinPopupGameplay)) << "the theme picker opens";
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing)) << "play goes on";
}

}  // namespace
}  // namespace UiTesting
