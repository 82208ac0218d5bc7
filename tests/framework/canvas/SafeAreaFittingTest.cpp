// Screen fitting on the canvas: the scaler's reference and match per screen shape, the camera size from the
// table (exact rows and interpolation), ChangeCamera at most once a frame, re-fitting when the screen turns,
// and the safe-area panel following a turn through it.
#include <cmath>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/canvas/CanvasFollowDevice.h"
#include "framework/canvas/SafeArea.h"
#include "tests/platform/ui/UITestSupport.h"

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::UI::Scripts::CanvasPopup::CanvasFollowDevice;
using Loomkit::UI::Scripts::CanvasPopup::ResolutionInfor;
using Loomkit::UI::Scripts::CanvasPopup::SafeArea;

namespace {

std::vector<long long> cameraPosts;  // the frame of every ChangeCamera
void OnChangeCamera(Component*, const EventArgs&) {
    cameraPosts.push_back(Time::frameCount());
}

class SafeAreaFittingTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        EventDispatcher::ClearAllListener();
        EventDispatcher::RegisterListener(EventID::ChangeCamera, &OnChangeCamera);
        cameraPosts.clear();
    }
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        UITest::TearDown();
    }
    /// The screen canvas with its scaler and the fitting on it (its first fit runs at the next frame).
    CanvasFollowDevice* MakeFit(bool withScaler = true) {
        GameObject* go = UIObject::Create("Canvas");
        go->AddComponent<Canvas>();
        if (withScaler) scaler = go->AddComponent<CanvasScaler>();
        return go->AddComponent<CanvasFollowDevice>();
    }
    /// The default rows with a distinct camera size each (5, 6, 7...), to see which row applied.
    static std::vector<ResolutionInfor> NumberedRows() {
        std::vector<ResolutionInfor> rows = CanvasFollowDevice::DefaultResolutions();
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].CamSize = 5.0f + float(i);
            rows[i].PerspectiveSize = 40.0f + 10.0f * float(i);
        }
        return rows;
    }
    CanvasScaler* scaler = nullptr;
};

}  // namespace

TEST_F(SafeAreaFittingTest, TheScalerFollowsPortraitOrLandscapeAndMatchesTheNarrowSide) {
    struct Case {
        int w, h;
        bool invert;
        Vector2 reference;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, true, {1080, 1920}, 1},  // exactly the reference shape: height
        {1080, 2340, true, {1080, 1920}, 0},  // narrower: width
        {1440, 1920, true, {1080, 1920}, 1},  // wider: height
        {1920, 1080, false, {1920, 1080}, 1}, {2340, 1080, false, {1920, 1080}, 1},
        {1440, 1080, false, {1920, 1080}, 0},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        CanvasFollowDevice* fit = MakeFit();
        Engine::Frame();
        EXPECT_EQ(fit->IsInvert(), c.invert) << c.w << "x" << c.h;
        EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler->referenceResolution(), c.reference) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit->refAspect(), c.reference.x / c.reference.y);
        EXPECT_FLOAT_EQ(fit->Aspect(), float(c.w) / float(c.h));
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
        Object::Destroy(fit->gameObject());
        Engine::FlushDestroys();
    }
}

TEST_F(SafeAreaFittingTest, TheCameraSizeComesFromTheTableRowOfItsShape) {
    struct Case {
        int w, h;
        bool orthographic;
        float size;   // the orthographic size or the field of view
        float match;  // the row's match (never interpolated)
    };
    // Rows (numbered sizes): Ipad 1.334 -> 7, Iphone 7 1.7778 -> 8, Iphone XS Max 2.1662 -> 9.
    const float t = (2.0f - 1.7777778f) / (2.1662223f - 1.7777778f);  // about 0.572
    const Case cases[] = {
        {1080, 1920, true, 8, 0.5f},          // 1.7778: Iphone 7 exactly
        {1080, 1922, true, 8, 0.5f},          // 1.7796 is within 0.05 of it
        {1080, 2160, true, 8 + t * 1, 0.5f},  // 2.0: between Iphone 7 and Iphone XS Max
        {2160, 1080, true, 8 + t * 1, 0.5f},  // the same shape lying down
        {1080, 1080, true, 5, 1},             // Square Phone
        // 3.33 is more than 0.05 past the last row (3.0): no row applies, the camera keeps its size and
        // the match stays the width match of a screen narrower than the reference.
        {1080, 3600, true, Camera::DefaultOrthographicSize, 0},
        {1080, 2160, false, 70 + t * 10, 0.5f},  // a perspective camera gets the field of view
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Camera* camera = MakeCamera();
        camera->SetOrthographic(c.orthographic);
        CanvasFollowDevice* fit = MakeFit();
        fit->Resolutions = NumberedRows();
        fit->changeCamSize = true;
        fit->changeCanvasScaler = true;
        Engine::Frame();
        EXPECT_EQ(fit->cam(), camera);
        const float got = c.orthographic ? camera->orthographicSize() : camera->fieldOfView();
        EXPECT_NEAR(got, c.size, 1e-3f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match) << c.w << "x" << c.h;
        EXPECT_GE(fit->AspectCam(), 1.0f);
        Object::Destroy(fit->gameObject());
        Object::Destroy(camera->gameObject());
        Engine::FlushDestroys();
    }
}

TEST_F(SafeAreaFittingTest, WithoutPermissionTheTableChangesNothing) {
    Screen::SetSize(1080, 2160);
    Camera* camera = MakeCamera();
    CanvasFollowDevice* fit = MakeFit();
    Engine::Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize(), Camera::DefaultOrthographicSize);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f) << "the narrow screen's width match stays";
    EXPECT_NEAR(fit->AspectCam(), 2.0f, 1e-4f);
}

TEST_F(SafeAreaFittingTest, ChangeCameraIsPostedAtMostOncePerFrame) {
    MakeCamera();
    CanvasFollowDevice* fit = MakeFit();
    Engine::Frame();
    ASSERT_EQ(cameraPosts.size(), 1u) << "the first fit";
    Engine::Frames(5);
    EXPECT_EQ(cameraPosts.size(), 1u) << "nothing moved: no more fits";

    // Several fits in one frame (resizes, layout passes): one post.
    fit->ChangeAll();
    fit->ChangeAll();
    fit->FixCamSizeFollowScreen();
    EXPECT_EQ(cameraPosts.size(), 2u);
    Engine::Frame();
    fit->ChangeAll();
    EXPECT_EQ(cameraPosts.size(), 3u) << "a fit in a later frame posts again";
    EXPECT_NE(cameraPosts[1], cameraPosts[2]);

    // Disabled: no camera fit, no post.
    Engine::Frame();
    fit->SetEnabled(false);
    fit->FixCamSizeFollowScreen();
    EXPECT_EQ(cameraPosts.size(), 3u);
}

TEST_F(SafeAreaFittingTest, TurningTheScreenRefitsOnce) {
    MakeCamera();
    CanvasFollowDevice* fit = MakeFit();
    Engine::Frame();
    cameraPosts.clear();

    Screen::SetSize(1920, 1080);
    Engine::Frame();
    EXPECT_EQ(cameraPosts.size(), 1u);
    EXPECT_FALSE(fit->IsInvert());
    EXPECT_EQ(scaler->referenceResolution(), (Vector2{1920, 1080}));
    Engine::Frames(5);
    EXPECT_EQ(cameraPosts.size(), 1u);
}

TEST_F(SafeAreaFittingTest, MissingScalerOrCameraIsHandled) {
    // No scaler: logged once, the camera is still fitted.
    Camera* camera = MakeCamera();
    CanvasFollowDevice* fit = MakeFit(false);
    fit->changeCamSize = true;
    Engine::Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no CanvasScaler"), 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f) << "Iphone 7's row";
    EXPECT_EQ(cameraPosts.size(), 1u);

    // No camera: the fit looks for one every frame but posts nothing.
    Object::Destroy(camera->gameObject());
    Engine::Frames(3);
    EXPECT_EQ(fit->cam(), nullptr);
    EXPECT_EQ(cameraPosts.size(), 1u);
    // A camera that turns up is found and fitted.
    Camera* later = MakeCamera();
    Engine::Frame();
    EXPECT_EQ(fit->cam(), later);
    EXPECT_EQ(cameraPosts.size(), 2u);
}

TEST_F(SafeAreaFittingTest, TheSafePanelFollowsATurnOfTheScreen) {
    MakeCamera();
    CanvasFollowDevice* fit = MakeFit();
    RectTransform* rect = UIObject::CreateRect("SafeArea", fit->transform());
    UIObject::Stretch(rect);
    auto* area = rect->gameObject()->AddComponent<SafeArea>();
    Engine::Frames(4);

    Screen::SetSize(2340, 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetSafeArea({132, 0, 2208, 1080});
    Engine::Frames(4);
    EXPECT_EQ(area->LastSafeArea(), (Rect{132, 0, 2208, 1080}));
    EXPECT_NEAR(area->Panel()->anchorMin().x, 0.5f * 132 / 2340, 1e-5f);
    EXPECT_NEAR(area->Panel()->anchorMax().x, 1.0f, 1e-5f);
    EXPECT_EQ(scaler->referenceResolution(), (Vector2{1920, 1080}));
}
