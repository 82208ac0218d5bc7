// The pictures of the in-game pauses: the take-a-break popup's alarm clock and the sunburst behind a
// newly reached fruit.
#include <cmath>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"

namespace LoomkitSample::Art::Makers {

using namespace Kit;

namespace {

/// The clock's rim and bells, its face and its hands.
constexpr Color kClockRim = Rgb(236, 84, 72);
constexpr Color kClockFace = Rgb(255, 250, 236);
constexpr Color kClockInk = Rgb(92, 58, 36);

}  // namespace

SpritePtr MakeBreakClock(const std::string& name) {
    SpritePainter p(BreakClockPixels, BreakClockPixels);
    const float s = float(BreakClockPixels);
    const Vector2 c{s / 2, s * 0.46f};
    const float r = s * 0.36f;
    // Legs, then the two bells and their hammer behind the body.
    p.Line(c + Vector2{-r * 0.55f, -r * 0.7f}, c + Vector2{-r * 0.8f, -r * 1.2f}, s * 0.05f, Shade(kClockRim, 0.7f));
    p.Line(c + Vector2{r * 0.55f, -r * 0.7f}, c + Vector2{r * 0.8f, -r * 1.2f}, s * 0.05f, Shade(kClockRim, 0.7f));
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 bell = OnCircle(c, r * 1.08f, 90 - side * 42);
        p.FillPolygon(SectorPoints(bell, r * 0.42f, 0, 180, 10), Shade(kClockRim, 0.85f));
        p.FillRect({bell.x - r * 0.44f, bell.y - s * 0.015f, r * 0.88f, s * 0.03f}, Shade(kClockRim, 0.6f));
    }
    p.Line(c + Vector2{0, r}, c + Vector2{0, r * 1.3f}, s * 0.035f, Shade(kClockRim, 0.6f));
    // The body: a dark lip, the red rim, the face.
    p.FillCircle(c + Vector2{0, -s * 0.015f}, r * 1.02f, Shade(kClockRim, 0.62f));
    p.FillCircle(c, r, kClockRim);
    p.FillCircle(c, r * 0.8f, kClockFace);
    // Twelve ticks, the four quarters longer.
    for (int i = 0; i < 12; ++i) {
        const float deg = 90.0f - 30.0f * float(i);
        const float inner = i % 3 == 0 ? r * 0.58f : r * 0.66f;
        p.Line(OnCircle(c, inner, deg), OnCircle(c, r * 0.74f, deg), i % 3 == 0 ? s * 0.025f : s * 0.014f,
               kClockInk);
    }
    // Ten to two: the hands, then the pin.
    p.Line(c, OnCircle(c, r * 0.42f, 30), s * 0.035f, kClockInk);
    p.Line(c, OnCircle(c, r * 0.6f, 150), s * 0.024f, kClockInk);
    p.FillCircle(c, s * 0.03f, kClockRim);
    // A shine on the rim's upper left.
    Arc(p, c, r * 0.9f, 110, 160, s * 0.03f, WithAlpha(Color::white(), 0.55f), 8);
    return p.Register(name);
}

SpritePtr MakeNewFruitBurst(const std::string& name) {
    SpritePainter p(NewFruitBurstPixels, NewFruitBurstPixels);
    const float s = float(NewFruitBurstPixels);
    const Vector2 c{s / 2, s / 2};
    // Sixteen rays turning out of a warm glow; every other ray paler.
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const float deg = 360.0f / kRays * float(i);
        const Color ray = i % 2 == 0 ? BurstRayColor() : Tint(BurstRayColor(), 0.45f);
        p.FillPolygon(SectorPoints(c, s * 0.5f, deg - 6, deg + 6, 3), WithAlpha(ray, 0.8f));
    }
    p.FillCircle(c, s * 0.34f, WithAlpha(Rgb(255, 240, 170), 0.55f));
    p.FillCircle(c, s * 0.26f, WithAlpha(Rgb(255, 250, 220), 0.8f));
    // A few sparkles between the rays.
    Scatter scatter(7);
    for (int i = 0; i < 6; ++i) {
        const Vector2 at = OnCircle(c, scatter.Range(s * 0.3f, s * 0.44f), 60.0f * float(i) + 30);
        p.FillPolygon(StarPoints(at, s * 0.035f, s * 0.012f, 4), Rgb(255, 255, 230));
    }
    return p.Register(name);
}

Color BurstRayColor() {
    return Rgb(255, 196, 60);
}

}  // namespace LoomkitSample::Art::Makers
