// The coin shop's picture: a pile of coins on a soft shadow.
#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"

namespace LoomkitSample::Art::Makers {

using Kit::Rgb;
using Kit::WithAlpha;

SpritePtr MakeCoinPile(const std::string& name) {
    SpritePainter p(360, 280);
    p.FillEllipse({180, 40}, {170, 34}, WithAlpha(Rgb(90, 60, 30), 0.35f));
    // Back row to front row, bottom to top (y grows upwards): the front coins cover those behind.
    static constexpr float kCoins[][3] = {
        {70, 120, 110}, {290, 120, 110}, {180, 150, 120}, {120, 200, 104}, {240, 200, 104}, {180, 226, 96},
        {60, 72, 112},  {300, 72, 112},  {180, 84, 124},  {120, 110, 108}, {240, 110, 108},
    };
    for (const auto& coin : kCoins)
        PaintCoin(p, {coin[0], coin[1]}, coin[2]);
    return p.Register(name);
}

}  // namespace LoomkitSample::Art::Makers
