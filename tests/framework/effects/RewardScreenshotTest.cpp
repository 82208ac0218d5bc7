// A picture of the pieces together, drawn headless, written as PNG and read back: a three-page scroll view
// clipped to its viewport, a toast, and a reward icon mid-air on its way to its counter.
#include <string>

#include "framework/effects/AddItemEffectManager.h"
#include "framework/effects/ItemShowUIController.h"
#include "framework/pool/PoolingManager.h"
#include "framework/popups/ToastMgr.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace rewardshot {
namespace {

using namespace Loomkit::UI::Scripts::ItemUI;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using LoomkitSample::Scripts::Toast::ToastDisplayItemController;
using LoomkitSample::Scripts::Toast::ToastMgr;

// Equals the colour the coin sprite is painted with in SetUp, as 8-bit channels.
constexpr Rgba kYellow{255, 255, 0, 255};

/// A rectangle `size` across whose centre is at screen point `at` of an overlay canvas.
RectTransform* At(const char* name, Transform* canvas, Vector2 at, Vector2 size) {
    // Shifts from a bottom-left origin to the canvas centre by taking off half of 1080 x 1920.
    // Screen point (200, 300) becomes (-340, -660), which holds while the new rect keeps centred
    // anchors.
    RectTransform* rect = UIObject::CreateRect(name, canvas);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({at.x - 540, at.y - 960});
    return rect;
}

// Adds an image with no sprite, so the rect shows as a flat block of the colour, easy to check by
// a single pixel.
Image* Fill(RectTransform* rect, Color color) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Registers small templates of its own and builds a bare overlay canvas; the test adds the pieces
// it wants in the picture. Pixels are checked in the saved PNG, so the file writing is covered as
// well.
class RewardScreenshotTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        SpritePainter p(16, 16);
        p.Fill(Color(1, 1, 0, 1));
        p.Register("test/coin");
        Prefabs::RegisterWith<RectTransform>("Pool/ItemShowUIIcon", [](GameObject& root) {
            auto* icon = root.AddComponent<ItemShowUIController>();
            RectTransform::Of(&root)->SetSizeDelta({96, 96});
            // White leaves the sprite's own colours untinted, so the yellow found in the picture
            // comes from "test/coin".
            icon->displayImage = Fill(RectTransform::Of(&root), Color::white());
            icon->rectTrans = RectTransform::Of(&root);
        });
        Prefabs::RegisterWith<RectTransform>("Shot/Toast", [](GameObject& root) {
            auto* item = root.AddComponent<ToastDisplayItemController>();
            RectTransform::Of(&root)->SetSizeDelta({400, 100});
            Fill(RectTransform::Of(&root), Color::white());
            item->toastText = UIObject::Create("Text", root.transform())->AddComponent<Text>();
        });
        GameObject::Create("Pool")->AddComponent<PoolingManager>();
        GameObject* go = UIObject::Create("Overlay");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        overlay = go->transform();
    }

    Rgba AtPng(const OwnedSurface& png, float x, float y) const {
        // Canvas y runs upwards and image rows run downwards, hence 1920 - y. Point (540, 1500)
        // lands at half the width and 420/1920 of the height from the top; fractions are cut off.
        return PixelAt(png.get(), int(x * kOutW / 1080.0f), int((1920.0f - y) * kOutH / 1920.0f));
    }
    // A failed save is recorded but does not stop the test here, so callers check the result for
    // null before they read pixels.
    OwnedSurface Shot(const std::string& name) {
        const std::string file = folder.File(name);
        EXPECT_TRUE(renderer.SavePng(file));
        return LoadPng(file);
    }

    Transform* overlay = nullptr;
    RenderTempFolder folder;
};

TEST_F(RewardScreenshotTest, ClippedPagesAToastAndAnIconMidAir) {
    // Three pages of 600 x 400 side by side in a 600 x 400 viewport at screen x 240..840, y 1300..1700.
    RectTransform* viewport = At("Viewport", overlay, {540, 1500}, {600, 400});
    // The mask cuts off children outside the viewport; without it the second page would show at x
    // 900.
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = UIObject::CreateRect("Content", viewport);
    // Anchors and pivot on the left middle put the content's left edge on the viewport's left edge
    // at position 0, so the first page is in view at the start.
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1800, 400});
    const Color pages[3] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        RectTransform* page = UIObject::CreateRect("Page", content);
        page->SetAnchorMin({0, 0.5f});
        page->SetAnchorMax({0, 0.5f});
        page->SetPivot({0, 0.5f});
        page->SetSizeDelta({600, 400});
        // Pages start at 0, 600 and 1200, filling the content's 1800 exactly.
        page->SetAnchoredPosition({600.0f * i, 0});
        Fill(page, pages[i]);
    }
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetVertical(false);

    // A toast centred at screen (540, 1000).
    auto* toasts = overlay->gameObject()->AddComponent<ToastMgr>();
    // A zero-sized rect serves as a pure position for the toast.
    toasts->posSpawnToast = At("Spawn", overlay, {540, 1000}, {0, 0});
    toasts->toastDisplayItemTemplate = "Shot/Toast";

    // A coin flying from screen (200, 300) straight up to its counter at (200, 1100) in 1 s.
    auto* effects = overlay->gameObject()->AddComponent<AddItemEffectManager>();
    effects->itemResourceData.listItemResource = {{ItemResourceType::Coin, "test/coin"}};
    // Centred with the full 1080 x 1920 size, the fly layer covers the whole canvas, so its local
    // offsets agree with those of the canvas.
    effects->canvasUI = At("CanvasUI", overlay, {540, 960}, {1080, 1920});
    RectTransform* from = At("From", overlay, {200, 300}, {10, 10});
    RectTransform* counter = At("Counter", overlay, {200, 1100}, {10, 10});

    // A frame passes first so the components just added have started before they are asked to show
    // anything.
    Engine::Frame();
    toasts->Show({"Success Reward"});
    effects->ShowItemsUIWithPos(ItemResourceType::Coin, from, counter, 1, 1, 1, 1, 0, 0, 0.1f, 1);
    Engine::Frames(36);  // 0.6 s: the icon is fully faded in, 60% of the way up

    OwnedSurface png = Shot("reward.png");
    ASSERT_NE(png, nullptr);
    const Rgba clear = Bytes(Renderer::DefaultClearColor);
    EXPECT_EQ(AtPng(png, 540, 1500), kRed) << "the first page in view";
    // Unclipped, the second page would span x 840 to 1440, so both 900 and 1050 lie on it but
    // beyond the viewport's right edge at 840.
    EXPECT_EQ(AtPng(png, 900, 1500), clear) << "the second page, clipped right of the viewport";
    EXPECT_EQ(AtPng(png, 1050, 1500), clear);
    EXPECT_EQ(AtPng(png, 540, 1000), kWhite) << "the toast";
    // 300 + 0.6 * 800 = 780. The icon is 96 high and covers about 732 to 828, which leaves the
    // next two samples at 330 and 1080 clear of it.
    EXPECT_EQ(AtPng(png, 200, 300 + 0.6f * 800), kYellow) << "the coin mid-air";
    EXPECT_EQ(AtPng(png, 200, 330), clear) << "it has left its start";
    EXPECT_EQ(AtPng(png, 200, 1080), clear) << "and not reached its counter";

    // Scrolled to the middle page, a second later: the toast is gone, the coin has landed.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // With the 36 frames before, 96 frames or 1.6 s have passed, well beyond the one-second
    // flight.
    Engine::Frames(60);
    png = Shot("later.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(AtPng(png, 540, 1500), kGreen) << "the middle page in view";
    // The first page now spans x -360 to 240, so x 200 is still on it but left of the viewport's
    // edge at 240.
    EXPECT_EQ(AtPng(png, 200, 1500), clear) << "the first page, clipped left of the viewport";
    EXPECT_EQ(AtPng(png, 540, 1000), clear) << "the toast hid after a second";
    // The sample sits on the flight path, 150 below the counter and so beyond the 48 half height
    // of an icon resting there.
    EXPECT_EQ(AtPng(png, 200, 1100 - 150), clear) << "the coin landed";
}

}  // namespace
}  // namespace rewardshot
