// Text through SDL2_ttf and DejaVu Sans: rich-text colour tags, measuring, wrapping, alignment in a box,
// and a missing font.
#include <filesystem>

#include "tests/platform/render/RenderSceneTest.h"

namespace {

// Checks the text rasterizer from tag parsing through measuring to finished pictures, which are
// read back pixel by pixel. Parse turns tagged text into spans of one colour and weight, Measure
// gives the room the text takes, and Render draws it into a texture, aligned in a box when one is
// given. The rasterizer is one shared object, so its font path, open fonts and kept pictures can
// outlast a test. The set-up therefore resets it first and then skips the test when the default
// font is not installed. The parsing test stands outside this fixture and runs without a font.
class TextRasterizerTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        // Drops fonts and pictures kept by an earlier test, so that the cache checks start from
        // nothing.
        text.Reset();
        if (!std::filesystem::exists(TextRasterizer::DefaultFontPath))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    // A reference to the shared rasterizer, not a copy: a test that changes the font path or turns
    // the cache off has to put it back.
    TextRasterizer& text = TextRasterizer::Get();
};

/// Counts the opaque pixels of a column range whose colour is close to `want`.
int CountPixels(const Texture& t, int x0, int x1, Color want) {
    int n = 0;
    // x1 is exclusive and cut to the picture's width, so the ranges (0, half) and (half, width)
    // share no column.
    for (int y = 0; y < t.height(); ++y)
        for (int x = x0; x < x1 && x < t.width(); ++x) {
            Color c = t.GetPixel(x, y);
            // Asking for an alpha above 0.9 leaves out the soft glyph edges, so the count covers
            // the solid insides of strokes.
            if (c.a > 0.9f && std::fabs(c.r - want.r) < 0.1f && std::fabs(c.g - want.g) < 0.1f &&
                std::fabs(c.b - want.b) < 0.1f)
                ++n;
        }
    return n;
}

/// The first and last columns holding any visible pixel (-1, -1 when none).
std::pair<int, int> InkColumns(const Texture& t) {
    int first = -1, last = -1;
    // Columns are visited from left to right, so first is set once and last moves on to the latest
    // column with ink. One visible pixel settles a column, hence the break.
    for (int x = 0; x < t.width(); ++x)
        for (int y = 0; y < t.height(); ++y)
            if (t.GetPixel(x, y).a > 0.3f) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace

TEST(RichTextTest, TagsSplitTheTextIntoColouredSpans) {
    // The colour name green stands for 128 of 255, not for full green.
    const Color w = Color::white(), red(1, 0, 0), green(0, 128 / 255.0f, 0);
    struct Case {
        const char* text;
        std::vector<TextSpan> spans;
    };
    // Markup that cannot be read stays in the text together with its closing tag, so
    // "<color=#12>bad</color>" is one plain span. Eight hex digits carry alpha: 80 gives 128/255.
    // A closing tag returns to the colour around it, so "c" after the nested green is red again
    // and not white. Tag and colour names match in either case, and the value may be quoted. A tag
    // left open lasts to the end, and an empty text gives no span at all, not an empty one.
    const Case cases[] = {
        {"plain", {{"plain", w, false}}},
        {"a<color=#FF0000>b</color>c", {{"a", w, false}, {"b", red, false}, {"c", w, false}}},
        {"<color=#ff000080>x</color>", {{"x", Color(1, 0, 0, 128 / 255.0f), false}}},
        {"<color=green>g</color>", {{"g", green, false}}},
        {"<color=\"red\">q</color>", {{"q", red, false}}},
        {"<COLOR=Red>u</COLOR>", {{"u", red, false}}},
        {"<color=red>a<color=green>b</color>c</color>",
         {{"a", red, false}, {"b", green, false}, {"c", red, false}}},
        {"<b>bold</b> thin", {{"bold", w, true}, {" thin", w, false}}},
        {"<color=#12>bad</color>", {{"<color=#12>bad</color>", w, false}}},
        {"<color=nocolour>x", {{"<color=nocolour>x", w, false}}},
        {"1 < 2 and <i>", {{"1 < 2 and <i>", w, false}}},
        {"<color=red>open to the end", {{"open to the end", red, false}}},
        {"two\nlines", {{"two\nlines", w, false}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRasterizer::Parse(c.text, w), c.spans) << c.text;
    // Just the markup goes; the space in front of 120 stays.
    EXPECT_EQ(TextRasterizer::StripTags("Score: <color=#FFD700>120</color>"), "Score: 120");
}

TEST_F(TextRasterizerTest, ATaggedSpanRendersInItsColour) {
    TextStyle style;
    style.fontSize = 40;
    // The same four letters stand on both sides, so the colour changes at the middle of the
    // picture and half its width parts red from white.
    TexturePtr t = text.Render("<color=#FF0000>MMMM</color>MMMM", style);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
    const int half = t->width() / 2;
    EXPECT_GT(CountPixels(*t, 0, half, Color(1, 0, 0)), 50) << "the tagged half is red";
    EXPECT_EQ(CountPixels(*t, 0, half, Color(1, 1, 1)), 0);
    EXPECT_GT(CountPixels(*t, half, t->width(), Color(1, 1, 1)), 50) << "the rest keeps the style's colour";
    EXPECT_EQ(CountPixels(*t, half, t->width(), Color(1, 0, 0)), 0);

    // Drawn on the screen as a quad, the red reaches the output.
    DrawQuad q;
    // The quad holds a bare pointer, so t has to stay alive until the frame has been drawn.
    q.texture = t.get();
    // The corners go round the quad in order. The red letters fill its left half, which is why the
    // loop below scans the left half of the output.
    q.corners[0] = {0, 0};
    q.corners[1] = {1080, 0};
    q.corners[2] = {1080, 1920};
    q.corners[3] = {0, 1920};
    renderer.Submit(q);
    Engine::Frame();
    int red = 0;
    for (int y = 0; y < kOutH; ++y)
        for (int x = 0; x < kOutW / 2; ++x) {
            Rgba p = PixelAt(renderer.surface(), x, y);
            // Limits instead of exact bytes leave room for the scaling and blending of the
            // letters.
            if (p[0] > 200 && p[1] < 60 && p[2] < 80) ++red;
        }
    EXPECT_GT(red, 100);
}

TEST_F(TextRasterizerTest, MeasureGrowsWithSizeLinesAndWrapping) {
    TextStyle style;
    style.fontSize = 30;
    Vector2 one = text.Measure("Orchard", style);
    EXPECT_GT(one.x, 60);
    EXPECT_GE(one.y, 30);
    // The comparison is exact: markup may not change the size even by rounding.
    EXPECT_EQ(text.Measure("<color=red>Orchard</color>", style), one) << "tags take no room";
    Vector2 two = text.Measure("Orchard\nOrchard", style);
    EXPECT_EQ(two.x, one.x);
    // A second line adds one line height, not a second full text height; the tolerance of 1 allows
    // for rounding.
    EXPECT_NEAR(two.y, one.y + text.LineHeight(30), 1);

    style.fontSize = 60;
    // Twice the font size should give about twice the width; 1.8 leaves room for rounding of the
    // glyphs.
    EXPECT_GT(text.Measure("Orchard", style).x, one.x * 1.8f);

    style.fontSize = 30;
    style.wrap = true;
    Vector2 wrapped = text.Measure("drop the fruits and merge them", style, 150);
    EXPECT_LE(wrapped.x, 150);
    // The height of one line plus two line heights makes three lines, less 1 for rounding.
    EXPECT_GE(wrapped.y, one.y + 2 * text.LineHeight(30) - 1) << "at least three lines";
    // Wrapping is still on from the case above, with 50 pixels as the width to keep to.
    Vector2 longWord = text.Measure("Supercalifragilistic", style, 50);
    EXPECT_LE(longWord.x, 50) << "a word wider than the box breaks inside";
    // Empty text has no height either; it does not count as one blank line.
    EXPECT_EQ(text.Measure("", style), Vector2(0, 0));
}

TEST_F(TextRasterizerTest, TextIsAlignedInsideItsBox) {
    TextStyle style;
    style.fontSize = 30;
    // Measured without a box, this is the width that alignment has to place inside the 400 pixels
    // below.
    const float inkWidth = text.Measure("Hi", style).x;
    struct Case {
        TextAlignX align;
        float firstInk;  // where the text's box starts
    };
    // The room left over is 400 - inkWidth. None of it goes before the text when aligned left,
    // half when centred and all of it when aligned right.
    const Case cases[] = {{TextAlignX::Left, 0},
                          {TextAlignX::Center, (400 - inkWidth) / 2},
                          {TextAlignX::Right, 400 - inkWidth}};
    for (const Case& c : cases) {
        style.alignX = c.align;
        TexturePtr t = text.Render("Hi", style, 400, 100);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 400);
        EXPECT_EQ(t->height(), 100);
        auto [first, last] = InkColumns(*t);
        // The measured width can include a little empty space beside the letters, so the first and
        // last visible columns may be up to 5 pixels off.
        EXPECT_NEAR(first, c.firstInk, 5) << int(c.align);
        EXPECT_NEAR(last, c.firstInk + inkWidth, 5) << int(c.align);
    }
    // Vertical: bottom alignment leaves the top rows empty.
    style.alignX = TextAlignX::Left;
    style.alignY = TextAlignY::Bottom;
    TexturePtr low = text.Render("Hi", style, 100, 200);
    bool topEmpty = true;
    for (int y = 120; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            topEmpty = topEmpty && low->GetPixel(x, y).a == 0;
    EXPECT_TRUE(topEmpty) << "rows count from the bottom: the top 80 rows are empty";

    TexturePtr fitted = text.Render("Hi", style, 0, 100);
    ASSERT_NE(fitted, nullptr);
    // The measured width can be a fraction, and rounding up keeps the last partly covered column
    // in the picture.
    EXPECT_EQ(fitted->width(), int(std::ceil(inkWidth))) << "a side of 0 takes the text's own size";
    EXPECT_EQ(fitted->height(), 100);
}

TEST_F(TextRasterizerTest, AMissingFontOrABadBoxIsLoggedOnceAndGivesATransparentPicture) {
    text.SetFontPath("/nonexistent/font.ttf");
    EXPECT_FALSE(text.Ready());
    // The picture still has the size that was asked for, so the caller has something to draw,
    // though all of it is transparent.
    TexturePtr t = text.Render("hello", TextStyle{}, 20, 10);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(5, 5).a, 0);
    EXPECT_EQ(text.Measure("hello", TextStyle{}), Vector2(0, 0));
    // Ready, Render and Measure all ran without the font, yet the failure is logged once and not
    // for each call.
    EXPECT_EQ(log.Count(LogLevel::Error, "could not open the font '/nonexistent/font.ttf'"), 1);

    // Puts the usual font back on the shared rasterizer, and shows that it recovers after a path
    // that failed.
    text.SetFontPath(TextRasterizer::DefaultFontPath);
    EXPECT_TRUE(text.Ready());
    // The font is ready again, so these two refusals come from the box alone: a negative side and
    // a side over the texture limit.
    EXPECT_EQ(text.Render("x", TextStyle{}, -1, 10), nullptr);
    EXPECT_EQ(text.Render("x", TextStyle{}, Texture::MaxSize + 1, 10), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "TextRasterizer: a text box of"), 2);
    // Without a box the picture takes the text's own size, which is 0 by 0 for empty text.
    EXPECT_EQ(text.Render("", TextStyle{}), nullptr) << "nothing to draw in no box";
}

namespace {

/// Whether two pictures have the same size and the same bytes in every pixel.
::testing::AssertionResult SamePixels(const TexturePtr& a, const TexturePtr& b) {
    // Missing pictures and different sizes are settled first, because the loop reads both pictures
    // within the bounds of a.
    if (!a || !b) return ::testing::AssertionFailure() << "a picture is missing";
    if (a->width() != b->width() || a->height() != b->height())
        return ::testing::AssertionFailure()
               << a->width() << "x" << a->height() << " against " << b->width() << "x" << b->height();
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x)
            if (!(a->GetPixel(x, y) == b->GetPixel(x, y)))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(TextRasterizerTest, AKeptPictureEqualsAFreshOnePixelForPixel) {
    struct Case {
        const char* text;
        int size, width, height;
        bool bold, wrap;
        TextAlignX x;
        TextAlignY y;
    };
    // The rows vary what goes into a picture: weight, wrapping, tags, alignment, fixed boxes, and
    // a box of 0 by 0 that fits the text.
    const Case cases[] = {
        {"REVIVE", 48, 233, 78, true, false, TextAlignX::Center, TextAlignY::Middle},
        {"Watch a video to clear the top of the box and keep playing!", 30, 481, 106, false, true,
         TextAlignX::Center, TextAlignY::Top},
        {"Score: <color=#FFD700>120</color> <b>best</b>", 36, 0, 0, false, false, TextAlignX::Left,
         TextAlignY::Top},
        {"5", 99, 226, 226, true, false, TextAlignX::Right, TextAlignY::Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.fontSize = c.size;
        style.bold = c.bold;
        style.wrap = c.wrap;
        style.alignX = c.x;
        style.alignY = c.y;
        style.color = Color(0.2f, 0.9f, 0.4f);
        TexturePtr first = text.Render(c.text, style, c.width, c.height);
        EXPECT_TRUE(text.HasPicture(c.text, style, c.width, c.height));
        // Other texts and sizes in between open and close fonts.
        for (int size = 10; size < 10 + 2 * TextRasterizer::MaxOpenFonts; ++size) {
            // The loop uses twice as many sizes as fonts may stay open, so the font of the case
            // itself can be closed before its text is asked for again.
            TextStyle other = style;
            other.fontSize = size;
            text.Render("in between", other, 200, 60);
        }
        TexturePtr kept = text.Render(c.text, style, c.width, c.height);
        // This compares pointers: it has to be the very same texture, not one that looks alike.
        EXPECT_EQ(kept, first) << "the same text, style and box give the kept picture";
        // With the cache off, Render has to draw again, which gives a second texture to compare
        // with. The cache goes back on at once because the rasterizer is shared.
        text.SetCacheEnabled(false);
        TexturePtr fresh = text.Render(c.text, style, c.width, c.height);
        text.SetCacheEnabled(true);
        EXPECT_NE(fresh, kept);
        EXPECT_TRUE(SamePixels(kept, fresh));
        // Anything that changes the picture is another picture.
        TextStyle redder = style;
        // Colour and text both belong to what identifies a picture, so changing either one must
        // miss the kept picture.
        redder.color = Color(1, 0, 0);
        EXPECT_NE(text.Render(c.text, redder, c.width, c.height), kept);
        EXPECT_NE(text.Render(std::string(c.text) + "!", style, c.width, c.height), kept);
    }
}

TEST_F(TextRasterizerTest, KeptPicturesAndOpenFontsStayWithinTheirBoundsAndAllCloseAtReset) {
    TextStyle style;
    // A scale-in of every size from 10 to 210 pixels, a label of each: far more than the bounds.
    for (int size = 10; size <= 210; ++size) {
        style.fontSize = size;
        // Even sizes are bold. Both 210 and 10 are even, so the lookups below set bold to ask for
        // what was really drawn.
        style.bold = size % 2 == 0;
        // The box follows the size in whole numbers: size 210 gives 840 by 315 and size 10 gives
        // 40 by 15, the boxes used in the lookups below.
        ASSERT_NE(text.Render("CONTINUE? " + std::to_string(size), style, 4 * size, size + size / 2),
                  nullptr);
        // The bounds are checked after each Render, so going over them for a moment in the middle
        // of the run fails too.
        ASSERT_LE(text.openFonts(), TextRasterizer::MaxOpenFonts);
        ASSERT_LE(text.cachedPictures(), TextRasterizer::MaxCachedPictures);
        ASSERT_LE(text.cachedBytes(), TextRasterizer::MaxCachedBytes);
    }
    // Equal, not just within the bound: fonts stay open until the limit is reached.
    EXPECT_EQ(text.openFonts(), TextRasterizer::MaxOpenFonts);
    EXPECT_GT(text.cachedPictures(), 10);
    // The most recent pictures are the kept ones.
    style.fontSize = 210;
    style.bold = true;
    EXPECT_TRUE(text.HasPicture("CONTINUE? 210", style, 840, 315));
    style.fontSize = 10;
    style.bold = true;
    // Size 10 was drawn first and 200 other pictures followed, so it has been dropped by now.
    EXPECT_FALSE(text.HasPicture("CONTINUE? 10", style, 40, 15));
    // A picture too large to keep is drawn all the same.
    style.fontSize = 40;
    // Eight million pixels are more than the cache will keep, but still within what Render
    // accepts.
    TexturePtr huge = text.Render("wide", style, 4000, 2000);
    ASSERT_NE(huge, nullptr);
    EXPECT_FALSE(text.HasPicture("wide", style, 4000, 2000));
    EXPECT_LE(text.cachedBytes(), TextRasterizer::MaxCachedBytes);

    text.Reset();
    EXPECT_EQ(text.openFonts(), 0);
    EXPECT_EQ(text.cachedPictures(), 0);
    // The byte total has to fall with the pictures; a remainder would take room from later ones.
    EXPECT_EQ(text.cachedBytes(), 0u);
    // Dropping pictures, closing fonts and drawing one too large to keep are all normal running
    // and log no error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
