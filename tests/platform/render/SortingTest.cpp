// Draw order: sorting layers by their registry index, then order in layer, then groups, then submission;
// overlay items after everything. Also the quads and meshes the canvas builds on.
#include <cmath>
#include <limits>

#include "platform/render/SpritePainter.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

// Checks the renderer's draw order by submitting overlapping shapes, running a frame and reading
// back pixels. Most tests follow the same path: Key or a default SortKey gives an item its place,
// Submit queues it, Engine::Frame draws it, and the colour at a chosen screen point shows which
// item ended on top. A frame must run between submitting and sampling. The first test instead
// calls the SortingLayers registry directly, since its indexes are what a key's layer field is
// compared by.
class SortingTest : public RenderSceneTest {
protected:
    // Group 0 stands for an ungrouped item, so Key(layer, order) alone gives a plain world item,
    // and innerOrder matters only with a non-zero group.
    static SortKey Key(int layer, int order, int group = 0, int innerOrder = 0,
                       SortKey::Band band = SortKey::Band::World) {
        SortKey k;
        k.band = band;
        k.layer = layer;
        k.order = order;
        k.group = group;
        k.innerOrder = innerOrder;
        return k;
    }
};

}  // namespace

TEST_F(SortingTest, LayerRegistryKeepsDefaultFirstAndLogsUnknownNames) {
    EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
    SortingLayers::Set({"Background", "Default", "Fruits", "", "Fruits", "UI"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Background", "Default", "Fruits", "UI"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "SortingLayers: "), 2) << "the empty and the repeated name";
    EXPECT_EQ(SortingLayers::IndexOf("Fruits"), 2);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

    EXPECT_EQ(SortingLayers::IndexOf("Sky"), 1) << "an unknown name uses Default, wherever it stands";
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"SortingLayers: no sorting layer named 'Sky'; using 'Default'"});
    // An index past the end falls back to Default by name, not to the last layer.
    EXPECT_EQ(SortingLayers::NameAt(99), "Default");
    EXPECT_EQ(SortingLayers::NameAt(0), "Background");

    // Set replaces the whole list. Default is missing here, so it takes index 0 and moves Top to
    // 1, and Add then appends Higher at 2.
    SortingLayers::Set({"Top"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Top"})) << "Default is put first";
    EXPECT_EQ(SortingLayers::Add("Higher"), 2);
    EXPECT_EQ(SortingLayers::Add("Top"), 1) << "adding an existing name gives its index";
}

TEST_F(SortingTest, ItemsDrawByBandLayerOrderGroupThenSubmission) {
    struct Submission {
        Color color;
        SortKey key;
    };
    struct Case {
        const char* what;
        std::vector<Submission> submitted;
        Rgba top;
    };
    const Color red(1, 0, 0), green(0, 1, 0);
    const auto overlay = SortKey::Band::Overlay;
    // In six cases the expected winner is red although it was submitted first, so drawing in
    // submission order alone would fail them. In the last case order 1 beats order 0 before the
    // inner order 99 is looked at.
    const Case cases[] = {
        {"a higher layer beats any order", {{red, Key(1, -50)}, {green, Key(0, 100)}}, kRed},
        {"a higher order in the same layer", {{red, Key(0, 2)}, {green, Key(0, 1)}}, kRed},
        {"the later submission at a tie", {{red, Key(0, 0)}, {green, Key(0, 0)}}, kGreen},
        {"overlay after every world layer",
         {{red, Key(0, -100, 0, 0, overlay)}, {green, Key(3, 1000)}},
         kRed},
        {"overlay canvases by their order",
         {{red, Key(0, 2, 0, 0, overlay)}, {green, Key(0, 1, 0, 0, overlay)}},
         kRed},
        {"a group after ungrouped items at a tie", {{red, Key(0, 0, 7)}, {green, Key(0, 0)}}, kRed},
        {"inside a group by inner order", {{red, Key(0, 0, 7, 1)}, {green, Key(0, 0, 7, 0)}}, kRed},
        {"a group's inner order does not lift it", {{red, Key(0, 0, 7, 99)}, {green, Key(0, 1)}}, kGreen},
    };
    // The keys name layers by index, up to 3, so four layers are registered.
    SortingLayers::Set({"Default", "A", "B", "C"});
    for (const Case& c : cases) {
        // The list order is the submission order, which settles the tie case.
        for (const Submission& s : c.submitted)
            renderer.Submit(FullScreen(s.color, s.key));
        // Each case relies on a frame drawing only what was submitted since the last one. A red
        // overlay item left from an earlier case would still cover the green that the last case
        // expects.
        Engine::Frame();
        EXPECT_EQ(AtScreen(540, 960), c.top) << c.what;
    }
}

TEST_F(SortingTest, TexturedAndSolidItemsKeepTheirOrderAcrossBatches) {
    TexturePtr blue = Texture::Create(4, 4, Color(0, 0, 1));
    // Submitted top first; drawn bottom (red, whole screen), blue (lower half), green (lower quarter).
    DrawQuad green = FullScreen(Color(0, 1, 0), Key(0, 3));
    // Corners 2 and 3 are the top edge, so y = 480 leaves the lowest quarter of the 1920 high
    // screen.
    green.corners[2].y = green.corners[3].y = 480;
    // The textured item sits between two solid ones in order. Drawing both solids in one batch to
    // save a texture switch would put blue over green, or red over blue.
    DrawQuad blueHalf = FullScreen(Color::white(), Key(0, 2), blue.get());
    blueHalf.corners[2].y = blueHalf.corners[3].y = 960;
    renderer.Submit(green);
    renderer.Submit(blueHalf);
    renderer.Submit(FullScreen(Color(1, 0, 0), Key(0, 1)));
    Engine::Frame();
    // Height 200 lies inside all three items, 700 inside blue and red, and 1500 inside red alone,
    // so each sample checks one step of the stack.
    EXPECT_EQ(AtScreen(540, 200), kGreen);
    EXPECT_EQ(AtScreen(540, 700), kBlue);
    EXPECT_EQ(AtScreen(540, 1500), kRed);
    EXPECT_EQ(renderer.lastFrameItemCount(), 3u);
}

TEST_F(SortingTest, QuadsMapTextureCoordinatesVUpAndTintByColour) {
    // A texture whose bottom row is red and top row is blue, drawn over the screen's lower half.
    TexturePtr t = Texture::Create(2, 2);
    t->SetPixel(0, 0, Color(1, 0, 0));
    t->SetPixel(1, 0, Color(1, 0, 0));
    t->SetPixel(0, 1, Color(0, 0, 1));
    t->SetPixel(1, 1, Color(0, 0, 1));
    // All three items here use a default key, so they tie and draw in submission order. The tinted
    // quad must therefore be submitted after the white one it blends over.
    DrawQuad q = FullScreen(Color::white(), {}, t.get());
    q.corners[2].y = q.corners[3].y = 960;
    renderer.Submit(q);
    // The same texture's top half only (uv from v = 0.5), tinted half-transparent green... over white.
    DrawQuad top = FullScreen(Color(1, 1, 1), {}, nullptr);
    // Raising the bottom corners 0 and 1 to 960 leaves the upper half of the screen.
    top.corners[0].y = top.corners[1].y = 960;
    renderer.Submit(top);
    DrawQuad tinted = top;
    tinted.texture = t.get();
    // The rectangle starts at v = 0.5 and is 0.5 high, so it covers only the blue row of the
    // two-row texture.
    tinted.uv = {0, 0.5f, 1, 0.5f};
    tinted.color = Color(1, 1, 1, 0.5f);
    renderer.Submit(tinted);
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 100), kRed) << "v = 0 is the texture's bottom row, at the quad's bottom";
    EXPECT_EQ(AtScreen(540, 900), kBlue);
    Rgba mixed = AtScreen(540, 1500);
    // Blue has no red or green, so each of those channels is 0.5 * 0 + 0.5 * 255 = 127.5, while
    // blue is 255 in both layers and stays there. The tolerance allows for rounding.
    EXPECT_NEAR(mixed[0], 127, 3) << "half-transparent blue over white";
    EXPECT_NEAR(mixed[1], 127, 3);
    EXPECT_EQ(mixed[2], 255);
}

TEST_F(SortingTest, RotatedQuadsAndMeshFansCoverTheirShape) {
    // A diamond: a square turned by 45 degrees around the screen's centre.
    DrawQuad diamond;
    // The corners run bottom, right, top, left, each 200 from the centre, so a point is inside
    // when its x and y distances add up to at most 200. (700, 960) gives 160 and is red; (700,
    // 1120) gives 320 and is clear.
    diamond.corners[0] = {540, 760};
    diamond.corners[1] = {740, 960};
    diamond.corners[2] = {540, 1160};
    diamond.corners[3] = {340, 960};
    diamond.color = Color(1, 0, 0);
    renderer.Submit(diamond);
    // A half disc (the right half) as a fan around its centre, the way a radial fill draws.
    DrawMesh fan;
    fan.vertices.push_back({540, 400});
    // Sixteen slices need seventeen rim points, so the loop includes i = 16, which closes the arc
    // at +90 degrees. No indices are set, so the vertices are taken as a fan around the first one.
    for (int i = 0; i <= 16; ++i) {
        float a = -Mathf::PI / 2 + Mathf::PI * float(i) / 16;
        fan.vertices.push_back({540 + 200 * std::cos(a), 400 + 200 * std::sin(a)});
    }
    fan.color = Color(0, 0, 1);
    renderer.Submit(fan);
    Engine::Frame();
    const Rgba clear = Bytes(Renderer::DefaultClearColor);
    EXPECT_EQ(AtScreen(540, 960), kRed);
    EXPECT_EQ(AtScreen(700, 960), kRed);
    EXPECT_EQ(AtScreen(700, 1120), clear) << "a corner of the unturned square stays clear";
    EXPECT_EQ(AtScreen(640, 400), kBlue);
    EXPECT_EQ(AtScreen(440, 400), clear) << "the left half of the disc is not filled";
}

TEST_F(SortingTest, BadItemsAreLoggedAndDropped) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    DrawQuad q = FullScreen(Color(1, 0, 0), {});
    // One bad coordinate is enough to drop the whole quad.
    q.corners[2].x = kNaN;
    renderer.Submit(q);
    DrawQuad badUv = FullScreen(Color(1, 0, 0), {});
    badUv.uv.width = std::numeric_limits<float>::infinity();
    renderer.Submit(badUv);
    DrawMesh outOfRange;
    outOfRange.vertices = {{0, 0}, {1080, 0}, {0, 1920}};
    // With three vertices the highest valid index is 2, so 3 is just past the end.
    outOfRange.indices = {0, 1, 3};
    renderer.Submit(outOfRange);
    DrawMesh notTriangles = outOfRange;
    // Both indices are in range here, so only their count, not a multiple of three, is wrong.
    notTriangles.indices = {0, 1};
    renderer.Submit(notTriangles);
    DrawMesh uvCount = outOfRange;
    // The bad indices are cleared so that the single uv for three vertices is the only fault left.
    uvCount.indices.clear();
    uvCount.uvs = {{0, 0}};
    renderer.Submit(uvCount);
    DrawMesh tooFew;
    tooFew.vertices = {{0, 0}, {1, 1}};
    renderer.Submit(tooFew);
    Engine::Frame();
    EXPECT_EQ(renderer.lastFrameItemCount(), 0u);
    // Six items were submitted, and each gives one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Renderer: "), 6);
    EXPECT_EQ(AtScreen(540, 960), Bytes(Renderer::DefaultClearColor));
}

TEST_F(SortingTest, TheFrameKeepsItsTexturesAliveAndTargetsRefreshChangedPixels) {
    TexturePtr t = Texture::Create(2, 2, Color(1, 0, 0));
    renderer.Submit(FullScreen(Color::white(), {}, t.get()));
    t.reset();  // the queued frame still holds it
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 960), kRed);

    RenderTempFolder folder;
    std::string path = folder.File("again.png");
    // 54 by 96 is the 1080 by 1920 screen at a twentieth of its size, so pixel (27, 48) is again
    // the centre.
    ASSERT_TRUE(renderer.SavePng(path, 54, 96))
        << "drawing the last frame again after its texture's owner let go";
    EXPECT_EQ(PixelAt(LoadPng(path).get(), 27, 48), kRed);

    TexturePtr changing = Texture::Create(2, 2, Color(1, 0, 0));
    renderer.Submit(FullScreen(Color::white(), {}, changing.get()));
    // This frame makes the target take its copy of the red pixels. Without it, the green frame
    // below would be a first upload and would prove nothing about refreshing.
    Engine::Frame();
    // The texture object and its size stay the same, so a copy looked up by object alone would
    // still show red.
    changing->Fill(Color(0, 1, 0));
    renderer.Submit(FullScreen(Color::white(), {}, changing.get()));
    Engine::Frame();
    EXPECT_EQ(AtScreen(540, 960), kGreen) << "the target's copy follows the texture's new pixels";
}
