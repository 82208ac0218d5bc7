// What the simulated SDK draws, as the headless capture shows it: banners and MRECs at their place above
// the game, and a full-screen advertisement's overlay over everything with its close button.
#include <cstdlib>

#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/platform/vendor/MediationTestSupport.h"

namespace {

class PictureTest : public MediationTest {
protected:
    void SetUp() override {
        MediationTest::SetUp();
        renderer.Reset();
        ASSERT_TRUE(renderer.SetOutputSize(540, 960));
        renderer.AttachToEngine();
        renderer.SetClearColor(Color(0, 1, 0));  // the game: all green
    }
    void TearDown() override {
        renderer.Reset();
        MediationTest::TearDown();
    }

    /// The capture written to a PNG file and read back.
    OwnedSurface Capture(const std::string& name) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(renderer.SavePng(path));
        return LoadPng(path);
    }

    Renderer& renderer = Renderer::Get();
    RenderTempFolder folder;
};

::testing::AssertionResult Near(Rgba actual, Rgba expected) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[size_t(i)] - expected[size_t(i)]) > 1)
            return ::testing::AssertionFailure() << "got (" << actual[0] << ", " << actual[1] << ", "
                                                 << actual[2] << ", " << actual[3] << ")";
    return ::testing::AssertionSuccess();
}

constexpr Rgba kGame{0, 255, 0, 255};
constexpr Rgba kBannerRed{255, 0, 0, 255};
constexpr Rgba kMRecBlue{41, 92, 158, 255};       // the MREC's own colour (0.16, 0.36, 0.62)
constexpr Rgba kOverlay{13, 13, 20, 255};         // (0.05, 0.05, 0.08)
constexpr Rgba kCloseButton{235, 235, 235, 255};  // (0.92, 0.92, 0.92)

}  // namespace

TEST_F(PictureTest, BannerMRecAndOverlayShowAtTheirPlaceInTheCapture) {
    MediationSdk::CreateBanner("banner", MediationAdPosition::BottomCenter);
    MediationSdk::SetBannerBackgroundColor("banner", 1, 0, 0, 1);
    MediationSdk::CreateMRec("mrec", MediationAdPosition::TopLeft);
    MediationSdk::ShowBanner("banner");
    MediationSdk::ShowMRec("mrec");
    Engine::Frame();
    {
        OwnedSurface picture = Capture("loading.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Near(PixelAt(picture.get(), 70, 950), kGame)) << "nothing is drawn before it has loaded";
        EXPECT_TRUE(Near(PixelAt(picture.get(), 5, 5), kGame));
    }
    RunSeconds(1);
    {
        // Banner: 320 x 50 dp at 2.625 px per dp, centred at the bottom: reference x 120..960, y 0..131
        // (capture x 60..480, rows 895..959). MREC: 300 x 250 dp in the top-left corner: reference
        // 787 x 656 (capture x 0..393, rows 0..327).
        OwnedSurface picture = Capture("views.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Near(PixelAt(picture.get(), 62, 957), kBannerRed));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 477, 897), kBannerRed));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 57, 957), kGame));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 62, 890), kGame));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 2, 2), kMRecBlue));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 390, 325), kMRecBlue));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 397, 100), kGame));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 100, 332), kGame));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 270, 480), kGame));
    }

    MediationSdk::LoadInterstitial("inter");
    RunSeconds(1);
    MediationSdk::ShowInterstitial("inter");
    Engine::Frame();
    {
        // The overlay covers everything, banner and MREC included; its close button is in the top-right
        // corner: reference x 929..1037, y 1769..1877 (capture x 465..518, rows 22..75).
        OwnedSurface picture = Capture("overlay.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Near(PixelAt(picture.get(), 70, 950), kOverlay));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 5, 5), kOverlay));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 530, 480), kOverlay));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 467, 24), kCloseButton));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 516, 73), kCloseButton));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 462, 24), kOverlay));
        // The title, the unit and the seconds left are written in the middle: some pixels there are light.
        int light = 0;
        for (int y = 330; y < 600; ++y)
            for (int x = 0; x < 540; x += 2)
                if (PixelAt(picture.get(), x, y)[0] > 128) ++light;
        EXPECT_GT(light, 100);
    }
    MediationSdk::CloseFullscreen(true);
    Engine::Frames(2);
    {
        OwnedSurface picture = Capture("after.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(Near(PixelAt(picture.get(), 62, 957), kBannerRed));
        EXPECT_TRUE(Near(PixelAt(picture.get(), 270, 480), kGame));
    }
}
