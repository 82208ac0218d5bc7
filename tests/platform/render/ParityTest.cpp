// The window shows the same picture the capture writes: a scene of sprites, text and quads is drawn
// once, shown in a real SDL window (on SDL's display-less "dummy" video driver, which draws into
// memory), read back, and compared with the output and a PNG.
#include "platform/render/GameWindow.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

class ParityTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    void TearDown() override {
        if (pass) renderer.RemovePass(pass);
        window.Close();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        RenderSceneTest::TearDown();
    }
    /// A small scene: a turned fruit, a background bar behind it and a line of text over everything.
    void BuildScene() {
        MakeCamera()->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f));
        SpritePainter fruit(200, 200);
        fruit.FillCircle({100, 100}, 90, Color(0.9f, 0.2f, 0.1f))
            .FillRect({90, 150, 20, 50}, Color(0.2f, 0.6f, 0.1f));
        fruit.Register("fruit");
        SpritePainter bar(100, 100);
        bar.Fill(Color(0.9f, 0.8f, 0.3f));
        bar.Register("bar");
        GameObject* go = GameObject::Create("fruit");
        go->transform()->SetEulerAngles({0, 0, 30});
        go->AddComponent<SpriteRenderer>()->SetSpriteByName("fruit");
        GameObject* back = GameObject::Create("back");
        back->transform()->SetLocalScale({8, 1, 1});
        auto* r = back->AddComponent<SpriteRenderer>();
        r->SetSpriteByName("bar");
        r->SetSortingOrder(-1);
        TextStyle style;
        style.fontSize = 80;
        label = TextRasterizer::Get().Render("<color=#00FF00>Orchard</color>", style);
        if (label) {
            pass = renderer.AddPass([this] {
                DrawQuad q;
                q.texture = label.get();
                q.corners[0] = {100, 1500};
                q.corners[1] = {100 + float(label->width()), 1500};
                q.corners[2] = {100 + float(label->width()), 1500 + float(label->height())};
                q.corners[3] = {100, 1500 + float(label->height())};
                q.key.band = SortKey::Band::Overlay;
                renderer.Submit(q);
            });
        }
    }
    bool videoStarted = false;
    GameWindow window;
    TexturePtr label;
    int pass = 0;
};

}  // namespace

TEST_F(ParityTest, TheWindowShowsTheOutputPixelForPixelAndTheCaptureMatchesIt) {
    if (!videoStarted) GTEST_SKIP() << "SDL's dummy video driver is not available: " << SDL_GetError();
    ASSERT_TRUE(window.Open("parity"));
    // As the frame loop does: the output is the window's drawable size.
    ASSERT_TRUE(renderer.SetOutputSize(window.drawableWidth(), window.drawableHeight()));
    BuildScene();
    Engine::Frame();
    window.Present(renderer.surface());
    OwnedSurface shown(window.ReadBack());
    ASSERT_NE(shown, nullptr);
    SDL_Surface* out = renderer.surface();
    ASSERT_EQ(shown->w, out->w);
    ASSERT_EQ(shown->h, out->h);
    int differing = 0;
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x)
            if (PixelAt(shown.get(), x, y) != PixelAt(out, x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "the window shows exactly the drawn frame";

    // The capture at the default 540x960 draws the same frame again: same colours at the same places.
    RenderTempFolder folder;
    std::string path = folder.File("shot.png");
    ASSERT_TRUE(renderer.SavePng(path, 540, 960));
    OwnedSurface png = LoadPng(path);
    ASSERT_NE(png, nullptr);
    const Vector2 probes[] = {{540, 960},  {540 - 60, 960 - 30}, {100, 960},
                              {1000, 960}, {540, 300},           {540, 1700}};
    for (Vector2 p : probes) {
        Rgba inWindow =
            PixelAt(shown.get(), int(p.x * float(out->w) / 1080), int((1920 - p.y) * float(out->h) / 1920));
        Rgba inPng = PixelAt(png.get(), int(p.x / 2), int((1920 - p.y) / 2));
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(inWindow[size_t(c)], inPng[size_t(c)], 2) << "at " << p.x << "," << p.y;
    }
    // The scene really is there: the fruit's red at the centre, the bar beside it, the background above.
    EXPECT_EQ(PixelAt(png.get(), 270, 480), Bytes(Color(0.9f, 0.2f, 0.1f)));
    EXPECT_EQ(PixelAt(png.get(), 100, 480), Bytes(Color(0.9f, 0.8f, 0.3f)));
    EXPECT_EQ(PixelAt(png.get(), 270, 800), Bytes(Color(0.1f, 0.2f, 0.3f)));
    int green = 0;
    for (int y = 960 - 1500 / 2 - 60; y < 960 - 1500 / 2; ++y)
        for (int x = 50; x < 300; ++x) {
            Rgba px = PixelAt(png.get(), x, y);
            if (px[1] > 200 && px[0] < 60) ++green;
        }
    EXPECT_GT(green, 50) << "the overlay text";
}
