// The home screen's pictures: the tab bar's icons (shop, home, theme), the tab bar itself and the currency
// bar with its coin slot. Drawn on first use like the rest of the game's art.
#pragma once

#include <functional>
#include <string>

#include "platform/render/Sprite.h"

namespace LoomkitSample::Art {

/// The tab icons by tab (0 shop, 1 home, 2 theme), 128 px; "" outside 0..2.
std::string TabIconSpriteName(int tab);
/// The tab bar along the bottom of home (9-sliced) and the currency bar (9-sliced).
inline constexpr const char* TabBarSprite = "Panel/TabBar";
inline constexpr const char* CurrencyBarSprite = "Panel/CurrencyBar";
/// The colours the screen tests look for: the tab bar's face and the currency bar's face.
Color TabBarColour();
Color CurrencyBarColour();

/// Hands every home picture (name and drawing routine) to `add`.
void AddHomeArt(const std::function<void(std::string, std::function<SpritePtr(const std::string&)>)>& add);

}  // namespace LoomkitSample::Art
