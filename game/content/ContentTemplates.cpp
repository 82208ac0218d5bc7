/*
 * Registers the builders that assemble the game's templates in code: fruits, board effects, HUD
 * pieces and reward pieces. A builder receives a root object, adds components and children to it,
 * and fills in the references its controller reads. World pieces go through RegisterOnce and Draw,
 * UI pieces through RegisterUiOnce, UiChild and Picture, which count on the root having a
 * RectTransform. Sprites are looked up by name when a builder runs, so the art has to be
 * registered by then. Calling a Register function again leaves names that are already taken as
 * they are.
 */
#include "game/content/ContentTemplates.h"

#include <string>
#include <utility>

#include "framework/pool/BasePooling.h"
#include "framework/scenes/SceneNames.h"
#include "game/art/GameArt.h"
#include "game/board/BoxScene.h"
#include "game/content/ContentParts.h"
#include "game/content/GameContent.h"
#include "game/gameplay/FruitController.h"
#include "game/gameplay/VfxMerge.h"
#include "framework/effects/ItemShowSpriteController.h"
#include "framework/effects/ItemShowUIController.h"
#include "framework/popups/ToastDisplayItemController.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "game/ui/CoinIconUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"

namespace LoomkitSample::Content::Templates {

namespace {

using Loomkit::ObjectPool::Scripts::BasePooling;

/// The toast's panel and text.
constexpr Vector2 kToastSize{760, 120};
constexpr float kToastFontSize = 46;
/// The flying coin, its sparkle (over its top right) and the coin burst, in canvas units.
constexpr float kCoinSize = 96;
constexpr float kSparkleSize = 80;
constexpr Vector2 kSparkleAt{30, 30};
constexpr float kCoinBurstSize = 200;
/// The sparkle where a flying coin lands on the counter.
constexpr float kCollectVfxSize = 140;
/// The reward banner's glow and icon, the flying icon, and the world sprite's draw order.
constexpr float kBannerSize = 360;
constexpr float kBannerIconSize = 160;
constexpr float kRewardIconSize = 96;
constexpr int kRewardSpriteOrder = 30;
/// The toast rises this far while it shows.
constexpr float kToastRise = 60;

// The first builder registered under a name stays; a later one for the same name is dropped
// without a log.
void RegisterOnce(const std::string& name, Prefabs::Builder builder) {
    if (!Prefabs::Has(name)) Prefabs::Register(name, std::move(builder));
}

// The root is created with a RectTransform because the builders size it through RectTransform::Of
// without a null check.
void RegisterUiOnce(const std::string& name, Prefabs::Builder builder) {
    if (!Prefabs::Has(name)) Prefabs::RegisterWith<RectTransform>(name, std::move(builder));
}

/// A world sprite on `go` at a draw order of the "Default" layer.
SpriteRenderer* Draw(GameObject& go, const std::string& sprite, int order) {
    auto* renderer = go.AddComponent<SpriteRenderer>();
    renderer->SetSprite(SpriteRegistry::Find(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

/// A UI picture on `go` that lets the pointer through.
Image* Picture(GameObject& go, const std::string& sprite, Vector2 size) {
    auto* image = go.AddComponent<Image>();
    image->SetSprite(SpriteRegistry::Find(sprite));
    image->SetRaycastTarget(false);
    // Needs a rectangle on the object already, from RegisterUiOnce for a root or from UiChild for
    // a child.
    RectTransform::Of(&go)->SetSizeDelta(size);
    return image;
}

/// A UI child rectangle of `parent`, centred, `size` across.
GameObject* UiChild(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {}) {
    RectTransform* rect = UIObject::CreateRect(name, parent.transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect->gameObject();
}

// The theme picks only the two pictures. The collider's radius comes from the id alone, so a fruit
// collides alike in each theme.
void BuildFruit(GameObject& root, int id, int theme) {
    root.SetTag(LoomkitSample::Scripts::LoadScene::TagName::Fruit);
    SpriteRenderer* icon = Draw(root, Art::FruitSpriteName(theme, id), GamePlay::Board::DrawOrder::Fruit);
    auto* body = root.AddComponent<Rigidbody2D>();
    auto* collider = root.AddComponent<CircleCollider2D>();
    collider->SetRadius(Art::FruitRadius(id));
    auto* fruit = root.AddComponent<GamePlay::FruitController>();
    fruit->_idFruit = id;
    fruit->_fruitBody = body;
    fruit->_fruitColliders = {Ref<Collider2D>(collider)};
    fruit->iconFruit = icon;
    // The order counts: the first frame is the picture the renderer already shows, the second is
    // the wink.
    fruit->AnimFruit = {icon->sprite(), SpriteRegistry::Find(Art::FruitWinkSpriteName(theme, id))};
}

}  // namespace

// Makes one template for each pair of theme and id. Both numbers are captured by value, because
// the loop variables are gone by the time a builder runs.
void RegisterFruits() {
    for (int theme = 0; theme < Art::ThemeCount; ++theme)
        for (int id = Art::FruitMinId; id <= Art::FruitMaxId; ++id)
            RegisterOnce(FruitTemplateName(id, theme),
                         [id, theme](GameObject& root) { BuildFruit(root, id, theme); });
}

// The three effects end in different ways. The target marker has a plain BasePooling and gets no
// timer here, the merge effect is left to its VfxMerge component, and the remove effect switches
// itself off through PooledEffect.
void RegisterBoardEffects() {
    RegisterOnce(TargetTemplate, [](GameObject& root) {
        root.AddComponent<BasePooling>();
        Draw(root, "TargetMarker", DrawOrder::Target);
    });
    RegisterOnce(VfxMergeTemplate, [](GameObject& root) {
        auto* vfx = root.AddComponent<GamePlay::VfxMerge>();
        GameObject* child = GameObject::Create("vfx", root.transform());
        child->AddComponent<Spine::MeshRenderer>()->SetSortingOrder(DrawOrder::Vfx);
        auto* skeleton =
            child->AddComponent<Spine::SkeletonAnimation>(Spine::SkeletonDataAsset::Find(VfxMergeSkeleton));
        skeleton->SetStartingAnimation("animation", false);
        // PopIn writes the local scale of its own object, so it sits on the child; on the root it
        // would overwrite the scale a spawner sets for the fruit's size. Its fadeSeconds stays 0,
        // so this effect does not fade through PopIn.
        auto* pop = child->AddComponent<PopIn>();
        pop->fromScale = 0.4f;
        pop->seconds = 0.3f;
        vfx->vfx = skeleton;
    });
    RegisterOnce(VfxRemoveTemplate, [](GameObject& root) {
        root.AddComponent<PooledEffect>()->lifeSeconds = 0.6f;
        GameObject* picture = GameObject::Create("Picture", root.transform());
        Draw(*picture, "Vfx/Remove", DrawOrder::Vfx);
        auto* pop = picture->AddComponent<PopIn>();
        pop->fromScale = 0.4f;
        pop->seconds = 0.2f;
        // Equal to the root's lifeSeconds, so the effect is switched off just as the picture turns
        // clear. The picture reaches full size after 0.2 s and goes on fading until 0.6 s; a
        // shorter life would cut the fade.
        pop->fadeSeconds = 0.6f;
    });
}

// Roots with a plain BasePooling have no timer of their own: whoever takes one must also send it
// back, as GameConfig's Rise does for the items it moves.
void RegisterHudPieces() {
    RegisterUiOnce(NotificationTemplate, [](GameObject& root) {
        root.AddComponent<BasePooling>();
        Picture(root, "Panel/Toast", kToastSize)->SetType(Image::Type::Sliced);
        GameObject* label = UiChild(root, "Text", kToastSize);
        UIObject::Stretch(RectTransform::Of(label));
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(kToastFontSize);
        text->SetColor(Color::white());
        text->SetAlignment(TextAnchor::MiddleCenter);
        // The panel already lets the pointer through; the text has to do the same, or it would
        // catch taps meant for what lies under the toast.
        text->SetRaycastTarget(false);
    });
    RegisterUiOnce(CoinTemplate, [](GameObject& root) {
        root.AddComponent<BasePooling>();
        Picture(root, "Coin", {kCoinSize, kCoinSize});
        auto* coin = root.AddComponent<GamePlay::UI::CoinIconUI>();
        // The coin reaches 96 / 2 = 48 units from its centre. The sparkle, centred at 30 and 80
        // across, spans -10 to 70 on both axes and so sticks out 22 units past the coin's top and
        // right edges.
        GameObject* sparkle = UiChild(root, "Sparkle", {kSparkleSize, kSparkleSize}, kSparkleAt);
        Picture(*sparkle, "Vfx/Sparkle", {kSparkleSize, kSparkleSize});
        coin->vfx = sparkle;
    });
    for (int v = 0; v < Art::ComboCount; ++v)
        RegisterUiOnce(ComboTemplateName(v), [v](GameObject& root) {
            root.AddComponent<BasePooling>();
            Image* banner = Picture(root, Art::ComboSpriteName(v), {});
            // Replaces the empty size passed above with the sprite's own, so banners of different
            // widths are not distorted. The sprite must be set first, as the size is taken from
            // it.
            banner->SetNativeSize();
        });
    RegisterUiOnce(VfxCollectCoinTemplate, [](GameObject& root) {
        // Zero turns PooledEffect's timer off, so the effect stays until its user switches it off.
        // Without this line the default of 0.6 s would apply.
        root.AddComponent<PooledEffect>()->lifeSeconds = 0;
        RectTransform::Of(&root)->SetSizeDelta({kCollectVfxSize, kCollectVfxSize});
        GameObject* picture = UiChild(root, "Picture", {kCollectVfxSize, kCollectVfxSize});
        Picture(*picture, "Vfx/CollectCoin", {kCollectVfxSize, kCollectVfxSize});
    });
    RegisterUiOnce(CoinHighFruitVfxTemplate, [](GameObject& root) {
        // The picture is clear after its 0.5 s fade, but the object stays switched on until its
        // user returns it, since this root has no timer.
        root.AddComponent<BasePooling>();
        RectTransform::Of(&root)->SetSizeDelta({kCoinBurstSize, kCoinBurstSize});
        GameObject* picture = UiChild(root, "Picture", {kCoinBurstSize, kCoinBurstSize});
        Picture(*picture, "Vfx/CoinHighFruit", {kCoinBurstSize, kCoinBurstSize});
        auto* pop = picture->AddComponent<PopIn>();
        pop->fromScale = 0.3f;
        pop->seconds = 0.25f;
        pop->fadeSeconds = 0.5f;
    });
}

namespace {

/// The toast's animation: fades in while rising, holds, fades out, all in the second it shows.
std::shared_ptr<const RuntimeAnimatorController> ToastAnimation() {
    // Built on the first call and then shared by each toast made afterwards. It is held as const,
    // so one toast cannot alter the animation of another.
    static const std::shared_ptr<const RuntimeAnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>(LoomkitSample::Scripts::Toast::ToastDisplayItemController::
                                                        kAnimationState);
        // The curve keys below are written in seconds up to 1 and are not derived from this
        // constant, so a new show time needs new keys too.
        clip->SetLength(LoomkitSample::Scripts::Toast::ToastDisplayItemController::kShowSeconds);
        // Linear keys: alpha climbs from 0 to 1 by 0.15 s, holds until 0.75 s and is back at 0 at
        // 1 s. It passes 0.5 at 0.075 s and again at 0.875 s.
        clip->SetCurve("", "canvasGroup.alpha",
                       AnimationClip::MakeCurve({{0, 0}, {0.15f, 1}, {0.75f, 1}, {1, 0}}, TangentMode::Linear));
        // The rise takes twice as long as the fade-in: at 0.15 s the toast is fully opaque but
        // only 30 of its 60 units up. The last key repeats the height so that it holds still while
        // fading out.
        clip->SetCurve("", "anchoredPosition.y",
                       AnimationClip::MakeCurve({{0, 0}, {0.3f, kToastRise}, {1, kToastRise}}, TangentMode::Linear));
        auto made = std::make_shared<RuntimeAnimatorController>();
        made->AddState(LoomkitSample::Scripts::Toast::ToastDisplayItemController::kAnimationState, clip);
        return made;
    }();
    return controller;
}

}  // namespace

// The banner and the flying icon use the same UI controller; the icon has no label, so its
// valueText is left unset. The sprite variant lives in the world and not on a canvas, which is why
// it alone goes through RegisterOnce and Draw.
void RegisterRewardPieces() {
    using Loomkit::UI::Scripts::ItemUI::ItemShowSpriteController;
    using Loomkit::UI::Scripts::ItemUI::ItemShowUIController;
    RegisterUiOnce(RewardBannerTemplate, [](GameObject& root) {
        auto* banner = root.AddComponent<ItemShowUIController>();
        Picture(root, "Reward/Banner", {kBannerSize, kBannerSize});
        GameObject* icon = UiChild(root, "Icon", {kBannerIconSize, kBannerIconSize});
        banner->displayImage = Picture(*icon, "icon_coin", {kBannerIconSize, kBannerIconSize});
        // The label's centre lies at -160 / 2 - 40 = -120. Being 80 high, it spans -160 to -80, so
        // its top edge meets the icon's bottom edge and it still fits in the banner, which reaches
        // down to -180.
        GameObject* label = UiChild(root, "Value", {kBannerSize, 80}, {0, -kBannerIconSize / 2 - 40});
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(kToastFontSize);
        text->SetColor(Color::white());
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        banner->valueText = text;
        banner->rectTrans = RectTransform::Of(&root);
    });
    RegisterUiOnce(RewardIconTemplate, [](GameObject& root) {
        auto* icon = root.AddComponent<ItemShowUIController>();
        icon->displayImage = Picture(root, "icon_coin", {kRewardIconSize, kRewardIconSize});
        icon->rectTrans = RectTransform::Of(&root);
    });
    RegisterOnce(RewardSpriteTemplate, [](GameObject& root) {
        auto* sprite = root.AddComponent<ItemShowSpriteController>();
        // Order 30 puts the reward in front of the box scene, whose highest order is the holder's
        // 11.
        sprite->displayImage = Draw(root, "icon_coin", kRewardSpriteOrder);
    });
    RegisterUiOnce(ToastItemTemplate, [](GameObject& root) {
        Picture(root, "Panel/Toast", kToastSize)->SetType(Image::Type::Sliced);
        auto* group = root.AddComponent<CanvasGroup>();
        // Matches the first key of the alpha curve, so the toast does not flash at full opacity
        // before the animator's first step.
        group->SetAlpha(0);
        GameObject* label = UiChild(root, "Text", kToastSize);
        UIObject::Stretch(RectTransform::Of(label));
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(kToastFontSize);
        text->SetColor(Color::white());
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        auto* animator = root.AddComponent<Animator>();
        // Unscaled time lets the toast play to its end even while the game's time scale is 0.
        animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
        animator->SetController(ToastAnimation());
        // Added after the animator, the group and the text, so that each part handed to it below
        // already exists.
        auto* item = root.AddComponent<LoomkitSample::Scripts::Toast::ToastDisplayItemController>();
        item->animator = animator;
        item->rectTransform = RectTransform::Of(&root);
        item->canvasGroup = group;
        item->toastText = text;
    });
}

}  // namespace LoomkitSample::Content::Templates
