// Layout groups: rows and grids placing their children with padding, spacing, alignment, size control and
// layout elements; children left out of the layout; groups inside groups; a new layout before the next
// drawing after each kind of change, and a forced one at once; bad settings.
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "tests/platform/render/RenderSceneTest.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

/// A child's rectangle measured from its group's upper-left corner (y downwards), in the group's units.
struct Box {
    float left = 0, top = 0, width = 0, height = 0;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{left " << b.left << ", top " << b.top << ", " << b.width << " x " << b.height << "}";
}

::testing::AssertionResult SameBox(const Box& got, const Box& want) {
    // A comparison with not-a-number is false, so a box with such a value never passes as equal.
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (near(got.left, want.left) && near(got.top, want.top) && near(got.width, want.width) &&
        near(got.height, want.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// Goes through world space, so the result does not depend on how the child is anchored or on its
// pivot.
Box BoxIn(const RectTransform* group, const RectTransform* child) {
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    Vector3 topLeft = group->InverseTransformPoint(corners[1]);
    Vector3 bottomRight = group->InverseTransformPoint(corners[3]);
    // Local points count from the group's pivot with y upwards, so the left edge is subtracted and
    // the top edge serves as zero. In a centred 500 x 100 group, a corner at (-240, 45) gives left
    // -240 + 250 = 10 and top 50 - 45 = 5.
    Rect r = group->rect();
    return {topLeft.x - r.x, (r.y + r.height) - topLeft.y, bottomRight.x - topLeft.x,
            topLeft.y - bottomRight.y};
}

class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    /// A group object of `size` at the canvas's centre.
    RectTransform* MakeGroupRect(Vector2 size) {
        RectTransform* rt = UIObject::CreateRect("Group", canvas->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
    /// A child with an arbitrary starting place, so that a group that does not place it shows.
    RectTransform* AddChild(RectTransform* group, const std::string& name, Vector2 size = {100, 100}) {
        RectTransform* rt = UIObject::CreateRect(name, group);
        rt->SetSizeDelta(size);
        // Far outside the groups used here, so a child that was never placed cannot pass for a
        // placed one.
        rt->SetAnchoredPosition({333, 444});
        return rt;
    }
    // A negative size stands for no preference, as with the height of -1 given to the side panel
    // in the nested grid test.
    LayoutElement* Prefer(RectTransform* child, float width, float height) {
        auto* e = child->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(width);
        e->SetPreferredHeight(height);
        return e;
    }
    void ExpectBoxes(const RectTransform* group, const std::vector<RectTransform*>& children,
                     const std::vector<Box>& want) {
        // Stops before the indexing below if the lists differ in length. A fatal check in a helper
        // only leaves the helper; the calling test goes on.
        ASSERT_EQ(children.size(), want.size());
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_TRUE(SameBox(BoxIn(group, children[i]), want[i])) << "child " << i;
    }
    Canvas* canvas = nullptr;
};

// --- rows -----------------------------------------------------------------------------------------------

struct RowCase {
    const char* name;
    // The cases fill these four by position: control of width and height, then expansion of width
    // and height.
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    TextAnchor alignment;
    Vector2 sizes[3];      // the children's own sizes
    Vector2 preferred[3];  // a layout element's preferred size; x < 0: no element
    // Worked from the 470 x 80 inside. Shared: (470 - 2 * 10) / 3 = 150 each. Centred: the run is
    // 100 + 50 + 80 + 20 = 250, so it starts at 10 + (470 - 250) / 2 = 120. Aligned right: the run
    // is 370, so it starts at 10 + 100 = 110.
    Box want[3];
};

std::ostream& operator<<(std::ostream& os, const RowCase& c) {
    return os << c.name;
}

// A 500 x 100 row with padding left 10, right 20, top 5, bottom 15 and a spacing of 10: 470 x 80 inside.
const RowCase kRowCases[] = {
    {"ControlledAndExpandedChildrenShareTheInside",
     true,
     true,
     true,
     true,
     TextAnchor::UpperLeft,
     {{100, 100}, {100, 100}, {100, 100}},
     {{-1, -1}, {-1, -1}, {-1, -1}},
     {{10, 5, 150, 80}, {170, 5, 150, 80}, {330, 5, 150, 80}}},
    {"FreeChildrenKeepTheirSizeAndTheRunIsCentred",
     false,
     false,
     false,
     false,
     TextAnchor::MiddleCenter,
     {{100, 40}, {50, 60}, {80, 20}},
     {{-1, -1}, {-1, -1}, {-1, -1}},
     {{120, 25, 100, 40}, {230, 15, 50, 60}, {290, 35, 80, 20}}},
    {"PreferredSizesAlignedRightAndMiddle",
     true,
     true,
     false,
     false,
     TextAnchor::MiddleRight,
     {{7, 7}, {7, 7}, {7, 7}},
     {{100, 30}, {200, 50}, {50, 20}},
     {{110, 30, 100, 30}, {220, 20, 200, 50}, {430, 35, 50, 20}}},
    {"PreferredSizesThatDoNotFitShrinkTowardsTheMinimum",
     true,
     true,
     false,
     true,
     TextAnchor::UpperLeft,
     {{7, 7}, {7, 7}, {7, 7}},
     {{200, 10}, {200, 10}, {200, 10}},
     {{10, 5, 150, 80}, {170, 5, 150, 80}, {330, 5, 150, 80}}},
    {"FreeChildrenExpandedSitInTheMiddleOfTheirShare",
     false,
     false,
     true,
     true,
     TextAnchor::LowerCenter,
     {{50, 20}, {50, 20}, {50, 20}},
     {{-1, -1}, {-1, -1}, {-1, -1}},
     // shares of 150 from 10, 170, 330; the children 20 high at the bottom of the 80 inside
     {{60, 65, 50, 20}, {220, 65, 50, 20}, {380, 65, 50, 20}}},
};

// Each free child in an expanded row is centred in its share: 50 wide in 150 leaves 50 on either
// side, so the first starts at 10 + 50 = 60. At the bottom its top is 5 + 80 - 20 = 65.
class RowLayoutTest : public LayoutTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowLayoutTest, PlacesThreeChildrenAfterAFrame) {
    const RowCase& c = GetParam();
    RectTransform* group = MakeGroupRect({500, 100});
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    row->SetPadding({10, 20, 5, 15});
    row->SetSpacing(10);
    row->SetChildAlignment(c.alignment);
    row->SetChildControlWidth(c.controlWidth);
    row->SetChildControlHeight(c.controlHeight);
    row->SetChildForceExpandWidth(c.expandWidth);
    row->SetChildForceExpandHeight(c.expandHeight);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(AddChild(group, "Child" + std::to_string(i), c.sizes[i]));
        // Without an element a child has no preferred size of its own, which is how the cases for
        // shared and free children want it.
        if (c.preferred[i].x >= 0) Prefer(children.back(), c.preferred[i].x, c.preferred[i].y);
    }
    Engine::Frame();
    ExpectBoxes(group, children, {c.want[0], c.want[1], c.want[2]});
}

// The case names become test names unchanged, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, RowLayoutTest, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(LayoutTest, IgnoredAndInactiveChildrenTakeNoPlaceInTheRow) {
    RectTransform* group = MakeGroupRect({500, 100});
    // Control and expansion are not set here; the expected boxes rely on the row's defaults, which
    // have to size the children and share out the width.
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 20, 5, 15});
    row->SetSpacing(10);
    RectTransform* a = AddChild(group, "A");
    RectTransform* ignored = AddChild(group, "Ignored", {40, 30});
    ignored->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* b = AddChild(group, "B");
    RectTransform* hidden = AddChild(group, "Hidden", {40, 30});
    hidden->gameObject()->SetActive(false);
    RectTransform* c = AddChild(group, "C");
    // Taken before any layout, to compare with the place after the frame.
    Box ignoredBefore = BoxIn(group, ignored);
    Engine::Frame();
    ExpectBoxes(group, {a, b, c}, {{10, 5, 150, 80}, {170, 5, 150, 80}, {330, 5, 150, 80}});
    EXPECT_TRUE(SameBox(BoxIn(group, ignored), ignoredBefore)) << "an ignored child stays where it was put";
    // The starting place in numbers: left is 250 + 333 - 20 = 563 and top is 50 - 444 - 15 = -409,
    // above the group.
    EXPECT_TRUE(SameBox(BoxIn(group, ignored), {563, -409, 40, 30}));

    // Taking the mark off (or switching the element off) brings the child into the row.
    ignored->GetComponent<LayoutElement>()->SetEnabled(false);
    Engine::Frame();
    // Four children now share the width: (470 - 3 * 10) / 4 = 110, each starting 120 after the
    // last. The returning child takes its place by sibling order, between A and B.
    ExpectBoxes(group, {a, ignored, b, c},
                {{10, 5, 110, 80}, {130, 5, 110, 80}, {250, 5, 110, 80}, {370, 5, 110, 80}});
}

// --- grids ----------------------------------------------------------------------------------------------

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Has no effect on a flexible grid: those cases pass 2 and still expect three columns.
    int count;
    TextAnchor alignment;
    int columns;                // the columns the seven children fill
    // Two fixed rows of seven children make four columns, 4 * 100 + 3 * 10 = 430 wide and 2 * 50 +
    // 5 = 105 high. Aligned to the lower right, the block starts at 20 + 360 - 430 = -50 and 10 +
    // 280 - 105 = 185.
    float firstLeft, firstTop;  // where the first cell lands
};

std::ostream& operator<<(std::ostream& os, const GridCase& c) {
    return os << c.name;
}

// A 400 x 300 grid with padding 20 left and right, 10 top and bottom, cells 100 x 50, spacing (10, 5).
const GridCase kGridCases[] = {
    {"FlexibleFitsThreeColumns", GridLayoutGroup::Constraint::Flexible, 2, TextAnchor::UpperLeft, 3, 20, 10},
    // the filled block (3 x 3 cells: 320 x 160) in the middle of the 360 x 280 inside
    {"FlexibleCentredBlock", GridLayoutGroup::Constraint::Flexible, 2, TextAnchor::MiddleCenter, 3, 40, 70},
    {"TwoFixedColumns", GridLayoutGroup::Constraint::FixedColumnCount, 2, TextAnchor::UpperLeft, 2, 20, 10},
    // two rows of four columns (430 wide, wider than the inside): aligned right, the block starts left of
    // the padding
    {"TwoFixedRowsAlignedLowerRight", GridLayoutGroup::Constraint::FixedRowCount, 2, TextAnchor::LowerRight,
     4, -50, 185},
};

// Flexible columns are as many as fit: three cells and two gaps take 320 of the 360 inside, and a
// fourth would need 430.
class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesSevenChildrenRowByRow) {
    const GridCase& c = GetParam();
    RectTransform* group = MakeGroupRect({400, 300});
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetPadding({20, 20, 10, 10});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    grid->SetChildAlignment(c.alignment);
    std::vector<RectTransform*> children;
    std::vector<Box> want;
    for (int i = 0; i < 7; ++i) {
        children.push_back(AddChild(group, "Cell" + std::to_string(i), {30, 30}));
        // A child that ignores the layout goes in after the fourth cell. It is not in the checked
        // list, and the cells after it must close up as if it were not there.
        if (i == 3)
            AddChild(group, "Skipped")->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
        // Cells repeat every 100 + 10 across and 50 + 5 down. With three columns, child 4 is in
        // column 1 of row 1: the integer division 4 / 3 gives the row, so from (20, 10) it lands
        // at (130, 65).
        want.push_back({c.firstLeft + 110.0f * float(i % c.columns),
                        c.firstTop + 55.0f * float(i / c.columns), 100, 50});
    }
    Engine::Frame();
    ExpectBoxes(group, children, want);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutTest, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

TEST_F(LayoutTest, AGridInsideARowIsGivenItsPreferredWidthAndFillsIt) {
    RectTransform* group = MakeGroupRect({1000, 400});
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With expansion off the grid is given its preferred width instead of a share of the 1000.
    row->SetChildForceExpandWidth(false);
    row->SetSpacing(20);
    RectTransform* gridRect = AddChild(group, "Grid");
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetPadding({20, 20, 10, 10});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(AddChild(gridRect, "Cell" + std::to_string(i)));
    RectTransform* side = AddChild(group, "Side");
    Prefer(side, 150, -1);
    Engine::Frame();
    // Seven cells prefer three columns: 20 + 3 * 100 + 2 * 10 + 20 = 360 wide, three rows 180 high.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(gridRect, RectTransform::Axis::Horizontal), 360);
    // The height follows from the same three rows: 10 + 3 * 50 + 2 * 5 + 10 = 180.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(gridRect, RectTransform::Axis::Vertical), 180);
    // The side panel starts after the grid and the spacing, 360 + 20 = 380. Both take the full
    // height of 400 whatever they prefer.
    ExpectBoxes(group, {gridRect, side}, {{0, 0, 360, 400}, {380, 0, 150, 400}});
    // The seventh cell opens the third row, at 10 + 2 * 55 = 120. It can only be right after one
    // frame if the row sizes the grid before the grid places its cells.
    EXPECT_TRUE(SameBox(BoxIn(gridRect, cells[6]), {20, 120, 100, 50}))
        << "the grid laid out in the same pass";
}

// --- when layouts happen -------------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture and get all they need as arguments.
    // The list comes by reference: a change that adds, removes or reorders children must update it
    // to match the expected boxes.
    void (*change)(RectTransform* group, HorizontalLayoutGroup* row, std::vector<RectTransform*>& children);
    std::vector<Box> want;
};

std::ostream& operator<<(std::ostream& os, const ChangeCase& c) {
    return os << c.name;
}

// Three children controlled and expanded in a 320 x 100 row without padding, spacing 10: 100 each.
const ChangeCase kChangeCases[] = {
    {"TheGroupGrows",
     [](RectTransform* group, HorizontalLayoutGroup*, std::vector<RectTransform*>&) {
         // On stretched anchors the size delta is added to the parent's size: 320 + 300 by 100 -
         // 50. Each child then gets (620 - 20) / 3 = 200.
         group->SetSizeDelta({300, -50});  // stretched: 620 x 50
     },
     {{0, 0, 200, 50}, {210, 0, 200, 50}, {420, 0, 200, 50}}},
    {"TheParentStretchesTheGroup",
     [](RectTransform* group, HorizontalLayoutGroup*, std::vector<RectTransform*>&) {
         // The group itself is not touched; it grows with its parent, to (920 - 20) / 3 = 300 for
         // each child.
         RectTransform* holder = RectTransform::Of(group->parent());
         holder->SetSizeDelta({920, 100});  // the group covers its holder
     },
     {{0, 0, 300, 100}, {310, 0, 300, 100}, {620, 0, 300, 100}}},
    {"AChildIsAdded",
     [](RectTransform* group, HorizontalLayoutGroup*, std::vector<RectTransform*>& children) {
         // Four children share (320 - 3 * 10) / 4 = 72.5 each, one every 82.5.
         children.push_back(UIObject::CreateRect("Added", group));
     },
     {{0, 0, 72.5f, 100}, {82.5f, 0, 72.5f, 100}, {165, 0, 72.5f, 100}, {247.5f, 0, 72.5f, 100}}},
    {"AChildIsSwitchedOff",
     [](RectTransform*, HorizontalLayoutGroup*, std::vector<RectTransform*>& children) {
         children[1]->gameObject()->SetActive(false);
         // The boxes are compared one by one with this list, so a child out of the row must leave
         // it too. The other two get (320 - 10) / 2 = 155.
         children.erase(children.begin() + 1);
     },
     {{0, 0, 155, 100}, {165, 0, 155, 100}}},
    {"AChildIsDestroyed",  // it leaves the row in the frame of the call, not a frame later
     [](RectTransform*, HorizontalLayoutGroup*, std::vector<RectTransform*>& children) {
         Object::Destroy(children[0]->gameObject());
         // Drops the pointer before the frame, since the boxes are read through this list once the
         // object is gone.
         children.erase(children.begin());
     },
     {{0, 0, 155, 100}, {165, 0, 155, 100}}},
    {"TheChildrenAreReordered",
     [](RectTransform*, HorizontalLayoutGroup*, std::vector<RectTransform*>& children) {
         children[2]->SetAsFirstSibling();
         // Puts the list in the new sibling order: 0, 1, 2 becomes 2, 0, 1.
         std::rotate(children.begin(), children.begin() + 2, children.end());
     },
     {{0, 0, 100, 100}, {110, 0, 100, 100}, {220, 0, 100, 100}}},
    {"AChildPrefersMore",
     [](RectTransform*, HorizontalLayoutGroup* row, std::vector<RectTransform*>& children) {
         row->SetChildForceExpandWidth(false);
         for (RectTransform* c : children)
             c->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(50);
         // Settles the row with all three at 50 first, so that the change of one preferred width
         // has to cause the new layout by itself.
         Engine::Frame();
         children[0]->GetComponent<LayoutElement>()->SetPreferredWidth(120);
     },
     {{0, 0, 120, 100}, {130, 0, 50, 100}, {190, 0, 50, 100}}},
    {"TheSpacingChanges",
     [](RectTransform*, HorizontalLayoutGroup* row, std::vector<RectTransform*>&) { row->SetSpacing(40); },
     {{0, 0, 80, 100}, {120, 0, 80, 100}, {240, 0, 80, 100}}},
};

class LayoutChangeTest : public LayoutTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChangeTest, TheRowIsLaidOutAgainBeforeTheNextDrawing) {
    const ChangeCase& c = GetParam();
    // The group covers a holder of its own, so a case can resize either the group or only its
    // parent.
    RectTransform* holder = MakeGroupRect({320, 100});
    RectTransform* group = UIObject::CreateRect("Row", holder);
    UIObject::Stretch(group);
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(AddChild(group, "Child" + std::to_string(i)));
    Engine::Frame();
    // Confirms the common starting state, so that a failure after the change is due to the change.
    ExpectBoxes(group, children, {{0, 0, 100, 100}, {110, 0, 100, 100}, {220, 0, 100, 100}});

    c.change(group, row, children);
    Engine::Frame();
    ExpectBoxes(group, children, c.want);
    // Further frames with nothing changed must leave the result as it is.
    Engine::Frames(3);
    ExpectBoxes(group, children, c.want);
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(LayoutTest, ALayoutWaitsForTheFrameOrTheCanvasUpdateUnlessForced) {
    RectTransform* group = MakeGroupRect({320, 100});
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(10);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(AddChild(group, "Child" + std::to_string(i)));
    // The starting place again: left is 160 + 333 - 50 = 443 and top is 50 - 444 - 50 = -444.
    EXPECT_TRUE(SameBox(BoxIn(group, children[0]), {443, -444, 100, 100})) << "nothing placed before a pass";

    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    ExpectBoxes(group, children, {{0, 0, 100, 100}, {110, 0, 100, 100}, {220, 0, 100, 100}});

    group->SetSizeDelta({620, 100});
    EXPECT_TRUE(SameBox(BoxIn(group, children[0]), {0, 0, 100, 100})) << "a size change alone waits";
    // Carries out the waiting layout without running a frame: (620 - 20) / 3 = 200.
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(SameBox(BoxIn(group, children[0]), {0, 0, 200, 100})) << "the canvas update lays out";

    // A forced layout of a group whose settings have not changed still applies it whole: a child moved
    // by hand goes back to its place.
    children[1]->SetAnchoredPosition({0, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_TRUE(SameBox(BoxIn(group, children[1]), {210, 0, 200, 100}));

    // A switched-off group leaves its children where they are.
    row->SetEnabled(false);
    group->SetSizeDelta({320, 100});
    Engine::Frame();
    // The width of 200 and the left of 420 come from the earlier 620 wide layout. The child now
    // lies beyond the 320 wide group, which shows that nothing was laid out.
    EXPECT_TRUE(SameBox(BoxIn(group, children[2]), {420, 0, 200, 100}));
    // Switching the group on again is enough to ask for a layout, and the size set meanwhile is
    // used: 2 * (100 + 10) = 220.
    row->SetEnabled(true);
    Engine::Frame();
    EXPECT_TRUE(SameBox(BoxIn(group, children[2]), {220, 0, 100, 100}));
}

TEST_F(LayoutTest, BadSettingsAreLoggedAndTheOldValuesKept) {
    RectTransform* group = MakeGroupRect({400, 300});
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    auto* row = AddChild(group, "Row")->gameObject()->AddComponent<HorizontalLayoutGroup>();
    auto* element = AddChild(group, "Element")->gameObject()->AddComponent<LayoutElement>();
    grid->SetCellSize({-5, 10});
    // One bad component refuses the whole size; the valid 10 is not taken either.
    grid->SetCellSize({NAN, 10});
    grid->SetSpacing({INFINITY, 0});
    row->SetSpacing(NAN);
    element->SetPreferredWidth(INFINITY);
    element->SetPreferredHeight(NAN);
    // No valid value was set before, so what remains are the defaults; -1 on the element means no
    // preference.
    EXPECT_EQ(grid->cellSize(), Vector2(100, 100));
    EXPECT_EQ(grid->spacing(), Vector2(0, 0));
    EXPECT_EQ(row->spacing(), 0.0f);
    EXPECT_EQ(element->preferredWidth(), -1.0f);
    EXPECT_EQ(element->preferredHeight(), -1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "GridLayoutGroup: ignored"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "HorizontalOrVerticalLayoutGroup: ignored a non-finite spacing"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "LayoutElement: ignored a non-finite preferred"), 2);

    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Unlike the values above, a count below 1 is replaced by 1 and not refused.
    grid->SetConstraintCount(0);
    EXPECT_EQ(grid->constraintCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "constraint count 0 on 'Group' is below 1; 1 is used"), 1);
    Engine::Frame();
    // The element is the second child, so with one column of 100 x 100 cells it opens the second
    // row.
    EXPECT_TRUE(SameBox(BoxIn(group, RectTransform::Of(element)), {0, 100, 100, 100})) << "one column";

    // A grid of cells that take no room puts every child in one row, without dividing by zero.
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    // Zero is accepted where a negative size was refused. With no spacing either, the step from
    // cell to cell is 0, so the second child ends at the very corner with no size.
    grid->SetCellSize({0, 0});
    Engine::Frame();
    EXPECT_TRUE(SameBox(BoxIn(group, RectTransform::Of(element)), {0, 0, 0, 0}));
}

// --- the picture ----------------------------------------------------------------------------------------

class LayoutDrawTest : public RenderSceneTest {};

TEST_F(LayoutDrawTest, ARowOfImagesIsDrawnWhereTheLayoutPutsThemInTheSameFrame) {
    GameObject* canvasObject = UIObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    RectTransform* group = UIObject::CreateRect("Row", canvasObject->transform());
    // Centred on the screen point (540, 960), so the row reaches 300 to either side and 100 up and
    // down.
    group->SetSizeDelta({600, 200});  // screen 240..840 x 860..1060
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({20, 20, 20, 20});
    // The inside is 600 - 40 = 560 wide; less two gaps of 40 it leaves 480, or 160 for each
    // swatch.
    row->SetSpacing(40);
    const Color colors[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    for (const Color& color : colors) {
        RectTransform* rt = UIObject::CreateRect("Swatch", group);
        rt->gameObject()->AddComponent<Image>()->SetColor(color);
    }
    // A single frame has to lay out and then draw. Drawn in the other order, the swatches would
    // appear where they were created.
    Engine::Frame();
    // Three swatches 160 wide: screen x 260..420, 460..620, 660..820; y 880..1040.
    const struct {
        float x, y;
        Rgba want;
    } points[] = {
        {265, 960, kRed},
        {415, 1035, kRed},
        {440, 960, Bytes(Renderer::DefaultClearColor)},
        {540, 885, kGreen},
        {615, 960, kGreen},
        {665, 960, kBlue},
        {815, 1035, kBlue},
        {740, 870, Bytes(Renderer::DefaultClearColor)},
    };
    for (const auto& p : points)
        EXPECT_EQ(AtScreen(p.x, p.y), p.want) << "at (" << p.x << ", " << p.y << ")";
}

}  // namespace
