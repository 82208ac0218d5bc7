// The home screen as the player sees it, headless at 540 x 960: each page with its tab raised, the
// currency bar on home and on the HUD, and the continue popup, checked at known pixels.
#include <cstdlib>
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/HomeArt.h"
#include "game/ui/HomeGroupButton.h"
#include "platform/render/Renderer.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::HomeGroupButton;

/// Pixels of the 540 x 960 capture (half the reference screen).
struct Px {
    int x, y;
};
/// The tab bar's face between the shop and home tabs.
constexpr Px kTabBarFace{180, 940};
/// The home tab's roof where the raised icon has it, and the theme tab's palette where the raised icon has
/// it; when a tab is not selected its icon sits lower and smaller and the bar's face shows there.
constexpr Px kRaisedHomeRoof{270, 869};
constexpr Px kRaisedPalette{450, 881};
/// The currency bar's face right of the coin counter, on home and on the HUD.
constexpr Px kHomeCurrencyBar{300, 75};
constexpr Px kHudCurrencyBar{120, 125};
/// The game's title on today's page (the other pages show their panels' edges or the sky there) and the
/// continue button's face left of its caption (the popup).
constexpr Px kTitle{80, 200};
constexpr Px kContinueButton{145, 520};

bool Near(Rgba p, Color c, int tolerance = 28) {
    const int want[3] = {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[size_t(i)] - want[i]) > tolerance) return false;
    return p[3] == 255;
}

bool Orangeish(Rgba p) {
    return p[0] > 200 && p[1] > 90 && p[1] < 200 && p[2] < 120;
}

bool Greenish(Rgba p) {
    return p[1] > 150 && p[1] > p[0] + 40 && p[1] > p[2] + 30;
}

std::string Show(Rgba p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

class HomeScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
    }
    void Launch() {
        UiTest::Launch();
        Renderer::Get().AttachToEngine();
        RunSeconds(0.5f);
    }
    OwnedSurface Capture(const std::string& name) {
        Engine::Frame();
        const std::string path = folder.File(name);
        EXPECT_TRUE(Renderer::Get().SavePng(path));
        return LoadPng(path);
    }
    RenderTempFolder folder;
};

TEST_F(HomeScreenshotTest, EachPageShowsItsTabRaisedUnderTheCurrencyBar) {
    Launch();
    struct Case {
        int tab;
        bool roofRaised, paletteRaised;
    };
    for (Case c :
         {Case{HomeGroupButton::kHomeTab, true, false}, Case{HomeGroupButton::kShopTab, false, false},
          Case{HomeGroupButton::kThemeTab, false, true}}) {
        SCOPED_TRACE("page " + std::to_string(c.tab));
        HomeGroupButton* tabs = HomeGroupButton::Existing();
        ASSERT_NE(tabs, nullptr);
        if (c.tab == HomeGroupButton::kShopTab) tabs->ShopClick();
        if (c.tab == HomeGroupButton::kThemeTab) tabs->ThemeClick();
        RunSeconds(0.4f);
        OwnedSurface shot = Capture("page" + std::to_string(c.tab) + ".png");
        ASSERT_NE(shot, nullptr);
        const Color face = LoomkitSample::Art::TabBarColour();
        EXPECT_TRUE(Near(PixelAt(shot.get(), kTabBarFace.x, kTabBarFace.y), face))
            << Show(PixelAt(shot.get(), kTabBarFace.x, kTabBarFace.y));
        const Rgba roof = PixelAt(shot.get(), kRaisedHomeRoof.x, kRaisedHomeRoof.y);
        EXPECT_EQ(Near(roof, LoomkitSample::Art::Kit::Rgb(220, 80, 70)), c.roofRaised) << Show(roof);
        EXPECT_EQ(Near(roof, face), !c.roofRaised) << Show(roof);
        const Rgba palette = PixelAt(shot.get(), kRaisedPalette.x, kRaisedPalette.y);
        EXPECT_EQ(Near(palette, LoomkitSample::Art::Kit::Rgb(240, 196, 120)), c.paletteRaised)
            << Show(palette);
        const Rgba bar = PixelAt(shot.get(), kHomeCurrencyBar.x, kHomeCurrencyBar.y);
        EXPECT_TRUE(Near(bar, LoomkitSample::Art::CurrencyBarColour())) << Show(bar);
        const Rgba title = PixelAt(shot.get(), kTitle.x, kTitle.y);
        EXPECT_EQ(Orangeish(title), c.tab == HomeGroupButton::kHomeTab)
            << "the title on today's page only " << Show(title);
    }
}

TEST_F(HomeScreenshotTest, TheHudShowsTheCurrencyBarUnderTheNextFruit) {
    Launch();
    StartGame();
    RunSeconds(0.3f);
    OwnedSurface shot = Capture("hud.png");
    ASSERT_NE(shot, nullptr);
    const Rgba bar = PixelAt(shot.get(), kHudCurrencyBar.x, kHudCurrencyBar.y);
    EXPECT_TRUE(Near(bar, LoomkitSample::Art::CurrencyBarColour())) << Show(bar);
    const Rgba tabBar = PixelAt(shot.get(), kTabBarFace.x, kTabBarFace.y);
    EXPECT_FALSE(Near(tabBar, LoomkitSample::Art::TabBarColour())) << "no tab bar in a game " << Show(tabBar);
}

TEST_F(HomeScreenshotTest, TheContinuePopupShowsItsButtonsOverTheDimmedHome) {
    Launch();
    const Rgba before = PixelAt(Capture("home.png").get(), kTabBarFace.x, kTabBarFace.y);
    ASSERT_NE(Canvas()->Push(eUIName::ContinuePlayPopup), nullptr);
    RunSeconds(kClipsDone);
    OwnedSurface shot = Capture("continue.png");
    ASSERT_NE(shot, nullptr);
    const Rgba button = PixelAt(shot.get(), kContinueButton.x, kContinueButton.y);
    EXPECT_TRUE(Greenish(button)) << Show(button);
    const Rgba dimmed = PixelAt(shot.get(), kTabBarFace.x, kTabBarFace.y);
    EXPECT_LT(dimmed[0] + dimmed[1] + dimmed[2], (before[0] + before[1] + before[2]) / 2)
        << "the tab bar lies under the shade " << Show(dimmed);
}

}  // namespace
}  // namespace UiTesting
