// A picture of the stack: a menu and a popup opened through the manager on a camera-space canvas, over a
// world sprite and under an element of an overlay canvas, drawn headless, written as PNG and read back.
#include <string>

#include "framework/canvas/CanvasManager.h"
#include "platform/engine/Build.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace canvastest {
namespace {

/// A coloured image at an anchored position under `parent` (a screen's plain root: its centre is the
/// layer's centre, so positions are offsets from the middle of the reference screen).
Image* Panel(Transform* parent, const char* name, Vector2 position, Vector2 size, Color color) {
    RectTransform* rect = UIObject::CreateRect(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

class CanvasManagerScreenshotTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        ASSERT_TRUE(assets.ok());
        // The menu: a blue band over the bottom 700 pixels of the screen.
        Prefabs::Register("Shot/Menu", [](GameObject& root) {
            root.AddComponent<BaseUI>();
            Panel(root.transform(), "Band", {0, -960 + 350}, {1080, 700}, Color(0, 0, 1));
        });
        // The popup: a red 300 x 300 square centred 200 pixels below the middle (screen 390..690 x 610..910).
        Prefabs::Register("Shot/Popup", [](GameObject& root) {
            root.AddComponent<BaseUI>();
            Panel(root.transform(), "Window", {0, -200}, {300, 300}, Color(1, 0, 0));
        });
        assets.WriteTable(R"({"Serializers": [
            {"key": "GameplayMenuBase", "settingUI": {"UIType": 0, "resourcePath": "Shot/Menu"}},
            {"key": "SettingPopup", "settingUI": {"UIType": 1, "resourcePath": "Shot/Popup"}}]})");
    }

    CanvasAssets assets;
};

TEST_F(CanvasManagerScreenshotTest, ScreenAndPopupDrawOverTheWorldAndUnderTheOverlay) {
    SortingLayers::Set({"Default", "UI"});
    Camera* camera = MakeCamera();

    // The world: a green 4 x 4 unit sprite at the origin (screen 340..740 x 760..1160).
    GameObject* fruit = GameObject::Create("Fruit");
    auto* sprite = fruit->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create("green", Texture::Create(400, 400, Color(0, 1, 0))));

    // The manager on a camera-space canvas sorted above the world's default layer.
    CanvasManager* manager = nullptr;
    {
        BuildScope scene;
        GameObject* go = UIObject::Create("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetSortingLayerName("UI");
        go->AddComponent<CanvasScaler>();
        manager = go->AddComponent<CanvasManager>();
        manager->startMenu = {"GameplayMenuBase"};
    }
    // An overlay canvas with a white 80 x 80 square at screen (440, 860), over the popup.
    GameObject* overlayObject = UIObject::Create("Overlay");
    overlayObject->AddComponent<Canvas>();
    overlayObject->AddComponent<CanvasScaler>();
    Panel(overlayObject->transform(), "Badge", {440 - 540, 860 - 960}, {80, 80}, Color(1, 1, 1));

    Engine::Frame();  // the start list opens the menu
    ASSERT_TRUE(manager->IsShowing(eUIName::GameplayMenuBase));
    ASSERT_NE(manager->Push(eUIName::SettingPopup), nullptr);
    Engine::Frame();

    RenderTempFolder folder;
    const std::string file = folder.File("stack.png");
    ASSERT_TRUE(renderer.SavePng(file));
    OwnedSurface png = LoadPng(file);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, kOutW);
    ASSERT_EQ(png->h, kOutH);
    auto at = [&](float x, float y) {
        return PixelAt(png.get(), int(x * kOutW / 1080.0f), int((1920.0f - y) * kOutH / 1920.0f));
    };
    const Rgba clear = Bytes(Renderer::DefaultClearColor);
    EXPECT_EQ(at(540, 1100), kGreen) << "the world sprite where no screen covers it";
    EXPECT_EQ(at(720, 1000), kGreen);
    EXPECT_EQ(at(540, 300), kBlue) << "the menu";
    EXPECT_EQ(at(900, 650), kBlue);
    EXPECT_EQ(at(540, 650), kRed) << "the popup over the menu";
    EXPECT_EQ(at(650, 860), kRed) << "the popup over the world sprite";
    EXPECT_EQ(at(440, 860), kWhite) << "the overlay element over the popup";
    EXPECT_EQ(at(900, 1500), clear);
    EXPECT_EQ(at(100, 1000), clear);

    // Closing the popup uncovers the menu and the sprite again; the overlay stays.
    manager->Pop(eUIName::SettingPopup);
    Engine::Frame();
    ASSERT_TRUE(renderer.SavePng(file));
    png = LoadPng(file);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(at(540, 650), kBlue);
    EXPECT_EQ(at(650, 860), kGreen);
    EXPECT_EQ(at(440, 860), kWhite);
}

}  // namespace
}  // namespace canvastest
