// Small drawing helpers the game's art shares on top of its SpritePainter: colour shading, arcs, stars,
// hearts, chords across a circle, gradients, text stamped into a canvas and a tiny seeded random.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/SpritePainter.h"
#include "platform/engine/Math.h"

namespace LoomkitSample::Art::Kit {

/// The colour with its red, green and blue multiplied by `k` (below 1 darker), alpha kept.
Color Shade(Color c, float k);
/// The colour moved toward white by `t` (0 unchanged, 1 white), alpha kept.
Color Tint(Color c, float t);
/// The colour with another alpha.
Color WithAlpha(Color c, float a);
/// The straight mix of two colours (t 0 gives a, 1 gives b), alpha included.
Color Mix(Color a, Color b, float t);
/// The distance between two colours' red, green and blue (0 equal, about 1.7 black to white).
float Distance(Color a, Color b);

/// A colour from 0..255 bytes.
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a};
}

/// The point at `degrees` (counter-clockwise from +x) on a circle.
Vector2 OnCircle(Vector2 centre, float radius, float degrees);
/// A stroke along a circular arc from `fromDeg` to `toDeg` (counter-clockwise), `width` thick.
void Arc(SpritePainter& p, Vector2 centre, float radius, float fromDeg, float toDeg, float width, Color c,
         int segments = 10);
/// The corners of a star with `points` tips, the first tip at `rotationDeg`.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points, float rotationDeg = 90);
/// The outline of a heart `size` pixels wide, its centre at `centre`.
std::vector<Vector2> HeartPoints(Vector2 centre, float size);
/// The outline of a circular sector (a pie slice, or a half disc for 180 degrees).
std::vector<Vector2> SectorPoints(Vector2 centre, float radius, float fromDeg, float toDeg,
                                  int segments = 12);
/// A straight stroke across a circle: the chord perpendicular to direction `normalDeg` at signed
/// distance `offset` from the centre, kept `inset` pixels inside the rim. Nothing when it misses.
void Chord(SpritePainter& p, Vector2 centre, float radius, float normalDeg, float offset, float width, Color c,
           float inset = 0);
/// A rectangle filled with a vertical gradient, one row at a time (bottom colour to top colour).
void VerticalGradient(SpritePainter& p, Rect r, Color bottom, Color top);

/// Blends a picture (y up) over the canvas with its bottom-left corner at (x, y), its colour multiplied
/// by `tint`.
void Stamp(SpritePainter& p, const Texture& picture, int x, int y, Color tint = Color::white());
/// Text centred in `box` (pixels, y up) with a dark rim `outline` pixels wide behind it. A missing font
/// draws nothing (the rasterizer logs that once).
void Caption(SpritePainter& p, std::string_view text, Rect box, int fontSize, Color fill, Color outline,
             int outlineWidth);

/// A small deterministic random sequence (a linear congruential generator) for scattered details.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    /// The next value in [0, 1).
    float Next();
    /// The next value in [a, b).
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t _state;
};

}  // namespace LoomkitSample::Art::Kit
