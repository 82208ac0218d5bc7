/*
 * Gives coins for rewarded advertisements in two screens that share one template, and asks before
 * coins are spent. In the shop a tap sends a request, and its answer grants the coins by one of
 * three paths that exclude each other. In the confirmation Init turns the arguments into a price
 * of 0 or more, which BuyClick tests against the balance before it spends. Both close the same
 * way: the closing clip, if there is one, then EventEndAnimClose, which pops the screen.
 */
#include "game/ui/ShopPopup.h"

#include "core/enums/AnalyticID.h"
#include "core/enums/ItemResourceType.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::UI::Scripts::CanvasPopup::TryGetIntArg;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

}  // namespace

// ---- Coin shop -------------------------------------------------------------------------------------------

template <class T>
int CoinShopBase<T>::FreeCoins() {
    // The value is read at each call and not stored. The function is static, so the
    // advertisement's callback can still use it once the shop is gone.
    auto* config = GameConfig::GameConfig::Existing();
    return config ? config->CoinFreeAds : 2;
}

template <class T>
void CoinShopBase<T>::Awake() {
    // The base Awake comes first, since the test below depends on the single-instance registration
    // it does. A removed copy then binds nothing.
    Loomkit::UI::Scripts::CanvasPopup::SingletonUI<T>::Awake();
    if (this->IsRemovedCopy()) return;
    if (Button* close = closeBtn.get()) close->onClick().AddListener([this] { CloseClick(); });
    if (Button* free = freeCoinBtn.get()) free->onClick().AddListener([this] { FreeCoinClick(); });
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
}

template <class T>
void CoinShopBase<T>::OnEnable() {
    if (this->IsRemovedCopy()) return;
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
    if (Text* coins = coinTxt.get()) coins->SetText(std::to_string(FreeCoins()));
}

template <class T>
void CoinShopBase<T>::FreeCoinClick() {
    // One advertisement at a time: a second tap before the first answers would ask again.
    if (_waitingAds) return;
    API* api = API::Instance();
    // Leaving before the flag is set keeps the button usable for a later tap.
    if (!api) return;
    // This is set before the request, because an answer that came during the call would clear it
    // first; set afterwards, it would stay true and block the button.
    _waitingAds = true;
    // The cast holds because T derives from CoinShopBase of T. The callback tests this Ref instead
    // of using `this`, which may no longer exist by then.
    Ref<T> self(static_cast<T*>(this));
    api->ShowReward(
        [self](bool earned) {
            T* shop = self.get();
            if (!shop) {
                // The shop went away while the advertisement showed: the earned coins are still the
                // player's, granted without a flight.
                if (earned)
                    if (GameData* data = GameData::Instance())
                        data->CollectItem(CurrencyInfo(ItemResourceType::Coin, FreeCoins()), false,
                                          AnalyticID::LocationTracking::shop, true, "none");
                return;
            }
            // This is cleared whatever the result, so a player who left the advertisement early
            // can ask again.
            shop->_waitingAds = false;
            if (!earned) return;
            if (auto* config = GameConfig::GameConfig::Existing()) {
                // The flight starts at the shop's own rectangle. With CoinFreeAds at 2, this
                // passes 2 coins, and the branch below is then skipped, so one advertisement is
                // not paid twice.
                config->AnimClaimCoin(FreeCoins(), RectTransform::Of(shop->gameObject()), nullptr, true);
            } else if (GameData* data = GameData::Instance()) {
                // No game constants (no flight to open): the coins are granted where they stand.
                data->CollectItem(CurrencyInfo(ItemResourceType::Coin, FreeCoins()), false,
                                  AnalyticID::LocationTracking::shop, true, "none");
                EventDispatcherExtension::PostEvent(shop, EventID::UpdateData);
            }
        },
        AnalyticID::LocationTracking::shop, AnalyticID::KeyAds::none, {});
}

template <class T>
void CoinShopBase<T>::CloseClick() {
    // Closing does not cancel a pending advertisement: its callback still grants the coins, with
    // or without the shop.
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClose();
}

template <class T>
void CoinShopBase<T>::EventEndAnimClose() {
    // Pop comes from a base that depends on T, so it is found only through `this->`.
    this->Pop();
}

// The template's bodies live in this .cpp, so each concrete screen needs its instantiation here; a
// new one without it would fail to link.
template class CoinShopBase<ShopPopup>;
template class CoinShopBase<ShopPopupGameplay>;

// ---- Purchase confirmation -------------------------------------------------------------------------------

std::string PurchasePopup::TitleFor(int price) {
    // The price is wrapped in the text's colour markup: 30 shows as a green 30 at the start of the
    // second of three lines.
    return "Are you sure you want to spend\n<color=green>" + std::to_string(price) +
           "</color> gold coins to purchase\nthe item?";
}

void PurchasePopup::Awake() {
    SingletonUI::Awake();
    if (IsRemovedCopy()) return;
    if (Button* close = closeBtn.get()) close->onClick().AddListener([this] { CloseClick(); });
    if (Button* buy = buyBtn.get()) buy->onClick().AddListener([this] { BuyClick(); });
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
}

void PurchasePopup::OnEnable() {
    if (IsRemovedCopy()) return;
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void PurchasePopup::Init(const UIArgs& args) {
    // Each Init allows one new purchase, together with its new price.
    _bought = false;
    int32_t kind = 0;
    // An empty list skips this warning, as the price check below already reports it. A mistyped
    // kind with a price of 30 logs here and can still be bought.
    if (!TryGetIntArg(args, 0, kind) && !args.empty())
        Debug::LogWarning("PurchasePopup: the item kind is not a whole number; 0 is kept");
    skinType = kind;
    int32_t price = 0;
    if (!TryGetIntArg(args, 1, price)) {
        Debug::LogError("PurchasePopup: opened without a whole-number price; nothing can be bought");
        price = 0;
    } else if (price < 0) {
        Debug::LogError("PurchasePopup: a negative price (" + std::to_string(price) +
                        "); nothing can be bought");
        price = 0;
    }
    // BuyClick relies on this never being negative here: 30 stays 30, while -5 or a missing price
    // becomes 0.
    coinUnlock = price;
    if (Text* title = titleTxt.get()) title->SetText(TitleFor(price));
    if (Text* coins = coinTxt.get()) coins->SetText(std::to_string(price));
}

void PurchasePopup::BuyClick() {
    if (_bought) return;  // one spend per opening, however often the button is tapped
    // A price of 0 needs its own test, because it would pass the balance check below: even a
    // balance of 0 is not less than 0.
    if (coinUnlock <= 0) {
        Debug::LogWarning("PurchasePopup: no price to pay; nothing is spent");
        return;
    }
    GameData* data = GameData::Instance();
    if (!data) return;
    // With a price of 30, a balance of 29 is refused and one of 30 goes down to 0. A refusal
    // leaves _bought false, so a later tap can succeed.
    if (data->Coin() < coinUnlock) {
        // Refused: the balance never goes below zero for an item.
        Debug::Log("PurchasePopup: " + std::to_string(data->Coin()) + " coins are fewer than the price " +
                   std::to_string(coinUnlock));
        return;
    }
    // This is set before the spend, so further taps during the closing clip stop at the first
    // line. It stays true until the next Init, which lets the opener read HasBought after the
    // close.
    _bought = true;
    data->SpendItem(CurrencyInfo(ItemResourceType::Coin, coinUnlock), true,
                    AnalyticID::LocationTracking::none, true);  // the spend refreshes the coin counters
    if (AudioManager* audio = AudioManager::Existing()) audio->Shot(eSoundName::SuccessReward, 1);
    CloseClick();
}

void PurchasePopup::CloseClick() {
    // Nothing is spent here and _bought is left alone, so closing without buying leaves HasBought
    // false.
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClose();
}

void PurchasePopup::EventEndAnimClose() {
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
