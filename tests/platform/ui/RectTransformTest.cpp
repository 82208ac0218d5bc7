// The anchor model: anchors, pivot, anchored position, size delta and offsets combine into the rectangle
// and its corners; the layout follows the parent's rectangle; screen points convert to local points.
#include <cmath>

#include "tests/platform/ui/UITestSupport.h"

namespace {

// The tolerance of 1e-3 absorbs float rounding in the layout arithmetic. The checks do not abort,
// so one failure still reports the other components.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A rect is given relative to the pivot: x and y are its bottom-left corner, so a centred pivot
// gives minus half the size.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The parent has no canvas above it, so these tests exercise the layout arithmetic alone. Its
// corners are at world (300, 500) and (700, 700), from which the expected world positions follow.
class RectTransformTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A 400 x 200 parent with its pivot at the centre, at world (500, 600): its rect is (-200, -100, 400,
        // 200).
        parent = UIObject::CreateRect("Parent");
        parent->SetSizeDelta({400, 200});
        parent->SetPosition({500, 600, 0});
        // The child keeps the anchors and pivot that CreateRect gives, both at the centre, which
        // several tests rely on without setting them.
        child = UIObject::CreateRect("Child", parent);
    }
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

// The first five vectors are what a case sets; the rest is what must be read back. `rect` is
// relative to the child's pivot, `local` to the parent's pivot, and the offsets run from the
// anchors to the matching edges. Cases are filled by position, so a new field must go into every
// row.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;
    Vector2 local, offsetMin, offsetMax;
    Vector3 worldBottomLeft, worldTopRight;
};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionCombineIntoRectOffsetsAndCorners) {
    // Size is the anchor span times the parent's size plus the size delta: 400 - 20 = 380 wide for
    // the stretched case. For the top-right case, the anchor lies at (200, 100) from the parent's
    // pivot, so adding (-10, -5) puts the child's pivot at (190, 95). There offsetMin is the
    // anchored position less size times pivot, (-10 - 50, -5 - 30) = (-60, -35), and offsetMax
    // adds the size back.
    const AnchorCase cases[] = {
        {"point anchors at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45},
         {460, 595, 0},
         {560, 645, 0}},
        {"stretched over the parent with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {0, 0},
         {10, 20},
         {-10, -20},
         {310, 520, 0},
         {690, 680, 0}},
        {"pinned to the top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 30},
         {-10, -5},
         {-50, -30, 50, 30},
         {190, 95},
         {-60, -35},
         {-10, -5},
         {640, 665, 0},
         {690, 695, 0}},
        {"a horizontal strip pivoted bottom-left",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0},
         {0, 40},
         {5, 0},
         {0, 0, 400, 40},
         {-195, 0},
         {5, 0},
         {5, 40},
         {305, 600, 0},
         {705, 640, 0}},
        {"the middle half, pivot at the bottom",
         {0.25f, 0},
         {0.75f, 1},
         {0.5f, 0},
         {0, 0},
         {0, 0},
         {-100, 0, 200, 200},
         {0, -100},
         {0, 0},
         {0, 0},
         {400, 500, 0},
         {600, 700, 0}},
    };
    // One child serves all cases. This works because each pass sets all five inputs, leaving
    // nothing over from the case before.
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        ExpectRect(child->rect(), c.rect);
        ExpectNear(Vector2(child->localPosition()), c.local, "local position");
        ExpectNear(child->offsetMin(), c.offsetMin, "offsetMin");
        ExpectNear(child->offsetMax(), c.offsetMax, "offsetMax");
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        ExpectNear(corners[0], c.worldBottomLeft, "bottom-left");
        // Corners run clockwise from the bottom-left. The two mixed ones can be built from the
        // given pair only because nothing here is rotated.
        ExpectNear(corners[1], {c.worldBottomLeft.x, c.worldTopRight.y, 0}, "top-left");
        ExpectNear(corners[2], c.worldTopRight, "top-right");
        ExpectNear(corners[3], {c.worldTopRight.x, c.worldBottomLeft.y, 0}, "bottom-right");
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndSizeFollowsTheAnchors) {
    // With the anchors on the parent's corners, the offsets are plain margins: 400 - 10 - 30 = 360
    // wide and 200 - 20 - 40 = 140 high.
    UIObject::Stretch(child);
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectRect(child->rect(), {-180, -70, 360, 140});
    // The size delta is offsetMax less offsetMin, (-30 - 10, -40 - 20). The anchored position is
    // offsetMin plus the size delta times the pivot, (10 - 20, 20 - 30) = (-10, -10).
    ExpectNear(child->sizeDelta(), {-40, -60}, "size delta");
    ExpectNear(child->anchoredPosition(), {-10, -10}, "anchored position");
    ExpectNear(child->offsetMin(), {10, 20}, "offsetMin read back");
    ExpectNear(child->offsetMax(), {-30, -40}, "offsetMax read back");

    // The anchors stay stretched over 400 units, so a width of 100 has to be stored as a size
    // delta of 100 - 400 = -300.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child->rect().width, 100, 1e-3f);
    EXPECT_NEAR(child->sizeDelta().x, -300, 1e-3f);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_NEAR(child->rect().height, 50, 1e-3f);

    child->SetAnchoredPosition3D({1, 2, 3});
    ExpectNear(child->anchoredPosition3D(), {1, 2, 3}, "anchored position 3D");
    EXPECT_FLOAT_EQ(child->localPosition().z, 3);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleWhenItChanges) {
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetPivot({1, 1});
    child->SetSizeDelta({50, 30});
    child->SetAnchoredPosition({-10, -5});
    // The strip is never resized directly; its size changes only through its anchors. The
    // grandchild therefore shows that a new parent size passes down more than one level.
    RectTransform* strip = UIObject::CreateRect("Strip", parent);
    UIObject::Stretch(strip);
    RectTransform* grandchild = UIObject::CreateRect("Grandchild", strip);
    grandchild->SetAnchorMin({0, 0});
    grandchild->SetAnchorMax({0, 0});
    grandchild->SetPivot({0, 0});
    grandchild->SetSizeDelta({10, 10});

    // The parent's top-right corner moves from (200, 100) to (300, 150) in its own space, so the
    // pinned child lands at (290, 145). The bottom-left corner goes to world (500 - 300, 600 -
    // 150) = (200, 450).
    parent->SetSizeDelta({600, 300});
    ExpectNear(child->anchoredPosition(), {-10, -5}, "anchored position stays");
    ExpectNear(Vector2(child->localPosition()), {290, 145}, "still at the top-right corner");
    ExpectRect(strip->rect(), {-300, -150, 600, 300});
    Vector3 corners[4];
    grandchild->GetWorldCorners(corners);
    ExpectNear(corners[0], {200, 450, 0}, "a grandchild follows its stretched parent's new corner");

    // With the pivot at the bottom-left, the top-right corner is (600, 300) in the parent's space,
    // which puts the child at (590, 295).
    parent->SetPivot({0, 0});  // the parent's rect moves to (0, 0, 600, 300) around the same position
    ExpectNear(Vector2(child->localPosition()), {590, 295}, "a pivot change moves the children too");
}

TEST_F(RectTransformTest, MovesThroughThePlainTransformAndReparentingReadBackAsAnchoredPositions) {
    // The anchors are at the parent's centre, which is also its pivot, so local and anchored
    // position are the same numbers here.
    child->SetLocalPosition({30, 40, 0});
    ExpectNear(child->anchoredPosition(), {30, 40}, "a local move reads back");
    child->SetAnchorMin(
        {0, 0});  // the anchors change afterwards: the moved place is kept as an anchored position
    // The anchor point is now the parent's bottom-left, (-200, -100), and adding the kept (30, 40)
    // gives the local position (-170, -60).
    child->SetAnchorMax({0, 0});
    ExpectNear(child->anchoredPosition(), {30, 40}, "anchored position kept");
    ExpectNear(Vector2(child->localPosition()), {-170, -60}, "laid out against the new anchors");

    RectTransform* other = UIObject::CreateRect("Other");
    other->SetSizeDelta({100, 100});
    other->SetPosition({100, 100, 0});
    // The other parent is 100 x 100, so its bottom-left anchor is at (-50, -50) and the local
    // position becomes (-20, -10).
    child->SetParent(other, false);
    ExpectNear(child->anchoredPosition(), {30, 40}, "re-parenting without keeping the world place keeps it");
    ExpectNear(Vector2(child->localPosition()), {-20, -10}, "against the new parent's bottom-left anchor");

    // Read before re-parenting, since it is the reference for the check: (100 - 20, 100 - 10) =
    // (80, 90).
    Vector3 before = child->position();
    child->SetParent(parent, true);
    ExpectNear(child->position(), before, "keeping the world place");
    // Subtracting the parent's position and then its bottom-left anchor (-200, -100) gives (-220,
    // -410). Here the anchored position changes so that the world place can stay.
    ExpectNear(child->anchoredPosition(), {before.x - 500 + 200, before.y - 600 + 100}, "re-read from it");

    // A stretched panel moved under a bigger parent takes its size, and its corner-anchored child follows.
    RectTransform* panel = UIObject::CreateRect("Panel", other);
    UIObject::Stretch(panel);
    RectTransform* badge = UIObject::CreateRect("Badge", panel);
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetSizeDelta({10, 10});
    panel->SetParent(parent, false);
    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    // The badge's pivot is its centre, so half of its 10 units reaches past the parent's corner at
    // (700, 700).
    ExpectNear(corners[2], {705, 705, 0}, "the badge sits on the bigger parent's top-right corner");
}

TEST_F(RectTransformTest, CornersFollowRotationAndScaleOfTheWholeChain) {
    // Scale and rotation are set on the parent only, so the child's corners can be right only if
    // the whole chain is applied, with the scale before the turn.
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerAngles({0, 0, 90});
    child->SetSizeDelta({100, 50});
    child->SetAnchoredPosition({10, 0});
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    // Local (-40, -25) doubled is (-80, -50); a quarter turn counter-clockwise makes it (50, -80).
    ExpectNear(corners[0], {550, 520, 0}, "bottom-left");
    // Corners are named in the rect's own space, not by where they end up. Local (60, 25) doubles
    // to (120, 50) and turns to (-50, 120), so "top-right" ends up left of "bottom-left".
    ExpectNear(corners[2], {450, 720, 0}, "top-right");
}

TEST_F(RectTransformTest, NonFiniteValuesAreRefusedWithALog) {
    child->SetSizeDelta({100, 50});
    // One bad component refuses the whole vector: the valid 3 is not taken either, and the height
    // stays 50.
    child->SetSizeDelta({NAN, 3});
    child->SetAnchoredPosition({INFINITY, 0});
    child->SetPivot({0, NAN});
    ExpectNear(child->sizeDelta(), {100, 50}, "size kept");
    ExpectNear(child->anchoredPosition(), {0, 0}, "position kept");
    ExpectNear(child->pivot(), {0.5f, 0.5f}, "pivot kept");
    // One log entry for each of the three refused calls; the valid first call adds none.
    EXPECT_EQ(log.Count(LogLevel::Error, "RectTransform: ignored a non-finite"), 3);
    // An object without a RectTransform gives null, so callers of `Of` have to check the result.
    EXPECT_EQ(RectTransform::Of(GameObject::Create("Plain")), nullptr);
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsOnOverlayAndCameraCanvases) {
    Canvas* overlay = MakeCanvas("Overlay");
    RectTransform* box = UIObject::CreateRect("Box", overlay->transform());
    box->SetSizeDelta({200, 100});
    box->SetAnchoredPosition({100, -200});  // centred at screen (640, 760)
    Vector2 local;
    // An overlay canvas has no camera, hence the nullptr. The local point is measured from the
    // pivot: (650 - 640, 790 - 760) = (10, 30).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {650, 790}, nullptr, local));
    ExpectNear(local, {10, 30}, "overlay");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {740, 810}));   // top-right corner
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {741, 760}));  // just outside

    box->SetLocalEulerAngles({0, 0, 90});  // now 100 wide and 200 high on screen
    // Both points change sides with the turn: (640, 850) was above the unturned box, which ended
    // at y 810, and (730, 760) was inside it, while the turned box ends at x 690.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {640, 850}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {730, 760}));
    // The point is 40 above the centre, and after the quarter turn the box's own x axis points up,
    // so the answer is (40, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {640, 800}, nullptr, local));
    ExpectNear(local, {40, 0}, "rotated");

    // A camera canvas 10 units in front of a camera at z = -10 with 100 pixels per unit: one canvas unit is
    // one screen pixel, and the canvas lies in the plane z = 0.
    Camera* cam = MakeCamera();
    Canvas* world = MakeCanvas("CameraCanvas", RenderMode::ScreenSpaceCamera, 0, cam);
    world->SetPlaneDistance(10);
    // Brings the canvas up to date with its new plane distance without running a frame, before
    // world places are read from it.
    Canvas::ForceUpdateCanvases();
    RectTransform* panel = UIObject::CreateRect("Panel", world->transform());
    panel->SetAnchoredPosition({100, 200});
    ExpectNear(panel->position(), {1, 2, 0}, "world place of a camera canvas child");
    // The panel's centre is at screen (540 + 100, 960 + 200) = (640, 1160), so this point is 10
    // right of it and 10 above. The same camera must be passed that the canvas uses.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {650, 1170}, cam, local));
    ExpectNear(local, {10, 10}, "camera");
    // The point is 49 pixels from the centre on both axes. No size is set on the panel, so this
    // check depends on the one CreateRect gives.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {689, 1209}, cam));
    ExpectNear(RectTransformUtility::WorldToScreenPoint(cam, panel->position()), {640, 1160},
               "world to screen");
}
