// Canvases on the screen: images and texts drawn at their rectangles (rotation and scale of the whole chain
// included), overlays above the world, camera canvases among the sprites, group alpha and radial fills.
#include <set>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

// Renders small canvases and reads the result back, as pixels at screen points or, for texts, as
// the picture each one uses. Each test builds its scene with the helpers, runs frames and samples
// points just inside and outside the expected edges. The y axis points up, and one canvas unit is
// one screen unit, with positions counted from the parent's centre. The later text tests compare
// texture pointers and the shared rasterizer's counters, so they reset it first.
class UIDrawTest : public RenderSceneTest {
protected:
    // The camera is passed on in overlay mode too, where it stays null by default.
    Canvas* MakeCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                       Camera* camera = nullptr) {
        GameObject* go = UIObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(mode);
        canvas->SetWorldCamera(camera);
        go->AddComponent<CanvasScaler>();
        return canvas;
    }
    Image* MakeImage(Transform* parent, Vector2 position, Vector2 size, Color color) {
        RectTransform* rt = UIObject::CreateRect("Image", parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    /// How many output pixels in a screen rectangle are close to a colour.
    int CountNear(Rect screen, Rgba want, int tolerance = 40) const {
        int n = 0;
        // Samples one point in the middle of each 5 x 5 cell, so the result counts samples, not
        // covered area: a 400 x 100 rectangle gives 80 x 20 = 1600 of them.
        for (float y = screen.y + 2.5f; y < screen.y + screen.height; y += 5)
            for (float x = screen.x + 2.5f; x < screen.x + screen.width; x += 5) {
                Rgba p = AtScreen(x, y);
                // Compares red, green and blue and leaves alpha out. The tolerance takes in pixels
                // slightly blended at the edges of glyphs.
                if (std::abs(p[0] - want[0]) <= tolerance && std::abs(p[1] - want[1]) <= tolerance &&
                    std::abs(p[2] - want[2]) <= tolerance)
                    ++n;
            }
        return n;
    }
    // What a pixel holds when nothing was drawn there and no camera set another background.
    Rgba clear = Bytes(Renderer::DefaultClearColor);
};

}  // namespace

TEST_F(UIDrawTest, AnImageCoversItsRectangleFollowingTheWholeChain) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage(canvas->transform(), {0, 0}, {200, 100}, Color(1, 0, 0));  // screen 440..640 x 910..1010
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 960), kRed);
    // The probes lie 5 units inside two opposite corners, and the next two 5 units beyond the left
    // and top edges, so a small shift or a wrong size is caught.
    EXPECT_EQ(AtScreen(445, 915), kRed);
    EXPECT_EQ(AtScreen(635, 1005), kRed);
    EXPECT_EQ(AtScreen(435, 960), clear);
    EXPECT_EQ(AtScreen(540, 1015), clear);

    // Under a parent turned a quarter and doubled: 100 x 20 becomes 40 wide and 200 high on screen.
    RectTransform* holder = UIObject::CreateRect("Holder", canvas->transform());
    holder->SetAnchoredPosition({-300, 0});  // centred at screen (240, 960)
    holder->SetLocalEulerAngles({0, 0, 90});
    holder->SetLocalScale({2, 2, 1});
    MakeImage(holder, {0, 0}, {100, 20}, Color(0, 0, 1));
    Engine::Frame();
    // The turned and doubled image spans 220..260 x 860..1060. The two blue probes lie near its
    // ends and the two clear ones 10 units outside. The last, at x 270, would be blue if only the
    // scale were applied and not the rotation.
    EXPECT_EQ(AtScreen(240, 1050), kBlue);
    EXPECT_EQ(AtScreen(255, 870), kBlue);
    EXPECT_EQ(AtScreen(240, 1070), clear);
    EXPECT_EQ(AtScreen(270, 960), clear);
}

TEST_F(UIDrawTest, OverlaysDrawOverTheWorldAndCameraCanvasesSortAmongTheSprites) {
    // Later layers draw over earlier ones, so Back lies under the sprite's layer Mid and Front
    // above it.
    SortingLayers::Set({"Default", "Back", "Mid", "Front"});
    Camera* cam = MakeCamera();
    GameObject* fruit = GameObject::Create("Fruit");
    auto* sprite = fruit->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create("green", Texture::Create(100, 100, Color(0, 1, 0))));  // screen 490..590
    sprite->SetSortingLayerName("Mid");

    Canvas* background = MakeCanvas("Background", RenderMode::ScreenSpaceCamera, cam);
    background->SetSortingLayerName("Back");
    MakeImage(background->transform(), {0, 0}, {400, 400}, Color(0, 0, 1));
    Canvas* overlay = MakeCanvas("Overlay");
    MakeImage(overlay->transform(), {0, 0}, {50, 50}, Color(1, 0, 0));
    Engine::Frame();
    // The three points peel the stack: 540 is under all three pictures, 580 is past the overlay's
    // edge at 565, and 700 is past the sprite's edge at 590 but inside the background, which ends
    // at 740.
    EXPECT_EQ(AtScreen(540, 960), kRed) << "the overlay is on top of everything";
    EXPECT_EQ(AtScreen(580, 960), kGreen) << "the sprite is above the background canvas";
    EXPECT_EQ(AtScreen(700, 960), kBlue);

    background->SetSortingLayerName("Front");
    Engine::Frame();
    EXPECT_EQ(AtScreen(580, 960), kBlue) << "moved to a layer above the sprite";
    EXPECT_EQ(AtScreen(540, 960), kRed);
}

TEST_F(UIDrawTest, GroupAlphaAndRadialFillsShowOnThePixels) {
    Camera* cam = MakeCamera();
    // On black a half transparent white comes out at 255 * 0.5, about 128, in each channel.
    cam->SetBackgroundColor(Color::black());
    Canvas* canvas = MakeCanvas("Canvas");
    Image* faded = MakeImage(canvas->transform(), {-300, 0}, {100, 100}, Color::white());
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* dial =
        MakeImage(canvas->transform(), {200, 0}, {200, 200}, Color(1, 0, 0));  // 640..840 x 860..1060
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillAmount(0.25f);
    Engine::Frame();
    Rgba grey = AtScreen(240, 960);
    EXPECT_NEAR(grey[0], 128, 3);
    EXPECT_NEAR(grey[2], 128, 3);
    // The dial's centre is (740, 960) and the probes lie 50 units from it on both axes, one to a
    // quarter.
    EXPECT_EQ(AtScreen(690, 910), kRed) << "the bottom-left quarter of the dial";
    EXPECT_EQ(AtScreen(790, 910), Bytes(Color::black()));
    EXPECT_EQ(AtScreen(690, 1010), Bytes(Color::black()));
    // The fill starts at the bottom and goes clockwise: bottom-left, top-left, then top-right. At
    // three quarters the top-left is filled and the bottom-right is still empty.
    dial->SetFillAmount(0.75f);
    Engine::Frame();
    EXPECT_EQ(AtScreen(690, 1010), kRed);
    EXPECT_EQ(AtScreen(790, 910), Bytes(Color::black()));
}

TEST_F(UIDrawTest, ATextIsDrawnInsideItsRectangleInItsColours) {
    // Rasterizing needs a font installed on the machine; without one the test is skipped, not
    // failed.
    if (!TextRasterizer::Get().Ready()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Camera* cam = MakeCamera();
    cam->SetBackgroundColor(Color::black());
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* box = UIObject::CreateRect("Label", canvas->transform());
    box->SetSizeDelta({800, 200});  // screen 140..940 x 860..1060
    auto* text = box->gameObject()->AddComponent<TextMeshProUGUI>();
    text->SetText("HHHH\n<color=#FF0000>HHHH</color>");
    text->SetFontSize(80);
    text->SetAlignment(TextAnchor::UpperLeft);
    Engine::Frame();
    // The box cut into its upper and lower left halves, one for each line, and its whole right
    // half.
    Rect top{140, 960, 400, 100}, bottom{140, 860, 400, 100}, right{540, 860, 400, 200};
    EXPECT_GT(CountNear(top, kWhite), 20) << "the first line is white";
    EXPECT_EQ(CountNear(top, kRed), 0);
    EXPECT_GT(CountNear(bottom, kRed), 20) << "the tagged second line is red";
    EXPECT_EQ(CountNear(bottom, kWhite), 0);
    EXPECT_EQ(CountNear(right, kWhite) + CountNear(right, kRed), 0) << "aligned left";
    // Both strips keep 10 units away from the box, whose edges are at 860 and 1060.
    Rect above{140, 1070, 800, 200}, below{140, 650, 800, 200};
    EXPECT_EQ(CountNear(above, kWhite) + CountNear(above, kRed), 0) << "nothing outside the rectangle";
    EXPECT_EQ(CountNear(below, kWhite) + CountNear(below, kRed), 0);

    text->SetColor(Color(1, 1, 1, 0));
    Engine::Frame();
    // The colour tag changes the hue only: the text's own alpha of 0 hides the red line as well.
    EXPECT_EQ(CountNear(top, kWhite) + CountNear(bottom, kRed), 0) << "a transparent text shows nothing";
}

TEST_F(UIDrawTest, AScalingTextRasterizesAFewPicturesAndEndsAsSharpAsAStillOne) {
    if (!TextRasterizer::Get().Ready()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TextRasterizer& rasterizer = TextRasterizer::Get();
    // The rasterizer is shared by the whole process; pictures and fonts kept from an earlier test
    // would falsify the counts below.
    rasterizer.Reset();
    MakeCamera();
    Canvas* canvas = MakeCanvas("Canvas");
    auto label = [&](const char* name, Vector2 at) {
        RectTransform* box = UIObject::CreateRect(name, canvas->transform());
        box->SetSizeDelta({600, 160});
        box->SetAnchoredPosition(at);
        auto* text = box->gameObject()->AddComponent<TextMeshProUGUI>();
        text->SetText("CONTINUE?");
        text->SetFontSize(90);
        text->SetAlignment(TextAnchor::MiddleCenter);
        return text;
    };
    // Never scaled, it provides the picture and the raster scale that the moving text has to end
    // on.
    TextMeshProUGUI* still = label("Still", {0, 400});
    Engine::Frame();
    const Texture* sharp = still->mainTexture();
    ASSERT_NE(sharp, nullptr);
    const Vector2 sharpScale = still->rasterScale();

    // The popup's scale-in: 0.6 up to 1.06 and back to 1 over 15 frames, then still.
    TextMeshProUGUI* popping = label("Popping", {0, -400});
    // Holds the distinct textures the text used, so its size tells how many pictures the animation
    // needed.
    std::set<const Texture*> pictures;
    const int openedBefore = rasterizer.fontsOpened();
    for (int frame = 0; frame <= 15; ++frame) {
        const float t = float(frame) / 15.0f;
        // Rises from 0.6 at t 0 to 1.06 at t 0.7, then falls to 1 at t 1. Frame 10 (t 0.667) gives
        // about 1.038 and frame 11 (t 0.733) about 1.053, so the size differs from frame to frame.
        const float s = t < 0.7f ? 0.6f + 0.46f * t / 0.7f : 1.06f - 0.06f * (t - 0.7f) / 0.3f;
        popping->transform()->SetLocalScale({s, s, 1});
        Engine::Frame();
        pictures.insert(popping->mainTexture());
    }
    EXPECT_LE(pictures.size(), 3u) << "not one picture per frame";
    EXPECT_LE(rasterizer.fontsOpened() - openedBefore, 2);
    // At rest again: sharpened at the next frame, to the same picture as the text that never moved.
    Engine::Frame();
    EXPECT_EQ(popping->rasterScale(), sharpScale);
    // Equal pointers: the texture itself is shared, not just one that looks the same.
    EXPECT_EQ(popping->mainTexture(), sharp) << "the same text at the same size shares the kept picture";
    EXPECT_LE(rasterizer.openFonts(), TextRasterizer::MaxOpenFonts);
}

TEST_F(UIDrawTest, ATextRasterizedAheadScalesInFromThatPictureAndRestsOnIt) {
    // A popup made ahead readies its caption at its size at rest; its opening then scales the caption in
    // from that picture (nothing rasterized in the opening's frames) and ends on it, as sharp as a text
    // that never moved.
    if (!TextRasterizer::Get().Ready()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TextRasterizer& rasterizer = TextRasterizer::Get();
    rasterizer.Reset();
    MakeCamera();
    Canvas* canvas = MakeCanvas("Canvas");
    auto label = [&](const char* name, Vector2 at, const char* words) {
        RectTransform* box = UIObject::CreateRect(name, canvas->transform());
        box->SetSizeDelta({600, 160});
        box->SetAnchoredPosition(at);
        auto* text = box->gameObject()->AddComponent<TextMeshProUGUI>();
        text->SetText(words);
        text->SetFontSize(90);
        text->SetAlignment(TextAnchor::MiddleCenter);
        return text;
    };
    TextMeshProUGUI* still = label("Still", {0, 400}, "CONTINUE?");
    Engine::Frame();
    const Texture* sharp = still->mainTexture();
    ASSERT_NE(sharp, nullptr);

    TextMeshProUGUI* popping = label("Popping", {0, -400}, "CONTINUE?");
    // Called before any frame has run with this text, so the picture checked next can come only
    // from this call.
    popping->RasterizeAhead();
    EXPECT_EQ(popping->mainTexture(), sharp) << "readied at its size at rest (the kept picture)";
    EXPECT_EQ(popping->rasterScale(), still->rasterScale());
    // No other text has these words, so its picture has to be made here, while the caption above
    // could take over one already kept.
    TextMeshProUGUI* other = label("Other", {0, 0}, "No, thanks");
    other->RasterizeAhead();
    const Texture* otherPicture = other->mainTexture();
    ASSERT_NE(otherPicture, nullptr);
    // Read once both texts are ready, so a font opened or a picture added during the animation
    // changes the counts.
    const int opened = rasterizer.fontsOpened(), kept = rasterizer.cachedPictures();
    for (int frame = 0; frame <= 15; ++frame) {
        const float t = float(frame) / 15.0f;
        const float s = t < 0.7f ? 0.6f + 0.46f * t / 0.7f : 1.06f - 0.06f * (t - 0.7f) / 0.3f;
        popping->transform()->SetLocalScale({s, s, 1});
        other->transform()->SetLocalScale({s, s, 1});
        Engine::Frame();
        // The texture stays the same at each scale, so the text is drawn stretched from it and
        // never swapped on the way.
        EXPECT_EQ(popping->mainTexture(), sharp) << "frame " << frame;
        EXPECT_EQ(other->mainTexture(), otherPicture) << "frame " << frame;
    }
    Engine::Frame();
    EXPECT_EQ(popping->mainTexture(), sharp);
    EXPECT_EQ(other->mainTexture(), otherPicture);
    EXPECT_EQ(rasterizer.fontsOpened(), opened) << "no font opened while opening";
    EXPECT_EQ(rasterizer.cachedPictures(), kept) << "no picture rasterized while opening";

    // Nothing to ready: no picture, no fault.
    TextMeshProUGUI* empty = label("Empty", {0, 200}, "");
    empty->RasterizeAhead();
    EXPECT_EQ(empty->mainTexture(), nullptr);
}

TEST_F(UIDrawTest, TextsComingToRestAreSharpenedOneAFrame) {
    if (!TextRasterizer::Get().Ready()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TextRasterizer::Get().Reset();
    MakeCamera();
    Canvas* canvas = MakeCanvas("Canvas");
    // The common parent is scaled, not the texts, so all four change size and come to rest in the
    // same frame.
    RectTransform* content = UIObject::CreateRect("Content", canvas->transform());
    std::vector<TextMeshProUGUI*> texts;
    for (int i = 0; i < 4; ++i) {
        RectTransform* box = UIObject::CreateRect("Label", content);
        box->SetSizeDelta({500, 120});
        box->SetAnchoredPosition({0, 300.0f * float(i) - 450});
        auto* text = box->gameObject()->AddComponent<TextMeshProUGUI>();
        text->SetText("Label " + std::to_string(i));
        text->SetFontSize(70);
        texts.push_back(text);
    }
    // Four different scales in four frames: the texts are still moving in the last one, which
    // first reaches full size.
    for (float s : {0.7f, 0.8f, 0.9f, 1.0f}) {
        content->SetLocalScale({s, s, 1});
        Engine::Frame();
    }
    // A text at rest from the start shows the exact scale.
    RectTransform* still = UIObject::CreateRect("Still", canvas->transform());
    still->SetSizeDelta({500, 120});
    auto* reference = still->gameObject()->AddComponent<TextMeshProUGUI>();
    reference->SetText("Still");
    // The first frame in which the parent keeps its scale. It also rasterizes the reference text,
    // and one of the four is sharpened in it.
    Engine::Frame();
    const Vector2 exact = reference->rasterScale();
    // A scale of zero would also match texts that were never rasterized, and the counts would mean
    // nothing.
    ASSERT_GT(exact.y, 0);
    auto sharp = [&texts, exact] {
        int n = 0;
        // The comparison adds 1 for a text at exactly the reference's scale and 0 otherwise.
        for (TextMeshProUGUI* t : texts)
            n += t->rasterScale() == exact;
        return n;
    };
    EXPECT_EQ(sharp(), 1) << "scaled while the size moved (the frame above sharpened the first)";
    // Starts at 2 because the first text was sharpened before the loop: after frames 2, 3 and 4
    // there are 2, 3 and 4 sharp texts.
    for (int frame = 2; frame <= 4; ++frame) {
        Engine::Frame();
        EXPECT_EQ(sharp(), frame);
    }
    // With none left to sharpen, another frame must leave all four as they are.
    Engine::Frame();
    EXPECT_EQ(sharp(), 4);
}
