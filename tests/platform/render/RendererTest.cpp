// The software renderer: the reference screen (y up) scaled to its output, the last frame kept for the
// capture, and PNG files that read back as what was drawn.
#include <cmath>
#include <limits>

#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr Rgba kDefaultClear{41, 48, 64, 255};  // the dark blue-grey camera background
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// The renderer is one shared object that outlives each test, so it is reset on both sides: a test
// neither inherits an output, queue or clear colour nor leaves one behind.
class RendererTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Renderer::Get().Reset();
    }
    void TearDown() override {
        Renderer::Get().Reset();
        EngineTest::TearDown();
    }
    Renderer& renderer = Renderer::Get();
    RenderTempFolder folder;
};

}  // namespace

TEST_F(RendererTest, DrawsTheReferenceScreenYUpScaledToTheOutput) {
    ASSERT_TRUE(renderer.SetOutputSize(108, 192));
    // The bottom-left quarter of the 1080x1920 reference screen, and a strip along its top edge.
    renderer.Submit({{0, 0, 540, 960}, Color(1, 0, 0)});
    // Ten reference pixels make one output pixel here, so this strip of 20 fills rows 0 and 1 and
    // leaves row 2 clear.
    renderer.Submit({{0, 1900, 1080, 20}, Color(0, 0, 1)});
    renderer.RenderFrame();
    SDL_Surface* s = renderer.surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PixelAt(s, 10, 150), kRed)
        << "bottom left in reference pixels is the bottom left of the picture";
    // The red area's top right pixel: 540 / 10 gives columns 0 to 53, and with y flipped its top
    // edge lies at (1920 - 960) / 10 = row 96. Column 54 and row 95 below are the first ones
    // outside.
    EXPECT_EQ(PixelAt(s, 53, 96), kRed);
    EXPECT_EQ(PixelAt(s, 54, 150), kDefaultClear);
    EXPECT_EQ(PixelAt(s, 10, 95), kDefaultClear);
    EXPECT_EQ(PixelAt(s, 10, 0), kBlue) << "the top of the reference screen is row 0";
    EXPECT_EQ(PixelAt(s, 10, 2), kDefaultClear);
    EXPECT_EQ(PixelAt(s, 100, 10), kDefaultClear);
}

TEST_F(RendererTest, RectanglesDrawByOrderThenBySubmissionAndLastOnlyTheirFrame) {
    ASSERT_TRUE(renderer.SetOutputSize(54, 96));
    renderer.Submit({{0, 0, 1080, 1920}, Color(0, 1, 0), 5});
    renderer.Submit({{0, 0, 1080, 1920}, Color(1, 0, 0), -1});  // below the green despite coming later
    renderer.Submit({{0, 0, 1080, 960}, Color(0, 0, 1), 5});    // same order as the green: drawn after it
    renderer.RenderFrame();
    EXPECT_EQ(PixelAt(renderer.surface(), 20, 10), kGreen);
    EXPECT_EQ(PixelAt(renderer.surface(), 20, 90), kBlue);

    // Nothing is submitted for this second frame, so the new clear colour has to show where the
    // blue was.
    renderer.SetClearColor(Color(1, 0, 0));
    renderer.RenderFrame();
    EXPECT_EQ(PixelAt(renderer.surface(), 20, 90), kRed) << "a frame shows only what was queued for it";
    EXPECT_EQ(renderer.framesDrawn(), 2);
}

TEST_F(RendererTest, NegativeSizesCoverTheSameAreaAndNonFiniteRectanglesAreDropped) {
    ASSERT_TRUE(renderer.SetOutputSize(108, 192));
    renderer.Submit({{540, 960, -540, -960}, Color(1, 0, 0)});
    renderer.Submit({{std::numeric_limits<float>::quiet_NaN(), 0, 100, 100}, Color(0, 1, 0)});
    renderer.Submit({{0, 0, std::numeric_limits<float>::infinity(), 100}, Color(0, 1, 0)});
    renderer.RenderFrame();
    EXPECT_EQ(PixelAt(renderer.surface(), 10, 150), kRed);
    // The infinite rectangle, 100 high from the bottom, would have covered rows 182 to 191 in
    // green, so this bottom row shows that it was really dropped.
    EXPECT_EQ(PixelAt(renderer.surface(), 10, 191), kRed);
    EXPECT_EQ(PixelAt(renderer.surface(), 80, 150), kDefaultClear);
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 2);
}

TEST_F(RendererTest, ClearColourChannelsClampAndNaNReadsAsZero) {
    ASSERT_TRUE(renderer.SetOutputSize(16, 16));
    renderer.SetClearColor(Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f));
    renderer.RenderFrame();
    EXPECT_EQ(PixelAt(renderer.surface(), 8, 8), (Rgba{255, 0, 0, 255}));
}

TEST_F(RendererTest, SavePngWritesTheLastFrameThatReadsBackPixelForPixel) {
    ASSERT_TRUE(renderer.SetOutputSize(54, 96));
    renderer.Submit({{0, 0, 540, 960}, Color(1, 0, 0)});
    renderer.RenderFrame();
    std::string path = folder.File("frame.png");
    ASSERT_TRUE(renderer.SavePng(path));
    OwnedSurface png = LoadPng(path);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 54);
    EXPECT_EQ(png->h, 96);
    EXPECT_EQ(PixelAt(png.get(), 5, 90), kRed);
    EXPECT_EQ(PixelAt(png.get(), 50, 5), kDefaultClear);
    EXPECT_EQ(log.Count(LogLevel::Info, "wrote '" + path + "' (54x96)"), 1);
}

TEST_F(RendererTest, SavePngAtAnotherSizeDrawsTheLastFrameAgainAtThatSize) {
    ASSERT_TRUE(renderer.SetOutputSize(100, 100));  // a square output, as a window might be
    renderer.Submit({{0, 0, 540, 960}, Color(1, 0, 0)});
    renderer.RenderFrame();
    // It would cover the whole picture in green, so either pixel check below fails if saving draws
    // the waiting queue instead of the last frame.
    renderer.Submit({{0, 0, 1080, 1920}, Color(0, 1, 0)});  // queued for a frame that was never drawn
    std::string path = folder.File("big.png");
    ASSERT_TRUE(renderer.SavePng(path, 30, 40));
    OwnedSurface png = LoadPng(path);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 30);
    EXPECT_EQ(png->h, 40);
    // Each axis has its own scale: 1080 / 30 = 36 and 1920 / 40 = 48. The red rectangle thus fills
    // columns 0 to 14 and rows 20 to 39, drawn from its reference size and not resampled from the
    // square output.
    EXPECT_EQ(PixelAt(png.get(), 2, 38), kRed);
    EXPECT_EQ(PixelAt(png.get(), 28, 2), kDefaultClear);
    EXPECT_EQ(renderer.outputWidth(), 100) << "the output itself keeps its size";
}

TEST_F(RendererTest, SavePngBeforeAnyFrameShowsTheClearColour) {
    ASSERT_TRUE(renderer.SetOutputSize(20, 20));
    std::string path = folder.File("first.png");
    ASSERT_TRUE(renderer.SavePng(path));
    // The temporary surface lives until the end of the whole statement, so the raw pointer is
    // valid during the call. If loading fails, PixelAt returns -1 values and the check fails
    // without a crash.
    EXPECT_EQ(PixelAt(LoadPng(path).get(), 10, 10), kDefaultClear);
}

TEST_F(RendererTest, FailuresCarryTheirReasonAndAreLogged) {
    // SetUp has just reset the renderer and no size has been set, so there is no surface to save.
    RenderResult noOutput = renderer.SavePng(folder.File("none.png"));
    EXPECT_FALSE(noOutput);
    EXPECT_NE(noOutput.error.find("no output surface"), std::string::npos) << noOutput.error;

    ASSERT_TRUE(renderer.SetOutputSize(20, 20));
    renderer.RenderFrame();
    std::string badPath = folder.File("missing-folder/shot.png");
    RenderResult unwritable = renderer.SavePng(badPath);
    EXPECT_FALSE(unwritable);
    EXPECT_NE(unwritable.error.find("could not write the PNG '" + badPath + "'"), std::string::npos)
        << unwritable.error;
    EXPECT_FALSE(std::filesystem::exists(badPath));

    EXPECT_FALSE(renderer.SetOutputSize(0, 20));
    EXPECT_FALSE(renderer.SavePng(folder.File("empty.png"), 20, -1));
    // One error for each failure above: no output, an unwritable path, a zero output width and a
    // negative picture height.
    EXPECT_EQ(log.Count(LogLevel::Error, "Renderer: "), 4);
}

TEST_F(RendererTest, AttachedRendererDrawsOnceAtEveryFramesRenderPhase) {
    ASSERT_TRUE(renderer.SetOutputSize(16, 16));
    renderer.AttachToEngine();
    renderer.AttachToEngine();  // a second call keeps one registration
    Engine::Frames(3);
    // Two registrations would draw twice a frame and give 6.
    EXPECT_EQ(renderer.framesDrawn(), 3);
    renderer.DetachFromEngine();
    Engine::Frame();
    EXPECT_EQ(renderer.framesDrawn(), 3);
}

TEST_F(RendererTest, ResetRestoresTheDefaultClearColourAndFreesTheOutput) {
    ASSERT_TRUE(renderer.SetOutputSize(16, 16));
    renderer.SetClearColor(Color(1, 1, 1));
    renderer.Reset();
    EXPECT_EQ(renderer.clearColor(), Renderer::DefaultClearColor);
    EXPECT_EQ(renderer.surface(), nullptr);
    EXPECT_EQ(renderer.framesDrawn(), 0);
}

TEST_F(RendererTest, ShapesThatShareAnEdgeCoverEachPixelOnce) {
    ASSERT_TRUE(renderer.SetOutputSize(108, 192));
    renderer.SetClearColor(Color(0, 0, 0));
    // A half-transparent turned quad (drawn as one outline) and a fan of half-transparent triangles
    // around a centre: a pixel covered twice would show a brighter seam.
    DrawQuad turned;
    const Vector2 c{300, 600};
    // Corners a quarter turn apart on a circle make a square; starting at 0.4 radians tilts it, so
    // no edge runs along the pixel grid.
    for (int i = 0; i < 4; ++i) {
        const float a = 0.4f + 1.5707963f * float(i);
        turned.corners[i] = c + Vector2{std::cos(a), std::sin(a)} * 200;
    }
    turned.color = Color(1, 1, 1, 0.5f);
    renderer.Submit(turned);
    DrawMesh fan;
    const Vector2 centre{780, 1300};
    fan.vertices.push_back(centre);
    for (int i = 0; i < 7; ++i) {
        const float a = 0.3f + 0.8975979f * float(i);  // seven slices around the whole turn
        fan.vertices.push_back(centre + Vector2{std::cos(a), std::sin(a)} * 220);
    }
    // Vertex 0 is the centre and 1 to 7 are the rim. The remainder closes the fan: the last
    // triangle is {0, 7, 1}.
    for (int i = 1; i <= 7; ++i) fan.indices.insert(fan.indices.end(), {0, i, i % 7 + 1});
    fan.color = Color(1, 1, 1, 0.5f);
    renderer.Submit(fan);
    renderer.RenderFrame();
    SDL_Surface* s = renderer.surface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgba p = PixelAt(s, x, y);
            // Over black, half-transparent white gives about 128 when a pixel is covered once and
            // about 191 when covered twice. The narrow range also rejects softened edges, so a
            // pixel is either covered or not.
            ASSERT_TRUE(p[0] == 0 || (p[0] >= 126 && p[0] <= 129)) << "at " << x << "," << y << ": " << int(p[0]);
        }
    // The loop above accepts an entirely black picture, so these two checks make sure that the
    // shapes were drawn. The quad's centre (300, 600) maps to column 30 and row (1920 - 600) / 10
    // = 132.
    EXPECT_GE(PixelAt(s, 30, 132)[0], 126) << "inside the quad";
    EXPECT_GE(PixelAt(s, 78, 62)[0], 126) << "inside the fan";
}

TEST_F(RendererTest, AnOpaquePictureOverTheWholeOutputHidesWhatLiesBelow) {
    ASSERT_TRUE(renderer.SetOutputSize(54, 96));
    // The quads below take raw pointers from these two, so both must stay alive until the frame is
    // drawn.
    TexturePtr picture = Texture::Create(4, 4, Color(0, 0, 1));
    TexturePtr seeThrough = Texture::Create(4, 4, Color(0, 1, 0, 0.5f));
    renderer.Submit({{0, 0, 1080, 1920}, Color(1, 0, 0), -5});  // hidden under the picture
    DrawQuad cover;
    cover.texture = picture.get();
    cover.corners[0] = {0, 0};
    cover.corners[1] = {1080, 0};
    cover.corners[2] = {1080, 1920};
    cover.corners[3] = {0, 1920};
    renderer.Submit(cover);
    DrawQuad over = cover;  // a see-through picture above still blends over it
    over.texture = seeThrough.get();
    over.key.order = 1;
    over.corners[1] = {540, 0};
    over.corners[2] = {540, 1920};
    renderer.Submit(over);
    renderer.RenderFrame();
    // The see-through quad ends at column 540 / 20 = 27, so column 10 shows green over blue, about
    // (0, 128, 127), and column 40 shows the picture alone. Any red would come from the rectangle
    // that should be hidden.
    const Rgba left = PixelAt(renderer.surface(), 10, 50), right = PixelAt(renderer.surface(), 40, 50);
    EXPECT_EQ(right, kBlue);
    EXPECT_EQ(left[0], 0);
    EXPECT_NEAR(left[1], 128, 1);
    EXPECT_NEAR(left[2], 127, 1);
}

TEST_F(RendererTest, FramesThatBeginAlikeStillShowWhatChanged) {
    ASSERT_TRUE(renderer.SetOutputSize(54, 96));
    TexturePtr ground = Texture::Create(2, 2, Color(0, 0, 1));
    auto frame = [&](Vector2 squareAt, Color square) {
        DrawQuad back;
        back.texture = ground.get();
        back.corners[0] = {0, 0};
        back.corners[1] = {1080, 0};
        back.corners[2] = {1080, 960};
        back.corners[3] = {0, 960};
        renderer.Submit(back);
        // At 20 reference pixels to one output pixel the square is 10x10: at x = 0 it covers
        // columns 0 to 9 and at x = 600 columns 30 to 39, both in rows 86 to 95. The checks at (2,
        // 94) and (32, 94) fall inside those two places.
        renderer.Submit({{squareAt.x, squareAt.y, 200, 200}, square, 1});
        renderer.RenderFrame();
    };
    frame({0, 0}, Color(1, 0, 0));
    frame({600, 0}, Color(1, 0, 0));  // the same ground, the square moved
    EXPECT_EQ(PixelAt(renderer.surface(), 2, 94), kBlue) << "the square's old place shows the ground again";
    EXPECT_EQ(PixelAt(renderer.surface(), 32, 94), kRed);
    EXPECT_EQ(PixelAt(renderer.surface(), 10, 10), kDefaultClear);
    frame({600, 0}, Color(0, 1, 0));
    EXPECT_EQ(PixelAt(renderer.surface(), 32, 94), kGreen);
    // The next frame submits the same texture, corners and square as the one before; only the
    // texture's contents differ. Comparing what was submitted is therefore not enough to reuse an
    // earlier picture.
    ground->Fill(Color(1, 0, 0));  // the ground's own pixels change
    frame({600, 0}, Color(0, 1, 0));
    EXPECT_EQ(PixelAt(renderer.surface(), 2, 94), kRed);
    EXPECT_EQ(PixelAt(renderer.surface(), 32, 94), kGreen);
}
