/*
 * Turns a tap on a booster button into a toast, the explanation popup, direct use or the buy
 * popup, which SelectClick tries in that order. The owned counts and first-use flags live in
 * GameData and the state of the box in GameplayManager. The button keeps no copy of either, so
 * UpdateCount reads the count afresh on enabling, on each UpdateBooster event and during a use.
 * OwnedCount, CanAct and ShowCannotAct are static, so code without a button instance can apply the
 * same rules.
 */
#include "game/ui/BoosterUI.h"

#include <string>

#include "core/enums/ItemResourceType.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::Assistants::DesignPattern::Listener;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::BoosterType;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;


/// Spends one booster at the location "use", tracked.
void SpendOne(ItemResourceType type) {
    // The amount is fixed at 1, and without game data nothing is spent.
    if (GameData* data = GameData::Instance()) data->SpendItem(CurrencyInfo(type, 1), false, "use", true);
}

}  // namespace

int32_t BoosterUI::OwnedCount(BoosterType type) {
    GameData* data = GameData::Instance();
    if (!data) return 0;
    switch (type) {
        case BoosterType::Bomb:
            return data->BoosterBomb();
        case BoosterType::Skake:
            return data->BoosterShake();
        case BoosterType::Remove:
            return data->BoosterRemove();
        case BoosterType::Upgrade:
            return data->BoosterUpgrade();
    }
    // Reached only by a value outside the four cases, which counts as none owned.
    return 0;
}

void BoosterUI::Awake() {
    // Bound here and not in OnEnable, so switching the button off and on does not add a second
    // listener and run SelectClick twice per tap.
    if (Button* button = selectBtn.get()) button->onClick().AddListener([this] { SelectClick(); });
}

void BoosterUI::OnEnable() {
    // Built from the same object and method as in OnDisable, so that the removal names the
    // listener registered here.
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateBooster,
                                               Listener(this, &BoosterUI::OnUpdateBooster));
    // Changes made while the button was disabled were not heard, so the count is read once after
    // registering.
    UpdateCount();
}

void BoosterUI::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateBooster,
                                             Listener(this, &BoosterUI::OnUpdateBooster));
}

void BoosterUI::OnUpdateBooster(Component*, const EventArgs&) {
    UpdateCount();
}

void BoosterUI::UpdateCount() {
    const int32_t owned = OwnedCount(boosterType);
    // The two conditions are exact opposites, so plus and badge are never switched on together: 0
    // owned shows the plus, 3 owned shows the badge with "3".
    if (GameObject* mark = plus.get()) mark->SetActive(owned <= 0);
    if (GameObject* badge = count.get()) badge->SetActive(owned > 0);
    if (Text* text = countTxt.get()) text->SetText(std::to_string(owned));
}

bool BoosterUI::CanAct(BoosterType type) {
    GameplayManager* board = GameplayManager::Existing();
    // Without a board the answer is no, so SelectClick ends in the toast and opens no popup.
    if (!board) return false;
    switch (type) {
        case BoosterType::Bomb:
        case BoosterType::Skake:
            // Bomb and Skake share one test; Upgrade passes the opposite flag, and Remove has a
            // test of its own for small fruit.
            return board->CheckHaveFruit(false);
        case BoosterType::Upgrade:
            return board->CheckHaveFruit(true);
        case BoosterType::Remove:
            return board->CheckHaveSmallFruit();
    }
    return false;
}

void BoosterUI::ShowCannotAct(BoosterType type, Transform* parent) {
    // Only Remove has its own text; the other three types share the general one.
    const char* toast = type == BoosterType::Remove ? kNoSmallFruitToast : kNoFruitToast;
    if (auto* config = GameConfig::GameConfig::Existing()) config->GetNotification(toast, parent, {});
}

bool BoosterUI::CheckAvailable() {
    if (CanAct(boosterType)) return true;
    ShowCannotAct(boosterType, transform());
    return false;
}

bool BoosterUI::TakeFirstUse() const {
    GameData* data = GameData::Instance();
    // Without game data this is no first use; OwnedCount is then 0 as well, so SelectClick goes on
    // to the buy popup.
    if (!data) return false;
    switch (boosterType) {
        case BoosterType::Bomb:
            // The flag is set as soon as it is found unset, before the explanation opens. Closing
            // that popup without confirming therefore still counts as the first use, and the next
            // tap goes on to the owned count.
            if (data->TutBomb()) return false;
            data->SetTutBomb(true);
            return true;
        case BoosterType::Skake:
            if (data->TutShake()) return false;
            data->SetTutShake(true);
            return true;
        case BoosterType::Remove:
            if (data->TutRemove()) return false;
            data->SetTutRemove(true);
            return true;
        case BoosterType::Upgrade:
            if (data->TutUpgrade()) return false;
            data->SetTutUpgrade(true);
            return true;
    }
    return false;
}

void BoosterUI::SelectClick() {
    // One booster at a time: while the bomb flies or an upgraded fruit scales in (the buttons are back by
    // then) a second choice would act on a board that is still changing.
    if (GameplayManager* board = GameplayManager::Existing();
        board && (board->IsUsedBooster() || board->BombInFlight() || board->UpgradeApplying()))
        return;
    // Must come before TakeFirstUse: a tap that ends in the toast would otherwise use up the one
    // explanation.
    if (!CheckAvailable()) return;
    CanvasManager* canvas = CanvasManager::Instance();
    // Comes before the owned count, so a first tap opens the explanation even when none is owned.
    if (TakeFirstUse()) {
        if (canvas) canvas->Push(eUIName::TutBoosterPopup, {boosterType});
        return;
    }
    if (OwnedCount(boosterType) > 0) {
        UseOwned();
        return;
    }
    if (canvas) canvas->Push(eUIName::BuyBoosterPopup, {boosterType});
}

void BoosterUI::UseOwned() {
    GameplayManager* board = GameplayManager::Existing();
    // Checked before the switch, so nothing is spent when there is no board to act on.
    if (!board) return;
    switch (boosterType) {
        case BoosterType::Bomb:
            // Nothing has been spent yet, so with 3 owned the badge still shows 3 while the bomb
            // is being aimed.
            UpdateCount();
            board->UseBoosterBomb();  // spent when the bomb is applied to a fruit
            break;
        case BoosterType::Skake:
            // Spent before the board acts, unlike Bomb and Upgrade. UpdateCount follows the
            // spending so that the badge shows the reduced number: 1 owned becomes 0 and the plus
            // appears.
            SpendOne(ItemResourceType::BoosterShake);
            UpdateCount();
            board->UseBoosterShake();
            break;
        case BoosterType::Remove:
            SpendOne(ItemResourceType::BoosterRemove);
            UpdateCount();
            board->UseBoosterRemove();
            break;
        case BoosterType::Upgrade:
            UpdateCount();
            board->UseBoosterUpgrade();  // spent when a fruit is upgraded
            break;
    }
}

}  // namespace LoomkitSample::GamePlay::UI
