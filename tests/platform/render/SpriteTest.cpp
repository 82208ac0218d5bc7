// Textures, sprites, the sprite registry and the painter that draws the game's art in code.
#include <cmath>
#include <limits>

#include "platform/render/SpritePainter.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

// Drives textures, sprites, the registry and the painter directly, and reads the results back as
// pixels, getters and log counts. A SpritePainter draws into a texture, Register turns that
// texture into a sprite under a name, and SpriteRegistry::Find hands the same sprite back. The log
// from the base fixture adds up within a test, so a later expected count includes earlier messages
// unless the test clears it. The checks on Names() expect just the names registered by the test
// itself, so they need a registry without leftovers.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SpriteTest : public RenderSceneTest {};

// Compares each channel on its own, alpha included. The default tolerance of 0.01 is wider than
// one 8-bit step (1/255, about 0.004), so a colour rounded when it was stored still matches. A NaN
// channel makes its comparison false, so it never counts as near.
bool Near(Color a, Color b, float tolerance = 0.01f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace

TEST_F(SpriteTest, TexturePixelsCountFromTheBottomRowAndChangesRaiseTheVersion) {
    TexturePtr t = Texture::Create(4, 3, Color(0, 0, 1));
    ASSERT_NE(t, nullptr);
    unsigned before = t->version();
    t->SetPixel(0, 0, Color(1, 0, 0));
    EXPECT_GT(t->version(), before);
    EXPECT_TRUE(Near(t->GetPixel(0, 0), Color(1, 0, 0)));
    // (0, 0) is the bottom-left pixel: the last row of the surface, whose rows run top down.
    const auto* lastRow =
        static_cast<const uint8_t*>(t->surface()->pixels) + size_t(2) * size_t(t->surface()->pitch);
    // Red written at (0, 0) must show as 255 in the row's first byte and 0 in its third, so this
    // pins the byte order as well as the row.
    EXPECT_EQ(lastRow[0], 255);
    EXPECT_EQ(lastRow[2], 0);
    // The opposite corner, last column and top row of a 4 by 3 picture, still holds the fill
    // colour.
    EXPECT_TRUE(Near(t->GetPixel(3, 2), Color(0, 0, 1)));
    EXPECT_EQ(t->GetPixel(4, 0), Color::clear()) << "outside the picture reads clear";
    t->SetPixel(-1, 0, Color(0, 1, 0));  // ignored
    // The temporary texture exists together with t, so two live textures must differ in id.
    EXPECT_NE(Texture::Create(1, 1)->id(), t->id());
}

TEST_F(SpriteTest, BadTextureSizesAndPicturesAreLoggedAndGiveNone) {
    EXPECT_EQ(Texture::Create(0, 10), nullptr);
    EXPECT_EQ(Texture::Create(10, -1), nullptr);
    // One pixel over the limit on a single side is enough for a refusal.
    EXPECT_EQ(Texture::Create(Texture::MaxSize + 1, 1), nullptr);
    EXPECT_EQ(Texture::Adopt(nullptr), nullptr);
    // One message for each refusal: a zero side, a negative side, a side over the limit and a null
    // surface.
    EXPECT_EQ(log.Count(LogLevel::Error, "Texture: "), 4);
    // An adopted picture of another format is converted and keeps its colours.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_MapRGBA packs the colour for this surface's own format, so the fill is opaque green
    // whatever the byte order.
    SDL_FillRect(argb, nullptr, SDL_MapRGBA(argb->format, 0, 255, 0, 255));
    TexturePtr adopted = Texture::Adopt(argb);
    ASSERT_NE(adopted, nullptr);
    EXPECT_TRUE(Near(adopted->GetPixel(1, 1), Color(0, 1, 0)));
}

TEST_F(SpriteTest, RegistryFindsByNameAndAMissingNameLogsAndGivesNone) {
    SpritePtr apple = SpritePainter(8, 8).Fill(Color(1, 0, 0)).Register("apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(SpriteRegistry::Find("apple"), apple);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

    EXPECT_EQ(SpriteRegistry::Find("pear"), nullptr);
    // The whole list is compared, so this must be the first and only error so far.
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"SpriteRegistry: no sprite named 'pear'"});
    EXPECT_FALSE(SpriteRegistry::Has("pear"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "Has asks without logging";

    // Nothing is painted here: a blank picture of a valid size is enough to take over the name.
    SpritePtr second = SpritePainter(4, 4).Register("apple");
    EXPECT_EQ(SpriteRegistry::Find("apple"), second) << "a second registration of a name replaces the first";
    EXPECT_EQ(log.Count(LogLevel::Warning, "'apple' was registered again"), 1);

    SpriteRegistry::Register(nullptr);
    SpriteRegistry::Register(Sprite::Create("", Texture::Create(2, 2)));
    EXPECT_EQ(SpriteRegistry::Names(), std::vector<std::string>{"apple"});
    // One error from the failed Find of 'pear' and two from the refused registrations above. The
    // repeated 'apple' was a warning and does not count here.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

// Each row gives raw arguments with the sprite and message counts they should lead to. Values that
// can be repaired still give a sprite, some with a warning; a rectangle that is not finite or
// misses the texture gives none and one error.
TEST_F(SpriteTest, CreateCleansItsInputs) {
    TexturePtr tex = Texture::Create(200, 100);
    // The want fields matter when made is true; refused rows leave them empty.
    struct Case {
        const char* what;
        Rect rect;
        Vector2 pivot;
        float ppu;
        SpriteBorder border;
        bool made;
        Rect wantRect;
        Vector2 wantPivot;
        float wantPpu;
        SpriteBorder wantBorder;
        int warnings, errors;
    };
    // The texture is 200 by 100. A rectangle at (150, 50) of 100 by 100 would reach (250, 150), so
    // 50 by 50 is left. A width of -50 from x 60 spans 10 to 60 and a height of -40 from y 40
    // spans 0 to 40, hence {10, 0, 50, 40}. In the border, 8 and 8 do not fit into 10, so the
    // first keeps 8 and the other is cut to 2, while -1 and NaN become 0.
    const Case cases[] = {
        {"plain", {10, 20, 50, 40}, {0, 1}, 50, {}, true, {10, 20, 50, 40}, {0, 1}, 50, {}, 0, 0},
        {"clipped to the texture",
         {150, 50, 100, 100},
         {0.5f, 0.5f},
         100,
         {},
         true,
         {150, 50, 50, 50},
         {0.5f, 0.5f},
         100,
         {},
         1,
         0},
        {"negative size",
         {60, 40, -50, -40},
         {0.5f, 0.5f},
         100,
         {},
         true,
         {10, 0, 50, 40},
         {0.5f, 0.5f},
         100,
         {},
         0,
         0},
        {"bad pixels per unit",
         {0, 0, 10, 10},
         {0.5f, 0.5f},
         0,
         {},
         true,
         {0, 0, 10, 10},
         {0.5f, 0.5f},
         100,
         {},
         1,
         0},
        {"NaN pivot", {0, 0, 10, 10}, {kNaN, 0}, 100, {}, true, {0, 0, 10, 10}, {0.5f, 0.5f}, 100, {}, 1, 0},
        {"border clamped",
         {0, 0, 10, 10},
         {0.5f, 0.5f},
         100,
         {8, -1, 8, kNaN},
         true,
         {0, 0, 10, 10},
         {0.5f, 0.5f},
         100,
         {8, 0, 2, 0},
         0,
         0},
        {"outside", {300, 0, 10, 10}, {0.5f, 0.5f}, 100, {}, false, {}, {}, 0, {}, 0, 1},
        {"non-finite rect", {0, 0, kNaN, 10}, {0.5f, 0.5f}, 100, {}, false, {}, {}, 0, {}, 0, 1},
    };
    for (const Case& c : cases) {
        // Starts each row from an empty log, so its counts stand alone.
        log.Clear();
        SpritePtr s = Sprite::CreateFromRect("s", tex, c.rect, c.pivot, c.ppu, c.border);
        EXPECT_EQ(s != nullptr, c.made) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.what;
        // Keeps the getters below from running on a null sprite, or against want fields that were
        // left empty.
        if (!s || !c.made) continue;
        EXPECT_EQ(s->rect(), c.wantRect) << c.what;
        EXPECT_EQ(s->pivot(), c.wantPivot) << c.what;
        EXPECT_EQ(s->pixelsPerUnit(), c.wantPpu) << c.what;
        EXPECT_EQ(s->border(), c.wantBorder) << c.what;
    }
    EXPECT_EQ(Sprite::Create("none", nullptr), nullptr);

    SpritePtr quarter = Sprite::CreateFromRect("q", tex, Rect{100, 50, 100, 50}, {0.5f, 0.5f}, 50);
    // The uv rectangle is the pixel rectangle divided by the texture size: 100/200, 50/100,
    // 100/200 and 50/100.
    EXPECT_EQ(quarter->uv(), (Rect{0.5f, 0.5f, 0.5f, 0.5f}));
    // World size is pixels over pixels per unit: 100/50 by 50/50.
    EXPECT_EQ(quarter->worldSize(), Vector2(2, 1));
    // Measured from the sprite's own corner, half of 100 by half of 50, and not from the texture's
    // corner, which would give (150, 75).
    EXPECT_EQ(quarter->pivotPixels(), Vector2(50, 25));
}

TEST_F(SpriteTest, PainterShapesCoverTheirAreaWithSoftEdges) {
    const Color red(1, 0, 0), blue(0, 0, 1);
    // Each shape keeps to its own quarter of the picture, so a wrong sample points to one shape.
    SpritePainter p(64, 64);
    p.FillCircle({16, 16}, 10, red);
    // The band lies between 6 and 12 pixels from the centre, so a sample 9 to the right falls
    // inside it and one 13 to the right falls outside.
    p.Ring({48, 48}, 12, 6, blue);
    p.FillRoundedRect({34, 2, 28, 20}, 8, red);
    p.FillPolygon({{2, 40}, {26, 40}, {2, 62}}, blue);
    const TexturePtr& t = p.texture();

    EXPECT_TRUE(Near(t->GetPixel(16, 16), red)) << "circle centre";
    EXPECT_TRUE(Near(t->GetPixel(16, 24), red)) << "just inside the circle";
    EXPECT_EQ(t->GetPixel(16, 28).a, 0) << "outside the circle";
    // The centre of this pixel is (22.5, 23.5), which is 6.5 and 7.5 away from (16, 16): about
    // 9.92 against a radius of 10.
    float edge = t->GetPixel(22, 23).a;  // the pixel centre lies a hair inside the radius
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f) << "edges are soft";

    EXPECT_EQ(t->GetPixel(48, 48).a, 0) << "a ring's hole is empty";
    EXPECT_TRUE(Near(t->GetPixel(48 + 9, 48), blue)) << "the ring's band";
    EXPECT_EQ(t->GetPixel(48 + 13, 48).a, 0);

    // The corner's arc has its centre at (42, 10) and a radius of 8; this pixel's centre is about
    // 10.6 away from it.
    EXPECT_EQ(t->GetPixel(34, 2).a, 0) << "a rounded corner is cut";
    // Row 12 lies between the two corner arcs, which stop at heights 10 and 14, so the side is
    // straight here.
    EXPECT_TRUE(Near(t->GetPixel(34, 12), red)) << "the middle of the rounded rectangle's side is full";

    EXPECT_TRUE(Near(t->GetPixel(5, 43), blue)) << "inside the triangle";
    // At x 22.5 the slanted side is at a height of about 43.2, far below this pixel.
    EXPECT_EQ(t->GetPixel(22, 58).a, 0) << "beyond its slanted side";

    // Drawing over: half-transparent white over red blends, and over nothing keeps its own colour.
    SpritePainter q(4, 4);
    // The white covers columns 0 and 1. There green and blue become 0.5 * 1 + 0.5 * 0 = 0.5, red
    // stays 1, and alpha is 0.5 + 0.5 * 1 = 1.
    q.FillRect({0, 0, 4, 4}, Color(1, 0, 0)).FillRect({0, 0, 2, 4}, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(Near(q.texture()->GetPixel(0, 0), Color(1, 0.5f, 0.5f, 1)));
    SpritePainter r(4, 4);
    r.FillRect({0, 0, 4, 4}, Color(0, 1, 0, 0.5f));
    // Green must stay 1 and not be darkened by the empty pixels beneath; alpha alone carries the
    // half.
    EXPECT_TRUE(Near(r.texture()->GetPixel(1, 1), Color(0, 1, 0, 0.5f)));
}

TEST_F(SpriteTest, PainterWithABadSizeDrawsNothingAndMakesNoSprite) {
    SpritePainter p(0, 0);
    p.FillCircle({1, 1}, 1, Color(1, 0, 0)).FillRect({kNaN, 0, 1, 1}, Color(1, 0, 0));
    EXPECT_EQ(p.texture(), nullptr);
    EXPECT_EQ(p.Register("broken"), nullptr);
    EXPECT_FALSE(SpriteRegistry::Has("broken"));
    SpritePainter ok(4, 4);
    ok.FillRect({kNaN, 0, 1, 1}, Color(1, 0, 0));
    // Of the two NaN rectangles, one given to p and one to ok, just one may log this.
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite"), 1);
}

TEST_F(SpriteTest, AMakerDrawsItsSpriteOnceAtTheFirstFind) {
    int calls = 0;
    // The maker registers its sprite under the name it was stored for. That must not count as a
    // repeated registration, which the warning count of 0 further down confirms. The lambda refers
    // to the local calls, so it must not run after this test.
    SpriteRegistry::RegisterMaker("pear", [&calls] {
        ++calls;
        return SpritePainter(6, 4).Fill(Color(0, 1, 0)).Register("pear");
    });
    // Has is already true for a name with a waiting maker, while IsDrawn turns true after the
    // maker has run.
    EXPECT_TRUE(SpriteRegistry::Has("pear"));
    EXPECT_FALSE(SpriteRegistry::IsDrawn("pear"));
    EXPECT_EQ(SpriteRegistry::Names(), std::vector<std::string>{"pear"});
    EXPECT_EQ(calls, 0) << "nothing is drawn before it is asked for";
    SpritePtr pear = SpriteRegistry::Find("pear");
    ASSERT_NE(pear, nullptr);
    EXPECT_EQ(pear->rect().width, 6);
    EXPECT_EQ(SpriteRegistry::Find("pear"), pear);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(SpriteRegistry::IsDrawn("pear"));

    // A sprite registered before its maker ran replaces the maker, quietly.
    SpriteRegistry::RegisterMaker("plum", [&calls] {
        ++calls;
        return SpritePainter(2, 2).Register("plum");
    });
    SpritePtr mine = SpritePainter(3, 3).Register("plum");
    EXPECT_EQ(SpriteRegistry::Find("plum"), mine);
    // Still the single run for 'pear': the replaced 'plum' maker was not called.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // A maker that draws nothing: the name is missing, once asked for; a second maker of a name, an
    // empty maker and a nameless one are refused.
    SpriteRegistry::RegisterMaker("fig", [] { return SpritePtr{}; });
    EXPECT_EQ(SpriteRegistry::Find("fig"), nullptr);
    EXPECT_FALSE(SpriteRegistry::Has("fig"));
    EXPECT_EQ(log.Count(LogLevel::Error, "SpriteRegistry: no sprite named 'fig'"), 1);
    SpriteRegistry::RegisterMaker("pear", [] { return SpritePtr{}; });
    SpriteRegistry::RegisterMaker("kiwi", {});
    SpriteRegistry::RegisterMaker("", [] { return SpritePtr{}; });
    // One error from the failed Find of 'fig' and one for each of the three refused makers.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(SpriteRegistry::Find("pear"), pear);

    // 'lime' is never drawn, so this shows that Clear drops waiting makers as well as finished
    // sprites.
    SpriteRegistry::RegisterMaker("lime", [] { return SpritePainter(2, 2).Register("lime"); });
    SpriteRegistry::Clear();
    EXPECT_FALSE(SpriteRegistry::Has("lime"));
    EXPECT_TRUE(SpriteRegistry::Names().empty());
}
