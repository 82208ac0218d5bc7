// Canvases: the scaler's factors, the root rectangle laid over the screen or in front of a camera, and
// which canvas sorts which graphics.
#include <cmath>

#include "tests/platform/ui/UITestSupport.h"

namespace {

// One row of the scaler table; `match` is 0 for Expand and Shrink, which pick a ratio by
// themselves.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float factor;
};

}  // namespace

TEST(CanvasScalerTest, FactorsFollowTheScreenAgainstTheReferenceResolution) {
    using M = CanvasScaler::ScreenMatchMode;
    // Factors come from the screen's width and height ratios to 1080x1920. For 2160x1920 these are
    // 2 and 1: match 0 gives 2, match 1 gives 1, and 0.5 averages their logarithms, 2^(0.5*1 +
    // 0.5*0) = 1.414, where a plain average would give 1.5.
    const ScaleCase cases[] = {
        {"the reference screen", {1080, 1920}, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {"half the size, any match", {540, 960}, M::MatchWidthOrHeight, 0.5f, 0.5f},
        {"twice as wide, match width", {2160, 1920}, M::MatchWidthOrHeight, 0.0f, 2.0f},
        {"twice as wide, match height", {2160, 1920}, M::MatchWidthOrHeight, 1.0f, 1.0f},
        {"twice as wide, half way on a log scale",
         {2160, 1920},
         M::MatchWidthOrHeight,
         0.5f,
         std::sqrt(2.0f)},
        {"a taller phone, match height", {1080, 2340}, M::MatchWidthOrHeight, 1.0f, 2340.0f / 1920.0f},
        {"a taller phone, match width", {1080, 2340}, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {"expand takes the smaller ratio", {2160, 1920}, M::Expand, 0.0f, 1.0f},
        {"shrink takes the larger ratio", {2160, 1920}, M::Shrink, 0.0f, 2.0f},
    };
    // This test has no fixture, so it starts the engine itself and must reach the Shutdown at its
    // end; the checks are therefore EXPECTs, which do not return early.
    Engine::Init({});
    CanvasScaler* scaler = UIObject::Create("Canvas")->AddComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution().x, 1080);
    EXPECT_EQ(scaler->referenceResolution().y, 1920);
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.factor, 1e-4f);
    }
    scaler->SetMatchWidthOrHeight(7);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f) << "the match is clamped to 0..1";
    LogCapture log;
    // A zero width could not serve as a divisor for the width ratio, so the whole size is refused
    // and the former reference stays.
    scaler->SetReferenceResolution({0, 1920});
    EXPECT_EQ(scaler->referenceResolution().x, 1080) << "a zero reference is refused";
    EXPECT_EQ(log.Count(LogLevel::Error, "CanvasScaler: ignored the reference resolution"), 1);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    // In constant pixel size the set factor is returned as it is; the odd screen size shows that
    // the screen plays no part.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({333, 444}), 1.5f);
    Engine::Shutdown();
}

// Adds nothing to UITest; it gives these tests a suite name of their own.
class CanvasTest : public UITest {};

TEST_F(CanvasTest, AnOverlayCanvasCoversTheScreenInReferenceUnits) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = canvas->rectTransform();
    EXPECT_EQ(rt->rect().width, 1080);
    EXPECT_EQ(rt->rect().height, 1920);
    // An overlay canvas uses pixels as world units, and its position is the middle of the
    // 1080x1920 screen.
    EXPECT_EQ(rt->position(), Vector3(540, 960, 0));
    RectTransform* corner = UIObject::CreateRect("TopRight", rt);
    // With both anchors and the pivot at (1,1), the child's top right corner is pinned to the
    // parent's, and its 40x40 size extends inwards.
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({40, 40});

    // A taller screen matched by height: the canvas shrinks in units and scales up to fill the pixels.
    Screen::SetSize(1080, 2340);
    // A scaler change lays the canvases out at once (reading the new screen size too).
    canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    // s is 1.21875, so the canvas is 2340 / s = 1920 units high and 1080 / s, about 886, units
    // wide. The 40 unit child covers 48.75 pixels.
    float s = 2340.0f / 1920.0f;
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    EXPECT_NEAR(rt->rect().height, 1920, 1e-2f);
    EXPECT_NEAR(rt->rect().width, 1080 / s, 1e-2f);
    Vector3 corners[4];
    corner->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x, 1080, 1e-2f) << "the corner child stays at the screen's corner";
    EXPECT_NEAR(corners[2].y, 2340, 1e-2f);
    EXPECT_NEAR(corners[2].x - corners[0].x, 40 * s, 1e-2f);
}

TEST_F(CanvasTest, ACameraCanvasLiesInFrontOfItsCameraScaledToTheView) {
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({3, -2, -10});
    Canvas* canvas = MakeCanvas("World UI", RenderMode::ScreenSpaceCamera, 0, cam);
    canvas->SetPlaneDistance(20);
    // Lays the canvases out now, so the reads below see the new plane distance without running a
    // frame.
    Canvas::ForceUpdateCanvases();
    RectTransform* rt = canvas->rectTransform();
    // The canvas shares the camera's x and y and lies 20 in front of it: -10 + 20 = 10.
    EXPECT_EQ(rt->position(), Vector3(3, -2, 10));
    // An orthographic view is twice its orthographic size high, and the canvas spreads its 1920
    // units over that height.
    EXPECT_NEAR(rt->lossyScale().x, 2 * Camera::DefaultOrthographicSize / 1920, 1e-6f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Projecting opposite corners back to pixels shows that the canvas fills the view exactly;
    // index 0 is the bottom left corner and 2 the top right.
    Vector3 bottomLeft = cam->WorldToScreenPoint(corners[0]), topRight = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(bottomLeft.x, 0, 1e-2f);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-2f);
    EXPECT_NEAR(topRight.x, 1080, 1e-2f);
    EXPECT_NEAR(topRight.y, 1920, 1e-2f);
    EXPECT_FALSE(canvas->drawsAsOverlay());
    EXPECT_EQ(canvas->eventCamera(), cam);

    // Destroy only takes full effect at the flush, so both calls are needed before the canvas is
    // asked about its lost camera.
    Object::Destroy(cam->gameObject());
    Engine::FlushDestroys();
    EXPECT_TRUE(canvas->drawsAsOverlay()) << "without its camera a camera canvas acts as an overlay";
    EXPECT_EQ(canvas->eventCamera(), nullptr);
}

TEST_F(CanvasTest, NestedCanvasesSortWithTheirRootUnlessTheyOverrideSorting) {
    Canvas* root = MakeCanvas("Root");
    RectTransform* a = UIObject::CreateRect("A", root->transform());
    Canvas* nested = a->gameObject()->AddComponent<Canvas>();
    RectTransform* b = UIObject::CreateRect("B", root->transform());
    Canvas* own = b->gameObject()->AddComponent<Canvas>();
    own->SetOverrideSorting(true);
    Image* first = MakeImage(root->transform(), "First", {}, {10, 10});
    Image* inNested = MakeImage(a, "InNested", {}, {10, 10});
    Image* inOwn = MakeImage(b, "InOwn", {}, {10, 10});
    // The draw list follows the hierarchy. "First" was created after A and B, so without this move
    // it would come after the image inside A.
    first->transform()->SetAsFirstSibling();

    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(nested->sortingCanvas(), root);
    EXPECT_EQ(own->sortingCanvas(), own);
    // canvas() names the nearest canvas even when, as here, that canvas leaves the sorting to its
    // root.
    EXPECT_EQ(inNested->canvas(), nested);
    std::vector<Graphic*> list = root->DrawList();
    ASSERT_EQ(list.size(), 2u) << "the overriding canvas draws its graphics itself";
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], inNested);
    ASSERT_EQ(own->DrawList().size(), 1u);
    EXPECT_EQ(own->DrawList()[0], inOwn);

    // Two separate ways out of the draw list: one image loses its active object, the other only
    // its enabled component.
    inNested->gameObject()->SetActive(false);
    first->SetEnabled(false);
    EXPECT_TRUE(root->DrawList().empty()) << "inactive objects and disabled graphics are not drawn";
}

// Ranks run from 0 in ascending sort order. A and B tie at 0 and keep their creation order, while
// Top, though created first, comes last with 5. The camera canvas is not ranked among overlays and
// reports -1 whatever its sort order.
TEST_F(CanvasTest, OverlayCanvasesRankBySortOrderThenCreation) {
    Canvas* top = MakeCanvas("Top", RenderMode::ScreenSpaceOverlay, 5);
    Canvas* a = MakeCanvas("A", RenderMode::ScreenSpaceOverlay, 0);
    Canvas* b = MakeCanvas("B", RenderMode::ScreenSpaceOverlay, 0);
    Canvas* cameraCanvas = MakeCanvas("Camera", RenderMode::ScreenSpaceCamera, 9, MakeCamera());
    EXPECT_EQ(a->renderOrder(), 0);
    EXPECT_EQ(b->renderOrder(), 1);
    EXPECT_EQ(top->renderOrder(), 2);
    EXPECT_EQ(cameraCanvas->renderOrder(), -1);
}

TEST_F(CanvasTest, BadSettingsAreRefusedWithALog) {
    Canvas* canvas = MakeCanvas("Canvas", RenderMode::ScreenSpaceCamera);
    // An unknown layer is refused and the old one kept; once "UI" has been added, the same call
    // takes effect, with index 1 after Default.
    canvas->SetSortingLayerName("Nowhere");
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    SortingLayers::Add("UI");
    canvas->SetSortingLayerName("UI");
    EXPECT_EQ(canvas->sortingLayerIndex(), 1);
    // NaN compares false with every number, so a simple range test such as "less than zero" would
    // not catch it.
    canvas->SetPlaneDistance(NAN);
    EXPECT_EQ(canvas->planeDistance(), Canvas::DefaultPlaneDistance);
    canvas->SetScaleFactor(0);
    // One error at least for each refused value: the unknown layer, the NaN distance and the zero
    // scale.
    EXPECT_GE(log.Count(LogLevel::Error), 3);

    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Canvas>();
    // Two passes over the same canvas: the first has to report the plain transform, the second has
    // to stay silent.
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(log.Count(LogLevel::Error, "has a plain transform"), 1) << "logged once, not every frame";
}
