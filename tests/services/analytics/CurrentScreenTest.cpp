// The analytics hub's current screen follows the menu the player sees: the top open menu of the canvas,
// whatever popups open over it.
#include <gtest/gtest.h>

#include "tests/framework/canvas/CanvasManagerFixture.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace servicestest {
namespace {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;

// Opens and closes menus and popups on a real canvas manager and checks the screen name the
// tracking manager reports after each change. The tracking manager is created before the canvas,
// so the name it starts with is covered as well. Every step builds on the canvas state left by the
// one before, so their order matters.
class CurrentScreenTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        canvastest::RegisterTemplates();
        // The instance is static and would outlive a test, so it is cleared on both sides.
        canvastest::HomeScreen::SetInstance(nullptr);
    }
    void TearDown() override {
        AnalyticsTest::TearDown();
        canvastest::HomeScreen::SetInstance(nullptr);
    }
    canvastest::CanvasAssets assets;
};

TEST_F(CurrentScreenTest, TheCurrentScreenIsTheTopOpenMenuAndPopupsLeaveItAlone) {
    ASSERT_TRUE(assets.ok());
    auto* tracking = GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    Engine::Frame();
    EXPECT_EQ(tracking->CurrentScreen(), "loading") << "no canvas yet";
    CanvasManager* canvas = canvastest::MakeManager();
    Engine::Frame();
    EXPECT_EQ(tracking->CurrentScreen(), "loading") << "no menu open yet";

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* screen;
    };
    // Closing the last menu keeps "home" instead of going back to "loading". The closing steps
    // reopen the two menus in the opposite order, so the top one decides, not a fixed preference.
    const Step steps[] = {
        {"home opens", [canvas] { canvas->Push(eUIName::HomeMenuBase); }, "home"},
        {"a popup over it", [canvas] { canvas->Push(eUIName::SettingPopup); }, "home"},
        {"the game opens", [canvas] { canvas->Push(eUIName::GameplayMenuBase); }, "gameplay"},
        {"the popup closes", [canvas] { canvas->Pop(eUIName::SettingPopup); }, "gameplay"},
        {"the game closes", [canvas] { canvas->Pop(eUIName::GameplayMenuBase); }, "home"},
        {"home closes too", [canvas] { canvas->Pop(eUIName::HomeMenuBase); }, "home"},
        {"the game opens again", [canvas] { canvas->Push(eUIName::GameplayMenuBase); }, "gameplay"},
        {"home opens over it", [canvas] { canvas->Push(eUIName::HomeMenuBase); }, "home"},
    };
    for (const Step& step : steps) {
        step.act();
        // The name is read only after a frame has passed since the change.
        Engine::Frame();
        EXPECT_EQ(tracking->CurrentScreen(), step.screen) << step.what;
    }
}

}  // namespace
}  // namespace servicestest
