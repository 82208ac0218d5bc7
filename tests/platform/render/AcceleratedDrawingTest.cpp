// Drawing through an SDL renderer (the window's accelerated path), run here on SDL's software renderer over
// a plain surface, against the headless rasterizer's picture of the same frame; and the rasterizer's own
// paths that the game leans on: enlarged pictures filtered, kept pictures falling back when early items move.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/GameWindow.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

/// An SDL software renderer drawing into an ARGB8888 surface of its own.
struct SoftwareSdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    SoftwareSdl(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareSdl() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

/// How two pictures of one size differ: the share of pixels with a channel off by more than 48 levels,
/// and the mean difference per channel.
struct Difference {
    double farShare = 1;
    double meanLevels = 255;
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    if (!a || !b || a->w != b->w || a->h != b->h) return d;
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Rgba p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                const int off = std::abs(p[size_t(c)] - q[size_t(c)]);
                worst = std::max(worst, off);
                sum += off;
            }
            if (worst > 48) ++far;
        }
    const double pixels = double(a->w) * double(a->h);
    d.farShare = double(far) / pixels;
    d.meanLevels = sum / (pixels * 3);
    return d;
}

class AcceleratedDrawingTest : public RenderSceneTest {
protected:
    void TearDown() override {
        for (int id : passes) renderer.RemovePass(id);
        RenderSceneTest::TearDown();
    }
    /// A scene of what a frame holds: a background picture enlarged over the whole screen, a turned
    /// fruit, a mirrored and tinted half-transparent one, a solid bar, and a fan of tinted triangles.
    void BuildScene() {
        MakeCamera()->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f));
        SpritePainter sky(27, 48);
        sky.Fill(Color(0.5f, 0.8f, 1.0f)).FillCircle({8, 36}, 6, Color(1.0f, 0.9f, 0.3f));
        sky.Register("sky", {0.5f, 0.5f}, 2.5f);  // 10.8 x 19.2 units: the whole screen, enlarged 40 times
        SpritePainter fruit(200, 200);
        fruit.FillCircle({100, 100}, 90, Color(0.9f, 0.2f, 0.1f)).FillRect({90, 150, 20, 50}, Color(0.2f, 0.6f, 0.1f));
        fruitSprite = fruit.Register("fruit");
        auto* back = GameObject::Create("sky")->AddComponent<SpriteRenderer>();
        back->SetSpriteByName("sky");
        back->SetSortingOrder(-10);
        GameObject* turned = GameObject::Create("fruit");
        turned->transform()->SetEulerAngles({0, 0, 30});
        turned->AddComponent<SpriteRenderer>()->SetSpriteByName("fruit");
        GameObject* ghost = GameObject::Create("ghost");
        ghost->transform()->SetPosition({2.5f, -3, 0});
        ghost->transform()->SetEulerAngles({0, 0, -50});
        auto* ghostRenderer = ghost->AddComponent<SpriteRenderer>();
        ghostRenderer->SetSpriteByName("fruit");
        ghostRenderer->SetFlipX(true);
        ghostRenderer->SetColor(Color(0.4f, 1.0f, 0.6f, 0.6f));
        passes.push_back(renderer.AddPass([this] {
            renderer.Submit({{100, 200, 880, 60}, Color(0.9f, 0.8f, 0.3f), 5});
            DrawMesh fan;
            const Vector2 centre{300, 1500};
            fan.vertices.push_back(centre);
            for (int i = 0; i < 7; ++i) {
                const float a = 0.3f + 0.8975979f * float(i);
                fan.vertices.push_back(centre + Vector2{std::cos(a), std::sin(a)} * 180);
            }
            fan.color = Color(1, 0.3f, 0.8f, 0.7f);
            fan.key.order = 6;
            renderer.Submit(fan);
        }));
    }
    std::vector<int> passes;
    SpritePtr fruitSprite;
};

}  // namespace

TEST_F(AcceleratedDrawingTest, DrawingThroughSdlShowsTheHeadlessPictureWithinATolerance) {
    SoftwareSdl window(kOutW, kOutH);
    ASSERT_NE(window.sdl, nullptr) << SDL_GetError();
    BuildScene();
    renderer.DrawThrough(window.sdl);
    Engine::Frame();
    SDL_RenderFlush(window.sdl);
    EXPECT_EQ(renderer.drawingThrough(), window.sdl);

    // The capture draws the same frame in software.
    RenderTempFolder folder;
    ASSERT_TRUE(renderer.SavePng(folder.File("headless.png")));
    OwnedSurface headless = LoadPng(folder.File("headless.png"));
    ASSERT_NE(headless, nullptr);
    const Difference d = Compare(window.surface, headless.get());
    EXPECT_LT(d.farShare, 0.02) << "only rims may land differently";
    EXPECT_LT(d.meanLevels, 3.0);
    // The scene is really there in the window's picture: the fruit's red in the middle, the bar, the sky.
    const Rgba red = PixelAt(window.surface, kOutW / 2, kOutH / 2);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 80);
    const Rgba bar = PixelAt(window.surface, kOutW / 2, int(kOutH * (1 - 230.0f / 1920)));
    EXPECT_GT(bar[0], 200);
    EXPECT_GT(bar[1], 170);
    EXPECT_LT(bar[2], 110);
    EXPECT_EQ(log.Count(LogLevel::Error, "Renderer:"), 0);

    // A texture whose pixels change is uploaded again.
    fruitSprite->texture()->Fill(Color(0, 0, 1));
    Engine::Frame();
    SDL_RenderFlush(window.sdl);
    const Rgba blue = PixelAt(window.surface, kOutW / 2, kOutH / 2);
    EXPECT_LT(blue[0], 40);
    EXPECT_GT(blue[2], 200);

    // Going back to the rasterizer draws into the output again.
    renderer.DrawThrough(nullptr);
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 960), kBlue);
}

TEST_F(AcceleratedDrawingTest, EnlargedPicturesAreFilteredAndPicturesAtTheirSizeAreNot) {
    // A 2x2 checker: drawn enlarged over the screen, the middle of the screen mixes the four colours; drawn
    // at one texel a pixel, every pixel is one of them.
    TexturePtr checker = Texture::Create(2, 2);
    checker->SetPixel(0, 0, Color(1, 0, 0));
    checker->SetPixel(1, 0, Color(0, 1, 0));
    checker->SetPixel(0, 1, Color(0, 0, 1));
    checker->SetPixel(1, 1, Color(1, 1, 1));
    auto draw = [&](float size) {
        DrawQuad q;
        q.texture = checker.get();
        const float x0 = 540 - size / 2, y0 = 960 - size / 2;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x0 + size, y0};
        q.corners[2] = {x0 + size, y0 + size};
        q.corners[3] = {x0, y0 + size};
        renderer.Submit(q);
        renderer.RenderFrame();
    };
    draw(1000);
    const Rgba middle = AtScreen(540, 960);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(middle[size_t(c)], 128, 40) << "channel " << c;
    const Rgba corner = AtScreen(540 - 480, 960 - 480);  // near the red texel's centre
    EXPECT_GT(corner[0], 200);
    EXPECT_LT(corner[1], 60);
    // At its own size (2 output pixels = 10 screen pixels) nothing is mixed.
    draw(10);
    for (int y = 0; y < kOutH; ++y)
        for (int x = 0; x < kOutW; ++x) {
            const Rgba p = PixelAt(renderer.surface(), x, y);
            const bool pure = (p == kRed || p == kGreen || p == kBlue || p == kWhite || p == Bytes(Renderer::DefaultClearColor));
            ASSERT_TRUE(pure) << "at " << x << "," << y;
        }
}

TEST(MagnifiedTest, TellsEnlargedFromNativeAndShrunkPictures) {
    struct Case {
        const char* name;
        float size;   // output pixels the 100-texel picture spans
        float turn;   // radians
        bool enlarged;
    } cases[] = {
        {"at its own size", 100, 0, false},
        {"turned at its own size", 100, 0.6f, false},
        {"a few percent larger", 105, 0, false},
        {"half as large", 50, 0.3f, false},
        {"a third larger", 133, 0, false},
        {"two and a half times as large", 250, 0, true},
        {"turned and three times as large", 300, 1.1f, true},
    };
    for (const Case& c : cases) {
        auto at = [&](float x, float y, float u, float v) {
            raster::Corner k;
            k.x = x * std::cos(c.turn) - y * std::sin(c.turn);
            k.y = x * std::sin(c.turn) + y * std::cos(c.turn);
            k.u = u;
            k.v = v;
            return k;
        };
        EXPECT_EQ(raster::Magnified(at(0, 0, 0, 0), at(c.size, 0, 1, 0), at(c.size, c.size, 1, 1), 100, 100),
                  c.enlarged)
            << c.name;
    }
    raster::Corner flat;
    EXPECT_FALSE(raster::Magnified(flat, flat, flat, 100, 100)) << "a degenerate triangle";
}

TEST(TintedDrawingTest, OneTintForAPolygonDrawsAsTheSameTintWorkedOutAtEveryPixel) {
    // A polygon with one tint at every corner takes the run-at-a-time paths; nudging one corner's tint by
    // far less than a level sends the same polygon through the per-pixel path, which must agree exactly.
    constexpr int kW = 64, kH = 48, kTex = 8;
    std::vector<uint8_t> texels(size_t(kTex) * kTex * 4);
    for (int i = 0; i < kTex * kTex; ++i) {
        const uint8_t alphas[] = {0, 255, 1, 128, 254, 77, 255, 0, 200};
        texels[size_t(i) * 4 + 0] = uint8_t(i * 37);
        texels[size_t(i) * 4 + 1] = uint8_t(255 - i * 11);
        texels[size_t(i) * 4 + 2] = uint8_t(i * 91 + 5);
        texels[size_t(i) * 4 + 3] = alphas[i % 9];
    }
    raster::Picture picture{texels.data(), kTex, kTex, kTex * 4, false};
    // A picture of flat patches (a sliced panel's inside, a dial's disc) with a few odd texels: enlarged,
    // the samples inside a patch see one colour.
    constexpr int kBlocky = 12;
    std::vector<uint8_t> blockyTexels(size_t(kBlocky) * kBlocky * 4);
    for (int y = 0; y < kBlocky; ++y)
        for (int x = 0; x < kBlocky; ++x) {
            const uint8_t patches[4][4] = {
                {200, 40, 90, 255}, {10, 220, 130, 128}, {250, 250, 20, 0}, {60, 70, 240, 30}};
            const uint8_t* texel = patches[(x / 5 + 2 * (y / 4)) % 4];
            uint8_t* out = &blockyTexels[(size_t(y) * kBlocky + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = texel[c];
            if ((x * 7 + y * 3) % 23 == 0) out[3] = 77;
        }
    raster::Picture blocky{blockyTexels.data(), kBlocky, kBlocky, kBlocky * 4, false};
    auto level = [](int k) { return float(k) / 255.0f; };
    struct Case {
        const char* name;
        bool textured;
        float size, turn;  // output pixels the picture spans, radians
        Color tint;
        bool flat = false;  // the picture of flat patches
    } cases[] = {
        {"a faded shade", false, 40, 0, Color(level(10), level(20), level(30), level(140))},
        {"an opaque turned fill", false, 30, 0.4f, Color(level(200), level(90), 1, 1)},
        {"a faded picture at its size", true, 8, 0, Color(1, 1, 1, level(100))},
        {"a coloured picture at its size", true, 8, 0, Color(level(250), level(128), level(3), 1)},
        {"a faded picture a little larger", true, 13, 0, Color(1, 1, 1, level(190))},
        {"a tinted picture turned", true, 11, 0.7f, Color(level(60), 1, level(180), level(220))},
        {"a faded picture enlarged", true, 40, 0, Color(1, 1, 1, level(150))},
        {"a tinted picture enlarged and turned", true, 45, 2.3f, Color(level(99), level(211), 1, level(70))},
        {"a faded picture enlarged past its rim", true, 40, 0.2f, Color(1, 1, 1, level(33))},
        {"a faded picture of patches enlarged", true, 44, 0, Color(1, 1, 1, level(150)), true},
        {"a tinted picture of patches enlarged", true, 47, 0, Color(level(99), level(211), 1, level(70)),
         true},
        {"a tinted picture of patches enlarged and mirrored", true, 45, 3.1415927f,
         Color(level(40), 1, 1, level(255)), true},
        {"a faded picture of patches enlarged past its rim", true, 40, 0, Color(1, 1, 1, level(201)), true},
    };
    for (const Case& c : cases) {
        auto draw = [&](bool nudged) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            auto* px = static_cast<uint32_t*>(s->pixels);
            for (int i = 0; i < kW * kH; ++i) px[i] = uint32_t(i) * 2654435761u;
            raster::Canvas canvas(s);
            const bool rim = std::string(c.name).find("rim") != std::string::npos;
            const float lo = rim ? -0.2f : 0.0f, hi = rim ? 1.2f : 1.0f;
            const float cx = kW / 2.0f + 0.3f, cy = kH / 2.0f + 0.1f, h = c.size / 2;
            const float at[4][4] = {{-h, -h, lo, hi}, {h, -h, hi, hi}, {h, h, hi, lo}, {-h, h, lo, lo}};
            raster::Corner corners[4];
            for (int k = 0; k < 4; ++k) {
                corners[k].x = cx + at[k][0] * std::cos(c.turn) - at[k][1] * std::sin(c.turn);
                corners[k].y = cy + at[k][0] * std::sin(c.turn) + at[k][1] * std::cos(c.turn);
                corners[k].u = at[k][2];
                corners[k].v = at[k][3];
                corners[k].color = c.tint;
            }
            if (nudged) {
                corners[1].color.r += 1e-4f;
                corners[1].color.g += 1e-4f;
                corners[1].color.b += 1e-4f;
                corners[1].color.a += 1e-4f;
            }
            canvas.Quad(c.textured ? (c.flat ? blocky : picture) : raster::Picture{}, corners);
            std::vector<uint32_t> result(px, px + kW * kH);
            SDL_FreeSurface(s);
            return result;
        };
        const std::vector<uint32_t> flat = draw(false), perPixel = draw(true);
        int differing = 0, changed = 0;
        for (size_t i = 0; i < flat.size(); ++i) {
            differing += flat[i] != perPixel[i];
            changed += flat[i] != uint32_t(i) * 2654435761u;
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(changed, 30) << c.name << " drew nothing";
    }
}

TEST(FlatPatchDrawingTest, AnEnlargedPictureShowsEachFlatPatchAsItsTexelDrawnClippedOrWhole) {
    // Patches of one colour (opaque, half transparent, clear) enlarged over one background colour: a
    // pixel whose sample lies inside a patch is the patch's texel blended over the background, as the
    // picture drawn at its own size shows it; and drawn through clip spans that begin and end anywhere in
    // the runs, every pixel inside them is the one drawn whole while those outside stay as they were.
    constexpr int kTex = 16, kScale = 9, kW = kTex * kScale + 20, kH = kTex * kScale + 12;
    const uint32_t kBackground = 0xFF3C5A78u;
    std::vector<uint8_t> texels(size_t(kTex) * kTex * 4);
    const uint8_t patches[3][4] = {{220, 30, 60, 255}, {20, 200, 90, 128}, {90, 90, 250, 0}};
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) {
            const uint8_t* texel = patches[(x / 4 + y / 8) % 3];
            for (int c = 0; c < 4; ++c)
                texels[(size_t(y) * kTex + size_t(x)) * 4 + size_t(c)] = texel[c];
        }
    const raster::Picture picture{texels.data(), kTex, kTex, kTex * 4, false};
    auto quad = [&](raster::Canvas& canvas, float x0, float y0, float size) {
        raster::Corner k[4];
        const float at[4][4] = {{0, size, 0, 0}, {size, size, 1, 0}, {size, 0, 1, 1}, {0, 0, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            k[i].x = x0 + at[i][0];
            k[i].y = y0 + at[i][1];
            k[i].u = at[i][2];
            k[i].v = at[i][3];
            k[i].color = Color::white();
        }
        canvas.Quad(picture, k);
    };
    // The picture at its own size: one texel a pixel.
    std::vector<uint32_t> native(size_t(kTex) * kTex, kBackground);
    raster::Canvas nativeCanvas(native.data(), kTex, kTex, kTex);
    quad(nativeCanvas, 0, 0, kTex);
    // Enlarged, whole.
    const float x0 = 10.25f, y0 = 6.5f;
    std::vector<uint32_t> whole(size_t(kW) * kH, kBackground);
    raster::Canvas wholeCanvas(whole.data(), kW, kH, kW);
    quad(wholeCanvas, x0, y0, kTex * kScale);
    int inside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The texel coordinate of the pixel's sample; inside a patch when its four texels share it.
            const float tx = (float(x) + 0.5f - x0) / kScale - 0.5f,
                        ty = (float(y) + 0.5f - y0) / kScale - 0.5f;
            const int cx = int(std::floor(tx)), cy = int(std::floor(ty));
            if (cx < 0 || cy < 0 || cx + 1 >= kTex || cy + 1 >= kTex) continue;
            if ((cx / 4 != (cx + 1) / 4) || (cy / 8 != (cy + 1) / 8)) continue;
            ++inside;
            ASSERT_EQ(whole[size_t(y) * kW + size_t(x)], native[size_t(cy) * kTex + size_t(cx)])
                << "at " << x << "," << y;
        }
    EXPECT_GT(inside, kW * kH / 3);
    // Clipped to spans of every row that start and end at scattered columns.
    raster::DirtyRows clip;
    clip.Reset(kH);
    for (int y = 0; y < kH; ++y) {
        const int a = (y * 37) % kW, b = a + (y * 53) % (kW - a);
        if (y % 5 != 4) clip.Mark(y, a, b);
    }
    std::vector<uint32_t> clipped(size_t(kW) * kH, kBackground);
    raster::Canvas clippedCanvas(clipped.data(), kW, kH, kW);
    clippedCanvas.Clip(&clip);
    quad(clippedCanvas, x0, y0, kTex * kScale);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool in = clip.first(y) <= x && x <= clip.last(y);
            ASSERT_EQ(clipped[size_t(y) * kW + size_t(x)],
                      in ? whole[size_t(y) * kW + size_t(x)] : kBackground)
                << "at " << x << "," << y;
        }
}

TEST(EmulatedGpuTest, NamesMesasSoftwareRasterizersAndNotRealDevices) {
    struct Case {
        const char* name;
        bool emulated;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EmulatedGpu(c.name), c.emulated) << c.name;
}

TEST_F(AcceleratedDrawingTest, AFrameWhoseEarlyItemsMovedAfterAStillSpellStillShowsEverythingRight) {
    // A background and a row of squares: still for a few frames (the renderer keeps the picture with all
    // of them), then the first square moves and later ones change colour. Each frame must match the same
    // frame drawn from nothing.
    TexturePtr ground = Texture::Create(4, 4, Color(0.2f, 0.5f, 0.2f));
    auto submit = [&](float firstX, Color last) {
        renderer.Submit(FullScreen(Color::white(), {}, ground.get()));
        renderer.Submit({{firstX, 100, 150, 150}, Color(1, 0, 0, 0.5f), 1});
        for (int i = 1; i < 6; ++i)
            renderer.Submit({{100.0f + 150.0f * float(i), 300.0f * float(i), 150, 150}, i == 5 ? last : Color(0, 0, 1), 1});
    };
    auto picture = [&] {
        const SDL_Surface* s = renderer.surface();
        const auto* p = static_cast<const uint32_t*>(s->pixels);
        return std::vector<uint32_t>(p, p + size_t(s->pitch / 4) * size_t(s->h));
    };
    struct Step {
        float firstX;
        Color last;
    };
    const std::vector<Step> steps = {{0, Color(0, 0, 1)},   {0, Color(0, 0, 1)},   {0, Color(0, 0, 1)},
                                     {600, Color(0, 0, 1)}, {600, Color(1, 1, 0)}, {600, Color(1, 1, 0)},
                                     {600, Color(1, 1, 0)}, {0, Color(1, 1, 0)},   {0, Color(0, 1, 1)}};
    std::vector<std::vector<uint32_t>> kept;
    for (const Step& s : steps) {
        submit(s.firstX, s.last);
        renderer.RenderFrame();
        kept.push_back(picture());
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        renderer.Reset();
        ASSERT_TRUE(renderer.SetOutputSize(kOutW, kOutH));
        submit(steps[i].firstX, steps[i].last);
        renderer.RenderFrame();
        EXPECT_TRUE(picture() == kept[i]) << "frame " << i;
    }
}

TEST_F(AcceleratedDrawingTest,
       AShadeFadingInOverAHeldSceneShowsEveryFrameRightWhileTheSceneStaysAndWhenItMoves) {
    // A popup over a game that is then held: a square bobs while the game plays, then stands still with
    // the rest while a shade over the whole output fades in and a panel grows over it (every frame drawn
    // whole); then a square under the shade moves, the shade fades on, and it goes. Each frame must match
    // the same frame drawn from nothing.
    TexturePtr ground = Texture::Create(4, 4, Color(0.2f, 0.5f, 0.2f));
    TexturePtr panel = Texture::Create(8, 8, Color(0.9f, 0.85f, 0.7f));
    for (int i = 0; i < 8; ++i)
        panel->SetPixel(i, 0, Color(0.3f, 0.2f, 0.1f));
    struct Step {
        float bob, squareX, shade, panelSize;
    };
    auto submit = [&](const Step& s) {
        renderer.Submit(FullScreen(Color::white(), {}, ground.get()));
        renderer.Submit({{400, 1500 + s.bob, 120, 120}, Color(1, 1, 0, 1), 1});
        renderer.Submit({{s.squareX, 100, 150, 150}, Color(1, 0, 0, 0.5f), 1});
        for (int i = 1; i < 5; ++i)
            renderer.Submit({{100.0f + 150.0f * float(i), 300.0f * float(i), 150, 150}, Color(0, 0, 1), 1});
        if (s.shade <= 0) return;
        renderer.Submit({{0, 0, 1080, 1920}, Color(0, 0, 0, s.shade), 2});
        DrawQuad q;
        q.texture = panel.get();
        const float half = s.panelSize / 2;
        q.corners[0] = {540 - half, 960 - half};
        q.corners[1] = {540 + half, 960 - half};
        q.corners[2] = {540 + half, 960 + half};
        q.corners[3] = {540 - half, 960 + half};
        q.color = Color(1, 1, 1, std::min(1.0f, s.shade * 2));
        q.key.order = 3;
        renderer.Submit(q);
    };
    auto picture = [&] {
        const SDL_Surface* s = renderer.surface();
        const auto* p = static_cast<const uint32_t*>(s->pixels);
        return std::vector<uint32_t>(p, p + size_t(s->pitch / 4) * size_t(s->h));
    };
    const std::vector<Step> steps = {{0, 0, 0, 0},         {40, 0, 0, 0},         {80, 0, 0, 0},
                                     {80, 0, 0.1f, 300},   {80, 0, 0.25f, 420},   {80, 0, 0.4f, 560},
                                     {80, 450, 0.4f, 600}, {80, 450, 0.55f, 620}, {80, 450, 0.6f, 640},
                                     {80, 450, 0.6f, 640}, {80, 0, 0.7f, 640},    {80, 0, 0, 0},
                                     {120, 0, 0, 0},       {120, 0, 0.3f, 500},   {120, 0, 0.35f, 520}};
    std::vector<std::vector<uint32_t>> drawn;
    for (const Step& s : steps) {
        submit(s);
        renderer.RenderFrame();
        drawn.push_back(picture());
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        renderer.Reset();
        ASSERT_TRUE(renderer.SetOutputSize(kOutW, kOutH));
        submit(steps[i]);
        renderer.RenderFrame();
        EXPECT_TRUE(picture() == drawn[i]) << "frame " << i;
    }
}

namespace {

/// What the damage scene draws; each field is one thing a frame may change.
struct DamageScene {
    Color clear{0.1f, 0.2f, 0.3f, 1};
    float squareX = 100;        // a small square that moves
    float turn = 0.4f;          // radians of a turned fruit
    Color tint{0.4f, 1, 0.6f, 0.6f};  // a mirrored, turned, half-transparent fruit
    Color fill{0.9f, 0.8f, 0.3f, 1};  // a solid bar
    Color under{0, 1, 0, 1};    // a square under the turned fruit
    bool ghost = true;          // whether the tinted fruit is drawn
    bool added = false;         // a square added under the fruits
    bool swapped = false;       // the bar drawn under the tinted fruit instead of over it
    int label = 0;              // which text the label shows
};

}  // namespace

TEST_F(AcceleratedDrawingTest, EveryFrameDrawnOnlyWhereItChangedMatchesTheSameFrameDrawnFromNothing) {
    constexpr int kW = 432, kH = 768;
    // An enlarged picture (filtered) that leaves the top of the screen to the clear colour.
    TexturePtr land = Texture::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) land->SetPixel(x, y, Color(0.1f * float(x), 0.5f, 0.1f * float(y)));
    // A round fruit whose every texel differs from its neighbours, with a soft rim and a clear outside.
    TexturePtr fruit = Texture::Create(120, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const float d = std::hypot(float(x) - 59.5f, float(y) - 59.5f);
            const float alpha = std::clamp(57.0f - d, 0.0f, 1.0f);
            fruit->SetPixel(x, y, Color(float((x * 7 + y * 3) % 16) / 15.0f, float((x * 5 + y * 11) % 16) / 15.0f,
                                        float(x % 2) * 0.5f + 0.25f, alpha));
        }
    TextStyle style;
    style.fontSize = 60;
    TexturePtr labels[2] = {TextRasterizer::Get().Render("12", style), TextRasterizer::Get().Render("3456", style)};
    ASSERT_NE(labels[0], nullptr);
    ASSERT_NE(labels[1], nullptr);

    auto quad = [&](const Texture* t, Vector2 centre, float w, float h, float turn, Color c, int order, bool mirror) {
        DrawQuad q;
        q.texture = t;
        const float cs = std::cos(turn), sn = std::sin(turn);
        const Vector2 half[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        for (int i = 0; i < 4; ++i)
            q.corners[i] = centre + Vector2{half[i].x * cs - half[i].y * sn, half[i].x * sn + half[i].y * cs};
        if (mirror) q.uv = {1, 0, -1, 1};
        q.color = c;
        q.key.order = order;
        renderer.Submit(q);
    };
    auto draw = [&](const DamageScene& s) {
        renderer.SetClearColor(s.clear);
        quad(land.get(), {540, 750}, 1080, 1500, 0, Color::white(), 0, false);
        if (s.added) renderer.Submit({{300, 700, 300, 300}, Color(1, 0, 1, 0.8f), 1});
        renderer.Submit({{480, 850, 120, 120}, s.under, 2});
        quad(fruit.get(), {540, 900}, 420, 420, s.turn, Color::white(), 3, false);
        DrawMesh shade;  // a translucent solid triangle over the fruit
        shade.vertices = {{380, 700}, {820, 760}, {560, 1200}};
        shade.color = Color(1, 1, 1, 0.7f);
        renderer.Submit(shade);
        DrawMesh fan;
        fan.vertices = {{200, 1300}, {420, 1350}, {380, 1550}, {150, 1500}};
        fan.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        fan.texture = fruit.get();
        fan.color = Color(0.5f, 0.7f, 1, 0.9f);
        fan.key.order = 4;
        renderer.Submit(fan);
        if (s.ghost) quad(fruit.get(), {700, 1000}, 300, 300, -0.9f, s.tint, s.swapped ? 6 : 5, true);
        renderer.Submit({{100, 1050, 880, 60}, s.fill, s.swapped ? 5 : 6});
        renderer.Submit({{s.squareX, 300, 90, 90}, Color(0, 0, 1, 1), 7});
        const TexturePtr& label = labels[s.label];
        quad(label.get(), {540, 1750}, float(label->width()), float(label->height()), 0, Color::white(), 8, false);
        renderer.RenderFrame();
    };
    auto picture = [&] {
        const SDL_Surface* out = renderer.surface();
        const auto* p = static_cast<const uint32_t*>(out->pixels);
        return std::vector<uint32_t>(p, p + size_t(out->pitch / 4) * size_t(out->h));
    };
    auto fromNothing = [&](const DamageScene& s) {
        renderer.Reset();
        EXPECT_TRUE(renderer.SetOutputSize(kW, kH));
        draw(s);
        return picture();
    };

    const DamageScene before;
    struct Case {
        const char* name;
        DamageScene after;
    };
    std::vector<Case> cases;
    auto with = [&](const char* name, auto change) {
        DamageScene s = before;
        change(s);
        cases.push_back({name, s});
    };
    with("nothing changed", [](DamageScene&) {});
    with("an item moved", [](DamageScene& s) { s.squareX = 700; });
    with("an item turned", [](DamageScene& s) { s.turn = 1.3f; });
    with("an item removed", [](DamageScene& s) { s.ghost = false; });
    with("an item added under others", [](DamageScene& s) { s.added = true; });
    with("a text changed", [](DamageScene& s) { s.label = 1; });
    with("a tint changed", [](DamageScene& s) { s.tint = Color(1, 0.2f, 0.2f, 0.9f); });
    with("a fill changed", [](DamageScene& s) { s.fill = Color(0.2f, 0.3f, 0.9f, 0.5f); });
    with("an item under an unchanged one changed", [](DamageScene& s) { s.under = Color(1, 1, 0, 1); });
    with("two items swapped in the draw order", [](DamageScene& s) { s.swapped = true; });
    with("the clear colour changed", [](DamageScene& s) { s.clear = Color(0.5f, 0.1f, 0.1f, 1); });

    for (const Case& c : cases) {
        // Still for two frames, then the change held for two frames, then back.
        const DamageScene steps[] = {before, before, c.after, c.after, before};
        std::vector<std::vector<uint32_t>> drawn;
        renderer.Reset();
        ASSERT_TRUE(renderer.SetOutputSize(kW, kH));
        for (const DamageScene& s : steps) {
            draw(s);
            drawn.push_back(picture());
        }
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(fromNothing(steps[i]) == drawn[i]) << c.name << ", frame " << i;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "Renderer:"), 0);
}

TEST_F(AcceleratedDrawingTest, AFrameLikeTheLastDrawsNothingAndASmallChangeDrawsOnlyNearIt) {
    // A pixel written into the output by hand outlives frames that do not reach it.
    TexturePtr ground = Texture::Create(4, 4, Color(0.2f, 0.5f, 0.2f));
    auto draw = [&](float squareX) {
        renderer.Submit(FullScreen(Color::white(), {}, ground.get()));
        renderer.Submit({{squareX, 100, 150, 150}, Color(1, 0, 0, 1), 1});
        renderer.RenderFrame();
    };
    draw(0);
    draw(0);
    auto* pixels = static_cast<uint32_t*>(renderer.surface()->pixels);
    const size_t far = size_t(kOutH / 4) * size_t(renderer.surface()->pitch / 4) + size_t(kOutW / 2);
    pixels[far] = 0xFF123456u;
    draw(0);
    EXPECT_EQ(pixels[far], 0xFF123456u) << "nothing changed: nothing drawn";
    draw(300);
    EXPECT_EQ(pixels[far], 0xFF123456u) << "the square's move is drawn near the square only";
    EXPECT_EQ(AtScreen(375, 175), kRed);
    EXPECT_NE(AtScreen(75, 175), kRed);
}
