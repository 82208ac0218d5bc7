// The splash's pictures:
//   Splash/Picture  the whole splash: the orchard at dawn, a heap of fruits and the game's name, 270 x 480
//                   px (a quarter of the reference screen; stretch it over the screen)
//   Splash/BarBack  the progress bar's groove, 9-sliced 120 x 48 px (border 24)
//   Splash/Fill     the progress bar's fill, a plain 600 x 36 px band (a horizontally filled image)
#pragma once

#include "game/art/DailyArt.h"

namespace LoomkitSample::Art::Makers {

/// The fill band's colour, for screen checks.
inline constexpr Color kSplashFillGold{255 / 255.0f, 196 / 255.0f, 48 / 255.0f, 1};

/// Hands each picture above, with its maker, to `add`.
void AddSplashArt(const ArtAdder& add);

}  // namespace LoomkitSample::Art::Makers
