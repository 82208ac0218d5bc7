// The coin flight's picture: a golden burst where each coin lands on the counter.
#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"

namespace LoomkitSample::Art::Makers {

using namespace Kit;

SpritePtr MakeCollectCoinVfx(const std::string& name) {
    SpritePainter p(128, 128);
    const Vector2 c{64, 64};
    const Color gold = Rgb(255, 214, 80);
    p.Ring(c, 50, 42, WithAlpha(gold, 0.7f));
    for (int i = 0; i < 12; ++i) {
        const float deg = 30.0f * float(i);
        const float inner = i % 2 == 0 ? 30.0f : 38.0f;
        p.Line(OnCircle(c, inner, deg), OnCircle(c, 60, deg), i % 2 == 0 ? 7.0f : 4.0f,
               WithAlpha(gold, 0.9f));
    }
    p.FillPolygon(StarPoints(c, 26, 10, 4, 45), Rgb(255, 250, 210, 0.95f));
    p.FillCircle(c, 9, Color::white());
    return p.Register(name);
}

}  // namespace LoomkitSample::Art::Makers
