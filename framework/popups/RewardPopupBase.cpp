/*
 * Shows one reward and pays it out at most once per opening. Init resets the popup, Reward stores
 * type and amount and picks the picture and buttons, and the collect buttons lead to GetReward,
 * directly or after a rewarded advertisement. GetReward grants currency, marks the reward as
 * gained and starts the closing clip, whose end calls Pop. Pop runs the caller's action and then
 * closes the popup.
 */
#include "framework/popups/RewardPopupBase.h"

#include <limits>
#include <string>

#include "framework/data/GameData.h"
#include "framework/effects/AddItemEffectManager.h"
#include "framework/popups/BasicPopupHooks.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::TryGetArg;
using Loomkit::UI::Scripts::ItemUI::AddItemEffectManager;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;

// A missing object is skipped, so a template may leave parts out.
void SetShown(GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void SetShown(Component* c, bool shown) {
    if (c) SetShown(c->gameObject(), shown);
}

bool IsCurrency(RewardPopupBase::ItemResourceType type) {
    return type == RewardPopupBase::ItemResourceType::Coin ||
           type == RewardPopupBase::ItemResourceType::Diamond;
}

/// Twice the amount, held at the largest int.
int32_t Doubled(int32_t amount) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Compares before multiplying, since a signed overflow is undefined. 1073741823 still doubles
    // to 2147483646; 1073741824 gives 2147483647. Only the upper end is guarded: GetReward raises
    // negative amounts to 0 first.
    return amount > kMax / 2 ? kMax : amount * 2;
}

}  // namespace

void RewardPopupBase::Awake() {
    if (Button* b = btn_collect.get()) b->onClick().AddListener([this] { CollectClick(); });
    if (Button* b = btn_collectX2.get()) b->onClick().AddListener([this] { CollectX2Click(); });
    if (Button* b = btn_collectSkin.get()) b->onClick().AddListener([this] { CollectSkinClick(); });
    if (Button* b = btn_collectAds.get()) b->onClick().AddListener([this] { CollectAdsClick(); });
    if (Button* b = btn_nothanks.get()) b->onClick().AddListener([this] { NoThanksClick(); });
}

void RewardPopupBase::Start() {
    // PlayClose relies on this callback: with an animator it only starts the clip, and Pop follows
    // from here.
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { Pop(); });
}

void RewardPopupBase::Init(const UIArgs& args) {
    BaseUI::Init(args);
    // Nothing else here clears this flag, so a popup shown again without Init would refuse to
    // collect. The amount and type are left as they were; Reward sets them.
    isGained = false;
    if (Image* image = img_reward.get()) image->SetColor(Color::white());
    uiShow = eUIName::None;
    if (!args.empty() && !TryGetArg(args, 0, uiShow))
        Debug::LogWarning("RewardPopupBase: the first argument is not a screen name; it opens for None");
    SetShown(btn_nothanks.get(), false);
    PlayOpen();
}

void RewardPopupBase::Pop() {
    if (action) {
        // The action is taken out of the field before it runs, so it runs once even if it calls
        // Pop itself, and a new action it sets with SetNext is not wiped. The popup is still open
        // while it runs.
        std::function<void()> next = std::move(action);
        action = nullptr;
        next();
    }
    BaseUI::Pop();
}

void RewardPopupBase::Reward(ItemResourceType type, int32_t amount, bool isAds) {
    if (amount < 0) {
        Debug::LogWarning("RewardPopupBase: a reward of " + std::to_string(amount) + " shows 0");
        amount = 0;
    }
    if (Text* text = txt_value.get()) text->SetText(std::to_string(amount));
    itemResourceType = type;
    value = amount;
    SetShown(obj_value.get(), true);
    ShowPicture(type);
    SetShown(btn_collectSkin.get(), false);
    // Ends the wait of an earlier reward. Otherwise a plain reward shown 1 s after an
    // advertisement one would get its "no thanks" 2 s later.
    StopRoutine(_noThanks);
    _noThanks = {};
    if (isAds) {
        SetShown(btn_collectCurrency.get(), false);
        SetShown(btn_collectAds.get(), true);
        // A routine needs an active object, so Reward on an inactive popup starts no wait.
        if (gameObject()->activeInHierarchy()) _noThanks = StartRoutine(ShowNoThanksLater());
    } else {
        SetShown(btn_collectCurrency.get(), true);
        SetShown(btn_collectAds.get(), false);
    }
}

void RewardPopupBase::ShowPicture(ItemResourceType type) {
    Image* image = img_reward.get();
    size_t index = 0;
    switch (type) {
        case ItemResourceType::Skin:
            if (Spine::SkeletonGraphic* skin = skeGraphic.get()) {
                SetShown(skin, true);
                SetShown(image, false);
                return;
            }
            // Without a skeletal picture the skin falls through to the sprite path below.
            index = 2;
            break;
        case ItemResourceType::Diamond:
            index = 1;
            break;
        case ItemResourceType::Coin:
            index = 0;
            break;
        default:
            Debug::LogWarning("RewardPopupBase: no picture for a reward of type " + EnumName(type));
            SetShown(image, false);
            return;
    }
    if (!image) return;
    if (index < listSprite.size()) {
        image->SetSprite(listSprite[index]);
    } else {
        Debug::LogWarning("RewardPopupBase: the sprite list has no picture " + std::to_string(index));
        // Clears the sprite so that the picture of an earlier reward does not stay under the new
        // amount.
        image->SetSprite(nullptr);
    }
    SetShown(image, true);
}

Routine RewardPopupBase::ShowNoThanksLater() {
    co_await WaitSeconds(kNoThanksDelay);
    SetShown(btn_nothanks.get(), true);
}

void RewardPopupBase::CollectClick() {
    GetReward(value, false);
}

void RewardPopupBase::CollectSkinClick() {
    // The flag doubles gainValue, so 1 becomes 2, but GetReward grants nothing for a skin.
    GetReward(value, true);
}

void RewardPopupBase::CollectX2Click() {
    if (!IsCurrency(itemResourceType)) return;
    AskReward(GetRewardPlace());
}

void RewardPopupBase::CollectAdsClick() {
    AskReward(AnalyticID::LocationTracking::spin_ads);
}

void RewardPopupBase::AskReward(AnalyticID::LocationTracking location) {
    // The answer may come after the popup is gone; the reference then gives null and nothing is
    // granted. The amount is read when the answer comes, not when the advertisement is asked for.
    Ref<RewardPopupBase> self = this;
    BasicPopupHooks::ShowReward(
        [self](bool earned) {
            RewardPopupBase* popup = self.get();
            if (earned && popup) popup->GetReward(popup->value, true);
        },
        location);
}

void RewardPopupBase::GetReward(int32_t amount, bool isAds) {
    // The buttons can still be tapped while the closing clip plays; this keeps a second tap from
    // granting again.
    if (isGained) return;
    if (amount < 0) {
        Debug::LogWarning("RewardPopupBase: a reward of " + std::to_string(amount) + " grants nothing");
        amount = 0;
    }
    gainValue = isAds ? Doubled(amount) : amount;
    if (IsCurrency(itemResourceType) && gainValue > 0) {
        // The balance is granted now; the flight moves the displayed counter as its icons arrive. Without
        // a running flight the displayed counter follows the balance at once.
        AddItemEffectManager* effect = AddItemEffectManager::Existing();
        // Decided once and used twice, so the displayed counter is moved either by CollectItem or
        // by the flight, not by both.
        const bool flies = effect && effect->isActiveAndEnabled();
        if (GameData* data = GameData::Existing())
            data->CollectItem(CurrencyInfo(itemResourceType, gainValue), !flies, GetRewardPlace(), true);
        else
            Debug::LogError("RewardPopupBase: no game data to grant the reward to");
        if (flies)
            effect->ShowItemsUI(itemResourceType, gainValue, kFlightIcons, 1, 1, 0, 0, 0.1f, 1, {}, {}, true,
                                true);
        else
            Debug::LogWarning("RewardPopupBase: no running reward effect; the counter is set at once");
    }
    // Also set for a skin or an amount of 0: these count as collected though nothing was granted.
    isGained = true;
    PlayClose();
}

void RewardPopupBase::NoThanksClick() {
    // The action from SetNext still runs, since closing ends in Pop.
    PlayClose();
}

void RewardPopupBase::CloseEvent() {
    Pop();
}

void RewardPopupBase::PlayOpen() {
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void RewardPopupBase::PlayClose() {
    // Without its clips the popup closes at once.
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->CloseAnimator();
    else
        Pop();
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
