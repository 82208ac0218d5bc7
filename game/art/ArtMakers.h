// The drawing routines behind RegisterGameArt, one per kind of picture. Each draws into a fresh canvas
// and registers the sprite under the name it is given (returning it, or nullptr when it could not).
#pragma once

#include <string>

#include "platform/render/SpritePainter.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace LoomkitSample::Art::Makers {

// Fruits and themes (FruitArt.cpp).

/// Paints fruit `id` of `theme` into any canvas: its round body `diameter` pixels across around `centre`,
/// its leaves or ornament above it (up to 0.68 x diameter above the centre).
void PaintFruit(SpritePainter& p, int theme, int id, Vector2 centre, float diameter);
/// "Fruit/<theme>/<id>": the fruit at its world size, the pivot at the body's centre.
SpritePtr MakeFruit(const std::string& name, int theme, int id);
/// "Fruit/<theme>/<id>/Wink": the same fruit winking (its second idle picture).
SpritePtr MakeFruitWink(const std::string& name, int theme, int id);
/// The theme's picker picture.
SpritePtr MakeThemeIcon(const std::string& name, int theme);
/// The theme's small scene picture.
SpritePtr MakeThemeImg(const std::string& name, int theme);

// The board (BoardArt.cpp).

/// Paints background `id` over the whole canvas, whatever its size.
void PaintBackground(SpritePainter& p, int id);
/// The full-screen background (icon false) or its picker picture (icon true).
SpritePtr MakeBackground(const std::string& name, int id, bool icon);
SpritePtr MakeBox(const std::string& name);
SpritePtr MakeRail(const std::string& name);
SpritePtr MakeHolder(const std::string& name);
SpritePtr MakeDropGuide(const std::string& name);
SpritePtr MakeWarningLine(const std::string& name);
SpritePtr MakeTargetMarker(const std::string& name);
/// Paints the bomb, `size` pixels across, around `centre`.
void PaintBomb(SpritePainter& p, Vector2 centre, float size);
SpritePtr MakeBomb(const std::string& name);
/// The pieces of the bomb's skeleton: the body (pivot at its centre), the fuse's cap and cord (pivot at the
/// cap), the spark and the flash (pivots at their centres).
enum class BombPart { Body, Fuse, Spark, Flash };
SpritePtr MakeBombPart(const std::string& name, BombPart part);

enum class Vfx { Merge, Remove, Sparkle, CoinHighFruit };
SpritePtr MakeVfx(const std::string& name, Vfx kind);
/// Paints a coin `size` pixels across around `centre`.
void PaintCoin(SpritePainter& p, Vector2 centre, float size);
SpritePtr MakeCoin(const std::string& name);

enum class Booster { Bomb, Shake, Remove, Upgrade };
SpritePtr MakeBooster(const std::string& name, Booster kind);

// The interface (UiArt.cpp).

/// Combo banner `index` 0..8.
SpritePtr MakeCombo(const std::string& name, int index);
/// A 9-sliced button of a colour.
SpritePtr MakeButton(const std::string& name, Color colour);

enum class IconButton { Pause, Close, Skin, Home, Replay, Play, Ads, Settings };
SpritePtr MakeIconButton(const std::string& name, IconButton kind);

// The coin flight (FlightArt.cpp).

/// "Vfx/CollectCoin": the burst where a flying coin lands, 128 px.
SpritePtr MakeCollectCoinVfx(const std::string& name);

enum class Panel { Popup, Title, Bar, Cell, Toast, Booster, Count, White };
SpritePtr MakePanel(const std::string& name, Panel kind);
SpritePtr MakeTab(const std::string& name, bool selected);
SpritePtr MakeSelectFrame(const std::string& name);
SpritePtr MakeComingSoon(const std::string& name);

enum class Icon { Plus, Star, StarEmpty, Lock, Music, Sound, Vibrate };
SpritePtr MakeIcon(const std::string& name, Icon kind);

/// The resource icons of rewards, 96 px.
enum class RewardIcon { Coin, Diamond, Heart };
SpritePtr MakeRewardIcon(const std::string& name, RewardIcon kind);
/// The glow behind a reward's banner, 360 px.
SpritePtr MakeRewardBanner(const std::string& name);

// The coin shop (ShopArt.cpp).

/// "Shop/CoinPile": a pile of coins, 360 x 280.
SpritePtr MakeCoinPile(const std::string& name);

// Settings and rating (SettingsArt.cpp).

/// The colour of the "off" mark's slash.
inline constexpr Color kOffMarkColor{0.91f, 0.2f, 0.2f, 1.0f};
/// "Icon/Off": a red slash with a white rim across a 96 px square, laid over a switch's icon.
SpritePtr MakeOffMark(const std::string& name);
/// The pictures of the rating pages, 240 px.
enum class RatePicture { Ask, Feedback, Thanks };
SpritePtr MakeRatePicture(const std::string& name, RatePicture kind);
// The in-game pauses (BreakArt.cpp).

/// Sizes of the take-a-break clock and of the new-fruit sunburst, in pixels.
inline constexpr int BreakClockPixels = 256;
inline constexpr int NewFruitBurstPixels = 440;
/// The take-a-break popup's alarm clock.
SpritePtr MakeBreakClock(const std::string& name);
/// The sunburst behind a newly reached fruit.
SpritePtr MakeNewFruitBurst(const std::string& name);
/// The colour of the sunburst's strong rays.
Color BurstRayColor();

}  // namespace LoomkitSample::Art::Makers
