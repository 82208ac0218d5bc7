// Clipping to a mask's rectangle, read at known pixels of the drawn frame and of its PNG: a three-page scroll
// view shows only the page in its viewport, pictures cut at the border keep their texture in place, turned
// and filled graphics are cut too, masks inside masks intersect, and the pointer hits nothing outside.
#include <ostream>

#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kCyan{0, 255, 255, 255};

class RectMask2DTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        GameObject* go = UIObject::Create("Canvas");
        canvas = go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        // A 400 x 400 viewport at the screen's centre: screen 340..740 x 760..1160, output pixels 68..147 x
        // rows 152..231 (a fifth of the screen).
        viewport = UIObject::CreateRect("Viewport", canvas->transform());
        viewport->SetSizeDelta({400, 400});
        mask = viewport->gameObject()->AddComponent<RectMask2D>();
        // Three pages of 400 x 600 side by side (taller than the viewport): red in view, green and blue
        // right.
        content = UIObject::CreateRect("Content", viewport);
        content->SetAnchorMin({0, 0.5f});
        content->SetAnchorMax({0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1200, 600});
        content->SetAnchoredPosition({0, 0});
        const Color colours[3] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
        for (int page = 0; page < 3; ++page) {
            Image* image = MakeImage(content, {-400.0f + 400.0f * float(page), 0}, {400, 600}, colours[page]);
            pages[page] = image;
        }
        scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
    }
    Image* MakeImage(Transform* parent, Vector2 position, Vector2 size, Color color) {
        RectTransform* rt = UIObject::CreateRect("Image", parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    /// The output pixel at column x, row y (from the top) of the last frame.
    Rgba Px(int x, int y) const { return PixelAt(renderer.surface(), x, y); }
    GameObject* TopHit(Vector2 point) {
        PointerEventData data(nullptr);
        data.position = point;
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(data, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }

    Canvas* canvas = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    RectMask2D* mask = nullptr;
    ScrollRect* scroll = nullptr;
    Image* pages[3] = {};
    Rgba clear = Bytes(Renderer::DefaultClearColor);
    RenderTempFolder folder;
};

/// The same scene on an overlay canvas and on a canvas in front of a camera (which shows it at the same
/// pixels): the masks clip through either.
struct ModeCase {
    const char* name;
    RenderMode mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class RectMask2DModeTest : public RectMask2DTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        RectMask2DTest::SetUp();
        if (GetParam().mode == RenderMode::ScreenSpaceCamera) {
            canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(MakeCamera());
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Modes, RectMask2DModeTest,
                         ::testing::Values(ModeCase{"Overlay", RenderMode::ScreenSpaceOverlay},
                                           ModeCase{"CameraSpace", RenderMode::ScreenSpaceCamera}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace

TEST_P(RectMask2DModeTest, AThreePageScrollViewShowsOnlyThePageInItsViewportInTheCapture) {
    struct Expect {
        int x, y;
        Rgba colour;
        const char* where;
    };
    auto check = [&](const std::string& file, Rgba inView, const char* page) {
        Engine::Frame();
        ASSERT_TRUE(renderer.SavePng(file));
        OwnedSurface png = LoadPng(file);
        ASSERT_TRUE(png);
        const Expect expects[] = {
            {108, 192, inView, "the viewport's centre"},
            {68, 192, inView, "its leftmost column"},
            {147, 192, inView, "its rightmost column"},
            {108, 152, inView, "its top row"},
            {108, 231, inView, "its bottom row"},
            {67, 192, clear, "left of it"},
            {148, 192, clear, "right of it, where the next page lies"},
            {200, 192, clear, "far right, over the last page"},
            {108, 151, clear, "above it, where the page is taller"},
            {108, 232, clear, "below it"},
        };
        for (const Expect& e : expects) {
            EXPECT_EQ(PixelAt(png.get(), e.x, e.y), e.colour) << page << ": " << e.where;
            EXPECT_EQ(Px(e.x, e.y), e.colour) << page << " (drawn frame): " << e.where;
        }
    };
    check(folder.File("first.png"), kRed, "first page");
    scroll->SetHorizontalNormalizedPosition(0.5f);
    check(folder.File("second.png"), kGreen, "second page");
    scroll->SetHorizontalNormalizedPosition(1);
    check(folder.File("third.png"), kBlue, "third page");

    mask->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(Px(60, 192), kGreen) << "without the mask the pages show outside the viewport";
    EXPECT_EQ(Px(108, 140), kBlue);
}

TEST_F(RectMask2DTest, APictureCutAtTheBorderKeepsItsTextureInPlace) {
    // Eight texels of 50 units across 400 centred on the viewport's right border: screen 540..640 yellow,
    // 640..790 cyan, then black; the border at 740 falls inside the cyan (the picture is filtered).
    TexturePtr texture = Texture::Create(8, 1, Color(0, 0, 0));
    for (int x = 0; x < 2; ++x)
        texture->SetPixel(x, 0, Color(1, 1, 0));
    for (int x = 2; x < 5; ++x)
        texture->SetPixel(x, 0, Color(0, 1, 1));
    Image* strip = MakeImage(viewport, {200, 0}, {400, 100}, Color::white());
    strip->SetSprite(Sprite::Create("strip", texture));
    Engine::Frame();
    EXPECT_EQ(AtScreen(590, 960), kYellow);
    EXPECT_EQ(AtScreen(690, 960), kCyan);
    EXPECT_EQ(AtScreen(737, 960), kCyan) << "the last column inside";
    EXPECT_EQ(AtScreen(743, 960), clear) << "the first column outside";
    EXPECT_EQ(AtScreen(790, 960), clear);
    EXPECT_EQ(AtScreen(590, 1020), kRed) << "the page under it, above the strip";
}

struct CutCase {
    const char* name;
    bool turned;  // a quad turned 45 degrees, else a radial fill (triangles)
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectMask2DCutTest : public RectMask2DTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(RectMask2DCutTest, GraphicsOfAnyShapeAreCutAtTheBorder) {
    pages[0]->SetColor(Color(0, 0, 0));
    // A yellow graphic of 300 x 300 centred on the viewport's left border (screen x 340, y 960).
    Image* g = MakeImage(viewport, {-200, 0}, {300, 300}, Color(1, 1, 0));
    if (GetParam().turned) {
        g->transform()->SetLocalEulerAngles({0, 0, 45});
    } else {
        g->SetType(Image::Type::Filled);
        g->SetFillMethod(Image::FillMethod::Radial360);
        g->SetFillAmount(0.9f);
    }
    Engine::Frame();
    EXPECT_EQ(AtScreen(350, 960), kYellow) << "inside, by the border";
    EXPECT_EQ(AtScreen(420, 960), kYellow);
    EXPECT_EQ(AtScreen(330, 960), clear) << "outside, by the border";
    EXPECT_EQ(AtScreen(260, 960), clear);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RectMask2DCutTest,
                         ::testing::Values(CutCase{"TurnedQuad", true}, CutCase{"RadialFill", false}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST_F(RectMask2DTest, AMaskInsideAMaskDrawsOnlyWhereBothHold) {
    // An inner mask of 200 x 200 at viewport x 100..300 (screen 640..840 x 860..1060), half outside the
    // outer one; under it a yellow image far larger than both.
    RectTransform* inner = UIObject::CreateRect("Inner", viewport);
    inner->SetSizeDelta({200, 200});
    inner->SetAnchoredPosition({200, 0});
    inner->gameObject()->AddComponent<RectMask2D>();
    Image* big = MakeImage(inner, {0, 0}, {2000, 2000}, Color(1, 1, 0));
    Engine::Frame();
    EXPECT_EQ(AtScreen(690, 960), kYellow) << "inside both";
    EXPECT_EQ(AtScreen(600, 960), kRed) << "inside the outer one only: the page";
    EXPECT_EQ(AtScreen(690, 1100), kRed);
    EXPECT_EQ(AtScreen(790, 960), clear) << "inside the inner one only";
    EXPECT_EQ(AtScreen(200, 300), clear) << "inside neither";

    EXPECT_EQ(TopHit({690, 960}), big->gameObject());
    EXPECT_EQ(TopHit({600, 960}), pages[0]->gameObject());
    EXPECT_EQ(TopHit({790, 960}), nullptr);
}

TEST_P(RectMask2DModeTest, ThePointerHitsNothingOutsideTheMask) {
    Engine::Frame();
    struct Case {
        Vector2 point;
        GameObject* masked;    // with the mask on
        GameObject* unmasked;  // with it off
    };
    const Case cases[] = {
        {{540, 960}, pages[0]->gameObject(), pages[0]->gameObject()},
        {{735, 960}, pages[0]->gameObject(), pages[0]->gameObject()},
        {{760, 960}, nullptr, pages[1]->gameObject()},
        {{540, 1200}, nullptr, pages[0]->gameObject()},
        {{1000, 960}, nullptr, pages[1]->gameObject()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TopHit(c.point), c.masked) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(EventSystem::IsScreenPointOverUI(c.point), c.masked != nullptr);
    }
    mask->SetEnabled(false);
    for (const Case& c : cases)
        EXPECT_EQ(TopHit(c.point), c.unmasked) << c.point.x << ", " << c.point.y << " without the mask";
}
