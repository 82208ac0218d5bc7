// The game's content: the templates the pool makes its objects from, and the builders of the bomb and of
// the box's shake.
//
// Call RegisterGameContent() once at start-up, after the art is drawn (Art::RegisterGameArt) and before
// the first pool retrieval; a second call registers only what is missing, so it costs nothing. It
// registers these templates (the pool finds them through the rows of "PoolingTable"):
//   Pool/Fruit<id>/<theme>   id 1..12, theme 0..1: the fruit (root tagged "Fruit" with FruitController,
//                            Rigidbody2D, CircleCollider2D of Art::FruitRadius(id), SpriteRenderer; its
//                            idle sprites are the fruit and its winking picture). Keys Fruit1..Fruit12,
//                            the variant being the theme.
//   Pool/Target              the booster target marker (world sprite "TargetMarker", 1 unit across)
//   Pool/VfxFruit            the merge effect (VfxMerge with the skeleton "vfx_merge"; back in 1 s)
//   Pool/VfxRemove           the remove effect (world sprite "Vfx/Remove"; back in 0.6 s by itself)
//   Pool/NotificationLabel   the toast: a "Panel/Toast" panel with a Text child
//   Pool/Coin                the flying coin: Image "Coin", CoinIconUI and its "Vfx/Sparkle" child
//   Pool/Combo/<v + 1>       v 0..8: the combo banners (Image "Combo/<v + 1>"), key Combo variant v
//   Pool/CoinHighFruitVfx    the burst where a big merge's coins appear (Image "Vfx/CoinHighFruit")
//   Pool/ItemRewardUIShow    the reward banner: the "Reward/Banner" glow, the resource icon and a value label
//                            (ItemShowUIController)
//   Pool/ItemShowUIIcon      a flying reward icon (ItemShowUIController with its Image)
//   Pool/ItemShowSpriteIcon  a flying world sprite (ItemShowSpriteController with its SpriteRenderer)
//   Toast/ToastDisplayItem   a toast: a "Panel/Toast" panel, its text, a canvas group and the animator
//                            state "ToastAnimation" (fade in while rising, fade out), 1 s on real time
//   Pool/VfxCollectCoin      the sparkle where a flying coin lands (Image "Vfx/CollectCoin"); its user
//                            switches it off
// UI templates are rectangles (made under the HUD's safe area); none of their pictures blocks the pointer.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/gameplay/AnimationCallback.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/skeleton/Color32.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace LoomkitSample::Content {

/// The template names.
std::string FruitTemplateName(int id, int theme);  ///< "Pool/Fruit<id>/<theme>"; "" outside 1..12 / 0..1
std::string ComboTemplateName(int variant);        ///< "Pool/Combo/<variant + 1>"; "" outside 0..8
inline constexpr const char* TargetTemplate = "Pool/Target";
inline constexpr const char* VfxMergeTemplate = "Pool/VfxFruit";
inline constexpr const char* VfxRemoveTemplate = "Pool/VfxRemove";
inline constexpr const char* NotificationTemplate = "Pool/NotificationLabel";
inline constexpr const char* CoinTemplate = "Pool/Coin";
inline constexpr const char* CoinHighFruitVfxTemplate = "Pool/CoinHighFruitVfx";
inline constexpr const char* RewardBannerTemplate = "Pool/ItemRewardUIShow";
inline constexpr const char* RewardIconTemplate = "Pool/ItemShowUIIcon";
inline constexpr const char* RewardSpriteTemplate = "Pool/ItemShowSpriteIcon";
inline constexpr const char* ToastItemTemplate = "Toast/ToastDisplayItem";
inline constexpr const char* VfxCollectCoinTemplate = "Pool/VfxCollectCoin";

/// The skeleton data assets ("Spine/<name>" in the assets).
inline constexpr const char* BombSkeleton = "bomb";
inline constexpr const char* VfxMergeSkeleton = "vfx_merge";
/// The shake clip's resource ("Anim/BoxShake.json" in the assets).
inline constexpr const char* ShakeClipResource = "Anim/BoxShake";
/// The shake's state on the animator.
inline constexpr const char* ShakeState = "Shake";

/// Draw orders of the board's effects in the "Default" layer (the fruits draw at 0).
namespace DrawOrder {
inline constexpr int Target = 2;
inline constexpr int Vfx = 3;
inline constexpr int Bomb = 20;
}  // namespace DrawOrder

/// Registers every template above that is not registered yet, and the shake's animation events.
void RegisterGameContent();

/// The skins of the bomb's skeleton that the scene mixes into the one it shows: its body, then its fuse.
inline const std::vector<std::string> BombSkins{"body", "fuse"};

/// The bomb's ghost trail: a copy every few frames, fading in a warm tint.
namespace BombTrail {
inline constexpr float SpawnInterval = 0.05f;
inline constexpr int Maximum = 8;
inline constexpr float FadeSpeed = 5.0f;
inline constexpr Color32 Tint{255, 190, 110, 170};
}  // namespace BombTrail

/// Makes the bomb of the bomb booster under `parent`: an inactive object "Bomb" with a world skeleton of
/// "bomb" (animation "animation", 0.7 s: the body swells, the fuse sparks, a flash at the end), its ghost
/// trail switched on and a SpineAnimationController driving both, spinning while it is shown. Its skins
/// are not mixed yet (it shows nothing until they are: see BombSkins). Returns the skeleton; the object
/// belongs to the scene.
Spine::SkeletonAnimation* BuildBomb(Transform* parent);

/// What BuildShake puts on the shaking object.
struct ShakeParts {
    Ref<Animator> animator;  ///< disabled; enabling it plays the shake once from its start
    Ref<GamePlay::AnimationCallback> callbacks;  ///< raised by the shake's events, in this order:
                                                 ///< callbackAction, callbackAction1, callbackAction2
};

/// Puts the shake on `shaking`: an Animator (disabled) playing the clip "Anim/BoxShake" around the
/// object's present local pose, and the AnimationCallback its three events call. A missing or damaged clip,
/// or one without its three events, logs an error and a still shake of the same length with the three
/// events is used, so a shake always ends. Nullptr gives empty parts (logged).
ShakeParts BuildShake(GameObject* shaking);

}  // namespace LoomkitSample::Content
