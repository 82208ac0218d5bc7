// Sprite renderers drawn through the main camera: the whole parent chain (position, rotation, scale),
// flips, colour, sorting layers and groups, switching off, and a bad pose warned about once.
#include <limits>

#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

class SpriteRendererTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        MakeCamera();
        // A 100x20 pixel bar (1 x 0.2 units): its left half red, its right half blue.
        SpritePainter bar(100, 20);
        bar.FillRect({0, 0, 50, 20}, Color(1, 0, 0)).FillRect({50, 0, 50, 20}, Color(0, 0, 1));
        bar.Register("bar");
        SpritePainter square(100, 100);
        square.Fill(Color(1, 1, 1));
        square.Register("square");
    }
    SpriteRenderer* Make(const char* name, const char* sprite, Transform* parent = nullptr,
                         Vector3 localPosition = {}) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(localPosition);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSpriteByName(sprite);
        return r;
    }
    Rgba clear = Bytes(Renderer::DefaultClearColor);
};

}  // namespace

TEST_F(SpriteRendererTest, RotationAndScaleFollowTheWholeParentChain) {
    // The grandparent turns everything by 90 degrees; the parent, 2 units below it before the turn,
    // doubles the size. The child half a unit to the parent's right lands at (2, 1) in the world, and the
    // bar stands upright (2 x 0.4 units): its red (texture left) half at the bottom.
    GameObject* grand = GameObject::Create("grand");
    grand->transform()->SetEulerAngles({0, 0, 90});
    GameObject* parent = GameObject::Create("parent", grand->transform());
    parent->transform()->SetLocalPosition({0, -2, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    SpriteRenderer* child = Make("child", "bar", parent->transform(), {0.5f, 0, 0});
    ASSERT_NE(child->sprite(), nullptr);
    Engine::Frame();

    EXPECT_EQ(AtWorld(2, 0.5f), kRed);
    EXPECT_EQ(AtWorld(2, 1.5f), kBlue);
    EXPECT_EQ(AtWorld(2, 2.2f), clear) << "beyond the bar's top";
    EXPECT_EQ(AtWorld(2, -0.2f), clear) << "below its bottom";
    EXPECT_EQ(AtWorld(1.5f, 1), clear) << "the unturned bar would cover this";
    EXPECT_EQ(AtWorld(2.5f, 1), clear);

    Vector3 corners[4];
    ASSERT_TRUE(child->GetWorldCorners(corners));
    EXPECT_EQ(corners[0], Vector3(2.2f, 0, 0)) << "the sprite's bottom-left corner, turned";
    EXPECT_EQ(corners[2], Vector3(1.8f, 2, 0));

    // Moving an ancestor moves the picture in the next frame.
    grand->transform()->SetPosition({-3, 0, 0});
    Engine::Frame();
    EXPECT_EQ(AtWorld(-1, 0.5f), kRed);
    EXPECT_EQ(AtWorld(2, 0.5f), clear);
}

TEST_F(SpriteRendererTest, PivotFlipsAndColourApply) {
    // A pivot at the bar's bottom-left corner: the bar runs up and right from the object's position.
    TexturePtr tex = SpriteRegistry::Find("bar")->texture();
    SpriteRegistry::Register(Sprite::Create("left-pivot", tex, {0, 0}));
    SpriteRenderer* r = Make("bar", "left-pivot", nullptr, {-1, 3, 0});
    Engine::Frame();
    EXPECT_EQ(AtWorld(-0.8f, 3.1f), kRed);
    EXPECT_EQ(AtWorld(-0.2f, 3.1f), kBlue);
    EXPECT_EQ(AtWorld(-1.2f, 3.1f), clear);

    r->SetFlipX(true);  // mirrored about the pivot: now it runs to the left, red nearest the pivot
    Engine::Frame();
    EXPECT_EQ(AtWorld(-1.2f, 3.1f), kRed);
    EXPECT_EQ(AtWorld(-1.8f, 3.1f), kBlue);
    EXPECT_EQ(AtWorld(-0.5f, 3.1f), clear);

    r->SetFlipX(false);
    r->SetFlipY(true);  // below the pivot now
    Engine::Frame();
    EXPECT_EQ(AtWorld(-0.8f, 2.9f), kRed);
    EXPECT_EQ(AtWorld(-0.8f, 3.1f), clear);

    SpriteRenderer* white = Make("tinted", "square", nullptr, {2, -3, 0});
    white->SetColor(Color(0, 1, 0));
    Engine::Frame();
    EXPECT_EQ(AtWorld(2, -3), kGreen) << "the colour multiplies the sprite's";
    white->SetColor(Color(1, 1, 1));
    white->SetAlpha(0);
    Engine::Frame();
    EXPECT_EQ(AtWorld(2, -3), clear) << "alpha 0 shows nothing";
}

TEST_F(SpriteRendererTest, OnlyEnabledRenderersOnActiveObjectsWithASpriteDraw) {
    SpriteRenderer* r = Make("square", "square");
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), kWhite);
    r->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), clear);
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), clear);
    r->gameObject()->SetActive(true);
    r->SetSprite(nullptr);
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), clear);

    r->SetSpriteByName("no-such-sprite");
    EXPECT_EQ(log.Count(LogLevel::Error, "no sprite named 'no-such-sprite'"), 1);
    Object::Destroy(r->gameObject());
    Engine::Frame();
    EXPECT_EQ(SpriteRenderer::All().size(), 0u);

    // Without a camera nothing of the world is drawn.
    Make("again", "square");
    Object::Destroy(Camera::main()->gameObject());
    Engine::Frames(2);
    EXPECT_EQ(AtWorld(0, 0), clear);
}

TEST_F(SpriteRendererTest, LayersByNameThenOrderDecideWhichSpriteCovers) {
    SortingLayers::Set({"Background", "Default", "Fruits"});
    SpriteRenderer* back = Make("back", "square");
    back->SetColor(Color(1, 0, 0));
    back->SetSortingLayerName("Fruits");
    back->SetSortingOrder(-10);
    SpriteRenderer* front = Make("front", "square");
    front->SetColor(Color(0, 1, 0));
    front->SetSortingOrder(500);
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), kRed) << "the later layer covers whatever the orders";

    front->SetSortingLayerName("Fruits");
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), kGreen) << "the same layer: the higher order";
    EXPECT_EQ(front->sortingLayerIndex(), 2);

    front->SetSortingLayerName("Nowhere");
    EXPECT_EQ(front->sortingLayerName(), "Default");
    EXPECT_EQ(log.Count(LogLevel::Error, "no sorting layer named 'Nowhere'"), 1);
}

TEST_F(SpriteRendererTest, ASortingGroupSortsItsRenderersAsOneUnit) {
    // The group sits at order 5; its renderers' own orders (-100, -99) only sort them among themselves.
    GameObject* group = GameObject::Create("group");
    SortingGroup* sg = group->AddComponent<SortingGroup>();
    sg->SetSortingOrder(5);
    SpriteRenderer* lower = Make("lower", "square", group->transform());
    lower->SetColor(Color(1, 0, 0));
    lower->SetSortingOrder(-100);
    SpriteRenderer* upper = Make("upper", "square", group->transform(), {0.5f, 0, 0});
    upper->SetColor(Color(0, 0, 1));
    upper->SetSortingOrder(-99);
    SpriteRenderer* outside = Make("outside", "square", nullptr, {-0.5f, 0, 0});
    outside->SetColor(Color(0, 1, 0));
    outside->SetSortingOrder(4);
    Engine::Frame();
    EXPECT_EQ(AtWorld(-0.2f, 0), kRed) << "the group's order 5 lifts its red over the green order 4";
    EXPECT_EQ(AtWorld(0.2f, 0), kBlue) << "inside the group the higher order covers";
    EXPECT_EQ(AtWorld(-0.8f, 0), kGreen);

    sg->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(AtWorld(-0.2f, 0), kGreen) << "without the group the renderers' own orders count";

    sg->SetEnabled(true);
    sg->SetSortingLayerName("Nope");
    EXPECT_EQ(sg->sortingLayerName(), "Default");
    EXPECT_EQ(log.Count(LogLevel::Error, "no sorting layer named 'Nope'"), 1);
}

TEST_F(SpriteRendererTest, ANonFinitePoseIsSkippedWithOneWarningPerRenderer) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    SpriteRenderer* bad = Make("bad", "square", nullptr, {kNaN, 0, 0});
    SpriteRenderer* huge = Make("huge", "square");
    huge->transform()->SetLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
    SpriteRenderer* good = Make("good", "square", nullptr, {2, 2, 0});
    Engine::Frames(5);
    EXPECT_EQ(AtWorld(2, 2), kWhite) << "the healthy renderer still draws";
    EXPECT_EQ(log.Count(LogLevel::Warning, "SpriteRenderer: 'bad' has a non-finite"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "SpriteRenderer: 'huge' has a non-finite"), 1);
    EXPECT_EQ(renderer.lastFrameItemCount(), 1u);
    bad->transform()->SetLocalPosition({0, 0, 0});
    Engine::Frame();
    EXPECT_EQ(renderer.lastFrameItemCount(), 2u) << "mended, it draws again";
    (void)good;
}
