/*
 * Runs one announcement from opening to payout: Init shows the fruit and both amounts, one tap on
 * either claim button takes the claim, and the advertisement's answer leads through Pay and
 * EndClaim to the closing clip. The answer and the end of the coin flight arrive as callbacks that
 * may come late, so each carries the opening number it was made for and is dropped when OnEnable
 * has since raised it. _claimed admits one claim per opening, _ended one closing. Without the
 * advertisement service, the game constants or the clips, the same steps run directly.
 */
#include "game/ui/UnlockCharacterPopup.h"

#include <string>

#include "core/enums/AnalyticID.h"
#include "core/enums/MediationType.h"
#include "framework/data/GameData.h"
#include "game/art/GameArt.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitCollection.h"
#include "game/gameplay/GameplayManager.h"
#include "game/ui/AddItemEffectPopup.h"
#include "platform/engine/Log.h"
#include "services/hub/API.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::MediationType;
using Loomkit::UI::Scripts::CanvasPopup::TryGetIntArg;
using Loomkit::UI::Scripts::CanvasPopup::UIArgs;

}  // namespace

// Read when the captions are written and again when a claim pays, so the payout follows the
// constants as they stand at that moment. Missing constants give 5, while a configured 0 stays 0.
int32_t UnlockCharacterPopup::CoinUnlock() {
    const auto* config = GameConfig::GameConfig::Existing();
    if (!config) return 5;
    if (config->CoinUnlockCharacter < 0) {
        Debug::LogError("UnlockCharacterPopup: CoinUnlockCharacter " +
                        std::to_string(config->CoinUnlockCharacter) + " is below 0; a claim pays nothing");
        return 0;
    }
    return config->CoinUnlockCharacter;
}

void UnlockCharacterPopup::Awake() {
    if (PopupAnimatorController* anim = popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
}

void UnlockCharacterPopup::Start() {
    // Bound here and not in OnEnable, which runs on each opening and would add another listener
    // every time.
    if (Button* claim = claimButton.get()) claim->onClick().AddListener([this] { ClaimButton(); });
    if (Button* ads = claimAdsButton.get()) ads->onClick().AddListener([this] { ClaimAdsButton(); });
}

void UnlockCharacterPopup::OnEnable() {
    ++_opening;
    _claimed = false;
    _ended = false;
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void UnlockCharacterPopup::Init(const UIArgs& args) {
    int32_t id = kDefaultFruit;
    // The range test runs only when an integer was read. With {13} the id passes the reading,
    // fails against the highest id 12, and is put back to the default, so the lookups below get a
    // known id.
    if (!TryGetIntArg(args, 0, id) || id < Art::FruitMinId || id > Art::FruitMaxId) {
        Debug::LogError("UnlockCharacterPopup: opened without a fruit id 1.." + std::to_string(Art::FruitMaxId) +
                        "; fruit " + std::to_string(kDefaultFruit) + " is shown");
        id = kDefaultFruit;
    }
    _idFruit = id;
    const int32_t coins = CoinUnlock();
    if (Text* ads = claimAdsTxt.get()) ads->SetText(std::to_string(2 * coins));
    if (Text* claim = claimTxt.get()) claim->SetText(std::to_string(coins));
    GameData* data = GameData::Existing();
    const int theme = data ? data->ThemeSelected() : 0;
    if (Text* name = nameCharacterTxt.get()) name->SetText(FruitCollection::GetFruitName(theme, id));
    if (Image* icon = iconFruit.get()) icon->SetSprite(FruitCollection::GetFruitIcon(theme, id));
}

void UnlockCharacterPopup::ClaimButton() {
    if (_claimed) return;
    // Set before the request, because without the service the answer runs inside this very call.
    // Both buttons test the flag, so tapping one also shuts the other.
    _claimed = true;
    Ref<UnlockCharacterPopup> self(this);
    const uint32_t opening = _opening;
    auto answered = [self, opening](bool) {
        // Shown or not, the claim pays.
        UnlockCharacterPopup* popup = self.get();
        if (!popup || popup->_opening != opening) return;
        popup->Pay(CoinUnlock(), RectTransform::Of(popup->claimButton.get()));
    };
    if (API* api = API::Existing())
        api->ShowFull(answered, AnalyticID::LocationTracking::unlock_new_fruit, AnalyticID::KeyAds::none, {},
                      MediationType::None);
    else
        answered(false);
}

void UnlockCharacterPopup::ClaimAdsButton() {
    if (_claimed) return;
    _claimed = true;
    Ref<UnlockCharacterPopup> self(this);
    const uint32_t opening = _opening;
    auto answered = [self, opening](bool earned) {
        UnlockCharacterPopup* popup = self.get();
        if (!popup || popup->_opening != opening) return;
        const int32_t coins = CoinUnlock();
        // With 5 coins configured, an earned reward pays 10 and an unearned one 5, matching the
        // two captions.
        popup->Pay(earned ? 2 * coins : coins, RectTransform::Of(popup->claimAdsButton.get()));
    };
    if (API* api = API::Existing())
        api->ShowReward(answered, AnalyticID::LocationTracking::unlock_new_fruit, AnalyticID::KeyAds::none, {});
    else
        answered(false);
}

void UnlockCharacterPopup::Pay(int32_t coins, RectTransform* from) {
    Ref<UnlockCharacterPopup> self(this);
    const uint32_t opening = _opening;
    // The flight can outlast the popup, so the callback looks the popup up again and passes on the
    // opening it started in.
    auto landed = [self, opening] {
        if (UnlockCharacterPopup* popup = self.get()) popup->EndClaim(opening);
    };
    if (GameConfig::GameConfig* config = GameConfig::GameConfig::Existing()) {
        config->AnimClaimCoin(coins, from, landed, true);
        return;
    }
    // No game constants, so no flight: the coins are granted at once.
    Debug::LogWarning("UnlockCharacterPopup: no GameConfig; " + std::to_string(coins) +
                      " coins are granted without their flight");
    AddItemEffectPopup::GrantWithoutFlight(coins);
    landed();
}

void UnlockCharacterPopup::EndClaim(uint32_t opening) {
    // A flight begun in opening 3 that lands during opening 4 stops here, leaving the newer
    // announcement open.
    if (opening != _opening || _ended) return;
    _ended = true;
    // A popup that is already inactive has nothing to close, but the board below is still asked
    // for its next fruit.
    if (isActiveAndEnabled()) {
        if (PopupAnimatorController* anim = popupAnimatorController.get())
            anim->CloseAnimator();
        else
            EventEndAnimClose();
    }
    if (GameplayManager* board = GameplayManager::Existing()) board->CheckShowHighestFruit();
}

void UnlockCharacterPopup::EventEndAnimClose() {
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
