// The currency bar: the coin button at home and in a game, the setting button, and the newest enabled bar
// standing in for the older one.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/popups/CurrencyManager.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"

namespace canvastest {
namespace {

using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyBarHook;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyHooks;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;

/// The game's screens as the bar sees them: whether a game is showing, and the shop tab selections.
struct FakeScreens : CurrencyBarHook {
    // Set by a test before it clicks, and read by the bar through the hook.
    bool inGame = false;
    int shopTabs = 0;
    bool IsGameplayMenuShowing() const override { return inGame; }
    void SelectShopTab() override { ++shopTabs; }
};

// Both popups share one prefab path and differ by key alone, which is enough here because the
// tests look screens up by eUIName.
constexpr const char* kTable = R"({
  "ListLayer": [0, 1, 2, 3],
  "Serializers": [
    {"key": "ShopPopupGameplay", "settingUI": {"UIType": 1, "resourcePath": "UI/Popup"}},
    {"key": "SettingPopup", "settingUI": {"UIType": 1, "resourcePath": "UI/Popup"}}
  ]
})";

class CurrencyManagerTest : public CanvasManagerTest {
protected:
    void SetUp() override {
        CanvasManagerTest::SetUp();
        assets.WriteTable(kTable);
        screens = MakeManager();
        // The hook is set before a test makes a bar. It is global state, so TearDown has to take
        // it out again or the next test would start with this fake.
        CurrencyHooks::Set(fake);
    }
    void TearDown() override {
        CurrencyHooks::Set(nullptr);
        CanvasManagerTest::TearDown();
    }
    /// A bar with its four buttons, started.
    CurrencyManager* MakeBar(const std::string& name) {
        GameObject* go = UIObject::Create(name, screens->transform());
        auto* bar = go->AddComponent<CurrencyManager>();
        // The buttons must be in their slots before the first frame, because the bar wires its
        // clicks when it starts.
        for (Ref<Button>* slot :
             {&bar->coinButton, &bar->diamondButton, &bar->heartButton, &bar->settingButton})
            *slot = UIObject::Create("Button", go->transform())->AddComponent<Button>();
        Engine::Frame();  // starts it: the buttons are wired
        return bar;
    }
    // Counts the shop objects that exist, showing or not. A popped shop can still be counted,
    // which is why the loop below destroys them.
    int Shops() const { return static_cast<int>(screens->Instances(eUIName::ShopPopupGameplay).size()); }

    CanvasManager* screens = nullptr;
    std::shared_ptr<FakeScreens> fake = std::make_shared<FakeScreens>();
};

TEST_F(CurrencyManagerTest, TheCoinButtonOpensTheShopOfWhereThePlayerIs) {
    // shopInits serves twice: it is the number of times the shop must have been initialised, and
    // zero means that there must be no shop at all.
    struct Case {
        const char* name;
        bool inGame;
        int clicks;
        int shopTabs;
        int shopInits;
    };
    // The cases run in this order on one bar and one screen stack, so a case has to leave no shop
    // behind.
    const std::vector<Case> cases = {
        {"at home", false, 1, 1, 0},
        {"in a game", true, 1, 0, 1},
        {"twice in a game", true, 2, 0, 1},
    };
    CurrencyManager* bar = MakeBar("Bar");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->inGame = c.inGame;
        fake->shopTabs = 0;
        for (int i = 0; i < c.clicks; ++i)
            bar->coinButton->onClick().Invoke();
        EXPECT_EQ(fake->shopTabs, c.shopTabs);
        EXPECT_EQ(Shops(), c.shopInits ? 1 : 0);
        if (c.shopInits) {
            EXPECT_TRUE(screens->IsShowing(eUIName::ShopPopupGameplay));
            // In the last case two clicks must give one shop with inits at 1. A second opening
            // would show up either as another instance or as inits at 2.
            EXPECT_EQ(AsRecording(screens->Instances(eUIName::ShopPopupGameplay).front())->inits, c.shopInits)
                << "a second click while the shop shows does nothing";
            // Popping takes the shop off the screen, and the two frames let it close. The
            // instances are then destroyed and flushed at once, so the next case counts shops and
            // inits from zero.
            screens->Pop(eUIName::ShopPopupGameplay);
            Engine::Frames(2);
            for (BaseUI* shop : screens->Instances(eUIName::ShopPopupGameplay))
                Object::Destroy(shop->gameObject());
            Engine::FlushDestroys();
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CurrencyManagerTest, WithoutTheGamesAnswersTheCoinButtonOpensNothing) {
    // Takes out the fake that SetUp installed, leaving the bar with nobody to ask whether a game
    // is showing.
    CurrencyHooks::Set(nullptr);
    CurrencyManager* bar = MakeBar("Bar");
    // The handlers are called directly, not through the buttons. All three must cope with the
    // missing hook: no shop and no error.
    bar->ClickCoin();
    bar->ClickDiamond();
    bar->ClickHeart();
    EXPECT_EQ(Shops(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CurrencyManagerTest, TheSettingButtonOpensTheSettingsFromHome) {
    CurrencyManager* bar = MakeBar("Bar");
    bar->settingButton->onClick().Invoke();
    ASSERT_TRUE(screens->IsShowing(eUIName::SettingPopup));
    auto* settings = AsRecording(screens->FindEnabling(eUIName::SettingPopup));
    ASSERT_NE(settings, nullptr);
    // The settings popup is opened with one argument, a bool that is true from home. If it had
    // another type, any_cast would throw and the test would fail.
    ASSERT_EQ(settings->lastArgs.size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(settings->lastArgs[0]));
}

TEST_F(CurrencyManagerTest, ANewerBarTakesOverAndHandsBackWhenItIsHidden) {
    CurrencyManager* home = MakeBar("HomeBar");
    EXPECT_EQ(CurrencyManager::Instance(), home);
    CurrencyManager* shop = MakeBar("ShopBar");
    EXPECT_EQ(CurrencyManager::Instance(), shop);
    // Hiding the newer bar disables it, and the older one, still enabled, becomes the instance
    // again.
    shop->gameObject()->SetActive(false);
    EXPECT_EQ(CurrencyManager::Instance(), home);
    home->gameObject()->SetActive(false);
    // With no enabled bar left, Instance keeps pointing at the last one and does not become null.
    EXPECT_EQ(CurrencyManager::Instance(), home) << "the last one stays the instance";
}

}  // namespace
}  // namespace canvastest
