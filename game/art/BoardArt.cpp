// The board's pictures: the three backgrounds, the box, the holder with its rail and drop guide, the
// warning line, the booster marker and bomb, the effects, the coin and the booster icons.
#include <algorithm>
#include <cmath>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/art/GameArt.h"

namespace LoomkitSample::Art::Makers {

using namespace Kit;

namespace {

/// A cloud of overlapping circles `w` pixels wide around `c`.
void Cloud(SpritePainter& p, Vector2 c, float w, Color col) {
    // The ellipse takes half-axes, so w * 0.5 makes the flat base the full w wide. The two puffs
    // stay within it, reaching 0.35 w to the left and 0.32 w to the right.
    p.FillEllipse(c, {w * 0.5f, w * 0.16f}, col);
    p.FillCircle(c + Vector2{-w * 0.18f, w * 0.1f}, w * 0.17f, col);
    p.FillCircle(c + Vector2{w * 0.1f, w * 0.14f}, w * 0.22f, col);
}

/// A round fruit tree: trunk and crown with a few fruits.
void Tree(SpritePainter& p, Vector2 base, float h, Color crown, Color fruit) {
    // The trunk goes first and runs up to 0.5 h, while the crown starts at 0.62 - 0.32 = 0.3 h, so
    // the crown hides the trunk's upper end.
    p.FillRoundedRect({base.x - h * 0.06f, base.y, h * 0.12f, h * 0.5f}, h * 0.03f, Rgb(120, 80, 50));
    p.FillCircle(base + Vector2{0, h * 0.62f}, h * 0.32f, crown);
    p.FillCircle(base + Vector2{-h * 0.22f, h * 0.5f}, h * 0.2f, crown);
    p.FillCircle(base + Vector2{h * 0.22f, h * 0.52f}, h * 0.21f, crown);
    p.FillCircle(base + Vector2{-h * 0.08f, h * 0.75f}, h * 0.16f, Tint(crown, 0.15f));
    // The fruit positions are fractions of the tree's height. The radius has a floor of one pixel
    // because the small picker picture would go below it: a tree 22 pixels high gives 0.9.
    for (Vector2 f :
         {Vector2{-0.2f, 0.55f}, Vector2{0.12f, 0.7f}, Vector2{0.24f, 0.48f}, Vector2{-0.04f, 0.45f}})
        p.FillCircle(base + f * h, std::max(1.0f, h * 0.04f), fruit);
}

// Paints back to front: sky, sun, clouds, hills, trees, ground. Positions are fractions of the
// canvas, so one scene serves both the full screen and the picker picture; round shapes take their
// radius from the width alone and stay round when the proportions differ.
void Day(SpritePainter& p, float w, float h) {
    VerticalGradient(p, {0, 0, w, h}, Rgb(206, 240, 255), Rgb(110, 190, 250));
    p.FillCircle({w * 0.8f, h * 0.86f}, w * 0.16f, Rgb(255, 244, 170, 0.35f));
    p.FillCircle({w * 0.8f, h * 0.86f}, w * 0.1f, Rgb(255, 230, 110));
    Cloud(p, {w * 0.25f, h * 0.8f}, w * 0.34f, WithAlpha(Color::white(), 0.9f));
    Cloud(p, {w * 0.62f, h * 0.7f}, w * 0.26f, WithAlpha(Color::white(), 0.8f));
    p.FillEllipse({w * 0.2f, h * 0.12f}, {w * 0.7f, h * 0.2f}, Rgb(150, 214, 120));
    p.FillEllipse({w * 0.85f, h * 0.1f}, {w * 0.6f, h * 0.17f}, Rgb(128, 200, 100));
    // The trunks start below the hills' top edge, so the trees stand on the slope and have to be
    // painted after it.
    Tree(p, {w * 0.12f, h * 0.2f}, h * 0.16f, Rgb(70, 160, 70), Rgb(230, 60, 60));
    Tree(p, {w * 0.88f, h * 0.18f}, h * 0.14f, Rgb(60, 150, 66), Rgb(255, 170, 40));
    p.FillRect({0, 0, w, h * 0.1f}, Rgb(110, 186, 84));
}

void Sunset(SpritePainter& p, float w, float h) {
    VerticalGradient(p, {0, 0, w, h}, Rgb(255, 176, 112), Rgb(132, 86, 170));
    p.FillCircle({w * 0.5f, h * 0.34f}, w * 0.3f, Rgb(255, 220, 140, 0.3f));
    p.FillCircle({w * 0.5f, h * 0.34f}, w * 0.2f, Rgb(255, 200, 100));
    Cloud(p, {w * 0.3f, h * 0.72f}, w * 0.3f, Rgb(255, 190, 200, 0.6f));
    Cloud(p, {w * 0.74f, h * 0.62f}, w * 0.24f, Rgb(255, 170, 180, 0.5f));
    // Each bird is two small arcs side by side. Their centres lie one radius left and right of c,
    // so the wings meet there, and the stroke of at least one pixel closes the tiny gap left by
    // stopping at 20 and 160 degrees.
    for (Vector2 b : {Vector2{0.3f, 0.55f}, Vector2{0.4f, 0.58f}, Vector2{0.7f, 0.8f}}) {
        const Vector2 c{b.x * w, b.y * h};
        Arc(p, c + Vector2{-w * 0.02f, 0}, w * 0.02f, 20, 160, std::max(1.0f, w * 0.006f), Rgb(90, 50, 90),
            4);
        Arc(p, c + Vector2{w * 0.02f, 0}, w * 0.02f, 20, 160, std::max(1.0f, w * 0.006f), Rgb(90, 50, 90), 4);
    }
    // Painted after the sun to make it look half set: at x = 0.5 w this hill's top is 0.2 + 0.16 *
    // sqrt(1 - 0.25) = 0.34 h, the height of the sun's centre.
    p.FillEllipse({w * 0.15f, h * 0.2f}, {w * 0.7f, h * 0.16f}, Rgb(170, 90, 140));
    p.FillEllipse({w * 0.9f, h * 0.15f}, {w * 0.6f, h * 0.14f}, Rgb(140, 70, 120));
    p.FillRect({0, 0, w, h * 0.1f}, Rgb(110, 56, 100));
}

void Night(SpritePainter& p, float w, float h) {
    VerticalGradient(p, {0, 0, w, h}, Rgb(64, 56, 120), Rgb(14, 18, 52));
    // The fixed seed repeats the same sequence on each paint. The stars and the later lights draw
    // from this one sequence, so adding or removing a call moves everything after it.
    Scatter s(31);
    for (int i = 0; i < 60; ++i) {
        const Vector2 q{s.Range(0, w), s.Range(h * 0.3f, h)};
        p.FillCircle(q, std::max(0.6f, w * s.Range(0.002f, 0.007f)), Rgb(255, 255, 230, s.Range(0.4f, 1.0f)));
    }
    // The moon comes after the stars so that its disc covers those behind it. The faint halo goes
    // under the disc and the two darker spots on top.
    p.FillCircle({w * 0.74f, h * 0.84f}, w * 0.15f, Rgb(255, 250, 210, 0.15f));
    p.FillCircle({w * 0.74f, h * 0.84f}, w * 0.1f, Rgb(250, 244, 206));
    p.FillCircle({w * 0.71f, h * 0.86f}, w * 0.02f, Rgb(226, 220, 184));
    p.FillCircle({w * 0.78f, h * 0.82f}, w * 0.014f, Rgb(226, 220, 184));
    p.FillEllipse({w * 0.25f, h * 0.16f}, {w * 0.75f, h * 0.16f}, Rgb(40, 44, 96));
    p.FillEllipse({w * 0.9f, h * 0.12f}, {w * 0.6f, h * 0.13f}, Rgb(30, 34, 80));
    for (int i = 0; i < 14; ++i)
        p.FillCircle({s.Range(0, w), s.Range(h * 0.04f, h * 0.26f)}, std::max(0.8f, w * 0.006f),
                     Rgb(220, 255, 120, 0.8f));
    // The opaque ground comes last and hides the lights that fell below 0.08 h; their range starts
    // at 0.04 h.
    p.FillRect({0, 0, w, h * 0.08f}, Rgb(24, 28, 66));
}

}  // namespace

void PaintBackground(SpritePainter& p, int id) {
    const float w = float(p.width()), h = float(p.height());
    switch (id) {
        case 1:
            Sunset(p, w, h);
            break;
        case 2:
            Night(p, w, h);
            break;
        // Background 0 and any unknown id both get the day scene, so the canvas is never left
        // unpainted.
        default:
            Day(p, w, h);
            break;
    }
}

SpritePtr MakeBackground(const std::string& name, int id, bool icon) {
    if (icon) {
        SpritePainter p(120, 160);
        PaintBackground(p, id);
        return p.Register(name);
    }
    // 216 x 384 pixels at 20 per unit: 10.8 x 19.2 units, the reference screen at the default camera.
    SpritePainter p(216, 384);
    PaintBackground(p, id);
    return p.Register(name, {0.5f, 0.5f}, 20.0f);
}

SpritePtr MakeBox(const std::string& name) {
    const float ppu = BoxPixelsPerUnit;
    const float wall = BoxWallThickness * ppu, iw = BoxInnerWidth * ppu, ih = BoxInnerHeight * ppu;
    // The box is open at the top: two side walls add to the width, but only the floor adds to the
    // height.
    const int width = int(std::lround(iw + 2 * wall)), height = int(std::lround(ih + wall));
    SpritePainter p(width, height);
    const Color wood = Rgb(176, 116, 64), edge = Rgb(120, 74, 40);
    // The pane and its two light streaks go first, so the walls painted next cover their borders.
    p.FillRect({wall, wall, iw, ih}, WithAlpha(Color::white(), 0.16f));
    p.FillRect({wall + iw * 0.06f, wall, iw * 0.05f, ih}, WithAlpha(Color::white(), 0.07f));
    p.FillRect({wall + iw * 0.14f, wall, iw * 0.02f, ih}, WithAlpha(Color::white(), 0.07f));
    for (Rect r : {Rect{0, 0, wall, float(height)}, Rect{float(width) - wall, 0, wall, float(height)},
                   Rect{0, 0, float(width), wall}}) {
        p.FillRoundedRect(r, wall / 2, edge);
        // The wood lies one pixel inside the dark edge. Its corner radius shrinks by the same
        // pixel, which keeps the edge equally thick round the corners.
        p.FillRoundedRect({r.x + 1, r.y + 1, r.width - 2, r.height - 2}, wall / 2 - 1, wood);
    }
    // These light strips lie on the walls' inner two pixels, not on the pane, so they must follow
    // the walls or be painted over.
    p.FillRect({wall - 2, wall, 2, ih}, WithAlpha(Tint(wood, 0.4f), 0.8f));
    p.FillRect({float(width) - wall, wall, 2, ih}, WithAlpha(Tint(wood, 0.4f), 0.8f));
    p.FillRect({wall, wall - 2, iw, 2}, WithAlpha(Tint(wood, 0.4f), 0.8f));
    // The pivot is the middle of the floor's upper surface. Placing the sprite at a point
    // therefore puts the inside bottom of the box there, whatever the wall thickness.
    return p.Register(name, {0.5f, wall / float(height)}, ppu);
}

SpritePtr MakeRail(const std::string& name) {
    SpritePainter p(100, 12);
    p.FillRoundedRect({0, 0, 100, 12}, 6, Rgb(110, 74, 46));
    // The light strip spans y 7 to 9, just above the rail's middle at 6, so the rail looks lit
    // from above.
    p.FillRect({3, 7, 94, 2}, Rgb(170, 124, 80));
    return p.Register(name);
}

SpritePtr MakeHolder(const std::string& name) {
    SpritePainter p(140, 74);
    p.Line({70, 30}, {70, 8}, 6, Rgb(120, 120, 130));
    p.Ring({70, 7}, 7, 3.5f, Rgb(120, 120, 130));
    // The two dark circles reach y 71 while the body painted over them ends at 62, so only their
    // tops show.
    p.FillCircle({42, 62}, 9, Rgb(70, 60, 60));
    p.FillCircle({98, 62}, 9, Rgb(70, 60, 60));
    p.FillRoundedRect({12, 24, 116, 38}, 19, Rgb(190, 80, 54));
    p.FillRoundedRect({14, 28, 112, 34}, 17, Rgb(240, 120, 80));
    p.FillRoundedRect({26, 48, 88, 9}, 4.5f, WithAlpha(Color::white(), 0.35f));
    p.FillCircle({56, 40}, 3.5f, Rgb(60, 30, 30));
    p.FillCircle({84, 40}, 3.5f, Rgb(60, 30, 30));
    // With y pointing up, 210 to 330 degrees is the lower part of the circle, which makes the
    // mouth a smile.
    Arc(p, {70, 38}, 6, 210, 330, 2, Rgb(60, 30, 30), 6);
    // The pivot is the bottom middle, pixel (70, 0), where the ring at the end of the rod touches
    // the canvas edge.
    return p.Register(name, {0.5f, 0.0f});
}

SpritePtr MakeDropGuide(const std::string& name) {
    SpritePainter p(12, 800);
    // The dashes are laid from the top down, 22 pixels long with gaps of 18, from y 774 to 14. The
    // pivot is at the top, so the guide hangs from its position and the pattern starts there.
    for (int y = 800 - 26; y >= 0; y -= 40)
        p.FillRoundedRect({3, float(y), 6, 22}, 3, WithAlpha(Color::white(), 0.6f));
    return p.Register(name, {0.5f, 1.0f});
}

SpritePtr MakeWarningLine(const std::string& name) {
    // The width follows the box's inner width, so resizing the box also resizes the band and
    // changes the number of dashes.
    const int width = int(std::lround(BoxInnerWidth * 100));
    SpritePainter p(width, 20);
    p.FillRect({0, 4, float(width), 12}, Rgb(255, 60, 60, 0.25f));
    // A new dash starts only while 30 pixels remain. For a width of 300 the last x is 252, because
    // 288 + 30 would pass the end.
    for (int x = 0; x + 30 <= width; x += 36)
        p.FillRoundedRect({float(x) + 5, 7, 26, 6}, 3, Rgb(235, 48, 48));
    return p.Register(name);
}

SpritePtr MakeTargetMarker(const std::string& name) {
    SpritePainter p(128, 128);
    const Vector2 c{64, 64};
    const Color red = Rgb(240, 60, 60);
    p.FillCircle(c, 54, WithAlpha(Color::white(), 0.15f));
    p.Ring(c, 62, 56, Color::white());
    p.Ring(c, 60, 53, red);
    p.Ring(c, 30, 25, WithAlpha(red, 0.85f));
    for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // The white stroke goes under a red one 4 pixels thinner, leaving a 2 pixel rim on each
        // side that keeps the mark visible on red fruit.
        p.Line(OnCircle(c, 38, deg), OnCircle(c, 63, deg), 10, Color::white());
        p.Line(OnCircle(c, 38, deg), OnCircle(c, 63, deg), 6, red);
    }
    p.FillCircle(c, 6, red);
    // 128 pixels at 128 per unit make the marker exactly one unit wide, so its scale is its size
    // in units.
    return p.Register(name, {0.5f, 0.5f}, 128.0f);
}

void PaintBomb(SpritePainter& p, Vector2 c, float size) {
    const float r = size * 0.38f;
    // The cord runs clockwise from 180 to 95 degrees and ends at about (0.86 r, 1.35 r) from the
    // centre, right by the spark at (0.92 r, 1.35 r). Cord and cap come before the body, which
    // covers their lower ends.
    Arc(p, c + Vector2{r * 0.9f, r * 0.9f}, r * 0.45f, 180, 95, std::max(1.5f, r * 0.1f), Rgb(150, 110, 60),
        8);
    p.FillPolygon({c + Vector2{r * 0.38f, r * 0.68f}, c + Vector2{r * 0.68f, r * 0.38f},
                   c + Vector2{r * 0.95f, r * 0.66f}, c + Vector2{r * 0.66f, r * 0.95f}},
                  Rgb(90, 90, 110));
    p.FillCircle(c, r, Rgb(36, 36, 52));
    p.FillEllipse(c + Vector2{-r * 0.35f, r * 0.4f}, {r * 0.28f, r * 0.16f}, WithAlpha(Color::white(), 0.4f));
    const Vector2 spark = c + Vector2{r * 0.92f, r * 1.35f};
    p.FillPolygon(StarPoints(spark, r * 0.34f, r * 0.13f, 8), Rgb(255, 160, 40));
    // Eight tips lie 45 degrees apart, so turning the inner star from 90 to 112 puts its tips
    // about midway between those of the outer one.
    p.FillPolygon(StarPoints(spark, r * 0.2f, r * 0.08f, 8, 112), Rgb(255, 240, 120));
}

SpritePtr MakeBomb(const std::string& name) {
    SpritePainter p(100, 100);
    PaintBomb(p, {46, 44}, 100);
    // The pivot matches the centre given to PaintBomb, so the sprite turns about the round body
    // and not the canvas middle. Change both together.
    return p.Register(name, {0.46f, 0.44f});
}

// The parts repeat PaintBomb's measures for size 100, where r is 38, so that together they can
// form the same bomb. A change to the shape there has to be made here as well.
SpritePtr MakeBombPart(const std::string& name, BombPart part) {
    switch (part) {
        case BombPart::Body: {
            SpritePainter p(100, 100);
            const Vector2 c{50, 50};
            const float r = 38;
            p.FillCircle(c, r, Rgb(36, 36, 52));
            p.FillEllipse(c + Vector2{-r * 0.35f, r * 0.4f}, {r * 0.28f, r * 0.16f},
                          WithAlpha(Color::white(), 0.4f));
            return p.Register(name, {0.5f, 0.5f});
        }
        case BombPart::Fuse: {
            // The cap sits at (16, 12); the cord curls up from it to where the spark burns.
            SpritePainter p(48, 48);
            const Vector2 cap{16, 12};
            // These are PaintBomb's numbers taken relative to a cap at (25, 25) from the body's
            // centre: the cord's centre, 0.9 * 38 = 34.2, becomes 9.2. In the whole bomb the spark
            // sits at about (35, 51) from that centre.
            Arc(p, cap + Vector2{9.2f, 9.2f}, 17, 180, 95, 3.8f, Rgb(150, 110, 60), 8);
            p.FillPolygon({cap + Vector2{-10.6f, 0.8f}, cap + Vector2{0.8f, -10.6f},
                           cap + Vector2{11.1f, 0.1f}, cap + Vector2{0.1f, 11.1f}},
                          Rgb(90, 90, 110));
            return p.Register(name, {16.0f / 48.0f, 12.0f / 48.0f});
        }
        case BombPart::Spark: {
            SpritePainter p(32, 32);
            const Vector2 c{16, 16};
            p.FillPolygon(StarPoints(c, 13, 5, 8), Rgb(255, 160, 40));
            p.FillPolygon(StarPoints(c, 7.6f, 3, 8, 112), Rgb(255, 240, 120));
            return p.Register(name, {0.5f, 0.5f});
        }
        case BombPart::Flash: {
            SpritePainter p(160, 160);
            const Vector2 c{80, 80};
            // Three discs, each smaller and more opaque than the last, give a solid core that
            // fades outward in steps.
            p.FillCircle(c, 78, WithAlpha(Color::white(), 0.35f));
            p.FillCircle(c, 58, WithAlpha(Color::white(), 0.6f));
            p.FillCircle(c, 36, Color::white());
            return p.Register(name, {0.5f, 0.5f});
        }
    }
    // Reached only when the value is none of the listed parts; each case returns its own sprite.
    return nullptr;
}

SpritePtr MakeVfx(const std::string& name, Vfx kind) {
    SpritePainter p(128, 128);
    const Vector2 c{64, 64};
    switch (kind) {
        case Vfx::Merge:
        case Vfx::CoinHighFruit: {
            // Both effects share one shape and differ only in the glow's colour, pale for a merge
            // and gold for the coin one.
            const Color glow = kind == Vfx::Merge ? Rgb(255, 250, 220) : Rgb(255, 214, 80);
            p.FillCircle(c, 40, WithAlpha(glow, 0.25f));
            p.FillCircle(c, 24, WithAlpha(glow, 0.4f));
            p.Ring(c, 48, 42, WithAlpha(glow, 0.75f));
            for (int i = 0; i < 8; ++i) {
                const float deg = 22.5f + 45.0f * float(i);
                p.Line(OnCircle(c, 52, deg), OnCircle(c, 61, deg), 6, WithAlpha(glow, 0.9f));
            }
            break;
        }
        case Vfx::Remove:
            for (int i = 0; i < 6; ++i)
                p.FillCircle(OnCircle(c, 30, 60.0f * float(i) + 15), 24, Rgb(235, 235, 240, 0.8f));
            p.FillCircle(c, 32, Rgb(250, 250, 252, 0.9f));
            break;
        case Vfx::Sparkle:
            p.FillPolygon(StarPoints(c, 60, 11, 4), Rgb(255, 255, 220, 0.95f));
            p.FillPolygon(StarPoints(c + Vector2{34, 34}, 18, 4, 4), Rgb(255, 240, 160, 0.9f));
            p.FillCircle(c, 10, Color::white());
            break;
    }
    return p.Register(name);
}

void PaintCoin(SpritePainter& p, Vector2 c, float size) {
    const float r = size / 2;
    p.FillCircle(c, r * 0.96f, Rgb(196, 126, 20));
    // The bright face sits 0.05 r above the dark disc, so the rim shows 0.15 r at the bottom but
    // 0.05 r at the top, which gives the coin its thickness.
    p.FillCircle(c + Vector2{0, r * 0.05f}, r * 0.86f, Rgb(255, 200, 50));
    p.Ring(c + Vector2{0, r * 0.05f}, r * 0.7f, r * 0.62f, Rgb(224, 152, 30));
    p.FillPolygon(StarPoints(c + Vector2{0, r * 0.05f}, r * 0.42f, r * 0.19f, 5), Rgb(255, 236, 140));
    p.FillEllipse(c + Vector2{-r * 0.36f, r * 0.42f}, {r * 0.22f, r * 0.12f},
                  WithAlpha(Color::white(), 0.6f));
}

SpritePtr MakeCoin(const std::string& name) {
    SpritePainter p(96, 96);
    PaintCoin(p, {48, 48}, 96);
    return p.Register(name);
}

SpritePtr MakeBooster(const std::string& name, Booster kind) {
    SpritePainter p(128, 128);
    const Vector2 c{64, 64};
    static constexpr Color kPlates[] = {Rgb(255, 140, 90), Rgb(90, 170, 250), Rgb(170, 120, 230),
                                        Rgb(90, 200, 110)};
    // The plate is picked by the enum's number, so the colours must keep the order Bomb, Shake,
    // Remove, Upgrade, and a new kind needs its own entry.
    const Color plate = kPlates[int(kind)];
    // The darker disc lies 3 pixels lower and is 2 larger, so it shows as a 5 pixel lip below the
    // plate and stays hidden at the top.
    p.FillCircle(c + Vector2{0, -3}, 60, Shade(plate, 0.7f));
    p.FillCircle(c, 58, plate);
    p.Ring(c, 58, 52, WithAlpha(Color::white(), 0.5f));
    p.FillEllipse(c + Vector2{0, 30}, {38, 14}, WithAlpha(Color::white(), 0.25f));
    switch (kind) {
        case Booster::Bomb:
            // The bomb is moved down and left because its cord and spark stick out to the upper
            // right; this balances the whole drawing on the plate.
            PaintBomb(p, c + Vector2{-6, -6}, 80);
            break;
        case Booster::Shake: {
            const Color white = Color::white();
            // Three strokes form a box without a lid. The arcs at its left and right, centred on
            // 180 and 0 degrees, suggest the shaking.
            p.Line({40, 86}, {40, 38}, 7, white);
            p.Line({40, 38}, {88, 38}, 7, white);
            p.Line({88, 38}, {88, 86}, 7, white);
            p.FillCircle({54, 52}, 10, Rgb(245, 84, 96));
            p.FillCircle({74, 54}, 12, Rgb(252, 227, 77));
            p.FillCircle({63, 72}, 8, Rgb(122, 204, 66));
            Arc(p, c, 40, 150, 210, 5, white, 6);
            Arc(p, c, 40, -30, 30, 5, white, 6);
            break;
        }
        case Booster::Remove:
            p.FillCircle({52, 58}, 16, Rgb(199, 20, 56));
            p.FillCircle({78, 70}, 13, Rgb(245, 84, 96));
            // Both white strokes come before both red ones. Finishing one bar at a time would let
            // the second bar's white rim cut through the first bar's red.
            p.Line({38, 40}, {90, 92}, 11, Color::white());
            p.Line({38, 92}, {90, 40}, 11, Color::white());
            p.Line({38, 40}, {90, 92}, 6, Rgb(230, 40, 40));
            p.Line({38, 92}, {90, 40}, 6, Rgb(230, 40, 40));
            break;
        case Booster::Upgrade:
            p.FillCircle({64, 46}, 20, Rgb(255, 153, 38));
            p.FillPolygon({{64, 104}, {92, 76}, {74, 76}, {74, 60}, {54, 60}, {54, 76}, {36, 76}},
                          Color::white());
            // The green arrow is the white one drawn smaller, so a white rim remains all round.
            // Both come after the fruit, whose top at y 66 lies behind the arrow's foot at 60.
            p.FillPolygon({{64, 99}, {86, 79}, {71, 79}, {71, 63}, {57, 63}, {57, 79}, {42, 79}},
                          Rgb(60, 170, 70));
            break;
    }
    return p.Register(name);
}

}  // namespace LoomkitSample::Art::Makers
