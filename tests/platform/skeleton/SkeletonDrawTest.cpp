// Skeletons on the screen: a world skeleton drawn as its skin's sprites at its transform, sorted with the
// sprites by its mesh renderer's layer and order, and a UI skeleton drawn on a canvas at its rectangle.
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/render/RenderSceneTest.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"

namespace {

using namespace Spine;

class SkeletonDrawTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        SkeletonDataAsset::Clear();
        RegisterSolidSprite("body", Color(1, 0, 0));         // 1 x 1 unit
        RegisterSolidSprite("cap", Color(0, 0, 1), 50, 50);  // half a unit
        asset = SkeletonDataAsset::RegisterJson("hero", Json::parse(R"({
            "slots": [{"name": "body"}, {"name": "hat", "y": 1}],
            "skins": [{"name": "default", "sprite": "body"}, {"name": "cap", "slot": "hat", "sprite": "cap"}],
            "animations": [{"name": "idle", "duration": 1}]})"));
    }
    void TearDown() override {
        SkeletonDataAsset::Clear();
        RenderSceneTest::TearDown();
    }
    SkeletonAnimation* MakeWorld(Vector3 position) {
        GameObject* go = GameObject::Create("Hero");
        go->transform()->SetPosition(position);
        return go->AddComponent<SkeletonAnimation>(asset);
    }
    SkeletonDataAssetPtr asset;
    Rgba clear = Bytes(Renderer::DefaultClearColor);
};

TEST_F(SkeletonDrawTest, AWorldSkeletonDrawsItsSkinAtItsTransformWithItsScale) {
    MakeCamera();
    SkeletonAnimation* s = MakeWorld({2, 1, 0});
    Engine::Frame();
    EXPECT_EQ(AtWorld(2, 1), kRed);
    EXPECT_EQ(AtWorld(2.45f, 1.45f), kRed);
    EXPECT_EQ(AtWorld(2.6f, 1), clear);
    EXPECT_EQ(AtWorld(2, 2), clear);

    // The cap skin adds the hat one unit up; a horizontal scale of 2 widens both.
    s->skeleton()->SetSkin("cap");
    s->skeleton()->SetScaleX(2);
    Engine::Frame();
    EXPECT_EQ(AtWorld(2.9f, 1), kRed);
    EXPECT_EQ(AtWorld(3.1f, 1), clear);
    EXPECT_EQ(AtWorld(2, 2), kBlue);
    EXPECT_EQ(AtWorld(2.4f, 2), kBlue);
    EXPECT_EQ(AtWorld(2, 2.3f), clear);

    // The transform's own scale and rotation count too: a quarter turn stands the body upright.
    s->transform()->SetLocalEulerAngles({0, 0, 90});
    Engine::Frame();
    EXPECT_EQ(AtWorld(2, 1.9f), kRed);
    EXPECT_EQ(AtWorld(2.9f, 1), clear);
}

TEST_F(SkeletonDrawTest, TheMeshRenderersLayerAndOrderSortItAmongTheSprites) {
    SortingLayers::Set({"Default", "Back", "Mid", "Front"});
    MakeCamera();
    GameObject* leaf = GameObject::Create("Leaf");
    auto* sprite = leaf->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create("green", Texture::Create(100, 100, Color(0, 1, 0))));
    sprite->SetSortingLayerName("Mid");
    SkeletonAnimation* s = MakeWorld({0, 0, 0});
    auto* mesh = s->GetComponent<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);

    struct Case {
        const char* layer;
        int order;
        Rgba top;
    };
    for (const Case& c :
         {Case{"Front", 0, kRed}, Case{"Back", 0, kGreen}, Case{"Mid", 1, kRed}, Case{"Mid", -1, kGreen}}) {
        SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.order));
        mesh->SetSortingLayerName(c.layer);
        mesh->SetSortingOrder(c.order);
        Engine::Frame();
        EXPECT_EQ(AtWorld(0, 0), c.top);
    }

    // Switched off, or on an inactive object, the skeleton is not drawn.
    mesh->SetSortingLayerName("Front");
    mesh->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), kGreen);
    mesh->SetEnabled(true);
    s->gameObject()->SetActive(false);
    Engine::Frame();
    EXPECT_EQ(AtWorld(0, 0), kGreen);
}

TEST_F(SkeletonDrawTest, AUISkeletonDrawsOnTheCanvasAtItsRectangle) {
    MakeCamera();
    GameObject* canvasObject = UIObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    // A world sprite right under it: the overlay canvas covers it.
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create("green", Texture::Create(300, 300, Color(0, 1, 0))));

    RectTransform* rect = UIObject::CreateRect("Badge", canvas->transform());
    rect->SetAnchoredPosition({0, 0});  // the screen's centre
    auto* ui = rect->gameObject()->AddComponent<SkeletonGraphic>(asset);
    Engine::Frame();
    // One skeleton unit is 100 canvas units: the body covers 490..590 x 910..1010.
    EXPECT_EQ(AtScreen(540, 960), kRed);
    EXPECT_EQ(AtScreen(495, 915), kRed);
    EXPECT_EQ(AtScreen(585, 1005), kRed);
    EXPECT_EQ(AtScreen(600, 960), kGreen);

    ui->skeleton()->SetSkin("cap");
    rect->SetAnchoredPosition({-200, 0});
    Engine::Frame();
    EXPECT_EQ(AtScreen(340, 960), kRed);
    EXPECT_EQ(AtScreen(340, 1060), kBlue);
    EXPECT_EQ(AtScreen(540, 960), kGreen);

    // The graphic's colour multiplies the skeleton's: fully transparent, nothing shows.
    ui->SetColor(Color(1, 1, 1, 0));
    Engine::Frame();
    EXPECT_EQ(AtScreen(340, 960), clear);
}

}  // namespace
