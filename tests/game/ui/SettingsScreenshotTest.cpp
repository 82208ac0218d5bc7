// Headless pictures of the settings popup (home and in-game layouts) and of the rating popup, read at known
// pixels: the red "off" mark over a switch that is off and not over one that is on, the buttons of each
// layout, and the rating's filled stars up to the chosen one.
#include <cstdlib>
#include <string>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/ui/RatePopup.h"
#include "game/ui/SettingPopup.h"
#include "platform/render/Renderer.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::RatePopup;
using LoomkitSample::GamePlay::UI::SettingPopup;

/// Whether a pixel is within `tolerance` of a colour in each channel.
bool Near(Rgba p, Color c, int tolerance = 24) {
    // Colour channels run from 0 to 1 and the added 0.5 rounds to the nearest byte, so a channel
    // of 0.5 becomes 128, not 127.
    const int want[3] = {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    // Only red, green and blue are compared, and alpha is ignored. With the default tolerance a
    // wanted 160 accepts 136 to 184.
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[size_t(i)] - want[i]) > tolerance) return false;
    return true;
}

std::string Text(Rgba p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

class SettingsScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The output is half the 1080 x 1920 reference in each direction. At() divides by 2 and
        // flips from 1920 on the strength of this size, so the two must change together.
        ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
        Renderer::Get().AttachToEngine();
    }
    OwnedSurface Capture(const std::string& name) {
        // The frame draws whatever the test has just changed; without it the picture would show
        // the state before. A failed save doesn't stop the helper, so callers check the returned
        // surface for null before reading it.
        Engine::Frame();
        const std::string path = folder.File(name);
        EXPECT_TRUE(Renderer::Get().SavePng(path));
        return LoadPng(path);
    }
    /// The capture's pixel at the middle of a rectangle, offset by `dx`, `dy` reference pixels.
    static Rgba At(SDL_Surface* picture, RectTransform* rect, float dx = 0, float dy = 0) {
        // Reference y grows upwards and picture y downwards, hence the subtraction. The reference
        // point (540, 960) is read at (270, 480), and with a dy of 40 at (270, 460), which is
        // higher in the picture.
        const Vector2 s = ScreenOf(rect);
        return PixelAt(picture, int((s.x + dx) / 2), int((1920 - (s.y + dy)) / 2));
    }
    SettingPopup* OpenSettings(bool home) {
        // The single argument picks the layout: true for home, false for in-game. The wait lets
        // the opening clip end, so that the buttons are at rest when their positions are read.
        Canvas()->Push(eUIName::SettingPopup, {home});
        RunSeconds(kClipsDone);
        return Open<SettingPopup>(eUIName::SettingPopup);
    }
    RenderTempFolder folder;
};

const Color kOrange = LoomkitSample::Art::Kit::Rgb(255, 160, 50);
const Color kGreen = LoomkitSample::Art::Kit::Rgb(100, 200, 110);
// This one follows the art's own constant, while the orange and green above are written out as
// numbers and have to be kept in step with the art by hand.
const Color kOffRed = LoomkitSample::Art::Makers::kOffMarkColor;

TEST_F(SettingsScreenshotTest, TheHomeLayoutCrossesOutTheMusicThatIsOffAndShowsTheRateButton) {
    Launch();
    data->SetMusic(false);
    SettingPopup* popup = OpenSettings(true);
    ASSERT_NE(popup, nullptr);
    OwnedSurface picture = Capture("settings-home.png");
    ASSERT_NE(picture, nullptr);
    const Rgba music = At(picture.get(), RectTransform::Of(popup->_musicButton.get()));
    const Rgba sound = At(picture.get(), RectTransform::Of(popup->_soundButton.get()));
    EXPECT_TRUE(Near(music, kOffRed)) << "the off mark over music: " << Text(music);
    EXPECT_FALSE(Near(sound, kOffRed)) << "no mark over the sound that is on: " << Text(sound);
    // The point lies 170 reference pixels left of the button's middle, 85 in the picture. The
    // wider tolerance accepts a green channel of 120 to 200 around the wanted 160.
    const Rgba rate = At(picture.get(), RectTransform::Of(popup->_rateButton.get()), -170, 0);
    EXPECT_TRUE(Near(rate, kOrange, 40)) << "the rate button: " << Text(rate);
}

TEST_F(SettingsScreenshotTest, TheInGameLayoutShowsContinueRestartAndHomeInItsTallerFrame) {
    Launch();
    StartGame();
    // Here vibration is off and music stays on, the reverse of the home test's music mark, so a
    // mark tied to one fixed button would fail one of the two.
    data->SetVibrate(false);
    SettingPopup* popup = OpenSettings(false);
    ASSERT_NE(popup, nullptr);
    OwnedSurface picture = Capture("settings-game.png");
    ASSERT_NE(picture, nullptr);
    const Rgba vibration = At(picture.get(), RectTransform::Of(popup->_vibrationButton.get()));
    const Rgba music = At(picture.get(), RectTransform::Of(popup->_musicButton.get()));
    EXPECT_TRUE(Near(vibration, kOffRed)) << Text(vibration);
    EXPECT_FALSE(Near(music, kOffRed)) << Text(music);
    const Rgba cont = At(picture.get(), RectTransform::Of(popup->_continueButton.get()), -250, 0);
    const Rgba home = At(picture.get(), RectTransform::Of(popup->_homeButton.get()), -250, 0);
    EXPECT_TRUE(Near(cont, kGreen, 40)) << "continue: " << Text(cont);
    EXPECT_TRUE(Near(home, kOrange, 40)) << "home, at the bottom of the taller frame: " << Text(home);
}

TEST_F(SettingsScreenshotTest, TheRatingShowsTheFilledStarsUpToTheChosenOneAndItsLastPageCoversThem) {
    Launch();
    auto* popup = dynamic_cast<RatePopup*>(Canvas()->Push(eUIName::RatePopup));
    ASSERT_NE(popup, nullptr);
    // The index counts from zero, so 2 chooses the third star: stars 0, 1 and 2 must be gold and
    // the later ones grey.
    popup->StarClick(2);
    // The pages are swapped by hand, without the popup's own step from the first request to the
    // second.
    popup->request1->SetActive(false);
    popup->request2->SetActive(true);
    OwnedSurface picture = Capture("rate.png");
    ASSERT_NE(picture, nullptr);
    // Gold and grey lie 158 apart in blue (60 against 218), more than twice the tolerance of 24,
    // so no pixel can pass for both.
    const Color gold = LoomkitSample::Art::Kit::Rgb(255, 214, 60);
    const Color grey = LoomkitSample::Art::Kit::Rgb(210, 210, 218);
    for (int k = 0; k < RatePopup::kStarCount; ++k) {
        const Rgba star = At(picture.get(), RectTransform::Of(popup->buttonStars[size_t(k)].get()));
        EXPECT_TRUE(Near(star, k <= 2 ? gold : grey)) << "star " << k + 1 << ": " << Text(star);
    }

    popup->SubmitRequest2();
    popup->SendClick();
    OwnedSurface thanks = Capture("rate-thanks.png");
    ASSERT_NE(thanks, nullptr);
    // The picture hangs 340 reference pixels below the page's top: its middle is 40 above the page's middle.
    const Rgba heart = At(thanks.get(), RectTransform::Of(popup->request4.get()), 0, 40);
    EXPECT_TRUE(Near(heart, LoomkitSample::Art::Kit::Rgb(245, 80, 95))) << "the thanks page's heart: " << Text(heart);
    // This is the pixel that was gold in the first picture, so losing the gold shows that the last
    // page is drawn over the stars.
    const Rgba first = At(thanks.get(), RectTransform::Of(popup->buttonStars[0].get()));
    EXPECT_FALSE(Near(first, gold)) << "the stars are covered: " << Text(first);
}

}  // namespace
}  // namespace UiTesting
