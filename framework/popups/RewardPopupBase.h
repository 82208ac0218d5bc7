// A base popup that shows one reward (coins, diamonds or a skin) and collects it: plainly, or doubled
// through a rewarded advertisement. Collecting coins or diamonds grants them through the game data at
// once and flies their icons to the counter, which the flight moves as its icons arrive; a skin is only
// shown (any unlock belongs to the caller). It opens and closes with the popup clips; the action set by
// SetNext runs when it closes. Main thread only.
//
//   popup->Init({eUIName::HomeMenuBase});                 // who opened it
//   popup->Reward(ItemResourceType::Coin, 50, true);      // collect through an advertisement: 100 coins
//   popup->SetNext([] { ... });                           // run when the popup closes
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "framework/canvas/eUIName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

class RewardPopupBase : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(RewardPopupBase, "LoomkitSample.UIFeature.BasicPopup.Scripts.RewardPopupBase")

public:
    using AnalyticID = Loomkit::APIs::Scripts::AnalyticID;
    using ItemResourceType = LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;
    using eUIName = Loomkit::UI::Scripts::CanvasPopup::eUIName;
    using UIArgs = Loomkit::UI::Scripts::CanvasPopup::UIArgs;
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    /// Seconds of game time after which an advertisement-only reward offers "no thanks".
    static constexpr float kNoThanksDelay = 3.0f;
    /// Icons of a collected reward's flight.
    static constexpr int kFlightIcons = 10;

    // Set by the popup's template.
    Ref<Image> img_reward;
    Ref<GameObject> obj_value;
    Ref<Text> txt_value;
    /// Pictures of the reward: 0 coin, 1 diamond, 2 skin.
    std::vector<SpritePtr> listSprite;
    /// The skin's skeletal picture (may be absent: the skin sprite shows instead).
    Ref<Spine::SkeletonGraphic> skeGraphic;
    /// The plain collect buttons' rectangle.
    Ref<RectTransform> btn_collectCurrency;
    Ref<Button> btn_collectSkin, btn_collect, btn_collectX2, btn_collectAds, btn_nothanks;
    Ref<PopupAnimatorController> popupAnimatorController;

    // The reward on show.
    int32_t value = 0;
    bool isGained = false;
    int32_t gainValue = 0;
    ItemResourceType itemResourceType = ItemResourceType::None;
    /// Run (once) when the popup closes.
    std::function<void()> action;
    /// The screen that opened the popup.
    eUIName uiShow = eUIName::None;

    /// Opens: not gained yet, a white picture, `uiShow` from args[0] (None without one), no "no thanks",
    /// the opening clip.
    void Init(const UIArgs& args) override;
    /// Runs and clears the closing action, then closes the popup.
    void Pop() override;

    /// Shows a reward: its amount, its picture and the collect buttons (with `isAds` only the
    /// advertisement one, and "no thanks" 3 s later). A negative amount shows 0 (logged).
    void Reward(ItemResourceType type, int32_t amount, bool isAds);
    /// The action to run when the popup closes.
    void SetNext(std::function<void()> nextAction) { action = std::move(nextAction); }

    /// Collects the amount shown.
    void CollectClick();
    /// Coins and diamonds only: a rewarded advertisement, and the double amount when it is earned.
    void CollectX2Click();
    /// A rewarded advertisement, and the double amount when it is earned.
    void CollectAdsClick();
    /// Collects the skin.
    void CollectSkinClick();
    /// Closes with the closing clip, collecting nothing.
    void NoThanksClick();
    /// Closes at once.
    void CloseEvent();
    /// Collects once: `amount` (doubled with `isAds`) granted to the game data and flown to its counter
    /// for coins and diamonds; then the closing clip. Later calls do nothing.
    void GetReward(int32_t amount, bool isAds);

    /// The analytics location of the double-reward advertisement: none.
    virtual AnalyticID::LocationTracking GetRewardPlace() const { return AnalyticID::LocationTracking::none; }
    /// The analytics location of the screen: none.
    virtual AnalyticID::LocationTracking GetScreenPlace(bool) const {
        return AnalyticID::LocationTracking::none;
    }

protected:
    /// Binds the buttons.
    void Awake() override;
    /// The end of the closing clip closes the popup.
    void Start() override;

private:
    Routine ShowNoThanksLater();
    void ShowPicture(ItemResourceType type);
    void PlayOpen();
    void PlayClose();
    void AskReward(AnalyticID::LocationTracking location);

    RoutineHandle _noThanks;
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
