/*
 * Paints the home screen's tab icons and bars in code and offers them, by name, to a
 * caller-supplied function. Each maker paints on a canvas of its own, back to front so that later
 * shapes cover earlier ones, and registers the result under the name it is given. Handing the
 * makers over paints nothing by itself; a picture comes into being when its maker is called. The
 * bars take their face colours from the public colour functions, so the two can't drift apart.
 */
#include "game/art/HomeArt.h"

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "platform/render/SpritePainter.h"

namespace LoomkitSample::Art {

namespace {

using namespace Kit;

// The icon painters use fixed pixel positions made for this size, so it can't change without them.
constexpr int kIconSize = 128;

/// A shop bag with a coin on it.
void PaintShopIcon(SpritePainter& p) {
    const Color bag = Rgb(236, 120, 60);
    // The handle goes first: its ends at y 84 must vanish under the bag, whose top is at 90.
    Arc(p, {64, 84}, 22, 0, 180, 8, Shade(bag, 0.7f), 12);
    p.FillRoundedRect({18, 10, 92, 80}, 16, Shade(bag, 0.75f));
    p.FillRoundedRect({18, 16, 92, 74}, 16, bag);
    Makers::PaintCoin(p, {64, 48}, 50);
}

/// A house with a door and a window.
void PaintHomeIcon(SpritePainter& p) {
    const Color roof = Rgb(220, 80, 70), wall = Rgb(255, 236, 200), door = Rgb(130, 84, 50);
    p.FillRoundedRect({26, 10, 76, 64}, 8, Shade(wall, 0.8f));
    p.FillRoundedRect({28, 14, 72, 60}, 8, wall);
    p.FillPolygon({{8, 66}, {64, 120}, {120, 66}}, Shade(roof, 0.8f));
    p.FillPolygon({{16, 70}, {64, 114}, {112, 70}}, roof);
    p.FillRoundedRect({52, 14, 26, 36}, 6, door);
    p.FillRoundedRect({84, 36, 16, 16}, 3, Rgb(120, 190, 250));
}

/// A painter's palette with paint spots.
void PaintThemeIcon(SpritePainter& p) {
    const Color wood = Rgb(240, 196, 120);
    p.FillEllipse({64, 62}, {56, 48}, Shade(wood, 0.78f));
    p.FillEllipse({64, 66}, {54, 46}, wood);
    p.FillCircle({82, 46}, 11, Shade(wood, 0.78f));
    p.FillCircle({38, 84}, 10, Rgb(230, 70, 70));
    p.FillCircle({60, 96}, 10, Rgb(250, 200, 40));
    p.FillCircle({86, 88}, 10, Rgb(80, 190, 90));
    p.FillCircle({34, 56}, 10, Rgb(80, 150, 240));
}

// The numbers here must keep the order of the names in TabIconSpriteName. A tab outside 0..2 still
// registers, as a blank picture.
SpritePtr MakeTabIcon(const std::string& name, int tab) {
    SpritePainter p(kIconSize, kIconSize);
    if (tab == 0) PaintShopIcon(p);
    if (tab == 1) PaintHomeIcon(p);
    if (tab == 2) PaintThemeIcon(p);
    return p.Register(name);
}

SpritePtr MakeTabBar(const std::string& name) {
    SpritePainter p(120, 120);
    const Color face = TabBarColour();
    p.FillRoundedRect({0, 0, 120, 120}, 36, Shade(face, 0.8f));
    p.FillRoundedRect({0, 0, 120, 112}, 36, face);
    p.FillRect({0, 0, 120, 40}, face);  // square lower corners: the bar sits on the screen's bottom edge
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40});
}

SpritePtr MakeCurrencyBar(const std::string& name) {
    SpritePainter p(120, 80);
    const Color face = CurrencyBarColour();
    p.FillRoundedRect({0, 0, 120, 80}, 40, Shade(face, 0.7f));
    p.FillRoundedRect({3, 5, 114, 72}, 36, face);
    p.FillRoundedRect({14, 54, 92, 12}, 6, WithAlpha(Color::white(), 0.18f));
    // The 38 px top and bottom borders leave 4 of the 80 rows to stretch; 40 would leave none.
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 38, 40, 38});
}

}  // namespace

std::string TabIconSpriteName(int tab) {
    static const char* const kNames[3] = {"Tab/Icon/Shop", "Tab/Icon/Home", "Tab/Icon/Theme"};
    return tab >= 0 && tab < 3 ? kNames[tab] : "";
}

Color TabBarColour() {
    return Rgb(255, 244, 222);
}

Color CurrencyBarColour() {
    return Rgb(70, 52, 96);
}

void AddHomeArt(const std::function<void(std::string, std::function<SpritePtr(const std::string&)>)>& add) {
    // Each maker keeps its own copy of tab, because it may run after this loop has ended.
    for (int tab = 0; tab < 3; ++tab)
        add(TabIconSpriteName(tab), [tab](const std::string& n) { return MakeTabIcon(n, tab); });
    add(TabBarSprite, MakeTabBar);
    add(CurrencyBarSprite, MakeCurrencyBar);
}

}  // namespace LoomkitSample::Art
