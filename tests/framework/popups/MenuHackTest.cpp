// The debug panel: coins set in memory and shown at once, the level buttons storing a level of the game
// (never below level 1) before the reload, texts that are not whole numbers changing nothing, the open
// button and F12, the hide switch hiding every screen and the marked parts after the delay (unscaled, so
// also at time scale 0) while the panel itself stays, and the advertisement switch following the setting.
#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/popups/HideUIHack.h"
#include "framework/popups/MenuHack.h"
#include "framework/popups/MenuHackPanel.h"
#include "framework/scenes/LoadingTransitionFX.h"
#include "framework/scenes/SceneLoadManager.h"
#include "platform/engine/Find.h"
#include "platform/engine/Input.h"
#include "platform/storage/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"
#include "tests/framework/data/GameDataFixture.h"

namespace menuhacktest {
namespace {

using namespace LoomkitSample::_menuhack;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::Assistants::DesignPattern::Listener;
using Loomkit::TransitionFX::Scripts::LoadingTransitionFX;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using LoomkitSample::Scripts::LoadScene::SceneLoadManager;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

// These are globals because the listener is a free function with no fixture to write to. They
// outlive a test, so SetUp sets them back to zero.
int g_updateDataPosts = 0;
int g_coinFakeSeen = 0;

// Copies CoinFake while the event is being delivered. A test can then tell that the value was in
// place before the post, which reading it afterwards could not show.
void OnUpdateData(Component*, const Loomkit::Assistants::DesignPattern::EventArgs&) {
    ++g_updateDataPosts;
    if (auto* data = GameData::Existing()) g_coinFakeSeen = data->CoinFake;
}

/// The hub's switch as the panel sets it.
struct RecordingServices : MenuHackServicesHook {
    // Keeps each call in order, so a test can check how often the switch was set as well as its
    // value.
    std::vector<bool> removeAdsFull;
    void SetRemoveAdsFull(bool value) override { removeAdsFull.push_back(value); }
};

/// Notes when the screen stack's object hides and shows.
class ShowRecorder : public MonoBehaviour {
public:
    // Null until the test assigns it, which happens after AddComponent has already enabled the
    // component. That first OnEnable is therefore not recorded.
    std::vector<std::string>* out = nullptr;
    void OnEnable() override {
        if (out) out->push_back("shown");
    }
    void OnDisable() override {
        if (out) out->push_back("hidden");
    }
};

// A launched game with a screen stack, an event system and a debug panel. The tests press the
// panel's own controls and read the results from the game data, the saved text and the log.
class MenuHackTest : public gdtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_TRUE(assets.ok());
        // The setting and the services have to be in place before BuildMenuHackPanel, because the
        // panel reads the one and calls the other at its creation.
        WriteSetting(R"({"canRemoveAds": false})");
        MenuHackHooks::SetServices(services);
        data = Launch();
        // The tests rely on this start: 120 coins and level 3.
        data->SetCoin(120);
        data->SetCurrentLevel(3);
        screens = canvastest::MakeManager();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        panel = BuildMenuHackPanel();
        Engine::Frame();
        // Registered after the coins and the level are set. The counters are then zeroed, so a
        // test counts only the posts that it causes itself.
        EventDispatcher::RegisterListener(EventID::UpdateData, Listener(&OnUpdateData));
        g_updateDataPosts = 0;
        g_coinFakeSeen = 0;
    }
    // Listeners, services and the time scale are global. A time scale left at 0 by a hide test
    // would stop scaled time in the tests after it.
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        MenuHackHooks::SetServices(nullptr);
        Time::SetTimeScale(1);
        GameDataTest::TearDown();
    }
    void WriteSetting(const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight away.
        std::ofstream(Resources::Root() / "MenuHackSetting.json", std::ios::trunc) << text;
    }
    /// The centre of a UI object on the screen.
    static Vector2 Centre(Component* c) {
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the
        // rectangle.
        Vector3 corners[4];
        RectTransform::Of(c)->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Press and release get a frame each, so that the event system sees a button held down and
    // then let go, as with a real tap.
    static void Tap(Vector2 point) {
        Input::FeedPointer(Input::PointerEvent::Move, point);
        Input::FeedPointer(Input::PointerEvent::Down, point);
        Engine::Frame();
        Input::FeedPointer(Input::PointerEvent::Up, point);
        Engine::Frame();
    }
    /// The topmost object under a screen point.
    static GameObject* TopHit(Vector2 point) {
        // Goes through the same raycast as real input, so an object whose canvas group blocks no
        // raycasts is not found. Null when nothing lies under the point.
        PointerEventData pointer(EventSystem::current());
        pointer.position = point;
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(pointer, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
    /// Runs frames for `seconds` of unscaled time.
    static void RunFor(double seconds) {
        // Reads the unscaled clock, since at time scale 0 the scaled one would never reach the
        // end. The small tolerance keeps rounding from adding a frame.
        const double until = Time::unscaledTimeAsDouble() + seconds;
        while (Time::unscaledTimeAsDouble() < until - 1e-9)
            Engine::Frame();
    }

    // As a member it is constructed before SetUp runs, which checks ok() before it builds
    // anything.
    canvastest::CanvasAssets assets;
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    GameData* data = nullptr;
    CanvasManager* screens = nullptr;
    MenuHack* panel = nullptr;
    std::vector<std::string> seen;  // outlives the world's teardown
};

}  // namespace

TEST_F(MenuHackTest, SettingCoinsShowsThemAtOnceInMemoryAndTheSaveFollowsTheNextCoinChange) {
    // The coin button changes the balance in memory only. The two cases show what a relaunch finds
    // with and without a later change that saves.
    struct Case {
        const char* name;
        int laterChange;  // coins the game grants after the panel's set (0: none)
        int savedAfterRelaunch;
    };
    const std::vector<Case> cases = {
        {"relaunched right away: the save still holds the old balance", 0, 120},
        {"a coin change first: it saves the balance that results", 5, 505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the saved balance and the shown one back to 120, so that both cases start alike.
        data->SetCoin(120);
        data->SetDataFake();
        // SetCoin and SetDataFake above may post as well, so the count starts again just before
        // the press.
        g_updateDataPosts = 0;
        panel->_inputCoin->SetText("500");
        panel->_btnSetCoin->onClick().Invoke();
        EXPECT_EQ(data->Coin(), 500);
        EXPECT_EQ(data->CoinFake, 500);
        EXPECT_EQ(g_updateDataPosts, 1);
        EXPECT_EQ(g_coinFakeSeen, 500) << "the counters read 500 when UpdateData reaches them";
        // The saved text still holds the old balance although Coin() already gives 500.
        EXPECT_EQ(TextOf("Coin"), "{\"value\":120}");
        // The grant is added to the balance in memory and the sum is saved: 500 + 5 = 505, not 120
        // + 5.
        if (c.laterChange)
            data->CollectItem(CurrencyInfo(ItemResourceType::Coin, c.laterChange), true,
                              AnalyticID::LocationTracking::shop, true);
        // The relaunch replaces the world, so data, screens and panel must all be fetched anew.
        // The old pointers must not be used after this.
        data = Relaunch();
        EXPECT_EQ(data->Coin(), c.savedAfterRelaunch);
        // A fresh world for the next case.
        screens = canvastest::MakeManager();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        panel = BuildMenuHackPanel();
        Engine::Frame();
    }
}

TEST_F(MenuHackTest, TheLevelButtonsStoreALevelOfTheGameBeforeTheReload) {
    struct Case {
        const char* name;
        int start;
        const char* button;  // "next", "previous" or "load"
        const char* field;
        int stored;
        // Set for the typed levels below 1. Going back from level 1 and loading past the last
        // level are limited without a warning.
        bool warned;
    };
    // The game has 50 levels here, so 80 is stored as 50. At the other end 0 and -4 become 1.
    const std::vector<Case> cases = {
        {"next from 3", 3, "next", "", 4, false},
        {"previous from 3", 3, "previous", "", 2, false},
        {"previous from 1 stays at 1", 1, "previous", "", 1, false},
        {"load 7", 3, "load", "7", 7, false},
        {"load with spaces and a plus", 3, "load", " +12 ", 12, false},
        {"load 0 stores level 1", 3, "load", "0", 1, true},
        {"load -4 stores level 1", 3, "load", "-4", 1, true},
        {"load past the last level stops at the last", 3, "load", "80", 50, false},
        {"next at the last level stays there", 50, "next", "", 50, false},
    };
    // Without a loader each press would log an error, and the error check at the end of the loop
    // would fail.
    GameObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();  // no curtain: no reload here
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The presses store a level, so each case sets its own start.
        data->SetCurrentLevel(c.start);
        log.Clear();
        panel->_inputLevel->SetText(c.field);
        const std::string button = c.button;
        Button* pressed = button == "next"       ? panel->_btnNextLevel.get()
                          : button == "previous" ? panel->_btnPreLevel.get()
                                                 : panel->_btnLoadLevel.get();
        pressed->onClick().Invoke();
        EXPECT_EQ(data->CurrentLevel(), c.stored);
        // The unlocked level follows the stored one downwards too: loading 0 from level 3 leaves
        // it at 1.
        EXPECT_EQ(data->LevelUnlocked(), c.stored);
        // Unlike the coins, the level is in the save as soon as the button has been pressed.
        EXPECT_EQ(TextOf("CurrentLevel"), "{\"value\":" + std::to_string(c.stored) + "}");
        EXPECT_EQ(log.Count(LogLevel::Warning, "does not exist"), c.warned ? 1 : 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(MenuHackTest, EachLevelButtonReloadsTheGameBehindTheCurtainWithTheLevelStored) {
    int builds = 0;
    int levelWhenBuilt = 0;
    // Spreads the load over several frames, so the curtain, the load and the build do not all fall
    // into one.
    SceneManager::SetAsyncLoadFrames(3);
    // The scene builder refers to locals of this test and runs during the reloads below. It builds
    // its own panel because the next round needs one to press, and it notes the level to show that
    // it was stored before the build.
    SceneManager::RegisterScene("GamePlay", [&] {
        ++builds;
        levelWhenBuilt = data->CurrentLevel();
        canvastest::MakeManager();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        BuildMenuHackPanel();
    });
    GameObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    struct Case {
        const char* button;
        const char* field;
        int level;
    };
    // The rounds build on each other: from 3 next gives 4, previous goes back to 3, and load jumps
    // to 9.
    const std::vector<Case> cases = {{"next", "", 4}, {"previous", "", 3}, {"load", "9", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Looked up again in each round, since a reload replaces the panel that was pressed and
        // the fixture's pointer does not follow.
        MenuHack* current = FindObjectOfType<MenuHack>();  // the panel of the scene now shown
        ASSERT_NE(current, nullptr);
        const std::string button = c.button;
        current->_inputLevel->SetText(c.field);
        (button == "next"       ? current->_btnNextLevel
         : button == "previous" ? current->_btnPreLevel
                                : current->_btnLoadLevel)
            ->onClick()
            .Invoke();
        EXPECT_TRUE(curtain->IsShowing()) << "the curtain comes first";
        const int before = builds;
        // Up to 120 frames for the scene to be built. The limit makes a load that never comes fail
        // the test and not hang it.
        ASSERT_TRUE(RunUntil([&] { return builds == before + 1; }, 120));
        EXPECT_EQ(levelWhenBuilt, c.level) << "the level is stored before the game is built again";
        ASSERT_TRUE(RunUntil([&] { return !curtain->IsShowing(); }, 300));  // 2 s from its second use
        // A few frames more give a second load, started by mistake, the chance to raise the count.
        Engine::Frames(3);
        EXPECT_EQ(builds, before + 1) << "one load per press";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuHackTest, WithoutASceneLoaderALevelButtonStoresTheLevelAndSaysItCannotReload) {
    panel->_btnNextLevel->onClick().Invoke();
    // The level goes from 3 to 4 although the reload fails, because it is stored before the loader
    // is looked for.
    EXPECT_EQ(data->CurrentLevel(), 4);
    // Compares the whole list of errors, so a second message would fail as well.
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"MenuHack: no scene loader to load GamePlay with"});
}

TEST_F(MenuHackTest, TextsThatAreNotWholeNumbersChangeNothing) {
    // Besides plain rubbish the list has near misses: a number with trailing letters, two signs, a
    // space inside, and the values just outside the 32-bit range at either end.
    const std::vector<std::string> texts = {"",   "   ", "abc", "12abc", "1.5",         "1e3",
                                            "--2", "+-2", "- 2", "1 000", "2147483648", "-2147483649"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("'" + text + "'");
        // Sends the same text through both fields, as coins and then as a level. The balance and
        // the level need no reset between rounds because nothing is allowed to change them.
        for (bool coins : {true, false}) {
            log.Clear();
            g_updateDataPosts = 0;
            (coins ? panel->_inputCoin : panel->_inputLevel)->SetText(text);
            (coins ? panel->_btnSetCoin : panel->_btnLoadLevel)->onClick().Invoke();
            EXPECT_EQ(data->Coin(), 120);
            EXPECT_EQ(data->CurrentLevel(), 3);
            EXPECT_EQ(g_updateDataPosts, 0);
            // The message quotes the text exactly as typed, including its spaces.
            const std::string expected = coins ? "MenuHack: the coins '" + text + "' are not a whole number"
                                               : "MenuHack: the level '" + text + "' is not a whole number";
            EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{expected + "; nothing changed"});
        }
    }
}

// Calls the parser directly, so it needs no fixture and no running game.
TEST(MenuHackNumbers, AWholeNumberIsDigitsWithAnOptionalSignAndSpacesAround) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Both ends of the 32-bit range are accepted, and 2147483648, one above the top, is refused
    // rather than wrapped. Leading zeros are allowed and the number stays decimal: 007 is 7.
    const std::vector<Case> cases = {
        {"500", 500},
        {"0", 0},
        {"-7", -7},
        {"+7", 7},
        {" \t42 ", 42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"++1", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"\xD9\xA3", std::nullopt},  // a digit of another script
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuHack::ParseWholeNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST_F(MenuHackTest, TheOpenButtonTheCloseButtonAndF12ShowAndHideTheBody) {
    GameObject* body = panel->Content.get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->activeSelf()) << "closed at first";
    // Opens and closes by real taps, so this also shows that the buttons can be reached on the
    // screen.
    const Vector2 open = Centre(panel->_btnOpenMenu.get());
    Tap(open);
    EXPECT_TRUE(body->activeSelf());
    Tap(Centre(panel->_btnHide.get()));
    EXPECT_FALSE(body->activeSelf());
    // The first F12 opens the body and the second closes it. The key takes effect in the frame
    // that follows.
    for (bool expected : {true, false}) {
        Input::FeedKey(KeyCode::F12);
        Engine::Frame();
        EXPECT_EQ(body->activeSelf(), expected) << "F12 presses the open button";
    }
}

TEST_F(MenuHackTest, CoinsTypedIntoTheFieldAreSetByTheButton) {
    Tap(Centre(panel->_btnOpenMenu.get()));
    Tap(Centre(panel->_inputCoin.get()));
    ASSERT_TRUE(panel->_inputCoin->isFocused());
    // The field goes through 5, 50x, 50 after the backspace, and 500. The whole input is fed
    // before a single frame and must be handled in that order.
    Input::FeedText("5");
    Input::FeedText("0x");
    Input::FeedKey(KeyCode::Backspace);
    Input::FeedText("0");
    Engine::Frame();
    Tap(Centre(panel->_btnSetCoin.get()));
    EXPECT_FALSE(panel->_inputCoin->isFocused()) << "the press on the button ends the edit";
    EXPECT_EQ(data->Coin(), 500);
    // One post in all: leaving the field sets nothing by itself, only the button does.
    EXPECT_EQ(g_updateDataPosts, 1);
}

namespace {

struct HideCase {
    const char* name;
    // 1 is normal play. At 0 scaled time stands still, so a delay measured in it would never end.
    float timeScale;
};

// Prints the case by its name in GoogleTest's messages.
void PrintTo(const HideCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the panel's fixture, so the hide test runs once for each time scale.
class MenuHackHideTest : public MenuHackTest, public ::testing::WithParamInterface<HideCase> {};

}  // namespace

TEST_P(MenuHackHideTest, TheSwitchHidesEveryScreenAfterTheDelayAndThePanelStays) {
    Time::SetTimeScale(GetParam().timeScale);
    // Created without the screen stack as its parent, so hiding the stack does not touch it. It
    // has to disappear through its own HideUIHack.
    GameObject* part = UIObject::Create("Banner frame");
    part->AddComponent<Image>();
    auto* marked = part->AddComponent<HideUIHack>();
    // The body is closed at first. It has to be open here, or the later check that Content is
    // still active would fail for the wrong reason.
    Tap(Centre(panel->_btnOpenMenu.get()));
    const Vector2 open = Centre(panel->_btnOpenMenu.get());

    panel->_toggleHideUI->SetIsOn(true);
    Engine::Frame();
    // The flag stays up from the switch until the screens have been hidden.
    EXPECT_TRUE(panel->pauseUpdate);
    // The margin of 0.05 s is three frames at 60 per second. The frame already run and a last
    // frame that overshoots use up at most two of them, so this stops before the delay ends. The
    // next run goes beyond it.
    RunFor(MenuHack::kSwitchDelay - 0.05);
    EXPECT_TRUE(screens->gameObject()->activeSelf()) << "not before the delay";
    RunFor(0.1);
    EXPECT_FALSE(screens->gameObject()->activeSelf());
    EXPECT_FALSE(panel->pauseUpdate);
    // A marked part is hidden through its canvas group: invisible, not interactable and letting
    // raycasts through. The screen stack above is switched off as an object instead.
    EXPECT_EQ(marked->_canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(marked->_canvasGroup->interactable());
    EXPECT_FALSE(marked->_canvasGroup->blocksRaycasts());
    EXPECT_TRUE(panel->Content->activeInHierarchy()) << "the panel is not one of the screens";
    // The hit may be a graphic inside the button, so the test accepts the button and anything
    // below it.
    GameObject* hit = TopHit(open);
    EXPECT_TRUE(hit && hit->transform()->IsChildOf(panel->_btnOpenMenu->transform())) << "it still takes taps";

    // Switching back waits for the same delay and then restores both the stack and the three
    // canvas group values.
    panel->_toggleHideUI->SetIsOn(false);
    RunFor(MenuHack::kSwitchDelay + 0.05);
    EXPECT_TRUE(screens->gameObject()->activeSelf());
    EXPECT_EQ(marked->_canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(marked->_canvasGroup->interactable());
    EXPECT_TRUE(marked->_canvasGroup->blocksRaycasts());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuHackHideTest,
                         ::testing::Values(HideCase{"Playing", 1.0f},
                                           HideCase{"StandingStill", 0.0f}),
                         [](const ::testing::TestParamInfo<HideCase>& info) {
                             // Used as the test's suffix, so the case names must not contain
                             // spaces.
                             return std::string(info.param.name);
                         });

TEST_F(MenuHackTest, SwitchingOnAndOffWithinTheDelayHidesOnceThenShowsOnce) {
    // The recorder writes into a member of the fixture and not into a local, because it can be
    // disabled once more at teardown, after the test body has ended.
    screens->gameObject()->AddComponent<ShowRecorder>()->out = &seen;
    panel->_toggleHideUI->SetIsOn(true);
    // Five frames are about 0.083 s, so the second switch comes while the first is still waiting.
    Engine::Frames(5);
    panel->_toggleHideUI->SetIsOn(false);
    RunFor(2);
    // The second switch does not cancel the first. Both are carried out in order, one hide and
    // then one show, and the stack ends visible.
    EXPECT_EQ(seen, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_TRUE(screens->gameObject()->activeSelf());
}

TEST_F(MenuHackTest, WithoutAScreenStackTheSwitchWaitsForNothing) {
    Object::Destroy(screens->gameObject());
    // The frame lets the destruction take effect, so the switch really finds no stack.
    Engine::Frame();
    panel->_toggleHideUI->SetIsOn(true);
    RunFor(1);
    // The pause must be lifted even though there is nothing to hide, or the panel would stay
    // paused.
    EXPECT_FALSE(panel->pauseUpdate);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuHackTest, ThePanelSetsTheAdvertisementSwitchFromItsSetting) {
    struct Case {
        const char* name;
        const char* setting;  // nullptr: no setting file
        bool expected;
        bool warned;
    };
    // A setting that is missing, unreadable or not a bool counts as false and gives one warning. A
    // readable false gives none.
    const std::vector<Case> cases = {
        {"allowed", R"({"canRemoveAds": true})", true, false},
        {"as shipped", R"({"canRemoveAds": false})", false, false},
        {"missing", nullptr, false, true},
        {"damaged", R"({"canRemoveAds": tr)", false, true},
        {"of the wrong kind", R"({"canRemoveAds": "yes"})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, so that the missing case really has none.
        std::filesystem::remove(Resources::Root() / "MenuHackSetting.json");
        if (c.setting) WriteSetting(c.setting);
        // The fixture's own panel has already set the switch once in SetUp, and so has the case
        // before. Cleared here, the list holds what the new panel does.
        services->removeAdsFull.clear();
        log.Clear();
        MenuHack* another = BuildMenuHackPanel();
        EXPECT_EQ(another->canRemoveAds, c.expected);
        EXPECT_EQ(services->removeAdsFull, std::vector<bool>{c.expected}) << "set once, at the creation";
        EXPECT_EQ(log.Count(LogLevel::Warning, "MenuHackSetting"), c.warned ? 1 : 0);
        // Destroyed so that the panels of the cases do not pile up beside the fixture's own.
        Object::Destroy(another->gameObject());
        Engine::Frame();
    }
}

TEST_F(MenuHackTest, AMarkedPartTakesItsObjectsCanvasGroupOrAddsOne) {
    GameObject* withGroup = UIObject::Create("With");
    auto* own = withGroup->AddComponent<CanvasGroup>();
    // A value other than 0 and 1, so the last check can tell a fixed alpha from a restored one.
    own->SetAlpha(0.5f);
    auto* a = withGroup->AddComponent<HideUIHack>();
    auto* b = UIObject::Create("Without")->AddComponent<HideUIHack>();
    EXPECT_EQ(a->_canvasGroup.get(), own);
    ASSERT_NE(b->_canvasGroup.get(), nullptr);
    EXPECT_EQ(b->_canvasGroup->gameObject(), b->gameObject());
    // The existing group was reused and no second one was added to the object.
    EXPECT_EQ(withGroup->GetComponents<CanvasGroup>().size(), 1u);
    a->Hide();
    a->Show();
    // Show sets the alpha to 1. It does not bring back the 0.5 that the group had before Hide.
    EXPECT_EQ(own->alpha(), 1.0f);
}

}  // namespace menuhacktest
