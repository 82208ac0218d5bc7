/*
 * Runs two booster popups over a shared base: one sells a booster for coins or an ad, the other
 * explains one and uses it from the player's stock. Init reads the booster type from the opening
 * arguments, and the buttons then act on that type through GameplayManager. BoosterUI::CanAct is
 * asked before coins are taken, an ad is shown or stock is spent. Bomb and upgrade are spent when
 * the board applies them, while shake and remove are spent by the popup, so each path has to grant
 * or spend to match.
 */
#include "game/ui/BoosterPopups.h"

#include <cstdint>

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/ui/BoosterUI.h"
#include "platform/engine/Log.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Loomkit::UI::Scripts::CanvasPopup::TryGetArg;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::BoosterType;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;


void Shot(eSoundName sound) {
    if (AudioManager* audio = AudioManager::Existing()) audio->Shot(sound, 1);
}

/// Reads the booster type argument: a BoosterType, or its number.
bool ReadType(const UIArgs& args, BoosterType& out) {
    if (TryGetArg(args, 0, out)) return true;
    int32_t number = -1;
    if (!TryGetArg(args, 0, number)) return false;
    // The range test needs Bomb to be the lowest number and Upgrade the highest, with no gaps
    // between. On failure out is not written, so Init keeps the bomb it started with.
    if (number < int32_t(BoosterType::Bomb) || number > int32_t(BoosterType::Upgrade)) return false;
    out = BoosterType(number);
    return true;
}

/// Grants one booster from the buy popup, tracked.
void CollectOne(ItemResourceType type) {
    if (GameData* data = GameData::Instance())
        data->CollectItem(CurrencyInfo(type, 1), false, AnalyticID::LocationTracking::booster_popup, true,
                          "none");
}

/// Spends one booster from the explanation popup, tracked, and tells the buttons.
void SpendOne(Component* sender, ItemResourceType type) {
    if (GameData* data = GameData::Instance())
        data->SpendItem(CurrencyInfo(type, 1), false, AnalyticID::LocationTracking::booster_coin, true);
    // Posted after the spend, so that listeners read the lowered count.
    EventDispatcherExtension::PostEvent(sender, EventID::UpdateBooster);
}

}  // namespace

// ---- Shared ----------------------------------------------------------------------------------------------

void BoosterPopupBase::Awake() {
    if (Button* close = closeBtn.get()) close->onClick().AddListener([this] { CloseClick(); });
    // Closing takes two steps: CloseClick starts the animation, and the animation's end calls
    // EventEndAnimClose, which pops. Without an animator CloseClick calls it directly, so the
    // popup can still be closed.
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
}

void BoosterPopupBase::OnEnable() {
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void BoosterPopupBase::Init(const UIArgs& args) {
    BoosterType type = BoosterType::Bomb;
    if (!ReadType(args, type))
        Debug::LogError(std::string(TypeName()) + ": opened without a booster type; the bomb is shown");
    boosterType = type;
    // The type's number indexes both lists, so they must follow the enum's order. When a list is
    // too short the picture stays as it was, but the text is emptied so that it cannot describe
    // another booster.
    const size_t index = size_t(type);
    if (Image* icon = iconBooster.get()) {
        if (index < tutSprites.size())
            icon->SetSprite(tutSprites[index]);
        else
            Debug::LogWarning(std::string(TypeName()) + ": no picture for the booster " + EnumName(type));
    }
    if (Text* text = tutTxt.get()) {
        if (index < tutTxts.size()) {
            text->SetText(tutTxts[index]);
        } else {
            text->SetText("");
            Debug::LogWarning(std::string(TypeName()) + ": no description for the booster " + EnumName(type));
        }
    }
}

void BoosterPopupBase::CloseClick() {
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClose();
}

void BoosterPopupBase::EventEndAnimClose() {
    Pop();
}

// ---- Buy -------------------------------------------------------------------------------------------------

int BuyBoosterPopup::Price() {
    auto* config = GameConfig::GameConfig::Existing();
    // Without a config the price is 5. It is asked for twice, by Init for the label and by
    // BuysCoinClick for the charge.
    return config ? config->CoinBuyBooster : 5;
}

void BuyBoosterPopup::Awake() {
    BoosterPopupBase::Awake();
    if (Button* coin = buyCoinBtn.get()) coin->onClick().AddListener([this] { BuysCoinClick(); });
    if (Button* ads = buyAdsBtn.get()) ads->onClick().AddListener([this] { BuysAdsClick(); });
}

void BuyBoosterPopup::Init(const UIArgs& args) {
    BoosterPopupBase::Init(args);
    if (Text* price = coinTxt.get()) price->SetText(std::to_string(Price()));
}

void BuyBoosterPopup::BuysCoinClick() {
    // The box may have changed under the popup (the small fruits merged away): nothing is sold that
    // cannot act now.
    if (!BoosterUI::CanAct(boosterType)) {
        BoosterUI::ShowCannotAct(boosterType, transform());
        return;
    }
    GameData* data = GameData::Instance();
    // Read once, so the test and the charge use the same number. At a price of 5, a balance of 5
    // buys and a balance of 4 opens the shop, as does missing game data; this popup is not popped
    // then.
    const int price = Price();
    if (!data || data->Coin() < price) {
        if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::ShopPopupGameplay);
        return;
    }
    // The charge is made here because BuyBooster takes no payment itself; a finished ad enters the
    // same method without one.
    data->SpendItem(CurrencyInfo(ItemResourceType::Coin, price), true, AnalyticID::LocationTracking::none,
                    true);
    BuyBooster();
}

void BuyBoosterPopup::BuysAdsClick() {
    if (!BoosterUI::CanAct(boosterType)) {
        BoosterUI::ShowCannotAct(boosterType, transform());
        return;
    }
    // The ad's answer comes through a callback, when this popup may be gone, so the callback holds
    // a Ref rather than a raw pointer. An ad that earned nothing leaves the popup open.
    Ref<BuyBoosterPopup> self(this);
    API* api = API::Instance();
    if (!api) return;
    api->ShowReward(
        [self](bool earned) {
            if (!earned) return;
            if (BuyBoosterPopup* popup = self.get()) popup->BuyBooster();
        },
        AnalyticID::LocationTracking::ads_more_booster, AnalyticID::KeyAds::none, {});
}

void BuyBoosterPopup::BuyBooster() {
    // Asked again because the box can change between the click and the ad's answer.
    if (!BoosterUI::CanAct(boosterType)) {
        BoosterUI::ShowCannotAct(boosterType, transform());
        return;
    }
    GameplayManager* board = GameplayManager::Existing();
    switch (boosterType) {
        case BoosterType::Bomb:
            // The grant balances the spend on applying: 2 owned become 3, then 2 again. Without it
            // the purchase would use up one of the player's own.
            CollectOne(ItemResourceType::BoosterBomb);
            if (board) board->UseBoosterBomb();  // applying it spends it again
            break;
        case BoosterType::Skake:
            // Nothing is granted for shake or remove, since the board call does not spend them
            // (TutBoosterPopup does that itself). The bought one is used at once and the owned
            // count stays as it was.
            if (board) board->UseBoosterShake();
            break;
        case BoosterType::Remove:
            if (board) board->UseBoosterRemove();
            break;
        case BoosterType::Upgrade:
            CollectOne(ItemResourceType::BoosterUpgrade);
            if (board) board->UseBoosterUpgrade();
            break;
    }
    Shot(eSoundName::SuccessReward);
    Pop();
}

// ---- Explanation -----------------------------------------------------------------------------------------

void TutBoosterPopup::Awake() {
    BoosterPopupBase::Awake();
    if (Button* gotIt = gotItBtn.get()) gotIt->onClick().AddListener([this] { UseBooster(); });
}

void TutBoosterPopup::UseBooster() {
    // Copied because the type is still needed for the Push that follows Pop.
    const BoosterType type = boosterType;
    if (!BoosterUI::CanAct(type)) {
        // The box changed while the explanation was read: nothing is spent on a booster that cannot act.
        BoosterUI::ShowCannotAct(type, transform());
        Pop();
        return;
    }
    if (BoosterUI::OwnedCount(type) <= 0) {
        // The first choice of a booster explains it even when none is owned; applying it then would spend
        // one the player does not have, so the buy offer comes instead.
        Pop();
        // The type travels as the first argument, where ReadType looks for it when the buy popup
        // runs Init.
        if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Push(eUIName::BuyBoosterPopup, {type});
        return;
    }
    GameplayManager* board = GameplayManager::Existing();
    switch (type) {
        case BoosterType::Bomb:
            // Spending here too would make one use cost two boosters, the same as for the upgrade
            // below.
            if (board) board->UseBoosterBomb();  // spent when applied
            break;
        case BoosterType::Skake:
            // The popup pays for shake and remove before the board acts: 2 owned become 1, and
            // SpendOne's event refreshes the buttons.
            SpendOne(this, ItemResourceType::BoosterShake);
            if (board) board->UseBoosterShake();
            break;
        case BoosterType::Remove:
            Shot(eSoundName::SuccessReward);
            SpendOne(this, ItemResourceType::BoosterRemove);
            if (board) board->UseBoosterRemove();
            break;
        case BoosterType::Upgrade:
            if (board) board->UseBoosterUpgrade();  // spent when applied
            break;
    }
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
