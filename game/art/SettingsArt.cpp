// The settings and rating pictures: the "off" mark laid over a switch's icon and the pictures of the
// rating pages (a smiling fruit asking, a letter for the feedback, a heart for the thanks).
#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"

namespace LoomkitSample::Art::Makers {

namespace {

using Kit::Rgb;

}  // namespace

SpritePtr MakeOffMark(const std::string& name) {
    // A red slash with a white rim, corner to corner of a 96 px square: it crosses out the icon beneath.
    SpritePainter p(96, 96);
    p.Line({14, 14}, {82, 82}, 20, Color::white());
    p.Line({16, 16}, {80, 80}, 12, kOffMarkColor);
    return p.Register(name);
}

SpritePtr MakeRatePicture(const std::string& name, RatePicture kind) {
    SpritePainter p(240, 240);
    const Vector2 c{120, 120};
    switch (kind) {
        case RatePicture::Ask: {
            // A round orange fruit with a leaf, smiling.
            p.FillCircle(c, 96, Rgb(230, 120, 30));
            p.FillCircle(c + Vector2{0, 4}, 90, Rgb(255, 160, 50));
            p.FillEllipse({150, 222}, {26, 12}, Rgb(90, 170, 70));
            p.FillEllipse({88, 140}, {10, 14}, Rgb(70, 45, 40));
            p.FillEllipse({152, 140}, {10, 14}, Rgb(70, 45, 40));
            Kit::Arc(p, {120, 110}, 40, 200, 340, 9, Rgb(70, 45, 40), 12);
            p.FillCircle({70, 105}, 12, Rgb(255, 120, 110, 0.6f));
            p.FillCircle({170, 105}, 12, Rgb(255, 120, 110, 0.6f));
            break;
        }
        case RatePicture::Feedback:
            // A letter in its envelope.
            p.FillRoundedRect({20, 50, 200, 140}, 14, Rgb(210, 190, 160));
            p.FillRoundedRect({28, 58, 184, 124}, 10, Rgb(255, 248, 232));
            p.FillPolygon({{28, 182}, {120, 112}, {212, 182}}, Rgb(235, 220, 190));
            p.Line({28, 180}, {120, 112}, 6, Rgb(210, 190, 160));
            p.Line({212, 180}, {120, 112}, 6, Rgb(210, 190, 160));
            p.FillPolygon(Kit::HeartPoints({120, 92}, 46), Rgb(240, 80, 95));
            break;
        case RatePicture::Thanks:
            p.FillPolygon(Kit::HeartPoints(c, 220), Rgb(200, 40, 60));
            p.FillPolygon(Kit::HeartPoints(c + Vector2{0, 6}, 196), Rgb(245, 80, 95));
            p.FillCircle({78, 160}, 18, Rgb(255, 190, 200));
            break;
    }
    return p.Register(name);
}

}  // namespace LoomkitSample::Art::Makers
