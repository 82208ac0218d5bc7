// The daily reward's pictures: the day cell, the current day's frame, the glow of a collectable day, the
// collected mark and the heap of coins of the last day.
#include "game/art/DailyArt.h"

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"

namespace LoomkitSample::Art::Makers {

using namespace Kit;

namespace {

SpritePtr MakeDayCell(const std::string& name) {
    SpritePainter p(120, 120);
    p.FillRoundedRect({0, 0, 120, 120}, 28, Rgb(120, 160, 210));
    // Starts 6 px above the base's bottom edge and ends at the same top, so a 6 px strip of the
    // darker blue stays visible as a lip.
    p.FillRoundedRect({0, 6, 120, 114}, 28, Rgb(232, 242, 255));
    p.FillRoundedRect({10, 70, 100, 38}, 16, WithAlpha(Color::white(), 0.6f));
    // The 40 px borders are wider than the 28 px corner radius, which keeps the rounded corners
    // out of the stretched part.
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40});
}

/// A rounded-rectangle stroke `width` thick inside `r` (straight edges and quarter arcs).
void Stroke(SpritePainter& p, Rect r, float radius, float width, Color c) {
    // These are the edges of the stroke's centre line, and k is its corner radius, so the outer
    // edge lands on `r`. For 120 px, radius 30 and width 12, h is 6, the line runs at 6 and 114,
    // and k is 24. A radius below width / 2 would make k negative.
    const float h = width / 2, x0 = r.x + h, y0 = r.y + h, x1 = r.x + r.width - h, y1 = r.y + r.height - h;
    const float k = radius - h;
    p.Line({x0 + k, y0}, {x1 - k, y0}, width, c);
    p.Line({x0 + k, y1}, {x1 - k, y1}, width, c);
    p.Line({x0, y0 + k}, {x0, y1 - k}, width, c);
    p.Line({x1, y0 + k}, {x1, y1 - k}, width, c);
    Arc(p, {x0 + k, y0 + k}, k, 180, 270, width, c, 6);
    Arc(p, {x1 - k, y0 + k}, k, 270, 360, width, c, 6);
    Arc(p, {x1 - k, y1 - k}, k, 0, 90, width, c, 6);
    Arc(p, {x0 + k, y1 - k}, k, 90, 180, width, c, 6);
}

SpritePtr MakeDayFrame(const std::string& name) {
    SpritePainter p(120, 120);
    Stroke(p, {0, 0, 120, 120}, 30, 12, Shade(kDailyFrameGold, 0.8f));
    // 3 px thinner than the dark stroke and lying inside it, so a narrow dark edge shows on both
    // sides of the gold.
    Stroke(p, {1, 2, 118, 117}, 29, 9, kDailyFrameGold);
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40});
}

SpritePtr MakeDayLight(const std::string& name) {
    SpritePainter p(200, 200);
    const Vector2 c{100, 100};
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 30.0f;
        p.FillPolygon({c, OnCircle(c, 98, a - 7), OnCircle(c, 98, a + 7)}, Rgb(255, 240, 150, 0.45f));
    }
    // Radii 80, 66, 52, 38 and 24: the translucent discs overlap, so the glow builds up towards
    // the centre.
    for (int k = 0; k < 5; ++k)
        p.FillCircle(c, 80.0f - float(k) * 14.0f, Rgb(255, 236, 140, 0.18f));
    return p.Register(name);
}

SpritePtr MakeDayCheck(const std::string& name) {
    SpritePainter p(96, 96);
    const Vector2 c{48, 48};
    p.FillCircle(c + Vector2{0, -3}, 44, Shade(kDailyCheckGreen, 0.7f));
    p.FillCircle(c, 44, kDailyCheckGreen);
    p.Ring(c, 44, 39, WithAlpha(Color::white(), 0.5f));
    p.Line({26, 50}, {42, 33}, 11, Color::white());
    // Begins where the first stroke ends; the shared point (42, 33) must move in both lines.
    p.Line({42, 33}, {72, 66}, 11, Color::white());
    return p.Register(name);
}

SpritePtr MakeDailyCoinPile(const std::string& name) {
    SpritePainter p(180, 140);
    // Back row first, the front coins over it.
    for (Vector2 at : {Vector2{56, 84}, Vector2{124, 84}, Vector2{90, 104}})
        PaintCoin(p, at, 64);
    for (Vector2 at : {Vector2{34, 42}, Vector2{90, 50}, Vector2{146, 42}})
        PaintCoin(p, at, 72);
    p.FillPolygon(StarPoints({160, 118}, 12, 5, 4), Rgb(255, 255, 210));
    p.FillPolygon(StarPoints({22, 100}, 9, 4, 4), Rgb(255, 255, 210));
    return p.Register(name);
}

}  // namespace

// Draws nothing itself: it passes on names and functions, and a picture is made when its maker is
// called with its name.
void AddDailyArt(const ArtAdder& add) {
    add("Daily/Cell", MakeDayCell);
    add("Daily/Frame", MakeDayFrame);
    add("Daily/Light", MakeDayLight);
    add("Daily/Check", MakeDayCheck);
    add("Daily/CoinPile", MakeDailyCoinPile);
}

}  // namespace LoomkitSample::Art::Makers
