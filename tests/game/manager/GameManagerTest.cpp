// The game flow manager: its play states and their transitions, the revive offers and their cap, the
// popup delays on the fixed clock, the level statistics kept in the game data, replays and theme changes,
// and the services hub's rewarded time.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "core/events/Listener.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/pool/PoolingManager.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/engine/Build.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIObject.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"
#include "tests/framework/data/GameDataFixture.h"

// Readable failures: the play states and lose reasons print by name.
namespace Loomkit::APIs::Scripts {
// Drives the flow manager directly, with recording popups in place of real screens, and checks its
// state, its counters and the statistics saved in the game data. The fixture starts the data, the
// services and the canvas manager first, then each test builds its own manager with the editor
// values it needs. PlayGame, CheckRevive, Revive and Lose move the state along, and engine frames
// let the delayed popups appear. Sixty frames make one second, which is how the frame counts in
// the delay tests are to be read.
[[maybe_unused]] static void PrintTo(AnalyticID::GamePlayState state, std::ostream* out) {
    *out << EnumName(state);
}
[[maybe_unused]] static void PrintTo(AnalyticID::GameModeName mode, std::ostream* out) {
    *out << EnumName(mode);
}
}  // namespace Loomkit::APIs::Scripts
namespace LoomkitSample::GamePlay::Manager {
// GoogleTest finds PrintTo through the namespace of the printed type, so each overload has to sit
// beside its enum. Moved into the test's own namespace it would no longer be picked up.
[[maybe_unused]] static void PrintTo(ReasonLose reason, std::ostream* out) {
    *out << EnumName(reason);
}
}  // namespace LoomkitSample::GamePlay::Manager

namespace {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::APIs::Scripts::API;
using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::Listener;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GameDataScripts::Scripts::LevelPlayInfoData;
using LoomkitSample::GameDataScripts::Scripts::LevelPlayInfoKey;
using LoomkitSample::GameDataScripts::Scripts::PlayType;
using LoomkitSample::GamePlay::GameplayManager;
using LoomkitSample::GamePlay::Manager::GameManager;
using LoomkitSample::GamePlay::Manager::ReasonLose;
using LoomkitSample::GamePlay::UI::GameplayMenu;
using LoomkitSample::Scripts::Enum::EventID;
using AnalyticID = GameManager::AnalyticID;
using State = AnalyticID::GamePlayState;
using Mode = AnalyticID::GameModeName;

/// The two popups the manager opens, as recording screens.
constexpr const char* kTable = R"({
  "ListLayer": [0, 1, 2, 3],
  "Serializers": [
    {"key": "LosePopup", "settingUI": {"UIType": 1, "resourcePath": "Test/Lose"}},
    {"key": "RevivePopup", "settingUI": {"UIType": 1, "resourcePath": "Test/Revive"}}
  ]
})";

/// Counts PlayerRevive posts.
class ReviveWatcher : public MonoBehaviour {
    ORCHARD_TYPE(ReviveWatcher, "Tests.GameManager.ReviveWatcher")

public:
    int posts = 0;
    void OnRevive(Component*, const EventArgs&) { ++posts; }
};

class GameManagerTest : public gdtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // with a missing asset folder or null pointers.
        ASSERT_TRUE(assets.ok());
        // The table and both prefabs are in place before StartApp makes the canvas manager that
        // opens popups from them.
        assets.WriteTable(kTable);
        Prefabs::Register("Test/Lose",
                          [](GameObject& root) { root.AddComponent<canvastest::RecordingUI>(); });
        Prefabs::Register("Test/Revive",
                          [](GameObject& root) { root.AddComponent<canvastest::RecordingUI>(); });
        StartApp();
    }

    /// The game data, the services the manager calls and the screen stack, as the game scene has them.
    void StartApp() {
        data = Launch();
        GameObject::Create("API")->AddComponent<API>();
        GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
        canvas = canvastest::MakeManager();
    }

    /// The manager with its editor values set before its creation hook runs, as the scene sets them.
    template <class F>
    static GameManager* MakeGame(F&& editorValues) {
        // Holds back the creation hook until the function returns. The values set below are
        // therefore seen by the hook, and the caller gets a manager whose hook has already run.
        BuildScope scene;
        auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        editorValues(*game);
        return game;
    }
    static GameManager* MakeGame() {
        return MakeGame([](GameManager&) {});
    }

    /// A bare board and a HUD: enough for a restart to start a new game.
    void MakeBoardAndHud() {
        // One scope covers the whole build, so the pool's table and the board's two anchors are
        // filled in before any creation hook reads them.
        BuildScope scene;
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>()->Serializers =
            Loomkit::ObjectPool::Scripts::PoolAsset{};
        GameObject* box = GameObject::Create("Box");
        auto* board = GameObject::Create("Board")->AddComponent<GameplayManager>();
        board->_posStayFruit = GameObject::Create("Fruits", box->transform())->transform();
        board->_posSpawnFruit = GameObject::Create("Holder", box->transform())->transform();
        GameObject* hudCanvas = UIObject::Create("HudCanvas");
        hudCanvas->AddComponent<Canvas>();
        hud = UIObject::Create("HUD", hudCanvas->transform())->AddComponent<GameplayMenu>();
    }

    /// How many times a popup was opened.
    int Shown(eUIName name) const {
        // Adds up openings over the instances, so a popup opened twice on one instance counts as
        // two. The cast holds because both prefabs of this fixture carry a RecordingUI.
        int count = 0;
        for (auto* ui : canvas->Instances(name))
            count += static_cast<canvastest::RecordingUI*>(ui)->inits;
        return count;
    }
    /// The saved statistics of a level.
    LevelPlayInfoData Saved(int level = 1, Mode mode = Mode::main) {
        // Reads through the game data, not through the manager's own record, so a change the
        // manager has not written back would show up as a mismatch. Level and mode together form
        // the key.
        return data->GetLevelPlayInfoData(LevelPlayInfoKey{level, mode});
    }

    canvastest::CanvasAssets assets;
    // Plain pointers to scene objects, not owned here. A relaunch replaces those objects, so a
    // test that goes on afterwards must fetch them again. The HUD stays null unless
    // MakeBoardAndHud is called.
    GameData* data = nullptr;
    CanvasManager* canvas = nullptr;
    GameplayMenu* hud = nullptr;
};

// ---- Play states ----------------------------------------------------------------------------------------

TEST_F(GameManagerTest, PlayStatesFollowTheTransitionTable) {
    GameManager* game = MakeGame();
    struct Step {
        const char* what;
        void (*act)(GameManager&);
        State expected;
    };
    // All steps act on one manager, so each row starts from the state the row above left.
    // Inserting or moving a row changes what the following rows test.
    const std::vector<Step> steps{
        {"created", [](GameManager&) {}, State::none},
        {"crowded at home", [](GameManager& g) { g.CheckRevive(); }, State::none},
        {"start", [](GameManager& g) { g.PlayGame(true); }, State::playing},
        {"crowded", [](GameManager& g) { g.CheckRevive(); }, State::revive},
        {"still crowded", [](GameManager& g) { g.CheckRevive(); }, State::revive},
        {"revive taken", [](GameManager& g) { g.Revive(true, 1); }, State::playing},
        {"crowded again", [](GameManager& g) { g.CheckRevive(); }, State::revive},
        {"revive declined", [](GameManager& g) { g.Lose(ReasonLose::lose); }, State::lose},
        {"lost and crowded", [](GameManager& g) { g.CheckRevive(); }, State::lose},
        {"lost again", [](GameManager& g) { g.Lose(ReasonLose::quit); }, State::lose},
        {"stopped", [](GameManager& g) { g.StopPlaying(); }, State::none},
        {"stopped and crowded", [](GameManager& g) { g.CheckRevive(); }, State::none},
        {"restart", [](GameManager& g) { g.PlayGame(true); }, State::playing},
        {"quit mid-game", [](GameManager& g) { g.Lose(ReasonLose::quit); }, State::lose},
        {"continue", [](GameManager& g) { g.PlayGame(false); }, State::playing},
        {"stopped while playing", [](GameManager& g) { g.StopPlaying(); }, State::none},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*game);
        // A few frames pass before the check, so a change of state that came late would be caught
        // as well.
        Engine::Frames(3);
        EXPECT_EQ(game->GameplayStatus(), step.expected);
        EXPECT_TRUE(game->IsGamePlayStatus(step.expected));
    }
    // The reason comes from the "quit mid-game" row. Continuing and then stopping do not clear it.
    EXPECT_EQ(game->GetReasonLose(), ReasonLose::quit);
}

TEST_F(GameManagerTest, ALossHappensOncePerGame) {
    GameManager* game = MakeGame();
    game->PlayGame(true);
    game->Lose(ReasonLose::lose);
    // Two more losses with different reasons arrive before any frame has run. The first one wins:
    // its reason stays, and the popup, the saved count and the streak each move by one.
    game->Lose(ReasonLose::quit);
    game->Lose(ReasonLose::lose);
    Engine::Frames(10);
    EXPECT_EQ(game->GetReasonLose(), ReasonLose::lose);
    EXPECT_EQ(Shown(eUIName::LosePopup), 1);
    EXPECT_EQ(Saved().loseCount, 1);
    EXPECT_EQ(data->LoseStreak(), 1);
}

TEST_F(GameManagerTest, ACrowdedBoxLeftForHomeOffersNoRevive) {
    // The lose zone keeps asking every frame while its fruits stay; only a game in play is crowded out.
    GameManager* game = MakeGame();
    game->PlayGame(true);
    game->StopPlaying();
    for (int frame = 0; frame < 120; ++frame) {
        game->CheckRevive();
        Engine::Frame();
    }
    EXPECT_EQ(game->GameplayStatus(), State::none);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 0);
    // The 120 refused requests must leave no trace in the statistics either, since a death is
    // counted when a crowding is accepted.
    EXPECT_EQ(Saved().deadCount, 0);

    game->PlayGame(true);
    game->Lose(ReasonLose::lose);
    // The same holds after a loss: a request must not turn the lost game back into a revive offer.
    for (int frame = 0; frame < 60; ++frame) {
        game->CheckRevive();
        Engine::Frame();
    }
    EXPECT_EQ(game->GameplayStatus(), State::lose);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 0);
}

TEST_F(GameManagerTest, EachCrowdingOffersOneReviveAndARevivePlaysOn) {
    GameManager* game = MakeGame();
    auto* watcher = GameObject::Create("Watcher")->AddComponent<ReviveWatcher>();
    EventDispatcher::RegisterListener(EventID::PlayerRevive, Listener(watcher, &ReviveWatcher::OnRevive));
    game->PlayGame(true);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Of the 30 requests in a round only the first finds the game in play. It moves the state
        // to revive and counts one death and one offer; the other 29 change nothing. Were each
        // request counted, the first round alone would give 30 deaths.
        for (int frame = 0; frame < 30; ++frame) {
            game->CheckRevive();
            Engine::Frame();
        }
        EXPECT_EQ(Shown(eUIName::RevivePopup), round);
        EXPECT_EQ(Saved().deadCount, round);
        game->Revive(true, 1);
        EXPECT_EQ(game->GameplayStatus(), State::playing);
        EXPECT_EQ(watcher->posts, round);
        EXPECT_EQ(game->countRevive, round);
        EXPECT_TRUE(game->useRevive);
    }
    EXPECT_EQ(game->currentCountShowRevive, 0);  // no cap: nothing counted
    EXPECT_EQ(Saved().loseCount, 0);
}

TEST_F(GameManagerTest, ReviveCountsDownALimitedAmount) {
    // Two revives are in stock. Each Revive takes one, 2 to 1 to 0, and CanRevive turns false at
    // zero. The calls are made straight from play, so the stock goes down whether or not an offer
    // was shown.
    GameManager* game = MakeGame([](GameManager& g) { g._amountRevive = 2; });
    game->PlayGame(true);
    EXPECT_TRUE(game->CanRevive());
    game->Revive(true, 1);
    EXPECT_EQ(game->AmountRevive(), 1);
    EXPECT_TRUE(game->CanRevive());
    game->Revive(true, 1);
    EXPECT_EQ(game->AmountRevive(), 0);
    EXPECT_FALSE(game->CanRevive());

    Object::Destroy(game->gameObject());
    // The frame lets the destruction finish before a second manager is created.
    Engine::Frame();
    GameManager* unlimited = MakeGame();
    // With the amount left at its default a revive uses nothing up. Declining still closes the
    // door: CanRevive turns false and the game is lost.
    unlimited->Revive(true, 1);
    EXPECT_TRUE(unlimited->CanRevive());
    unlimited->DenyRevive();
    EXPECT_FALSE(unlimited->CanRevive());
    EXPECT_EQ(unlimited->GameplayStatus(), State::lose);
}

TEST_F(GameManagerTest, TheReviveCapEndsTheGameAtTheThirdCrowding) {
    GameManager* game = MakeGame([](GameManager& g) { g.limitRevive = true; });
    // The loop below is written for this default. If it were changed, the counts further down
    // would mislead, so the test stops here instead.
    ASSERT_EQ(game->maxCountShowRevive, 2);
    game->PlayGame(true);
    for (int crowding = 1; crowding <= 2; ++crowding) {
        game->CheckRevive();
        Engine::Frames(5);
        EXPECT_EQ(game->GameplayStatus(), State::revive);
        EXPECT_EQ(Shown(eUIName::RevivePopup), crowding);
        EXPECT_EQ(game->currentCountShowRevive, crowding);
        game->Revive(true, 1);
    }
    // The count already equals the maximum of two, so this crowding skips the offer and goes
    // straight to the loss. The revive popup stays at two openings while the lose popup gets its
    // first.
    game->CheckRevive();
    Engine::Frames(5);
    EXPECT_EQ(game->GameplayStatus(), State::lose);
    EXPECT_EQ(game->GetReasonLose(), ReasonLose::lose);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 2);
    EXPECT_EQ(Shown(eUIName::LosePopup), 1);
    EXPECT_EQ(Saved().deadCount, 3);  // the capped crowding still counts a death
    EXPECT_EQ(Saved().loseCount, 1);

    // A plain new game keeps the count: its first crowding ends it at once.
    game->StopPlaying();
    game->PlayGame(true);
    game->CheckRevive();
    Engine::Frames(5);
    EXPECT_EQ(game->GameplayStatus(), State::lose);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 2);
}

TEST_F(GameManagerTest, AReplayOrAThemeChangeResetsTheReviveCap) {
    MakeBoardAndHud();
    GameManager* game = MakeGame([](GameManager& g) {
        g.limitRevive = true;
        g.maxCountShowRevive = 1;
    });
    for (const char* how : {"replay", "theme"}) {
        SCOPED_TRACE(how);
        // In the first pass the one allowed offer is used up and the second crowding ends the
        // game. A plain start keeps the count, so the second pass already begins at the cap. Both
        // reach the lost state that the reset is tested from.
        game->PlayGame(true);
        game->CheckRevive();
        game->Revive(true, 1);
        game->CheckRevive();
        ASSERT_EQ(game->GameplayStatus(), State::lose);
        if (std::string(how) == "replay")
            game->ReplayLevel(AnalyticID::LocationTracking::game_play);
        else
            EventDispatcher::PostEvent(EventID::ChangeSkin);
        // Checked with no frame in between: the reset and the new game both happen inside the
        // replay call or the posted event.
        EXPECT_EQ(game->currentCountShowRevive, 0);
        EXPECT_EQ(game->GameplayStatus(), State::playing);  // the board started a new game
        // Offers from the earlier pass are included in the count, so only the difference to this
        // number is meaningful.
        const int offers = Shown(eUIName::RevivePopup);
        game->CheckRevive();
        Engine::Frames(5);
        EXPECT_EQ(game->GameplayStatus(), State::revive);
        EXPECT_EQ(Shown(eUIName::RevivePopup), offers + 1);
        game->Revive(true, 1);
        game->StopPlaying();
    }
}

// ---- Popup delays ---------------------------------------------------------------------------------------

TEST_F(GameManagerTest, TheRevivePopupComesAfterTwiceItsDelay) {
    // The offer waits for the delay two times in a row, so 0.5 s gives 1.0 s, or 60 frames. The
    // checks at 57 and 64 frames stand on either side of that, and the 120 frames after them show
    // that it opens only once.
    GameManager* game = MakeGame([](GameManager& g) { g._delayShowPopupRevive = 0.5f; });
    game->PlayGame(true);
    game->CheckRevive();
    Engine::Frames(57);  // 0.95 s
    EXPECT_EQ(Shown(eUIName::RevivePopup), 0);
    Engine::Frames(7);  // 1.07 s
    EXPECT_EQ(Shown(eUIName::RevivePopup), 1);
    Engine::Frames(120);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 1);
}

TEST_F(GameManagerTest, TheLosePopupComesAfterItsDelay) {
    // Unlike the revive offer, this popup waits for its delay once: 0.5 s is 30 frames, which lies
    // between the checks at 27 and 34.
    GameManager* game = MakeGame([](GameManager& g) { g._delayShowPopupLose = 0.5f; });
    game->PlayGame(true);
    game->Lose(ReasonLose::lose);
    Engine::Frames(27);  // 0.45 s
    EXPECT_EQ(Shown(eUIName::LosePopup), 0);
    Engine::Frames(7);  // 0.57 s
    EXPECT_EQ(Shown(eUIName::LosePopup), 1);
}

TEST_F(GameManagerTest, ANegativeDelayShowsNoPopup) {
    GameManager* game = MakeGame([](GameManager& g) {
        // A negative delay switches off the popup alone. The state still changes to revive and
        // then to lose, and the loss is still saved, so a scene set up this way must offer the
        // player another way on.
        g._delayShowPopupLose = -1.0f;
        g._delayShowPopupRevive = -1.0f;
    });
    game->PlayGame(true);
    game->CheckRevive();
    Engine::Frames(120);
    EXPECT_EQ(game->GameplayStatus(), State::revive);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 0);
    game->Lose(ReasonLose::lose);
    Engine::Frames(120);
    EXPECT_EQ(Shown(eUIName::LosePopup), 0);
    EXPECT_EQ(Saved().loseCount, 1);  // the loss itself still counts
}

TEST_F(GameManagerTest, DecliningARevivePutsTheAfterDeclineDelayOnTheLosePopup) {
    GameManager* game = MakeGame([](GameManager& g) {
        // The ordinary delay is made long on purpose. After 20 frames the popup can be open only
        // if declining has put 0.25 s in place of the 3 s.
        g._delayShowPopupLose = 3.0f;
        g._delayShowPopupLoseAfterDenyRevive = 0.25f;
    });
    game->PlayGame(true);
    game->CheckRevive();
    game->DenyRevive();
    EXPECT_FLOAT_EQ(game->DelayShowPopupLose(), 0.25f);
    Engine::Frames(20);  // 0.33 s
    EXPECT_EQ(Shown(eUIName::LosePopup), 1);
}

TEST_F(GameManagerTest, APopupWaitingForAStateThatHasEndedIsNotShown) {
    GameManager* game = MakeGame([](GameManager& g) {
        g._delayShowPopupRevive = 0.5f;
        g._delayShowPopupLose = 0.5f;
    });
    // Left for home while the revive offer waited (in its first and in its second wait).
    for (int waited : {10, 45}) {
        SCOPED_TRACE(waited);
        game->PlayGame(true);
        game->CheckRevive();
        Engine::Frames(waited);
        game->StopPlaying();
        Engine::Frames(120);
        EXPECT_EQ(Shown(eUIName::RevivePopup), 0);
    }
    // A new game started while the lose popup waited.
    game->PlayGame(true);
    game->Lose(ReasonLose::lose);
    Engine::Frames(10);
    // The state is playing again when the lose popup falls due, so the pending popup must be
    // dropped rather than shown over the new game.
    game->PlayGame(true);
    Engine::Frames(120);
    EXPECT_EQ(Shown(eUIName::LosePopup), 0);
    EXPECT_EQ(game->GameplayStatus(), State::playing);

    // Revived before the offer showed, then crowded again: one offer, the second crowding's.
    game->CheckRevive();
    Engine::Frames(10);
    game->Revive(true, 1);
    Engine::Frames(10);
    game->CheckRevive();
    Engine::Frames(50);  // 1.0 s after the first crowding, 0.83 s after the second
    EXPECT_EQ(Shown(eUIName::RevivePopup), 0);
    Engine::Frames(20);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 1);
    Engine::Frames(120);
    EXPECT_EQ(Shown(eUIName::RevivePopup), 1);
}

// ---- Clock and statistics -------------------------------------------------------------------------------

TEST_F(GameManagerTest, PlayTimeRunsFromTheGamesStart) {
    GameManager* game = MakeGame();
    // Half a second passes before the start and must not be part of the play time.
    Engine::Frames(30);
    game->PlayGame(true);
    Engine::Frames(90);
    EXPECT_NEAR(game->TimePlay(), 1.5f, 0.02f);
    // Whole seconds expressed in milliseconds: 1.5 s of play gives 1000, not 1500, and the value
    // reaches 2000 only after 120 frames.
    EXPECT_EQ(game->TimePlayMilisecond(), 1000);
    Engine::Frames(30);
    EXPECT_EQ(game->TimePlayMilisecond(), 2000);
    game->PlayGame(true);
    EXPECT_EQ(game->TimePlayMilisecond(), 0);
    EXPECT_NEAR(game->TimePlay(), 0.0f, 1e-4f);
}

TEST_F(GameManagerTest, LevelStatisticsAreWrittenBackAtEachChange) {
    // A streak is put in place first, so that the loss below is seen to reset it and not merely to
    // leave it at zero.
    data->SetWinStreak(3);
    GameManager* game = MakeGame();
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(game->GameMode(), Mode::main);

    game->PlayGame(true);
    EXPECT_EQ(Saved().playCount, 1);
    game->CheckRevive();
    EXPECT_EQ(Saved().deadCount, 1);
    game->Lose(ReasonLose::lose);
    EXPECT_EQ(Saved().loseCount, 1);
    EXPECT_EQ(data->WinStreak(), 0);
    EXPECT_EQ(data->LoseStreak(), 1);

    // The next run of the app goes on from the saved record.
    Relaunch();
    // The relaunch has already started the game data, so it is only looked up again. StartApp
    // would launch a second time, which is why the services and the canvas manager are added by
    // hand.
    data = GameData::Instance();
    GameObject::Create("API")->AddComponent<API>();
    GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
    canvas = canvastest::MakeManager();
    game = MakeGame();
    EXPECT_EQ(game->LevelPlayData().playCount, 1);
    EXPECT_EQ(game->LevelPlayData().loseCount, 1);
    EXPECT_EQ(game->LevelPlayData().deadCount, 1);
    game->PlayGame(true);
    // Going home in the middle of a game counts as a loss by quitting. The lose streak goes from
    // the saved 1 to 2, which shows that it survived the relaunch too.
    game->GoHome();
    EXPECT_EQ(game->GetReasonLose(), ReasonLose::quit);
    EXPECT_EQ(Saved().playCount, 2);
    EXPECT_EQ(Saved().loseCount, 2);
    EXPECT_EQ(data->LoseStreak(), 2);
}

TEST_F(GameManagerTest, TheLevelAndItsRecordComeFromThePlayMode) {
    struct Case {
        Mode mode;
        int savedLevel, sceneLevel, expected;
    };
    // In main mode the saved level 7 is used as it stands. In story mode the level comes from the
    // scene data, which counts from zero, so 4 becomes level 5 and the saved 7 is ignored.
    for (const Case& c : std::vector<Case>{{Mode::main, 7, 0, 7}, {Mode::story, 7, 4, 5}}) {
        SCOPED_TRACE(EnumName(c.mode));
        data->SetCurrentLevel(c.savedLevel);
        data->DataScene.GameModeName = c.mode;
        data->DataScene.CurrentLevel = c.sceneLevel;
        GameManager* game = MakeGame();
        EXPECT_EQ(game->GameMode(), c.mode);
        EXPECT_EQ(game->CurrentLevel(), c.expected);
        game->PlayGame(true);
        // The record is filed under the level and mode the manager worked out, so a story game
        // does not add to the main mode's statistics.
        EXPECT_EQ(Saved(c.expected, c.mode).playCount, 1);
        EXPECT_EQ(data->CurrentLevel(), c.savedLevel);  // a merge game never changes the level
        Object::Destroy(game->gameObject());
        Engine::Frame();
    }
}

TEST_F(GameManagerTest, TheFirstGameAtLevelOneMarksTheLoadingReported) {
    ASSERT_FALSE(data->ftue1_loading_finish());
    data->SetCurrentLevel(2);
    // Creating the manager is enough to decide the mark; no game is started in this test. At level
    // 2 it stays unset.
    GameManager* atTwo = MakeGame();
    EXPECT_FALSE(data->ftue1_loading_finish());
    Object::Destroy(atTwo->gameObject());
    Engine::Frame();

    data->SetCurrentLevel(1);
    MakeGame();
    EXPECT_TRUE(data->ftue1_loading_finish());
    Relaunch();
    // Read through the new instance, because the fixture's pointer still refers to the data from
    // before the relaunch.
    EXPECT_TRUE(GameData::Instance()->ftue1_loading_finish());
}

TEST_F(GameManagerTest, AWinOrASkipRaisesTheLevel) {
    // The merge game calls neither; the flow manager keeps both for the framework's popups.
    data->SetLoseStreak(2);
    GameManager* game = MakeGame();
    game->CatRemain = 4;
    EXPECT_EQ(GameManager::GetCatRemain(), 4);
    game->PlayGame(true);
    game->Victory();
    EXPECT_EQ(game->GameplayStatus(), State::victory);
    EXPECT_EQ(data->CurrentLevel(), 2);
    EXPECT_EQ(data->WinStreak(), 1);
    EXPECT_EQ(data->LoseStreak(), 0);
    EXPECT_EQ(GameManager::GetCatRemain(), 0);
    EXPECT_EQ(Saved().victoryCount, 1);
    // The saved level has moved on to 2 by now, and the skip raises it to 3. The manager still
    // holds the record of level 1, the level it was created with, so that is where the skip is
    // counted.
    game->SkipLevel(AnalyticID::LocationTracking::skip_level_setting);
    EXPECT_EQ(data->CurrentLevel(), 3);
    EXPECT_EQ(Saved().skipCount, 1);  // the record stays the game's own level's
    Object::Destroy(game->gameObject());
    Engine::Frame();
    // The static getter can be called with no manager alive and then gives 0.
    EXPECT_EQ(GameManager::GetCatRemain(), 0);
}

// ---- Replays --------------------------------------------------------------------------------------------

TEST_F(GameManagerTest, AReplayEndsTheGameAsRestartedAndStartsANewOne) {
    MakeBoardAndHud();
    GameManager* game = MakeGame();
    game->PlayGame(true);
    game->ReplayLevel(AnalyticID::LocationTracking::setting_replay);
    // Starting the new game does not clear the reason, so the restart can still be read after the
    // state is back to playing.
    EXPECT_EQ(game->GetReasonLose(), ReasonLose::restart);
    EXPECT_EQ(game->GameplayStatus(), State::playing);
    const LevelPlayInfoData saved = Saved();
    EXPECT_EQ(saved.loseCount, 1);  // the game left mid-way ended as "restart"
    EXPECT_EQ(saved.replayCount, 1);
    EXPECT_EQ(saved.playCount, 2);  // then a new one started
    EXPECT_EQ(data->LoseStreak(), 1);
    EXPECT_EQ(data->DataScene.PlayType, PlayType::home);  // set back by the new game's start
}

TEST_F(GameManagerTest, AReplayAfterALossEndsThatGameOnlyOnce) {
    MakeBoardAndHud();
    GameManager* game = MakeGame();
    game->PlayGame(true);
    game->Lose(ReasonLose::lose);
    game->ReplayLevel(AnalyticID::LocationTracking::game_play);
    const LevelPlayInfoData saved = Saved();
    // The game had already ended when the replay was asked for, so the replay adds no second loss
    // and no second step of the streak. The replay and the new game are counted as usual.
    EXPECT_EQ(saved.loseCount, 1);
    EXPECT_EQ(data->LoseStreak(), 1);
    EXPECT_EQ(saved.replayCount, 1);
    EXPECT_EQ(saved.playCount, 2);
    EXPECT_EQ(game->GameplayStatus(), State::playing);
}

TEST_F(GameManagerTest, AReplayWithoutABoardMarksTheReplayAndWaits) {
    GameManager* game = MakeGame();
    game->PlayGame(true);
    game->ReplayLevel(AnalyticID::LocationTracking::game_play);
    // The mark is set back when a new game starts. With no board to start one it stays at replay,
    // and the play count stays at 1 although the replay itself is already counted.
    EXPECT_EQ(data->DataScene.PlayType, PlayType::replay);
    EXPECT_EQ(Saved().playCount, 1);
    EXPECT_EQ(Saved().replayCount, 1);
}

TEST_F(GameManagerTest, PlayOnStartWaitsForTheHud) {
    GameManager* game = MakeGame([](GameManager& g) { g.playOnStart = true; });
    // Half a second without a HUD must leave the manager waiting instead of starting a game nobody
    // can see or giving up.
    Engine::Frames(30);
    EXPECT_EQ(game->GameplayStatus(), State::none);
    MakeBoardAndHud();
    Engine::Frames(3);
    EXPECT_EQ(game->GameplayStatus(), State::playing);
    // A single play is recorded, so the manager stops waiting once it has started and does not
    // begin again on the following frames.
    EXPECT_EQ(Saved().playCount, 1);
}

// ---- The services hub ----------------------------------------------------------------------------

TEST_F(GameManagerTest, AGameStartClearsTheRewardedTime) {
    GameManager* game = MakeGame();
    // A value left over from earlier must not carry into the new game; the start itself sets it to
    // zero, with no frame needed.
    API::Instance()->AdDuration = 4500;
    game->PlayGame(true);
    EXPECT_EQ(API::Instance()->AdDuration, 0);
}

}  // namespace
