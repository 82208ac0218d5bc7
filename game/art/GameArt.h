// The game's pictures, drawn in code and registered in SpriteRegistry by name (there are no image files).
// Call RegisterGameArt() once before the first scene; each picture is drawn when it is first found, so
// start-up draws only what its first screen shows, and the frames after the first draw the rest a little
// at a time. A second call costs nothing.
//
// Names (every one is in GameArtNames()):
//   Fruit/<theme>/<id>        theme 0 "Orchard" (fruits with faces) and 1 "Sweets" (candy balls),
//                             id 1..12; the pivot is the centre of the round body
//   Fruit/<theme>/<id>/Wink   the same fruit winking (its second idle picture), same size and pivot
//   Theme/<theme>/Icon        the picker cell picture of a theme (three of its fruits)
//   Theme/<theme>/Img         the theme's picture in the scene (its biggest fruit, small)
//   Background/<id>           id 0..2: day orchard, sunset hills, starry night (10.8 x 19.2 units)
//   Background/<id>/Icon      the picker cell picture of a background
//   Box                       the box (see the Box constants below for its geometry)
//   Rail                      the holder's rail, 1 x 0.12 units (stretch it with the x scale)
//   Holder                    the holder; its pivot is its bottom centre, where the next fruit's top hangs
//   DropGuide                 the dashed drop line under the holder; pivot at its top, 8 units long
//   WarningLine               a red dashed line as wide as the box's inside (7.2 x 0.2 units)
//   TargetMarker              the booster crosshair, 1 unit across (scale it to the fruit)
//   Bomb                      the bomb booster's flying bomb, 1 unit across
//   Vfx/Merge, Vfx/Remove, Vfx/Sparkle, Vfx/CoinHighFruit   effect pictures, 1.28 units across
//   Combo/1..9                the nine combo banners (GetCombo's variant v shows Combo/<v+1>)
//   Coin                      a coin, 96 px
//   Booster/Bomb, Booster/Shake, Booster/Remove, Booster/Upgrade   the booster icons, 128 px
//   Button/Green|Blue|Orange|Red|Grey        9-sliced 120 px buttons (border 48)
//   Button/Pause|Close|Skin|Home|Replay|Play|Ads|Settings   round 128 px icon buttons
//   Panel/Popup|Title|Bar|Cell|Toast|Booster|Count|White    9-sliced panels (White: a plain 8 px square)
//   Tab/Selected, Tab/Normal  the picker's two tab looks (9-sliced)
//   SelectFrame               the picker's selection frame (9-sliced)
//   ComingSoon                the picker's coming-soon mark
//   Icon/Plus, Icon/Star, Icon/StarEmpty, Icon/Lock, Icon/Music, Icon/Sound, Icon/Vibrate   64 px icons
//   icon_coin, icon_diamond, icon_heart, icon_booster_bomb|shake|remove|upgrade   resource icons of the
//                             reward effect (named by the table "ItemResourceData")
//   Reward/Banner             the glow behind a reward's banner, 360 px
//   Shop/CoinPile             the coin shop's pile of coins, 360 x 280
//   Vfx/CollectCoin           the burst where a flying coin lands on the coin counter, 128 px
//   Icon/Off                  the settings' "off" mark: a red slash over a switch's icon, 96 px
//   Rate/Ask|Feedback|Thanks  the pictures of the rating pages, 240 px
//   Daily/Cell|Frame|Light|Check|CoinPile   the daily reward's day cell, current frame, glow, collected
//                             mark and heap of coins (game/art/DailyArt.h)
//   Break/Clock               the take-a-break popup's alarm clock, 256 px
//   NewFruit/Burst            the sunburst behind a newly reached fruit, 440 px
//   Splash/Picture|BarBack|Fill   the splash's picture and its progress bar (game/art/SplashArt.h)
// UI pictures use 100 pixels per unit like the world ones, so a canvas at the reference scale draws
// them at their pixel size.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace LoomkitSample::Art {

/// Fruit ids run 1..12.
inline constexpr int FruitMinId = 1;
inline constexpr int FruitMaxId = 12;
/// Themes with fruit pictures: 0 and 1.
inline constexpr int ThemeCount = 2;
/// Backgrounds: 0..2.
inline constexpr int BackgroundCount = 3;
/// Combo banners: Combo/1..Combo/9.
inline constexpr int ComboCount = 9;

/// Pixels per world unit of every fruit sprite.
inline constexpr float FruitPixelsPerUnit = 100.0f;
/// The fruit size rule: the round body of fruit `id` is FruitBaseDiameter x FruitDiameterGrowth^(id - 1)
/// world units across at scale 1 (0.5 for id 1 up to about 3.1 for id 12, over 40% of the box's width).
/// Each id is 18% wider than the one below, so a merge keeps most of the two fruits' area and a box that
/// is played long enough fills up.
inline constexpr float FruitBaseDiameter = 0.5f;
inline constexpr float FruitDiameterGrowth = 1.18f;

/// The body diameter of fruit `id` in world units (the rule above); 0 for an id outside 1..12.
float FruitDiameter(int id);
/// The circle collider radius of fruit `id` in world units: half its diameter (0 outside 1..12).
float FruitRadius(int id);
/// The colour of the fruit's body (what its centre shows); clear for an unknown theme or id.
Color FruitColor(int theme, int id);

/// "Fruit/<theme>/<id>"; "" for an unknown theme or id.
std::string FruitSpriteName(int theme, int id);
/// "Fruit/<theme>/<id>/Wink"; "" for an unknown theme or id.
std::string FruitWinkSpriteName(int theme, int id);
/// "Background/<id>"; "" outside 0..2.
std::string BackgroundSpriteName(int id);
/// "Combo/<variant + 1>" for a banner variant 0..8; "" outside.
std::string ComboSpriteName(int variant);

/// The box seen from the side, in world units at scale 1. The "Box" sprite's pivot is the centre of the
/// floor's top edge: the inside runs from x = -BoxInnerWidth / 2 to +BoxInnerWidth / 2 and from y = 0 up
/// to BoxInnerHeight; the walls stand BoxWallThickness wide outside it and the floor is as thick under it.
inline constexpr float BoxInnerWidth = 7.2f;
inline constexpr float BoxInnerHeight = 9.0f;
inline constexpr float BoxWallThickness = 0.24f;
/// The Box sprite's pixels per unit.
inline constexpr float BoxPixelsPerUnit = 50.0f;

/// Every name RegisterGameArt registers, in the order DrawGameArt draws them.
std::vector<std::string> GameArtNames();
/// Registers every picture above, each to be drawn at its first SpriteRegistry::Find. A name already
/// registered is left as it is (so a second call registers nothing and a test's own sprite stays).
/// With the engine running, every frame after the first also draws pictures still waiting, for about a
/// millisecond. Returns how many it registered.
int RegisterGameArt();
/// Draws now every registered picture above that is not drawn yet; returns how many it drew.
int DrawGameArt();

}  // namespace LoomkitSample::Art
