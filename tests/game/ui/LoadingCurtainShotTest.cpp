// The loading curtain over the running game, drawn headless: the services hub's medium rectangle lands in
// the curtain's advertisement frame, and the curtain hides it again when it goes.
#include <cstdlib>

#include "framework/data/GameDataHooks.h"
#include "framework/popups/BasicPopupHooks.h"
#include "framework/scenes/LoadingTransitionFX.h"
#include "framework/scenes/SceneHooks.h"
#include "platform/render/Renderer.h"
#include "platform/vendor/MediationSdk.h"
#include "services/hub/API.h"
#include "services/hub/ServiceHooks.h"
#include "tests/game/ui/UiFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::API;
using Loomkit::TransitionFX::Scripts::LoadingTransitionFX;

class LoadingCurtainShotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(Renderer::Get().SetOutputSize(540, 960));
        Renderer::Get().AttachToEngine();
        Loomkit::APIs::Scripts::InstallServiceHooks();
    }
    void TearDown() override {
        LoomkitSample::Scripts::LoadScene::SceneHooks::Reset();
        LoomkitSample::UIFeature::BasicPopup::Scripts::BasicPopupHooks::Reset();
        LoomkitSample::GameDataScripts::Scripts::GameDataHooks::Reset();
        UiTest::TearDown();
    }
    OwnedSurface Capture(const std::string& name) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(Renderer::Get().SavePng(path));
        return LoadPng(path);
    }
    static int CountOf(const std::string& operation) {
        int n = 0;
        for (const MediationCall& call : MediationSdk::Calls())
            n += call.operation == operation;
        return n;
    }
    RenderTempFolder folder;
};

/// The simulated SDK's medium rectangle (its blue) and the curtain's backdrop, within a few steps.
bool IsMrec(Rgba p) {
    return std::abs(p[0] - 41) <= 6 && std::abs(p[1] - 92) <= 6 && std::abs(p[2] - 158) <= 6;
}
bool IsBackdrop(Rgba p) {
    return std::abs(p[0] - 26) <= 6 && std::abs(p[1] - 31) <= 6 && std::abs(p[2] - 46) <= 6;
}

struct Probe {
    const char* what;
    int x, y;  // capture pixels, rows from the top
    bool mrec;
};

TEST_F(LoadingCurtainShotTest, TheHubsMediumRectangleFillsTheCurtainsFrame) {
    withAdvertisements = true;
    MediationUnitScript noFill;
    noFill.fill = false;
    MediationSdk::SetUnitScript("orchard-app-open", noFill);
    Launch();
    API* hub = API::Instance();
    ASSERT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 900));
    RunSeconds(2);  // the units have loaded
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    RunSeconds(0.2f);  // the frame is sized 0.1 s after the curtain is enabled

    curtain->ActiveLoading(nullptr);
    RunSeconds(0.3f);
    ASSERT_EQ(CountOf("ShowMRec"), 1);
    // The frame on the 540 x 960 capture: 300 x 250 dp (787.5 x 656.25 reference pixels) centred, its
    // bottom at 36 % of the height: columns 73..467, rows 286..614.
    {
        OwnedSurface picture = Capture("curtain.png");
        ASSERT_NE(picture, nullptr);
        const Probe probes[] = {
            {"upper middle", 270, 330, true},        {"top-left inside", 78, 291, true},
            {"bottom-right inside", 462, 609, true}, {"left of the frame", 66, 450, false},
            {"right of the frame", 474, 450, false}, {"below the frame", 270, 622, false},
            {"above the frame", 270, 278, false},
        };
        for (const Probe& p : probes) {
            const Rgba pixel = PixelAt(picture.get(), p.x, p.y);
            if (p.mrec)
                EXPECT_TRUE(IsMrec(pixel))
                    << p.what << ": " << pixel[0] << "," << pixel[1] << "," << pixel[2];
            else
                EXPECT_TRUE(IsBackdrop(pixel))
                    << p.what << ": " << pixel[0] << "," << pixel[1] << "," << pixel[2];
        }
    }

    bool hidden = false;
    curtain->DisableLoading([&hidden] { hidden = true; });
    ASSERT_TRUE(RunUntil([&hidden] { return hidden; }, 60));
    EXPECT_EQ(CountOf("HideMRec"), 1);
    OwnedSurface after = Capture("after.png");
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(IsMrec(PixelAt(after.get(), 270, 330)));
    EXPECT_FALSE(IsBackdrop(PixelAt(after.get(), 270, 330)));
}

TEST_F(LoadingCurtainShotTest, TheLoadersStartUpQuestionsReachTheHub) {
    using LoomkitSample::Scripts::LoadScene::SceneHooks;
    withAdvertisements = true;
    MediationUnitScript noFill;
    noFill.fill = false;
    MediationSdk::SetUnitScript("orchard-app-open", noFill);
    Launch();
    API* hub = API::Instance();
    ASSERT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 900));
    RunSeconds(2);
    EXPECT_EQ(SceneHooks::IsFirstOpenTime(), hub->IsFirstOpenTime());
    hub->HideBanner(Loomkit::APIs::Scripts::MediationType::None);  // the game's own banner, when it has one
    RunSeconds(0.5f);
    ASSERT_FALSE(hub->IsBannerShowing());
    SceneHooks::ShowHomeBanner();
    RunSeconds(0.5f);
    EXPECT_TRUE(hub->IsBannerShowing()) << "the home banner was not asked for";
}

}  // namespace
}  // namespace UiTesting
