// The daily reward's pictures:
//   Daily/Cell      a day cell, 9-sliced 120 px (border 40)
//   Daily/Frame     the current day's frame, 9-sliced 120 px (border 40)
//   Daily/Light     the glow behind a day that can be collected, 200 px
//   Daily/Check     the collected mark: a green disc with a white tick, 96 px
//   Daily/CoinPile  a heap of coins (the last day's big reward), 180 x 140 px
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace LoomkitSample::Art::Makers {

/// The colours the pictures are drawn in (the tick's disc, the frame's face), for screen checks.
inline constexpr Color kDailyCheckGreen{70 / 255.0f, 190 / 255.0f, 80 / 255.0f, 1};
inline constexpr Color kDailyFrameGold{255 / 255.0f, 176 / 255.0f, 40 / 255.0f, 1};

using ArtAdder = std::function<void(std::string, std::function<SpritePtr(const std::string&)>)>;
/// Hands each picture above, with its maker, to `add`.
void AddDailyArt(const ArtAdder& add);

}  // namespace LoomkitSample::Art::Makers
