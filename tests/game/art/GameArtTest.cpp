// The game's drawn pictures: every documented name is registered, fruits follow the size rule and
// show their body colour at the centre, the two themes differ, a second registration draws nothing,
// the box's geometry matches its constants, and fruits drawn through the camera land where they
// should.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/art/ArtKit.h"
#include "game/art/GameArt.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

using namespace LoomkitSample::Art;

// Fixture for the picture tests. Each test calls RegisterGameArt itself, and several compare its
// return value with the whole list, so a test must begin with a registry that holds none of the
// game's names.
class GameArtTest : public RenderSceneTest {
protected:
    /// The pixel of a sprite's texture at an offset (pixels) from its pivot.
    static Color AtPivot(const SpritePtr& s, float dx = 0, float dy = 0) {
        // The offset is added to the pivot in texture pixels, with positive dy going up. Flooring
        // keeps the choice of pixel uniform on both sides of zero: a position of 7.5 reads pixel
        // 7, and -0.5 would read -1, where a plain cast would give 0.
        const Vector2 pivot = s->pivotPixels();
        return s->texture()->GetPixel(int(std::floor(s->rect().x + pivot.x + dx)),
                                      int(std::floor(s->rect().y + pivot.y + dy)));
    }
    /// The sprite of that name (a test failure when it is missing).
    static SpritePtr Get(const std::string& name) {
        // Has is asked first, so an unknown name never reaches Find. The check is an EXPECT
        // because a function that returns a value cannot use ASSERT; callers therefore get null
        // back and must test it before use.
        SpritePtr s = SpriteRegistry::Has(name) ? SpriteRegistry::Find(name) : nullptr;
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
};

/// The names other code relies on (the header's list).
std::vector<std::string> DocumentedNames() {
    // Written out by hand with literal bounds instead of GameArtNames or the art constants, so a
    // name dropped there is noticed here. It yields 28 theme names (2 x (12 + 2)), 6 backgrounds,
    // 9 combos and 50 single names, 93 in all. A new name that other code relies on has to be
    // added here too.
    std::vector<std::string> names;
    for (int theme = 0; theme < 2; ++theme) {
        for (int id = 1; id <= 12; ++id)
            names.push_back("Fruit/" + std::to_string(theme) + "/" + std::to_string(id));
        names.push_back("Theme/" + std::to_string(theme) + "/Icon");
        names.push_back("Theme/" + std::to_string(theme) + "/Img");
    }
    for (int id = 0; id < 3; ++id) {
        names.push_back("Background/" + std::to_string(id));
        names.push_back("Background/" + std::to_string(id) + "/Icon");
    }
    for (int i = 1; i <= 9; ++i)
        names.push_back("Combo/" + std::to_string(i));
    for (const char* n : {"Box",
                          "Rail",
                          "Holder",
                          "DropGuide",
                          "WarningLine",
                          "TargetMarker",
                          "Bomb",
                          "Coin",
                          "Vfx/Merge",
                          "Vfx/Remove",
                          "Vfx/Sparkle",
                          "Vfx/CoinHighFruit",
                          "Booster/Bomb",
                          "Booster/Shake",
                          "Booster/Remove",
                          "Booster/Upgrade",
                          "Button/Green",
                          "Button/Blue",
                          "Button/Orange",
                          "Button/Red",
                          "Button/Grey",
                          "Button/Pause",
                          "Button/Close",
                          "Button/Skin",
                          "Button/Home",
                          "Button/Replay",
                          "Button/Play",
                          "Button/Ads",
                          "Button/Settings",
                          "Panel/Popup",
                          "Panel/Title",
                          "Panel/Bar",
                          "Panel/Cell",
                          "Panel/Toast",
                          "Panel/Booster",
                          "Panel/Count",
                          "Panel/White",
                          "Tab/Selected",
                          "Tab/Normal",
                          "SelectFrame",
                          "ComingSoon",
                          "Icon/Plus",
                          "Icon/Star",
                          "Icon/StarEmpty",
                          "Icon/Lock",
                          "Icon/Music",
                          "Icon/Sound",
                          "Icon/Vibrate",
                          "Break/Clock",
                          "NewFruit/Burst"})
        names.push_back(n);
    return names;
}

}  // namespace

TEST_F(GameArtTest, EveryDocumentedNameIsRegisteredAndDrawn) {
    const std::vector<std::string> listed = GameArtNames();
    // The set drops repeats, so its size equals the list's only when no name occurs twice. The
    // check against DocumentedNames goes one way: the list may hold more names than the documented
    // ones.
    const std::set<std::string> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size()) << "a name is listed twice";
    for (const std::string& name : DocumentedNames())
        EXPECT_TRUE(unique.count(name)) << name << " is not listed";

    // The return value counts the names newly registered by this call, which is the full list only
    // on a registry without them.
    EXPECT_EQ(RegisterGameArt(), int(listed.size()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "errors while drawing";
    for (const std::string& name : listed) {
        SpritePtr s = Get(name);
        if (!s) continue;
        const Texture& t = *s->texture();
        // The limit is on area, not on a side: 400 x 400 is 160000 pixels and passes, 450 x 450 is
        // 202500 and fails.
        EXPECT_LE(t.width() * t.height(), 200000) << name << " is too large a texture";
        // Something was drawn (the HUD bar is a faint one).
        bool drawn = false;
        // Samples every second pixel in both directions and stops at the first one with alpha
        // above 0.2. A picture whose visible pixels all lie on odd rows or columns would count as
        // empty.
        for (int y = 0; y < t.height() && !drawn; y += 2)
            for (int x = 0; x < t.width() && !drawn; x += 2)
                drawn = t.GetPixel(x, y).a > 0.2f;
        EXPECT_TRUE(drawn) << name << " is empty";
    }
    // The 9-sliced pictures keep their border inside the picture.
    for (const char* name :
         {"Button/Green", "Panel/Popup", "Panel/Toast", "Panel/Count", "Tab/Selected", "SelectFrame"}) {
        SpritePtr s = Get(name);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->border().IsZero()) << name;
        // Strictly less, so that a middle part remains to be stretched: borders of 20 and 20 in a
        // picture 40 wide would fail.
        EXPECT_LT(s->border().left + s->border().right, s->rect().width) << name;
        EXPECT_LT(s->border().bottom + s->border().top, s->rect().height) << name;
    }
}

TEST_F(GameArtTest, FruitsGrowWithIdAndFollowTheSizeRule) {
    RegisterGameArt();
    for (int theme = 0; theme < ThemeCount; ++theme) {
        // Starts again at 0 for each theme, so the growth check compares ids within one theme and
        // id 1 passes against zero.
        float previous = 0;
        for (int id = FruitMinId; id <= FruitMaxId; ++id) {
            SCOPED_TRACE("theme " + std::to_string(theme) + " id " + std::to_string(id));
            const float d = FruitDiameter(id);
            // The rule restated with its own numbers: 0.5 units for id 1, then 18% more per id, so
            // 0.59 for id 2, about 0.696 for id 3 and about 3.09 for id 12. Changing the rule in
            // the art code means changing it here as well.
            EXPECT_NEAR(d, 0.5f * std::pow(1.18f, float(id - 1)), 1e-5f);
            EXPECT_FLOAT_EQ(FruitRadius(id), d / 2);
            EXPECT_GT(d, previous);
            previous = d;

            SpritePtr s = Get(FruitSpriteName(theme, id));
            ASSERT_NE(s, nullptr);
            // The rim probes below turn units into pixels with FruitPixelsPerUnit, so they only
            // hit the rim if the sprite uses exactly that scale.
            EXPECT_EQ(s->pixelsPerUnit(), FruitPixelsPerUnit);
            // The largest body is about 3.09 units wide and the picture is wider still, so this
            // cap keeps FruitPixelsPerUnit below about 130.
            EXPECT_LE(std::max(s->rect().width, s->rect().height), 400.0f);
            EXPECT_GT(s->worldSize().x, d) << "the picture holds the whole body";
            // The body is a circle of the rule's diameter around the pivot: opaque just inside its rim
            // left, right and below, clear just outside.
            const float r = d * FruitPixelsPerUnit / 2;
            // Upwards is left out, so whatever a picture draws above the body does not matter to
            // this test.
            for (Vector2 dir : {Vector2{-1, 0}, Vector2{1, 0}, Vector2{0, -1}}) {
                // The probes leave a band of 3.5 pixels around the rim for soft edges. With a
                // radius of 50 pixels they read at 48, which must be opaque, and at 51.5, which
                // must be clear.
                EXPECT_GT(AtPivot(s, dir.x * (r - 2), dir.y * (r - 2)).a, 0.95f)
                    << "inside, towards " << dir.x << "," << dir.y;
                EXPECT_LT(AtPivot(s, dir.x * (r + 1.5f), dir.y * (r + 1.5f)).a, 0.05f)
                    << "outside, towards " << dir.x << "," << dir.y;
            }
        }
    }
    // Outside the ids and themes: no size, no name, no colour.
    for (int id : {0, 13, -1}) {
        // 0 and 13 are the nearest ids outside the range and -1 is a negative one; each must give
        // an empty result instead of reading past a table.
        EXPECT_EQ(FruitDiameter(id), 0.0f);
        EXPECT_EQ(FruitSpriteName(0, id), "");
    }
    EXPECT_EQ(FruitSpriteName(2, 1), "");
    EXPECT_EQ(FruitColor(-1, 1), Color::clear());
    // The argument counts from 0 while the names count from 1: 0 gives "Combo/1", 8 gives
    // "Combo/9", and 9 has no picture.
    EXPECT_EQ(ComboSpriteName(0), "Combo/1");
    EXPECT_EQ(ComboSpriteName(8), "Combo/9");
    EXPECT_EQ(ComboSpriteName(9), "");
    EXPECT_EQ(BackgroundSpriteName(3), "");
}

TEST_F(GameArtTest, TheCentreShowsTheBodyColourAndThemesDiffer) {
    RegisterGameArt();
    for (int id = FruitMinId; id <= FruitMaxId; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        Color centre[ThemeCount];
        for (int theme = 0; theme < ThemeCount; ++theme) {
            SpritePtr s = Get(FruitSpriteName(theme, id));
            ASSERT_NE(s, nullptr);
            // Reads the pixel at the pivot itself, so any detail drawn on a fruit has to leave
            // that spot in the plain body colour. The small tolerance covers rounding to 8-bit
            // channels, where one step is about 0.004.
            centre[theme] = AtPivot(s);
            EXPECT_LT(Kit::Distance(centre[theme], FruitColor(theme, id)), 0.02f) << "theme " << theme;
            EXPECT_GT(centre[theme].a, 0.99f);
        }
        EXPECT_GT(Kit::Distance(centre[0], centre[1]), 0.3f) << "the themes look alike";
    }
    // Within a theme every fruit has its own colour.
    for (int theme = 0; theme < ThemeCount; ++theme)
        for (int a = FruitMinId; a <= FruitMaxId; ++a)
            for (int b = a + 1; b <= FruitMaxId; ++b)
                EXPECT_GT(Kit::Distance(FruitColor(theme, a), FruitColor(theme, b)), 0.15f)
                    << "theme " << theme << ": fruits " << a << " and " << b;
}

TEST_F(GameArtTest, ASecondCallDrawsNothingAndKeepsEverySprite) {
    // A sprite registered before stays, and the rest are drawn once.
    SpritePainter own(4, 4);
    // Takes the name "Coin" before the game's art is registered. RegisterGameArt must skip it,
    // which is why the count below is one short of the total.
    SpritePtr mine = own.Register("Coin");
    const int total = int(GameArtNames().size());
    EXPECT_EQ(RegisterGameArt(), total - 1);
    EXPECT_EQ(SpriteRegistry::Find("Coin"), mine);

    // Remembers every sprite after the first call, so the second call can be shown to leave the
    // very same objects in place, not merely equal ones.
    std::vector<SpritePtr> first;
    for (const std::string& name : GameArtNames())
        first.push_back(SpriteRegistry::Find(name));
    EXPECT_EQ(RegisterGameArt(), 0);
    const std::vector<std::string> names = GameArtNames();
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(SpriteRegistry::Find(names[i]), first[i]) << names[i];
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing was replaced";

    // After the registry is emptied (a fresh start) everything is drawn again.
    SpriteRegistry::Clear();
    // The full total this time, not one less: clearing also removed the test's own "Coin".
    EXPECT_EQ(RegisterGameArt(), total);
}

TEST_F(GameArtTest, TheBoardPicturesMatchTheirDocumentedGeometry) {
    RegisterGameArt();
    SpritePtr box = Get("Box");
    ASSERT_NE(box, nullptr);
    // The width has a wall on each side, but the height adds only one thickness, for the floor,
    // since the box is open at the top.
    EXPECT_NEAR(box->worldSize().x, BoxInnerWidth + 2 * BoxWallThickness, 0.02f);
    EXPECT_NEAR(box->worldSize().y, BoxInnerHeight + BoxWallThickness, 0.02f);
    // AtPivot takes pixels while the box constants are in units. The wall probes go half the inner
    // width sideways and half the inner height up, then 3 pixels to either side of the wall's
    // inner face.
    const float ppu = box->pixelsPerUnit();
    // Above the pivot: the see-through inside; below it: the floor; beside the inside: the walls.
    EXPECT_LT(AtPivot(box, 0, 3).a, 0.5f);
    EXPECT_GT(AtPivot(box, 0, -3).a, 0.95f);
    EXPECT_LT(AtPivot(box, BoxInnerWidth / 2 * ppu - 3, BoxInnerHeight / 2 * ppu).a, 0.5f);
    EXPECT_GT(AtPivot(box, BoxInnerWidth / 2 * ppu + 3, BoxInnerHeight / 2 * ppu).a, 0.95f);
    EXPECT_GT(AtPivot(box, -BoxInnerWidth / 2 * ppu - 3, BoxInnerHeight / 2 * ppu).a, 0.95f);

    SpritePtr line = Get("WarningLine");
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->worldSize().x, BoxInnerWidth, 0.01f);
    SpritePtr holder = Get("Holder");
    ASSERT_NE(holder, nullptr);
    // The pivot is a fraction of the picture: 0.5 is the middle across and 0 the bottom edge. That
    // is why the next probe goes one pixel up, to land inside the picture.
    EXPECT_EQ(holder->pivot(), Vector2(0.5f, 0.0f)) << "the next fruit hangs from the bottom centre";
    EXPECT_GT(AtPivot(holder, 0, 1).a, 0.5f);
    SpritePtr marker = Get("TargetMarker");
    ASSERT_NE(marker, nullptr);
    // At one unit wide, the marker's scale equals its width in world units.
    EXPECT_NEAR(marker->worldSize().x, 1.0f, 1e-4f);
    SpritePtr background = Get(BackgroundSpriteName(0));
    ASSERT_NE(background, nullptr);
    EXPECT_NEAR(background->worldSize().x, 10.8f, 1e-3f);
    EXPECT_NEAR(background->worldSize().y, 19.2f, 1e-3f);
}

TEST_F(GameArtTest, FruitsDrawnThroughTheCameraLandAtTheirPlaces) {
    RegisterGameArt();
    MakeCamera();
    struct Placed {
        int theme, id;
        Vector2 at;
    };
    // Theme 0 stands on the left and theme 1 on the right, with the same id in each row. The
    // spacing keeps the probes clear of neighbours: id 12 has a radius of about 1.54, so the left
    // one ends near x = -0.96 and the right one begins near 0.96.
    const Placed fruits[] = {{0, 5, {-2.5f, 4}}, {1, 5, {2.5f, 4}},    {0, 9, {-2.5f, 0}},
                             {1, 9, {2.5f, 0}},  {0, 12, {-2.5f, -5}}, {1, 12, {2.5f, -5}}};
    for (const Placed& f : fruits) {
        GameObject* go = GameObject::Create("fruit");
        go->transform()->SetPosition({f.at.x, f.at.y, 0});
        go->AddComponent<SpriteRenderer>()->SetSpriteByName(FruitSpriteName(f.theme, f.id));
    }
    Engine::Frame();
    // No background is placed in this scene, so a pixel without a fruit shows the renderer's clear
    // colour.
    const Rgba clear = Bytes(Renderer::DefaultClearColor);
    // Allows a difference of 8 in each of red, green and blue, and ignores alpha: 100 against 108
    // matches, 100 against 109 does not.
    auto near = [](Rgba a, Rgba b) {
        return std::abs(a[0] - b[0]) <= 8 && std::abs(a[1] - b[1]) <= 8 && std::abs(a[2] - b[2]) <= 8;
    };
    for (const Placed& f : fruits) {
        SCOPED_TRACE("theme " + std::to_string(f.theme) + " id " + std::to_string(f.id));
        const float r = FruitRadius(f.id);
        const Rgba body = Bytes(FruitColor(f.theme, f.id));
        const Rgba centre = AtWorld(f.at.x, f.at.y);
        EXPECT_TRUE(near(centre, body))
            << "the centre shows the body colour: " << centre[0] << "," << centre[1] << "," << centre[2]
            << " for " << body[0] << "," << body[1] << "," << body[2];
        // Only asks for something other than the clear colour, because the shading near the rim
        // may differ from the body colour.
        EXPECT_FALSE(near(AtWorld(f.at.x + r * 0.8f, f.at.y), clear)) << "inside the right rim";
        EXPECT_TRUE(near(AtWorld(f.at.x + r + 0.1f, f.at.y), clear)) << "beyond the right rim";
        EXPECT_TRUE(near(AtWorld(f.at.x, f.at.y - r - 0.1f), clear)) << "below the body";
    }
    EXPECT_FALSE(near(AtWorld(-2.5f, 0), AtWorld(2.5f, 0))) << "the two themes look the same";
}

namespace {

/// Whether two sprites have the same geometry and the same bytes in every pixel.
::testing::AssertionResult SameSprite(const SpritePtr& a, const SpritePtr& b) {
    if (!a || !b) return ::testing::AssertionFailure() << "a sprite is missing";
    if (!(a->rect() == b->rect()) || !(a->pivot() == b->pivot()) ||
        a->pixelsPerUnit() != b->pixelsPerUnit() || !(a->border() == b->border()))
        return ::testing::AssertionFailure() << "the geometry differs";
    const Texture &ta = *a->texture(), &tb = *b->texture();
    // Has to come before the pixel loop, which takes its bounds from the first texture and uses
    // them to read the second.
    if (ta.width() != tb.width() || ta.height() != tb.height())
        return ::testing::AssertionFailure() << "the textures' sizes differ";
    for (int y = 0; y < ta.height(); ++y)
        for (int x = 0; x < ta.width(); ++x)
            if (!(ta.GetPixel(x, y) == tb.GetPixel(x, y)))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GameArtTest, APictureDrawnAtItsFirstUseLooksTheSameAsOneDrawnWithAllTheOthers) {
    // Every picture drawn at once, in the list's order.
    const std::vector<std::string> names = GameArtNames();
    EXPECT_EQ(RegisterGameArt(), int(names.size()));
    // Registering only announces the names; this must be checked before DrawGameArt, which draws
    // them all and returns how many it drew.
    for (const std::string& name : names)
        EXPECT_FALSE(SpriteRegistry::IsDrawn(name)) << name << " was drawn before it was used";
    EXPECT_EQ(DrawGameArt(), int(names.size()));
    EXPECT_EQ(DrawGameArt(), 0);
    // Holds the sprites beyond the Clear below, so they can still be compared with the ones drawn
    // afterwards.
    std::vector<SpritePtr> eager;
    for (const std::string& name : names)
        eager.push_back(SpriteRegistry::Find(name));

    // A fresh start, each picture drawn at its first use, in the opposite order.
    SpriteRegistry::Clear();
    RegisterGameArt();
    // The index is unsigned, so it is tested before it is decremented: three names give 2, 1, 0
    // and then stop. Reversing the order exposes a picture that depends on something left behind
    // by one drawn earlier.
    for (size_t i = names.size(); i-- > 0;) {
        SpritePtr lazy = SpriteRegistry::Find(names[i]);
        EXPECT_TRUE(SameSprite(lazy, eager[i])) << names[i];
        EXPECT_EQ(SpriteRegistry::Find(names[i]), lazy) << "drawn once";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(GameArtTest, TheFirstFrameDrawsOnlyWhatItUsesAndTheFramesAfterItDrawTheRest) {
    RegisterGameArt();
    SpriteRenderer* box = GameObject::Create("box")->AddComponent<SpriteRenderer>();
    box->SetSpriteByName("Box");
    Engine::Frame();
    // Counts through IsDrawn, because fetching the sprites with Find would count as using them and
    // could draw the pictures being counted.
    int drawn = 0;
    for (const std::string& name : GameArtNames())
        drawn += SpriteRegistry::IsDrawn(name);
    EXPECT_EQ(drawn, 1) << "the first frame draws the box alone";
    // About a millisecond of drawing each frame: the rest is drawn within a few seconds.
    for (int frame = 0; frame < 600 && drawn < int(GameArtNames().size()); ++frame) {
        Engine::Frame();
        // Recounted from zero every frame, since IsDrawn stays true for pictures counted before.
        // The 600 frames bound the wait, so art that never finishes fails the check below instead
        // of hanging the test.
        drawn = 0;
        for (const std::string& name : GameArtNames())
            drawn += SpriteRegistry::IsDrawn(name);
    }
    EXPECT_EQ(drawn, int(GameArtNames().size()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
