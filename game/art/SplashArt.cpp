// The splash's pictures: the start-up picture, and the groove and fill of its progress bar.
#include "game/art/SplashArt.h"

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/art/GameArt.h"

namespace LoomkitSample::Art::Makers {

using namespace Kit;

namespace {

SpritePtr MakeSplashPicture(const std::string& name) {
    constexpr int kW = 270, kH = 480;
    SpritePainter p(kW, kH);
    const float w = float(kW), h = float(kH);
    VerticalGradient(p, {0, 0, w, h}, Rgb(255, 214, 160), Rgb(96, 170, 240));
    p.FillCircle({w * 0.5f, h * 0.62f}, w * 0.42f, Rgb(255, 246, 200, 0.25f));
    p.FillCircle({w * 0.5f, h * 0.62f}, w * 0.28f, Rgb(255, 240, 170, 0.35f));
    // Both hills run past the sprite's sides (this one spans x -162 to 243), so only part of each
    // shows.
    p.FillEllipse({w * 0.15f, h * 0.1f}, {w * 0.75f, h * 0.2f}, Rgb(140, 206, 110));
    p.FillEllipse({w * 0.9f, h * 0.08f}, {w * 0.6f, h * 0.16f}, Rgb(118, 192, 96));
    p.FillRect({0, 0, w, h * 0.08f}, Rgb(104, 180, 80));
    // A heap of fruits in the middle, the big ones at the back.
    struct Placed {
        int id;
        Vector2 at;
    };
    // Positions are fractions of the picture's width and height, measured from the bottom left.
    const Placed heap[] = {{9, {0.5f, 0.46f}}, {7, {0.26f, 0.4f}}, {8, {0.75f, 0.41f}}, {5, {0.36f, 0.33f}},
                           {6, {0.62f, 0.33f}}, {3, {0.18f, 0.31f}}, {4, {0.84f, 0.31f}}, {2, {0.5f, 0.3f}}};
    // The size grows evenly with the id, not by the game's 1.18 rule: id 2 gets about 29 px and id
    // 9 gets 81, which keeps the small fruits readable.
    for (const Placed& f : heap)
        PaintFruit(p, 0, f.id, {w * f.at.x, h * f.at.y}, w * 0.06f * float(2 + f.id) / 2.2f);
    Caption(p, "ORCHARD", {10, h * 0.7f, w - 20, 64}, 44, Color::white(), Rgb(150, 70, 30), 4);
    Caption(p, "drop, merge, grow", {10, h * 0.64f, w - 20, 28}, 18, Rgb(255, 250, 230), Rgb(90, 60, 40), 2);
    // A quarter of the usual pixels per unit makes the sprite four times as large in the world, as
    // if it were 1080 x 1920 px.
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit / 4);
}

SpritePtr MakeSplashBarBack(const std::string& name) {
    SpritePainter p(120, 48);
    p.FillRoundedRect({0, 0, 120, 48}, 24, Rgb(90, 60, 40, 0.85f));
    // Inset 4 px with a radius 4 px smaller, so the rim keeps an even width round the ends.
    p.FillRoundedRect({4, 4, 112, 40}, 20, Rgb(60, 40, 28, 0.9f));
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {24, 24, 24, 24});
}

SpritePtr MakeSplashFill(const std::string& name) {
    SpritePainter p(600, 36);
    p.FillRoundedRect({0, 0, 600, 36}, 18, Shade(kSplashFillGold, 0.85f));
    p.FillRoundedRect({0, 6, 600, 30}, 15, kSplashFillGold);
    p.FillRoundedRect({8, 20, 584, 10}, 5, WithAlpha(Color::white(), 0.45f));
    return p.Register(name);
}

}  // namespace

// The makers are private to this source file, so other code reaches them through this function.
void AddSplashArt(const ArtAdder& add) {
    add("Splash/Picture", MakeSplashPicture);
    add("Splash/BarBack", MakeSplashBarBack);
    add("Splash/Fill", MakeSplashFill);
}

}  // namespace LoomkitSample::Art::Makers
