// The banner in the game: asked for once the gates are open, the mediation adapter shows the SDK's banner
// at the bottom of the screen and announces it, and the HUD's booster band and bar move up out of its way.
#include <cstdlib>

#include "platform/render/Renderer.h"
#include "platform/vendor/MediationSdk.h"
#include "services/canvas/CanvasDetechBanner.h"
#include "services/hub/API.h"
#include "services/remote_config/FirebaseRemote.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::BannerPosition;
using Loomkit::APIs::Scripts::CanvasDetechBanner;
using Loomkit::APIs::Scripts::MediationType;

class BannerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
        Renderer::Get().AttachToEngine();
        CanvasDetechBanner::isShowBanner = false;
    }
    void TearDown() override {
        CanvasDetechBanner::isShowBanner = false;
        UiTest::TearDown();
    }
    OwnedSurface Capture(const std::string& name) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(Renderer::Get().SavePng(path));
        return LoadPng(path);
    }
    RenderTempFolder folder;
};

bool IsBlack(Rgba p) {
    return p[0] <= 1 && p[1] <= 1 && p[2] <= 1 && p[3] == 255;
}

TEST_F(BannerTest, ABannerAskedForAfterTheGatesOpenIsDrawnAndTheBoosterBarMovesUp) {
    withAdvertisements = true;
    MediationUnitScript noFill;
    noFill.fill = false;
    MediationSdk::SetUnitScript("orchard-app-open", noFill);
    Launch();
    API* hub = API::Instance();
    ASSERT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 900));
    StartGame();
    RunSeconds(1.5f);  // the banner unit has loaded
    RectTransform* band = RectTransform::Of(Menu()->safeObj.get());
    RectTransform* bar = RectTransform::Of(Menu()->boosterObj.get());
    ASSERT_NE(band, nullptr);
    ASSERT_NE(bar, nullptr);
    const float bandBottom = band->offsetMin().y;
    const float barY = bar->anchoredPosition().y;
    {
        OwnedSurface picture = Capture("before.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(IsBlack(PixelAt(picture.get(), 70, 955))) << "no banner yet";
    }

    hub->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, AnalyticID::LocationTracking::game_play,
                    {}, true, MediationType::None);
    RunSeconds(0.5f);
    EXPECT_TRUE(hub->IsBannerShowing());
    {
        // The SDK's banner: 320 x 50 dp at the bottom centre, opaque black (capture x 60..480, rows
        // 895..959).
        OwnedSurface picture = Capture("banner.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(IsBlack(PixelAt(picture.get(), 70, 955)));
        EXPECT_TRUE(IsBlack(PixelAt(picture.get(), 470, 900)));
    }
    EXPECT_TRUE(CanvasDetechBanner::isShowBanner);
    EXPECT_GT(band->offsetMin().y, bandBottom) << "the booster buttons' band is clear of the banner";
    Menu()->boosterObj->SetActive(true);
    EXPECT_GT(bar->anchoredPosition().y, barY) << "the booster bar is raised above the banner";
}

}  // namespace
}  // namespace UiTesting
