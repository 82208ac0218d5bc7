// The camera's conversions between world, viewport and screen pixels, which camera is the main one, and
// the frame's background following it.
#include <cmath>
#include <limits>

#include "tests/platform/render/RenderSceneTest.h"

namespace {

class CameraTest : public RenderSceneTest {};

// One tolerance covers all three axes, depth included, so callers choose it by unit: 0.05 for
// screen pixels, 1e-3 for world units and 1e-4 for viewport fractions. The text names the failing
// case.
void ExpectNear(Vector3 got, Vector3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

}  // namespace

TEST_F(CameraTest, ConversionsGiveKnownPointsAndRoundTrip) {
    struct Case {
        const char* what;
        Vector3 cameraPosition;
        float cameraAngle;  // degrees about the depth axis
        bool orthographic;
        float size;  // orthographic size, or field of view
        Vector3 world;
        Vector3 screen;  // where the world point lands
    };
    // Half the 1920-pixel height spans the orthographic size: 960 / 9.6 gives 100 pixels per unit,
    // and size 4.8 gives 200, so (1, 1) lands at (740, 1160). Screen z is the distance in front of
    // the camera: 5 - (-10) = 15. A camera turned by 90 degrees sees world +x pointing down, hence
    // 960 - 100 = 860. In perspective the half height is depth * tan(half the angle): 20 at depth
    // 20 and 90 degrees, so y = -10 lands at 960 - 480 = 480.
    const Case cases[] = {
        {"origin at the centre", {0, 0, -10}, 0, true, 9.6f, {0, 0, 0}, {540, 960, 10}},
        {"top-right corner", {0, 0, -10}, 0, true, 9.6f, {5.4f, 9.6f, 0}, {1080, 1920, 10}},
        {"bottom-left corner", {0, 0, -10}, 0, true, 9.6f, {-5.4f, -9.6f, 0}, {0, 0, 10}},
        {"moved camera", {2, -1, -10}, 0, true, 9.6f, {2, -1, 5}, {540, 960, 15}},
        {"smaller size zooms in", {0, 0, -10}, 0, true, 4.8f, {1, 1, 0}, {740, 1160, 10}},
        {"rotated camera", {0, 0, -10}, 90, true, 9.6f, {1, 0, 0}, {540, 860, 10}},
        {"perspective edge",
         {0, 0, -10},
         0,
         false,
         60,
         {0, 10 * std::tan(30 * Mathf::Deg2Rad), 0},
         {540, 1920, 10}},
        {"perspective off-centre",
         {0, 0, -20},
         0,
         false,
         90,
         {5, -10, 0},
         {540 + 540 * 5 / (20 * 0.5625f), 480, 20}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.what);
        go->transform()->SetPosition(c.cameraPosition);
        go->transform()->SetEulerAngles({0, 0, c.cameraAngle});
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(c.orthographic);
        if (c.orthographic)
            cam->SetOrthographicSize(c.size);
        else
            cam->SetFieldOfView(c.size);

        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
        // The way back starts from the table's screen point and not from the computed one, so an
        // error in the forward conversion cannot cancel out here.
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f, c.what);
        Vector3 viewport = cam->WorldToViewportPoint(c.world);
        // Viewport x and y are fractions of the screen, while z stays the same depth in world
        // units.
        ExpectNear(viewport, {c.screen.x / 1080, c.screen.y / 1920, c.screen.z}, 1e-4f, c.what);
        ExpectNear(cam->ViewportToWorldPoint(viewport), c.world, 1e-3f, c.what);
        ExpectNear(cam->ViewportToScreenPoint(viewport), c.screen, 0.05f, c.what);
        ExpectNear(cam->ScreenToViewportPoint(c.screen), viewport, 1e-4f, c.what);
        Object::Destroy(go);
        // Destroy leaves the object waiting until the flush, so flushing here keeps one case's
        // camera from living on into the next.
        Engine::FlushDestroys();
    }
}

TEST_F(CameraTest, DefaultsShowAHundredPixelsPerUnitOnThePortraitReference) {
    Camera* cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.6f);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    // Subtracting two converted points removes the offset of the screen's centre and leaves the
    // scale alone: 640 - 540 = 100.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}).x - cam->WorldToScreenPoint({0, 0, 0}).x, 100, 1e-3);

    // A test that sets another screen converts over that screen.
    Screen::SetSize(1242, 2688);
    // Viewport (1, 1) is the top-right corner, so its x is the full screen width. The same camera
    // object follows the new size without being set up again.
    EXPECT_NEAR(cam->ViewportToScreenPoint({1, 1, 0}).x, 1242, 1e-3);
    EXPECT_NEAR(cam->aspect(), 1242.0f / 2688.0f, 1e-6);
}

TEST_F(CameraTest, BadSizesAreLoggedAndKept) {
    Camera* cam = MakeCamera();
    cam->SetOrthographicSize(0);
    // NaN compares false with everything, so a plain "not above zero" test written as size <= 0
    // would let it through. It needs its own call beside 0 and -3.
    cam->SetOrthographicSize(std::numeric_limits<float>::quiet_NaN());
    cam->SetOrthographicSize(-3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.6f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Camera: the orthographic size"), 3);
    // The field of view is limited, unlike the orthographic size, which is refused: 400 becomes
    // 179, short of the 180 degrees where the view's height has no bound.
    cam->SetFieldOfView(400);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
    cam->SetOrthographic(false);
    // The depth here is zero, and perspective divides by depth. Just a finite result is required;
    // its value is left open.
    Vector3 v = cam->WorldToViewportPoint({3, 3, -10});  // on the camera's own plane
    EXPECT_TRUE(v.IsFinite());
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = GameObject::Create("plain")->AddComponent<Camera>();
    Camera* other = GameObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain) << "no tagged camera: the first one";

    GameObject* taggedGo = GameObject::Create("tagged");
    taggedGo->SetTag("MainCamera");
    Camera* tagged = taggedGo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged) << "a tagged camera wins even when made later";

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other) << "a camera on an inactive object does not count";
    // Enabling it again first makes the pending destroy the one reason left for passing over the
    // tagged camera.
    tagged->SetEnabled(true);
    Object::Destroy(taggedGo);
    EXPECT_EQ(Camera::main(), other) << "a camera waiting for its destroy does not count";
    Engine::FlushDestroys();
    // The plain camera is missing too, because its object is still inactive: the list holds usable
    // cameras and not every camera that exists.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, TheFrameIsClearedWithTheMainCamerasBackground) {
    renderer.SetClearColor(Color(0, 0, 1));
    Engine::Frame();
    EXPECT_EQ(AtScreen(10, 10), kBlue) << "without a camera the renderer's own clear colour";

    Camera* cam = MakeCamera();
    cam->SetBackgroundColor(Color(0, 1, 0));
    Engine::Frame();
    EXPECT_EQ(AtScreen(10, 10), kGreen);
    // A probe near the opposite corner shows that the clear reaches across the output and not just
    // one part of it.
    EXPECT_EQ(AtScreen(1070, 1910), kGreen);
    // The frame stores the camera's colour in the renderer, so the blue set earlier is replaced
    // and not merely covered.
    EXPECT_EQ(renderer.clearColor(), Color(0, 1, 0));
}
