// The fruits of both themes. Theme 0 "Orchard": real fruits with a dark outline, a shaded side, leaves
// or a crown on top and open eyes with a smile. Theme 1 "Sweets": glossy candy balls without outline,
// a pale band with sprinkles, an ornament on top (heart, star, bow; a crown on the biggest) and happy
// closed eyes with an open mouth. The body is always a circle, so the picture matches a circle collider;
// the face leaves a band around the centre clear (about 0.1 of the radius up and 0.16 down), so the
// centre shows the body colour even in a scaled-down picture.
#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/art/GameArt.h"

namespace LoomkitSample::Art {

using namespace Kit;

namespace {

// Index: fruit id - 1.
//   Orchard: cherry, strawberry, grape, lemon, orange, apple, kiwi, peach, pineapple, melon,
//            watermelon, dragon fruit.
//   Sweets:  sky, mint, butter, bubblegum, lavender, apricot, lime, teal, royal blue, cherry red,
//            chocolate and gold candy balls.
constexpr std::array<Color, 12> kOrchard = {
    Rgb(199, 20, 56),  Rgb(245, 84, 96),   Rgb(143, 82, 199), Rgb(252, 227, 77),
    Rgb(255, 153, 38), Rgb(122, 204, 66),  Rgb(153, 112, 66), Rgb(255, 178, 168),
    Rgb(242, 189, 51), Rgb(181, 230, 140), Rgb(38, 140, 56),  Rgb(230, 51, 153),
};
// Both tables are indexed by id - 1 without a further check, so they need an entry for each id
// that ValidFruit accepts.
constexpr std::array<Color, 12> kSweets = {
    Rgb(128, 191, 255), Rgb(140, 232, 199), Rgb(255, 235, 128), Rgb(255, 153, 204),
    Rgb(191, 158, 242), Rgb(255, 184, 115), Rgb(191, 235, 102), Rgb(46, 158, 168),
    Rgb(77, 102, 230),  Rgb(230, 64, 89),   Rgb(128, 82, 56),   Rgb(255, 204, 51),
};

constexpr Color kLeaf = Rgb(84, 170, 62);
constexpr Color kDarkLeaf = Rgb(52, 128, 48);
constexpr Color kStem = Rgb(120, 84, 50);

// Guards the colour tables and the painters; ids start at FruitMinId, themes at 0.
bool ValidFruit(int theme, int id) {
    return theme >= 0 && theme < ThemeCount && id >= FruitMinId && id <= FruitMaxId;
}

/// A unit-circle position (x, y in radius units) turned into pixels.
Vector2 At(Vector2 c, float r, float x, float y) {
    // y grows upwards, so a positive y lies above the body's centre and a y over 1 lies above its
    // rim.
    return {c.x + x * r, c.y + y * r};
}

// Position and size are in radius units, so the leaf scales with the fruit. A paler, flatter
// ellipse slightly above the middle serves as its highlight.
void Leaf(SpritePainter& p, Vector2 c, float r, float x, float y, float w, float h, Color col) {
    p.FillEllipse(At(c, r, x, y), {w * r, h * r}, col);
    p.FillEllipse(At(c, r, x, y + h * 0.15f), {w * r * 0.7f, h * r * 0.25f}, Tint(col, 0.25f));
}

/// Scattered dots in the ring between radii a and b (radius units), skipping the face's band.
void Pores(SpritePainter& p, Vector2 c, float r, uint32_t seed, int count, float a, float b, float dot, Color col) {
    // The callers pass the fruit's own id as the seed, so each speckled fruit starts from a
    // different one.
    Scatter s(seed);
    for (int i = 0; i < count; ++i) {
        // Declarators are evaluated from left to right, so the angle is drawn before the distance.
        // As two arguments of one call their order would be unspecified and the pattern could
        // differ between compilers.
        const float deg = s.Range(0, 360), rad = s.Range(a, b);
        Vector2 q = OnCircle(c, rad * r, deg);
        // A dot in the face's band is dropped, not placed again, so `count` is an upper limit.
        // Both limits must hold: a dot level with the eyes but more than 0.72 r to the side is
        // kept.
        if (std::fabs(q.y - c.y) < 0.32f * r && std::fabs(q.x - c.x) < 0.72f * r) continue;
        // The floor of 0.7 px keeps dots visible on small pictures: a dot of 0.035 falls under it
        // once r is below 20 px.
        p.FillCircle(q, std::max(0.7f, dot * r), col);
    }
}

// ---- Theme 0: Orchard ----------------------------------------------------------------------------

void OrchardBehind(SpritePainter& p, int id, Vector2 c, float r) {
    // Painted before the body, which hides the lower end of each stem; just the part beyond the
    // rim remains visible. That is why the stems may start well inside, at 0.6 to 0.8 r.
    const float w = std::max(1.5f, 0.11f * r);
    switch (id) {
        case 1:
            p.Line(At(c, r, 0, 0.6f), At(c, r, 0.2f, 1.24f), w, Rgb(110, 140, 40));
            break;
        case 3:
            p.Line(At(c, r, 0, 0.7f), At(c, r, 0.02f, 1.12f), w, kStem);
            break;
        case 6:
            p.Line(At(c, r, 0, 0.7f), At(c, r, 0.1f, 1.2f), w, kStem);
            break;
        case 10:
            p.Line(At(c, r, 0, 0.8f), At(c, r, 0, 1.18f), w, Rgb(130, 170, 80));
            p.Line(At(c, r, -0.14f, 1.18f), At(c, r, 0.14f, 1.18f), w, Rgb(130, 170, 80));
            break;
        default:
            break;
    }
}

// Painted straight onto the lit body, before the top and the face. Nothing clips these shapes to
// the circle here, so their positions and sizes have to keep them inside it. Fruits without a case
// stay plain.
void OrchardMarks(SpritePainter& p, int id, Vector2 c, float r, Color col) {
    switch (id) {
        case 2: {  // strawberry: seeds
            static constexpr float kSeeds[][2] = {{-0.72f, 0.28f}, {0.72f, 0.28f},  {-0.62f, -0.42f},
                                                  {0.62f, -0.42f}, {-0.3f, -0.66f}, {0.3f, -0.66f},
                                                  {-0.42f, 0.6f},  {0.42f, 0.6f},   {0, -0.8f}};
            for (const auto& s : kSeeds)
                p.FillEllipse(At(c, r, s[0], s[1]), {std::max(0.8f, 0.05f * r), std::max(1.0f, 0.075f * r)},
                              Rgb(255, 232, 120));
            break;
        }
        case 3: {  // grape: the berries of a bunch
            static constexpr float kBerries[][2] = {{-0.5f, 0.48f},  {0.5f, 0.48f},   {-0.66f, -0.12f},
                                                    {0.66f, -0.12f}, {-0.36f, -0.6f}, {0.36f, -0.6f},
                                                    {0, 0.66f}};
            // The farthest berry centre is about 0.70 r out; with the ring's 0.24 r it reaches
            // 0.94 r and stays within the body.
            for (const auto& b : kBerries)
                p.Ring(At(c, r, b[0], b[1]), 0.24f * r, 0.17f * r, Shade(col, 0.8f));
            break;
        }
        case 4:
            Pores(p, c, r, 4, 16, 0.5f, 0.86f, 0.035f, Shade(col, 0.88f));
            break;
        case 5:
            Pores(p, c, r, 5, 18, 0.5f, 0.86f, 0.035f, Shade(col, 0.86f));
            break;
        case 6:
            // The lower part of a small circle centred near the rim: it reads as the hollow from
            // which the stem rises.
            Arc(p, At(c, r, 0, 0.98f), 0.24f * r, 205, 335, std::max(1.2f, 0.05f * r), Shade(col, 0.7f));
            break;
        case 7:
            Pores(p, c, r, 7, 34, 0.3f, 0.9f, 0.03f, Shade(col, 0.7f));
            break;
        case 8:
            // The circle's centre lies far to the right, so its left side gives a gently bent
            // seam: from about (0.07, 0.84) through (0, 0.5) to (0.15, 0) in radius units.
            Arc(p, At(c, r, 0.9f, 0.5f), 0.9f * r, 158, 214, std::max(1.2f, 0.04f * r), Shade(col, 0.86f));
            break;
        case 9:  // pineapple: a diamond grid
            for (int k = -3; k <= 2; ++k) {
                // The half step puts the lines at 0.16, 0.48 and 0.8 r on both sides, so none
                // crosses the centre, where the plain body colour must show. The loop from -3 to 2
                // is what makes the offsets symmetric.
                const float off = (float(k) + 0.5f) * 0.32f * r;
                Chord(p, c, r, 45, off, std::max(1.0f, 0.045f * r), Shade(col, 0.76f), 0.07f * r);
                Chord(p, c, r, 135, off, std::max(1.0f, 0.045f * r), Shade(col, 0.76f), 0.07f * r);
            }
            break;
        case 10:  // melon: a pale net
            for (int k = -2; k <= 1; ++k) {
                // The same half step as the pineapple's grid: offsets of 0.19 and 0.57 r on both
                // sides, in three directions, leave the centre free.
                const float off = (float(k) + 0.5f) * 0.38f * r;
                for (float n : {30.0f, 150.0f, 90.0f})
                    Chord(p, c, r, n, off, std::max(1.0f, 0.035f * r), WithAlpha(Tint(col, 0.65f), 0.85f),
                          0.07f * r);
            }
            break;
        case 11:  // watermelon: dark stripes
            for (float x : {-0.62f, -0.3f, 0.3f, 0.62f}) {
                // sqrt(1 - x * x) is half the circle's height at x, so the outer stripes come out
                // shorter: about 0.84 r at x = 0.3 and 0.69 r at x = 0.62. The factor 0.88 keeps
                // their ends off the outline.
                const float h = std::sqrt(1.0f - x * x) * 0.88f;
                p.FillEllipse(At(c, r, x, 0), {0.11f * r, h * r}, Rgb(14, 76, 28));
            }
            break;
        case 12:  // dragon fruit: green-tipped scales
            for (int i = 0; i < 9; ++i) {
                // Nine scales, 40 degrees apart, from 20 to 340. Their tips at 0.92 r end just
                // short of the outline, which normally begins at 0.93 r.
                const float deg = 20.0f + 40.0f * float(i);
                p.FillPolygon({OnCircle(c, 0.6f * r, deg - 11), OnCircle(c, 0.6f * r, deg + 11),
                               OnCircle(c, 0.92f * r, deg)},
                              Rgb(140, 200, 60));
            }
            break;
        default:
            break;
    }
}

// Painted over the body and its marks, so leaves and crowns may overlap the rim. Whatever is added
// here must stay below about 1.36 r above the centre, the room that CanvasFor leaves. Fruit 10 has
// no case, as its stalk comes from OrchardBehind.
void OrchardTop(SpritePainter& p, int id, Vector2 c, float r) {
    switch (id) {
        case 1:
            Leaf(p, c, r, 0.42f, 1.12f, 0.26f, 0.12f, kLeaf);
            break;
        case 2:
            p.FillPolygon(StarPoints(At(c, r, 0, 0.88f), 0.38f * r, 0.16f * r, 6), Rgb(70, 170, 70));
            break;
        case 3:
            Leaf(p, c, r, -0.3f, 1.02f, 0.25f, 0.11f, kLeaf);
            break;
        case 4:
            Leaf(p, c, r, 0.22f, 1.0f, 0.3f, 0.12f, kLeaf);
            break;
        case 5:
            p.FillPolygon(StarPoints(At(c, r, 0, 0.9f), 0.15f * r, 0.07f * r, 5), kDarkLeaf);
            Leaf(p, c, r, 0.34f, 1.06f, 0.3f, 0.12f, kLeaf);
            break;
        case 6:
            Leaf(p, c, r, 0.36f, 1.1f, 0.3f, 0.13f, kDarkLeaf);
            break;
        case 7:
            p.FillCircle(At(c, r, 0, 0.92f), 0.07f * r, Rgb(90, 62, 36));
            break;
        case 8:
            Leaf(p, c, r, -0.22f, 1.02f, 0.26f, 0.11f, kLeaf);
            Leaf(p, c, r, 0.22f, 1.02f, 0.26f, 0.11f, kDarkLeaf);
            break;
        case 9:
            p.FillPolygon({At(c, r, -0.3f, 0.8f), At(c, r, -0.02f, 0.86f), At(c, r, -0.38f, 1.26f)}, kLeaf);
            p.FillPolygon({At(c, r, 0.3f, 0.8f), At(c, r, 0.02f, 0.86f), At(c, r, 0.38f, 1.26f)}, kLeaf);
            // The middle leaf comes last to cover the inner edges of the other two. Its tip at
            // 1.32 r is the highest point of the Orchard tops.
            p.FillPolygon({At(c, r, -0.15f, 0.84f), At(c, r, 0.15f, 0.84f), At(c, r, 0, 1.32f)}, kDarkLeaf);
            break;
        case 11:
            p.FillCircle(At(c, r, 0, 0.95f), 0.06f * r, kStem);
            break;
        case 12:
            p.FillPolygon({At(c, r, -0.34f, 0.78f), At(c, r, 0, 0.9f), At(c, r, -0.2f, 1.24f)},
                          Rgb(120, 190, 60));
            p.FillPolygon({At(c, r, 0.34f, 0.78f), At(c, r, 0, 0.9f), At(c, r, 0.2f, 1.24f)},
                          Rgb(120, 190, 60));
            break;
        default:
            break;
    }
}

// The positions keep the centre clear: the eyes end at 0.2 - 0.1 = 0.1 r above it, and the mouth's
// ends, with half the line's width, come down to start near 0.16 r below it. Moving or enlarging
// either narrows that band.
void OrchardFace(SpritePainter& p, Vector2 c, float r, bool wink) {
    const float eye = std::max(1.6f, 0.1f * r);
    for (float x : {-0.3f, 0.3f}) {
        const Vector2 e = At(c, r, x, 0.2f);
        if (wink && x > 0) {  // the right eye shut: a small arch
            // The arch is the upper part of a circle, so its centre is lowered by 0.4 of the eye's
            // size to keep the shut eye level with the open one.
            Arc(p, e + Vector2{0, -0.4f * eye}, eye, 20, 160, std::max(1.2f, 0.05f * r), Rgb(50, 30, 30), 6);
        } else {
            p.FillCircle(e, eye, Rgb(50, 30, 30));
            p.FillCircle(e + Vector2{0.3f * eye, 0.35f * eye}, 0.4f * eye, Color::white());
        }
        p.FillEllipse(At(c, r, x * 1.75f, -0.06f), {0.13f * r, 0.075f * r}, Rgb(255, 120, 140, 0.45f));
    }
    Arc(p, At(c, r, 0, -0.12f), 0.17f * r, 205, 335, std::max(1.2f, 0.055f * r), Rgb(80, 30, 30), 8);
}

// The layers must keep this order, since each one covers those before it: stem, outline, shade,
// lit body, marks, top, face and finally the shine.
void PaintOrchard(SpritePainter& p, int id, Vector2 c, float r, Color col, bool wink) {
    // At least 1.5 px, so the outline survives on small pictures; the floor applies below a radius
    // of about 21 px.
    const float ow = std::max(1.5f, 0.07f * r);
    OrchardBehind(p, id, c, r);
    p.FillCircle(c, r, Shade(col, 0.5f));
    p.FillCircle(c, r - ow, Shade(col, 0.8f));  // the shaded side shows as a crescent at the bottom right
    // Shifted up and left by about 0.064 r in all. With r = 100 the lit disc has radius 86.5 and
    // reaches 92.9, just inside the shaded disc's 93; a larger shift would spill over the outline.
    p.FillCircle(At(c, r, -0.045f, 0.045f), (r - ow) * 0.93f, col);
    OrchardMarks(p, id, c, r, col);
    OrchardTop(p, id, c, r);
    OrchardFace(p, c, r, wink);
    p.FillEllipse(At(c, r, -0.42f, 0.46f), {0.2f * r, 0.12f * r}, WithAlpha(Color::white(), 0.6f));
    p.FillCircle(At(c, r, -0.16f, 0.66f), std::max(0.8f, 0.05f * r), WithAlpha(Color::white(), 0.6f));
}

// ---- Theme 1: Sweets -----------------------------------------------------------------------------

void SweetsOrnament(SpritePainter& p, int id, Vector2 c, float r) {
    const Vector2 top = At(c, r, 0, 1.0f);
    // Must come before the cycle below and return, or the biggest fruit would get an ornament of
    // the cycle as well.
    if (id == FruitMaxId) {  // a golden crown with gems
        p.FillPolygon(
            {At(c, r, -0.36f, 0.86f), At(c, r, 0.36f, 0.86f), At(c, r, 0.42f, 1.26f), At(c, r, 0.2f, 1.06f),
             At(c, r, 0, 1.3f), At(c, r, -0.2f, 1.06f), At(c, r, -0.42f, 1.26f)},
            Rgb(255, 214, 64));
        p.FillCircle(At(c, r, 0, 0.98f), 0.06f * r, Rgb(230, 50, 90));
        p.FillCircle(At(c, r, -0.22f, 0.95f), 0.045f * r, Rgb(60, 140, 240));
        p.FillCircle(At(c, r, 0.22f, 0.95f), 0.045f * r, Rgb(60, 200, 120));
        return;
    }
    // The ornaments repeat every three ids: 4 gives the heart, 5 the star and 6 the bow.
    switch (id % 3) {
        case 1:
            p.FillPolygon(HeartPoints(top + Vector2{0, 0.04f * r}, 0.5f * r), Rgb(255, 92, 130));
            break;
        case 2:
            p.FillPolygon(StarPoints(top + Vector2{0, 0.05f * r}, 0.27f * r, 0.12f * r, 5),
                          Rgb(255, 220, 70));
            break;
        default:  // a bow
            p.FillPolygon({top, At(c, r, -0.34f, 1.16f), At(c, r, -0.34f, 0.84f)}, Rgb(255, 110, 160));
            p.FillPolygon({top, At(c, r, 0.34f, 1.16f), At(c, r, 0.34f, 0.84f)}, Rgb(255, 110, 160));
            p.FillCircle(top, 0.09f * r, Rgb(230, 70, 130));
            break;
    }
}

// The usual eyes are shut here, so a wink opens the left one, whereas the Orchard face shuts its
// right one.
void SweetsFace(SpritePainter& p, Vector2 c, float r, bool wink) {
    const float w = std::max(1.4f, 0.06f * r);
    const Color ink = Rgb(70, 40, 50);
    for (float x : {-0.28f, 0.28f}) {
        if (wink && x < 0) {  // the left eye open: a round dot with a shine
            const Vector2 e = At(c, r, x, 0.19f);
            const float eye = std::max(1.4f, 0.08f * r);
            p.FillCircle(e, eye, ink);
            p.FillCircle(e + Vector2{0.3f * eye, 0.35f * eye}, 0.4f * eye, Color::white());
        } else {
            // Two strokes meeting at the eye's highest point form a small roof, the happy closed
            // eye.
            p.Line(At(c, r, x - 0.09f, 0.14f), At(c, r, x, 0.23f), w, ink);
            p.Line(At(c, r, x, 0.23f), At(c, r, x + 0.09f, 0.14f), w, ink);
        }
        p.FillEllipse(At(c, r, x * 1.8f, -0.05f), {0.12f * r, 0.07f * r}, Rgb(255, 110, 150, 0.5f));
    }
    // The sector from 180 to 360 degrees is a half disc with its flat edge on top, at -0.2 r. The
    // tongue lies wholly inside it and has to be painted afterwards.
    p.FillPolygon(SectorPoints(At(c, r, 0, -0.2f), 0.15f * r, 180, 360, 10), Rgb(110, 40, 60));
    p.FillEllipse(At(c, r, 0, -0.29f), {0.07f * r, 0.035f * r}, Rgb(255, 130, 150));
}

void PaintSweets(SpritePainter& p, int id, Vector2 c, float r, Color col, bool wink) {
    // There is no outline: the darker disc shows as a rim of 0.07 r around the lighter one.
    p.FillCircle(c, r, Shade(col, 0.78f));
    p.FillCircle(c, r * 0.93f, col);
    p.FillEllipse(At(c, r, 0, -0.5f), {0.72f * r, 0.34f * r}, WithAlpha(Shade(col, 0.88f), 0.7f));
    p.Ring(c, 0.84f * r, 0.76f * r, WithAlpha(Tint(col, 0.6f), 0.9f));
    static constexpr Color kSprinkles[] = {Rgb(255, 255, 255), Rgb(255, 120, 170), Rgb(255, 220, 80),
                                           Rgb(90, 170, 255), Rgb(120, 220, 120)};
    // The seed depends on the id alone, not on the size or the wink, so both faces of a fruit
    // start from the same one.
    Scatter s(uint32_t(100 + id));
    // Bigger fruits get more: 6 sprinkles for id 1, 8 for id 5, 12 for id 12.
    const int count = 6 + id / 2;
    for (int i = 0; i < count; ++i) {
        float deg = s.Range(30, 150);
        // Even sprinkles fall in the upper part (30 to 150 degrees), odd ones in the lower (210 to
        // 330). Their centres thus stay at least 0.56 * sin 30 = 0.28 r above or below the middle,
        // clear of the centre band.
        if (i % 2) deg += 180;
        const Vector2 q = OnCircle(c, s.Range(0.56f, 0.68f) * r, deg);
        // Half of the dash, laid off both ways from q. Half a turn covers all directions, since a
        // dash looks the same when reversed. The ends reach at most 0.68 + 0.06 = 0.74 r, inside
        // the pale ring that begins at 0.76 r.
        const Vector2 d = OnCircle({0, 0}, 0.06f * r, s.Range(0, 180));
        p.Line(q - d, q + d, std::max(1.0f, 0.05f * r), kSprinkles[i % 5]);
    }
    SweetsOrnament(p, id, c, r);
    SweetsFace(p, c, r, wink);
    p.FillEllipse(At(c, r, 0, 0.5f), {0.5f * r, 0.2f * r}, WithAlpha(Color::white(), 0.35f));
    p.FillCircle(At(c, r, -0.45f, 0.4f), std::max(1.0f, 0.09f * r), WithAlpha(Color::white(), 0.8f));
}

/// The canvas of a fruit of body diameter `d` pixels: room for the ornament above, the body's centre
/// 2 pixels above the bottom edge plus its radius.
struct FruitCanvas {
    // Width and height in pixels; the canvas is square.
    int side;
    Vector2 centre;
};
// For d = 100 the side is 118 + 2 = 120 and the centre (60, 52). That leaves 68 px above the
// centre, 1.36 times the radius, for stems and crowns; anything higher would be cut off.
FruitCanvas CanvasFor(float d) {
    const int side = int(std::ceil(d * 1.18f)) + 2;
    return {side, {float(side) / 2.0f, d / 2.0f + 2.0f}};
}

}  // namespace

// Sizes form a geometric series: id 1 has the base diameter and each next id is
// FruitDiameterGrowth times as wide. An id out of range gives 0, which PaintFruitFace then
// declines to paint.
float FruitDiameter(int id) {
    if (id < FruitMinId || id > FruitMaxId) return 0.0f;
    return FruitBaseDiameter * std::pow(FruitDiameterGrowth, float(id - 1));
}

float FruitRadius(int id) {
    return FruitDiameter(id) / 2.0f;
}

Color FruitColor(int theme, int id) {
    if (!ValidFruit(theme, id)) return Color::clear();
    // Any valid theme other than 0 takes the Sweets colours, matching the choice of painter in
    // PaintFruitFace.
    return (theme == 0 ? kOrchard : kSweets)[size_t(id - 1)];
}

namespace Makers {

namespace {

/// The fruit with its usual face, or winking (`wink`).
void PaintFruitFace(SpritePainter& p, int theme, int id, Vector2 centre, float diameter, bool wink) {
    // Written as !(diameter > 0) so that NaN is turned away too; diameter <= 0 would let it
    // through. Nothing is painted in these cases.
    if (!ValidFruit(theme, id) || !(diameter > 0)) return;
    const Color col = FruitColor(theme, id);
    if (theme == 0)
        PaintOrchard(p, id, centre, diameter / 2, col, wink);
    else
        PaintSweets(p, id, centre, diameter / 2, col, wink);
}

/// The fruit's sprite at its world size, with its usual face or winking.
SpritePtr MakeFruitSprite(const std::string& name, int theme, int id, bool wink) {
    // Rounded to whole pixels before the canvas is laid out, so the canvas and the body use the
    // same diameter.
    const float d = std::round(FruitDiameter(id) * FruitPixelsPerUnit);
    const FruitCanvas canvas = CanvasFor(d);
    SpritePainter p(canvas.side, canvas.side);
    PaintFruitFace(p, theme, id, canvas.centre, d, wink);
    // The pivot is the body's centre, not the canvas's: for d = 100 it is 52 / 120, about 0.43 up.
    // This keeps the circle on the fruit's position although the ornament needs extra room above.
    return p.Register(name, {0.5f, canvas.centre.y / float(canvas.side)}, FruitPixelsPerUnit);
}

}  // namespace

void PaintFruit(SpritePainter& p, int theme, int id, Vector2 centre, float diameter) {
    PaintFruitFace(p, theme, id, centre, diameter, false);
}

SpritePtr MakeFruit(const std::string& name, int theme, int id) {
    return MakeFruitSprite(name, theme, id, false);
}

// Same canvas, scale and pivot as MakeFruit, so swapping the two sprites doesn't move or resize
// the body.
SpritePtr MakeFruitWink(const std::string& name, int theme, int id) {
    return MakeFruitSprite(name, theme, id, true);
}

SpritePtr MakeThemeIcon(const std::string& name, int theme) {
    SpritePainter p(160, 160);
    p.FillRoundedRect({4, 4, 152, 152}, 28, theme == 0 ? Rgb(214, 240, 190) : Rgb(250, 214, 236));
    p.FillRoundedRect({4, 4, 152, 60}, 28, WithAlpha(Color::white(), 0.35f));
    PaintFruit(p, theme, 2, {38, 44}, 44);
    PaintFruit(p, theme, 5, {118, 46}, 52);
    // Last, so that it lies in front: its centre is about 60 px from that of fruit 5, less than
    // the 39 + 26 px of their radii, so the two overlap.
    PaintFruit(p, theme, 9, {80, 92}, 78);
    return p.Register(name);
}

SpritePtr MakeThemeImg(const std::string& name, int theme) {
    SpritePainter p(128, 128);
    p.FillCircle({64, 56}, 58, WithAlpha(Color::white(), 0.3f));
    PaintFruit(p, theme, FruitMaxId, {64, 56}, 96);
    // The pivot height is the fruit's centre, 56 of 128 px; it has to follow if the fruit is
    // moved.
    return p.Register(name, {0.5f, 56.0f / 128.0f});
}

}  // namespace Makers

}  // namespace LoomkitSample::Art
