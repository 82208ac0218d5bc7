// Headless screenshots of the coin shop, the coin-spend confirmation and the theme and background picker,
// each as the player sees it over a running game (the popups) or on its own (the home pages), read at
// known pixels: the free-coin button, the picker's selection frame and a theme's fruit, a coming-soon
// background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/ui/HomeGroupButton.h"
#include "game/ui/ShopSkinPopup.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;

/// A pixel of the 540 x 960 shot (half the reference screen) and what it must be near.
struct Probe {
    const char* what;
    int x, y;
    Rgba colour;
};

struct ShotCase {
    std::string name;
    eUIName screen;
    UIArgs args;
    /// Run on the frame after the screen opened (a tab tapped, ...).
    std::function<void()> then;
    std::vector<Probe> probes;
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

bool Near(const Rgba& a, const Rgba& b, int tolerance) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

/// The frame the screen opens in: after the splash's 300 frames (5 s) and the app-open advertisement it
/// shows over them (from about 2 s, watched for 5 s), in the game a first launch goes straight into.
constexpr int kOpenFrame = 450;

class ShopScreensShotTest : public ::testing::TestWithParam<ShotCase> {
protected:
    void TearDown() override {
        FileIO::SetSeams({});
        SceneManager::ClearRegistry();
        Random::SetFixedSeed(std::nullopt);
        DataFolder::SetRoot({});
        Renderer::Get().Reset();
    }
    RenderTempFolder folder;
};

TEST_P(ShopScreensShotTest, ShowsItsContentAtKnownPixels) {
    const ShotCase& c = GetParam();
    Options o;
    o.headless = true;
    o.frames = kOpenFrame + 55;
    o.seed = 7;
    o.dataDir = folder.File("data");
    o.screenshot = folder.File(c.name + ".png");
    RunHooks hooks;
    hooks.beforeFrame = [&c](int frame) {
        CanvasManager* canvas = CanvasManager::Existing();
        if (!canvas) return;
        if (frame == kOpenFrame) {
            // The home pages are seen on the home screen, turned to by their tabs (`then`).
            if (c.screen == eUIName::ShopPopup || c.screen == eUIName::ShopSkinPopup) {
                canvas->Pop(eUIName::GameplayMenuBase);
                canvas->Push(eUIName::HomeMenuBase);
            } else {
                canvas->Push(c.screen, c.args);
            }
        }
        if (frame == kOpenFrame + 1 && c.then) c.then();
    };
    ASSERT_EQ(RunGame(o, hooks), 0);
    OwnedSurface png = LoadPng(o.screenshot);
    ASSERT_NE(png, nullptr);
    for (const Probe& p : c.probes) {
        const Rgba seen = PixelAt(png.get(), p.x, p.y);
        EXPECT_TRUE(Near(seen, p.colour, 24))
            << p.what << " at " << p.x << "," << p.y << ": " << seen[0] << " " << seen[1] << " " << seen[2];
    }
}

void TurnToShopPage() {
    if (auto* tabs = LoomkitSample::GamePlay::UI::HomeGroupButton::Existing()) tabs->ShopClick();
}

void TurnToPickerPage() {
    if (auto* tabs = LoomkitSample::GamePlay::UI::HomeGroupButton::Existing()) tabs->ThemeClick();
}

void ShowBackgrounds() {
    if (auto* picker = LoomkitSample::GamePlay::UI::ShopSkinPopupGameplay::Instance()) picker->BGClick();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShopScreensShotTest,
    ::testing::Values(ShotCase{"CoinShopPopup",
                               eUIName::ShopPopupGameplay,
                               {},
                               nullptr,
                               {{"the free-coin button", 270, 600, {100, 200, 110, 255}},
                                {"the advertisement mark on it", 180, 637, {255, 170, 40, 255}},
                                {"a coin of the pile", 270, 380, {255, 236, 140, 255}},
                                {"the shade over the game", 20, 500, {68, 88, 111, 255}}}},
                      ShotCase{"CoinShopPage",
                               eUIName::ShopPopup,
                               {},
                               TurnToShopPage,
                               {{"the free-coin button", 225, 635, {100, 200, 110, 255}},
                                {"the sky without a shade", 20, 500, {160, 216, 253, 255}}}},
                      ShotCase{"Purchase",
                               eUIName::PurchasePopup,
                               {int32_t(0), int32_t(30)},
                               nullptr,
                               {{"the coin on the buy button", 212, 592, {255, 236, 140, 255}},
                                {"the buy button", 200, 620, {100, 200, 110, 255}}}},
                      ShotCase{"PickerThemes",
                               eUIName::ShopSkinPopupGameplay,
                               {},
                               nullptr,
                               {{"the selection frame on theme 0", 42, 450, {70, 200, 90, 255}},
                                {"theme 0's pineapple", 117, 430, {242, 189, 51, 255}},
                                {"theme 1's blue candy", 270, 425, {139, 156, 239, 255}},
                                {"no frame on theme 1", 197, 450, {255, 246, 230, 255}}}},
                      ShotCase{"PickerBackgrounds",
                               eUIName::ShopSkinPopupGameplay,
                               {},
                               ShowBackgrounds,
                               {{"the selection frame on background 0", 42, 450, {70, 200, 90, 255}},
                                {"background 0's sky", 112, 400, {118, 194, 250, 255}},
                                {"background 1's sky, dimmed", 262, 400, {53, 87, 125, 255}},
                                {"background 1's coming-soon mark", 250, 475, {51, 54, 63, 255}}}},
                      ShotCase{"PickerPage",
                               eUIName::ShopSkinPopup,
                               {},
                               TurnToPickerPage,
                               {{"the selection frame on theme 0", 42, 450, {70, 200, 90, 255}},
                                {"the sky without a shade", 10, 100, {120, 195, 251, 255}}}}),
    [](const ::testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

}  // namespace
