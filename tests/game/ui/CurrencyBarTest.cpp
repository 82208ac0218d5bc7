// The currency bar's questions to the game: whether a game is on screen, and the home screen's shop,
// opened only on a home screen that exists.
#include "framework/popups/CurrencyManager.h"
#include "game/scene/GameHooks.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyHooks;

class CurrencyBarTest : public UiTest {
protected:
    void TearDown() override {
        CurrencyHooks::Set(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(CurrencyBarTest, TheBarKnowsAGameFromHomeAndNeverMakesAHomeScreen) {
    LoomkitSample::GamePlay::InstallGameHooks();
    Launch();
    Engine::Frames(2);
    EXPECT_FALSE(CurrencyHooks::Get().IsGameplayMenuShowing()) << "at home";
    StartGame();
    Engine::Frames(2);
    EXPECT_TRUE(CurrencyHooks::Get().IsGameplayMenuShowing()) << "in a game";
    Menu()->gameObject()->SetActive(false);
    EXPECT_FALSE(CurrencyHooks::Get().IsGameplayMenuShowing()) << "a hidden HUD is no game on screen";

    // No home screen: the shop tab is not selected and no home screen is made for it.
    for (HomeMenuBase* home : FindObjectsOfType<HomeMenuBase>(true))
        Object::Destroy(home->gameObject());
    Engine::FlushDestroys();
    log.Clear();
    CurrencyHooks::Get().SelectShopTab();
    EXPECT_TRUE(FindObjectsOfType<HomeMenuBase>(true).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace UiTesting
