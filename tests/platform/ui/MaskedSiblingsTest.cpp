// Masks found for runs of sibling graphics: a mask on a graphic's own object clips that graphic's children
// and never the siblings drawn after them, and switching a mask off or on shows at the next frame.
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

class MaskedSiblingsTest : public RenderSceneTest {
protected:
    Image* MakeImage(Transform* parent, Vector2 position, Vector2 size, Color color) {
        RectTransform* rt = UIObject::CreateRect("Image", parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    Rgba Px(int x, int y) const { return PixelAt(renderer.surface(), x, y); }
};

TEST_F(MaskedSiblingsTest, AMaskOnAGraphicClipsItsChildrenButNotTheSiblingsAfterThem) {
    GameObject* go = UIObject::Create("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    RectTransform* row = UIObject::CreateRect("Row", go->transform());
    row->SetSizeDelta({1080, 1920});
    // Drawn in this order: a red 200 x 200 frame left of the centre with its own mask, its green child 600
    // wide (cut to the frame), then the frame's sibling: a blue 600-wide bar below, which nothing clips.
    Image* frame = MakeImage(row, {-200, 200}, {200, 200}, Color(1, 0, 0));
    auto* mask = frame->gameObject()->AddComponent<RectMask2D>();
    MakeImage(frame->transform(), {0, 0}, {600, 100}, Color(0, 1, 0));
    MakeImage(row, {-200, -200}, {600, 100}, Color(0, 0, 1));
    Engine::Frame();

    // Output pixels are a fifth of the screen: the frame spans screen x 240..440 (output 48..87), the
    // child and the bar x 40..640 (output 8..127); the frame's rows are output 132..171, the bar's 222..231.
    EXPECT_EQ(Px(68, 152), kGreen) << "the child inside its parent's mask";
    EXPECT_EQ(Px(30, 152), Bytes(Renderer::DefaultClearColor)) << "the child cut left of the mask";
    EXPECT_EQ(Px(110, 152), Bytes(Renderer::DefaultClearColor)) << "the child cut right of the mask";
    EXPECT_EQ(Px(68, 140), kRed) << "the frame itself, above its child";
    EXPECT_EQ(Px(30, 232), kBlue) << "the sibling after the masked run, left of the mask's columns";
    EXPECT_EQ(Px(110, 232), kBlue) << "and right of them";

    mask->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(Px(30, 152), kGreen) << "unmasked, the child shows whole";
}

}  // namespace
