// Which UI object is under a screen point: the last drawn raycast target of the topmost canvas, where only
// targets block and canvas groups can let the pointer through.
#include "tests/platform/ui/UITestSupport.h"

namespace {

// Each test starts from this two-square scene and changes only what it needs. The fixture itself
// adds no EventSystem; the one test that follows the pointer over frames creates its own.
class RaycastTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        // Two overlapping squares at the screen's centre: `below` first, `above` after it.
        below = MakeImage(canvas->transform(), "Below", {0, 0}, {200, 200});
        // `below` covers screen x 440..640 and `above`, shifted by 50, covers 490..690. The centre
        // at x 540 lies in both, so only draw order decides there, while x 450 lies in `below`
        // alone. Moving or resizing either square breaks the points used by the tests.
        above = MakeImage(canvas->transform(), "Above", {50, 0}, {200, 200});
    }
    Canvas* canvas = nullptr;
    Image* below = nullptr;
    Image* above = nullptr;
    const Vector2 centre{540, 960};
};

}  // namespace

TEST_F(RaycastTest, SiblingOrderIsDrawOrderAndChildrenDrawOverTheirParents) {
    EXPECT_EQ(TopHit(centre), above->gameObject());
    EXPECT_EQ(TopHit({450, 960}), below->gameObject()) << "only the lower square is there";
    EXPECT_EQ(TopHit({100, 100}), nullptr);

    // The test calls no Engine::Frame between the reorder and the query, so the new sibling order
    // has to count at once.
    below->transform()->SetAsLastSibling();
    EXPECT_EQ(TopHit(centre), below->gameObject());

    // `below` is the last sibling here, and its child is drawn after it, so the 20 x 20 child
    // (screen x 530..550) is the topmost target at the centre.
    Image* child = MakeImage(below->transform(), "Child", {0, 0}, {20, 20});
    EXPECT_EQ(TopHit(centre), child->gameObject());
    // Moving the parent to the front of the order puts its whole subtree before `above`, so the
    // child loses the centre although it is deeper in the hierarchy.
    below->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopHit(centre), above->gameObject()) << "the child goes down with its parent";
}

TEST_F(RaycastTest, OnlyActiveEnabledTargetsThatCanvasGroupsLetThroughBlock) {
    // Each switch below is put back before the next one is tried, so every result comes from one
    // cause: not a target, then component disabled, then object inactive.
    above->SetRaycastTarget(false);
    EXPECT_EQ(TopHit(centre), below->gameObject()) << "a graphic that is no target does not block";
    above->SetRaycastTarget(true);

    above->SetEnabled(false);
    EXPECT_EQ(TopHit(centre), below->gameObject());
    above->SetEnabled(true);
    above->gameObject()->SetActive(false);
    EXPECT_EQ(TopHit(centre), below->gameObject());
    above->gameObject()->SetActive(true);

    // A group that does not block raycasts lets the pointer through the whole subtree, even one that ignores
    // its parents' alpha; an invisible group that blocks still blocks.
    RectTransform* holder = UIObject::CreateRect("Holder", canvas->transform());
    // Passing false keeps the anchored position (50, 0), and the holder sits at the canvas centre,
    // so `above` still covers the point. The holder was created last, which keeps `above` after
    // `below` in draw order.
    above->transform()->SetParent(holder, false);
    auto* group = holder->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    EXPECT_EQ(TopHit(centre), above->gameObject());
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopHit(centre), below->gameObject());
    // The object's own group blocks by default, and ignoring the parents stops the holder's
    // non-blocking setting from reaching it.
    above->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_EQ(TopHit(centre), above->gameObject()) << "ignoring the parents' groups";
    group->SetEnabled(false);
    EXPECT_EQ(TopHit(centre), above->gameObject());

    EXPECT_FALSE(EventSystem::IsScreenPointOverUI({100, 100}));
    EXPECT_TRUE(EventSystem::IsScreenPointOverUI(centre));
}

TEST_F(RaycastTest, CanvasesStackOverlaysByOrderAboveCameraCanvasesByLayer) {
    Camera* cam = MakeCamera();
    // A layer's rank is its place in this list: "Back" is 1 and "Front" is 2, the value read later
    // from `sortingLayer`.
    SortingLayers::Set({"Default", "Back", "Front"});
    Canvas* front = MakeCanvas("FrontWorld", RenderMode::ScreenSpaceCamera, 0, cam);
    front->SetSortingLayerName("Front");
    // The order of 50 against 0 for the front canvas is deliberate: the back canvas would win if
    // order were compared before layer.
    Canvas* back = MakeCanvas("BackWorld", RenderMode::ScreenSpaceCamera, 50, cam);
    back->SetSortingLayerName("Back");
    Image* inBack = MakeImage(back->transform(), "InBack", {}, {100, 100});
    Image* inFront = MakeImage(front->transform(), "InFront", {}, {100, 100});
    Canvas* overlayHigh = MakeCanvas("OverlayHigh", RenderMode::ScreenSpaceOverlay, 2);
    Image* inHigh = MakeImage(overlayHigh->transform(), "InHigh", {0, 300}, {100, 100});
    Canvas* overlaySame = MakeCanvas("OverlaySame", RenderMode::ScreenSpaceOverlay, 0);
    Image* inSame = MakeImage(overlaySame->transform(), "InSame", {0, -300}, {100, 100});
    // These two are the rivals for the overlay images at the same spots. They span y 1210..1310
    // and 610..710, clear of the centre, so the list taken there holds just four hits.
    MakeImage(canvas->transform(), "OldHigh", {0, 300}, {100, 100});
    MakeImage(canvas->transform(), "OldSame", {0, -300}, {100, 100});

    PointerEventData data(nullptr);
    data.position = centre;
    std::vector<RaycastResult> hits;
    // The result holds every target under the point, topmost first, and not only the winner.
    EventSystem::RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].gameObject.get(), above->gameObject()) << "overlays go above every camera canvas";
    EXPECT_EQ(hits[1].gameObject.get(), below->gameObject());
    EXPECT_EQ(hits[2].gameObject.get(), inFront->gameObject()) << "a higher layer beats a higher order";
    EXPECT_EQ(hits[3].gameObject.get(), inBack->gameObject());
    EXPECT_EQ(hits[2].sortingLayer, 2);
    EXPECT_EQ(hits[3].sortingOrder, 50);
    // A hit on a camera canvas carries its distance from the camera, here the default plane
    // distance; an overlay has no camera in front of it and reports 0.
    EXPECT_NEAR(hits[2].distance, Canvas::DefaultPlaneDistance, 1e-3f);
    EXPECT_EQ(hits[0].distance, 0);
    // Depth counts draw order within the canvas from 0: `below` is 0 and `above` is 1.
    EXPECT_EQ(hits[0].depth, 1);
    EXPECT_EQ(hits[0].screenPosition, centre);
    EXPECT_TRUE(hits[0].isValid());

    EXPECT_EQ(TopHit({540, 1260}), inHigh->gameObject()) << "a higher sort order";
    EXPECT_EQ(TopHit({540, 660}), inSame->gameObject()) << "the same order: the later canvas";

    front->SetSortingLayerName("Back");
    // The same vector is passed again without being cleared, and its entries are read as the new
    // result.
    EventSystem::RaycastAll(data, hits);
    EXPECT_EQ(hits[2].gameObject.get(), inBack->gameObject()) << "the same layer: the higher order";
}

TEST_F(RaycastTest, CanvasesWithoutARaycasterAreNotHit) {
    GameObject* bare = UIObject::Create("NoRaycaster");
    // Order 10 would put this canvas over the fixture's, and its 400 x 400 image covers the
    // centre, so the absent raycaster is the one thing that keeps it from being hit.
    bare->AddComponent<Canvas>()->SetSortingOrder(10);
    MakeImage(bare->transform(), "Unhittable", {}, {400, 400});
    EXPECT_EQ(TopHit(centre), above->gameObject());

    // A nested canvas's graphics belong to it: its parent's raycaster does not report them.
    RectTransform* nestedRoot = UIObject::CreateRect("Nested", canvas->transform());
    nestedRoot->gameObject()->AddComponent<Canvas>();
    Image* nested = MakeImage(nestedRoot, "NestedImage", {}, {50, 50});
    EXPECT_EQ(TopHit(centre), above->gameObject());
    nestedRoot->gameObject()->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(TopHit(centre), nested->gameObject()) << "drawn last in the root's order";
}

TEST_F(RaycastTest, ThePointerIsOverTheUIWhereARaycastTargetIs) {
    GameObject* esObject = GameObject::Create("EventSystem");
    auto* es = esObject->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), es);
    // Fed pointer events are picked up during the frame, so the state is read only after
    // Engine::Frame. The same holds for the second move.
    Input::FeedPointer(Input::PointerEvent::Move, centre);
    Engine::Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_EQ(es->pointerEventData().pointerCurrentRaycast.gameObject.get(), above->gameObject());
    Input::FeedPointer(Input::PointerEvent::Move, {10, 10});
    Engine::Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject());

    auto* second = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), second) << "the one enabled last";
    // Disabling the newest event system hands `current()` back to the earlier one, which was never
    // disabled.
    second->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), es);
}
