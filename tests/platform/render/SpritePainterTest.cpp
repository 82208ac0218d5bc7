// The sprite painter's row-by-row rasterizer draws what the plain reference painter draws (same shapes,
// soft edges and blending, pixel for pixel within rounding), and refuses bad sizes and shapes with a log
// line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/SpritePainter.h"
#include "tests/platform/render/ReferencePainter.h"

namespace {

// A star with `points` tips (a concave outline).
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points) {
    std::vector<Vector2> out;
    // Each tip takes two points, an outer one at even i and an inner one at odd i. Five tips give
    // ten points, 36 degrees apart, the first straight up.
    for (int i = 0; i < points * 2; ++i) {
        float a = Mathf::PI / 2 + float(i) * Mathf::PI / float(points);
        float r = i % 2 == 0 ? outer : inner;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return out;
}

// A heart-like outline: curved lobes on top, a point below.
std::vector<Vector2> HeartPoints(Vector2 centre, float size) {
    std::vector<Vector2> out;
    for (int i = 0; i < 48; ++i) {
        // Dividing by 48 while i stops at 47 keeps the last point 7.5 degrees short of the first,
        // so the outline has no repeated point.
        float t = float(i) / 48.0f * 2.0f * Mathf::PI;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        // At t = 0 this is 13 - 5 - 2 - 1 = 5, the notch between the lobes, and at half a turn it
        // is -13 - 5 + 2 - 1 = -17, the tip.
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Dividing by 34 puts the tip exactly half of size below the centre: for size 60 that is
        // 17 * 60 / 34 = 30 pixels.
        out.push_back({centre.x + x * size / 34.0f, centre.y + y * size / 34.0f});
    }
    return out;
}

/// One shape drawn the same way on either surface.
struct ShapeCase {
    const char* name;
    std::function<void(ReferencePainter&)> painter;
    std::function<void(SpritePainter&)> canvas;
};

// Draw has to be callable with both surface types, which is why the shapes are lambdas taking
// auto&. Each wrapper holds its own copy, so a case stays valid after Shapes returns.
template <class Draw>
ShapeCase Both(const char* name, Draw draw) {
    return {name, [draw](ReferencePainter& p) { draw(p); }, [draw](SpritePainter& c) { draw(c); }};
}

std::vector<ShapeCase> Shapes() {
    // The translucent colour makes blending errors visible that an opaque fill would hide.
    const Color solid(0.9f, 0.3f, 0.1f), glass(0.2f, 0.5f, 0.9f, 0.45f);
    return {
        Both("circle",
             [=](auto& p) {
                 p.FillCircle({40.3f, 37.8f}, 23.6f, solid);
             }),
        Both("translucent circle",
             [=](auto& p) {
                 p.FillCircle({30, 50}, 31.2f, glass);
             }),
        Both("ellipse",
             [=](auto& p) {
                 p.FillEllipse({41, 40}, {33.5f, 12.25f}, glass);
             }),
        Both("tall ellipse",
             [=](auto& p) {
                 p.FillEllipse({40.5f, 41}, {6.4f, 30}, solid);
             }),
        Both("fractional rectangle",
             [=](auto& p) {
                 p.FillRect({10.3f, 5.6f, 41.2f, 20.7f}, glass);
             }),
        Both("rectangle past the edge",
             [=](auto& p) {
                 // This spans x from -10 to 90 and y from 60 to 100 on an 80 pixel canvas, so it
                 // must be cut at the left, right and top edges.
                 p.FillRect({-10, 60, 100, 40}, solid);
             }),
        Both("rounded rectangle",
             [=](auto& p) {
                 p.FillRoundedRect({6.5f, 9, 60, 44.5f}, 14, glass);
             }),
        Both("round-ended rectangle",
             [=](auto& p) {
                 // A radius of 99 does not fit a height of 16, so both surfaces have to limit it
                 // in the same way.
                 p.FillRoundedRect({20, 30, 40, 16}, 99, solid);
             }),
        Both("ring",
             [=](auto& p) {
                 p.Ring({40, 40}, 30.5f, 22.25f, glass);
             }),
        Both("steep line",
             [=](auto& p) {
                 p.Line({12, 4}, {30, 75}, 5.5f, solid);
             }),
        Both("shallow line",
             [=](auto& p) {
                 p.Line({3, 30}, {77, 41}, 3, glass);
             }),
        Both("level line",
             [=](auto& p) {
                 p.Line({8, 20.5f}, {70, 20.5f}, 7, solid);
             }),
        Both("dot line",
             [=](auto& p) {
                 // Both ends coincide, so the line has no direction, and a rasterizer that divides
                 // by its length must handle zero.
                 p.Line({40, 40}, {40, 40}, 9, solid);
             }),
        Both("star",
             [=](auto& p) {
                 // A concave outline can cross one pixel row more than twice, so a row may need
                 // several separate spans.
                 p.FillPolygon(StarPoints({40, 42}, 34, 14, 5), solid);
             }),
        Both("heart",
             [=](auto& p) {
                 p.FillPolygon(HeartPoints({40, 40}, 60), glass);
             }),
        Both("triangle",
             [=](auto& p) {
                 p.FillPolygon({{5, 5}, {75.5f, 12}, {30, 70.25f}}, solid);
             }),
        Both("crossing polygon",
             [=](auto& p) {
                 // The two diagonals cross at (40, 40). Row y = 20 meets the outline at x = 10,
                 // 20, 60 and 70, giving two spans with a gap between them.
                 p.FillPolygon({{10, 10}, {70, 70}, {70, 10}, {10, 70}}, glass);
             }),
    };
}

}  // namespace

TEST(SpritePainterTest, DrawsEveryShapeAsThePainterDoes) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        // Over a half-covered ground, so blending over existing pixels is compared too.
        ReferencePainter painter(80, 80);
        SpritePainter canvas(80, 80);
        // The ground ends at x = 40, so a shape crossing that line is tested over translucent
        // pixels on its left and over empty ones on its right.
        painter.FillRect({0, 0, 40, 80}, Color(0.1f, 0.8f, 0.3f, 0.6f));
        canvas.FillRect({0, 0, 40, 80}, Color(0.1f, 0.8f, 0.3f, 0.6f));
        shape.painter(painter);
        shape.canvas(canvas);
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const Color a = painter.texture()->GetPixel(x, y), b = canvas.texture()->GetPixel(x, y);
                // Colour matters only where there is some alpha; alpha always.
                int d = int(std::lround(std::fabs(a.a - b.a) * 255));
                // Here d grows from the alpha difference to the largest difference of any channel,
                // counted in steps of 1/255.
                if (a.a > 0.05f)
                    for (float diff : {a.r - b.r, a.g - b.g, a.b - b.b})
                        d = std::max(d, int(std::lround(std::fabs(diff) * 255)));
                // The strict comparison keeps the first pixel with the worst difference, scanning
                // from row 0, for the failure message.
                if (d > worst) worst = d, wx = x, wy = y;
            }
        EXPECT_LE(worst, 2) << "differs most at (" << wx << ", " << wy << ")";
    }
}

TEST(SpritePainterTest, RefusesBadSizesAndShapesWithALogLine) {
    LogCapture log;
    // Zero, negative and one past the limit: each size is wrong in a different way.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{Texture::MaxSize + 1, 4}}) {
        SpritePainter bad(w, h);
        EXPECT_EQ(bad.texture(), nullptr);
        // A painter without a canvas must still accept drawing calls and return itself, or this
        // chain would break.
        bad.FillCircle({1, 1}, 3, Color::white()).Line({0, 0}, {4, 4}, 2, Color::white());
        bad.FillPolygon({{0, 0}, {3, 0}, {0, 3}}, Color::white());
        bad.Blend(0, 0, Color::white(), 1);
        EXPECT_EQ(bad.Register("bad"), nullptr);
    }
    // The text names one size, so only the first of the three cases matches. The line below counts
    // all three, since each registers the same name.
    EXPECT_EQ(log.Count(LogLevel::Error, "SpritePainter: a canvas of 0x10 pixels cannot be made"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "SpritePainter: the sprite 'bad' has no canvas"), 3);
    EXPECT_FALSE(SpriteRegistry::Has("bad"));

    // Non-finite shapes draw nothing; a polygon with a non-finite point is refused with a warning.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // This canvas has a valid size, so blank pixels at the end show that the shapes were refused,
    // not that there was nothing to draw on.
    SpritePainter canvas(16, 16);
    canvas.FillCircle({nan, 4}, 3, Color::white())
        .FillEllipse({4, 4}, {inf, 2}, Color::white())
        .FillRect({0, 0, inf, 4}, Color::white())
        .FillRoundedRect({0, 0, nan, 4}, 2, Color::white())
        .Ring({4, 4}, nan, 1, Color::white())
        .Line({0, 0}, {inf, 3}, 2, Color::white())
        .FillPolygon({{0, 0}, {nan, 5}, {5, 0}}, Color::white());
    EXPECT_EQ(log.Count(LogLevel::Warning, "SpritePainter: a polygon with a non-finite point was not drawn"),
              1);
    // ASSERT stops at the first marked pixel, so one wrongly drawn shape does not report up to 256
    // failures.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.texture()->GetPixel(x, y), Color::clear()) << x << "," << y;
}
