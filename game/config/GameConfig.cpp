/*
 * Hands out pooled effects to the board and the HUD, starts the coin flight, and supplies the
 * level cap to the game data. Each spawner takes its object through Take, which may yield null,
 * then places and scales it. Toasts and combo banners share Rise, which moves them and times their
 * switch-off. A coin claim ends either in the flight popup or in a grant without a flight, and the
 * caller's callback is handed on in both cases. The scale lists are read by fruit id, so their
 * order has to follow the ids.
 */
#include "game/config/GameConfig.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameDataHooks.h"
#include "framework/pool/PoolingManager.h"
#include "framework/popups/CurrencyManager.h"
#include "game/art/GameArt.h"
#include "game/gameplay/GameplayManager.h"
#include "game/ui/AddItemEffectPopup.h"
#include "game/ui/GameplayMenu.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GameConfig {

namespace {

using GameDataScripts::Scripts::GameDataHooks;
using GamePlay::UI::AddItemEffectPopup;
using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;

// How long a toast or a combo banner rises, and when it goes back to the pool.
constexpr float kRiseSeconds = 1.0f;
// The toast's start and end heights on the HUD's safe area, and the combo banner's rise.
constexpr float kToastStartY = 430.0f;
constexpr float kToastEndY = 600.0f;
// Over the same kRiseSeconds the toast climbs 600 - 430 = 170 units and the banner 200.
constexpr float kComboEndY = 200.0f;
// The marker is drawn a little wider than the fruit, the merge effect half again as wide as the fruit.
constexpr float kTargetOverFruit = 1.1f;
constexpr float kVfxOverFruit = 1.5f;
constexpr float kTargetArtSize = 1.0f;  // "TargetMarker" across at scale 1, in world units
constexpr float kVfxArtSize = 1.28f;    // "Vfx/Merge" across at scale 1, in world units

// Null means either that no pool manager lives or that the pool gave nothing, so each caller
// checks the result before touching it. Only GetCombo passes an index; the other spawners leave it
// at -1.
BasePooling* Take(ePoolKey key, Transform* parent, int index = -1) {
    PoolingManager* pool = PoolingManager::Instance();
    if (!pool) return nullptr;
    return pool->GetObject(key, parent, index);
}

// Puts a rising object at `startY` and moves it to `endY` over the rise time, then runs `callBack`. A
// rectangle moves its anchored position; a plain transform its local position.
void Rise(BasePooling* item, float startY, float endY, GameConfig::Action callBack) {
    Transform* t = item->transform();
    // A reused object may still carry a tween from its last showing. It is killed before scale and
    // position are written, or it could overwrite them on its next step.
    DOTween::Kill(t);
    t->SetLocalScale(Vector3::one());
    Tween rise;
    if (RectTransform* rect = RectTransform::Of(item)) {
        rect->SetAnchoredPosition({0, startY});
        rise = DOAnchorPosY(rect, endY, kRiseSeconds);
    } else {
        t->SetLocalPosition({0, startY, 0});
        rise = DOLocalMove(t, {0, endY, 0}, kRiseSeconds);
    }
    // An empty callback is not attached, since calling an empty std::function throws.
    if (callBack) rise.OnComplete(std::move(callBack));
    // The switch-off has its own timer, separate from the tween. Both use kRiseSeconds: a shorter
    // wait would cut the rise short, a longer one would leave the object standing at its end
    // height.
    item->Disable(kRiseSeconds);
}

/// Runs a caller's callback; one that throws is logged and skipped.
void RunCallback(const GameConfig::Action& callback) {
    // Serves the paths without a flight; when the popup opens, the callback is moved into it
    // instead.
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GameConfig.AnimClaimCoin: the callback failed: ") + e.what());
    }
}

/// The coin counter of the live currency bar (the enabled instance), or nullptr.
RectTransform* LiveCoinCounter() {
    if (!CurrencyManager::IsInstanceValid()) return nullptr;
    CurrencyManager* bar = CurrencyManager::Instance();
    // A disabled bar counts as no bar, because a flight needs a counter that is on screen as its
    // goal.
    if (!bar || !bar->isActiveAndEnabled()) return nullptr;
    return bar->posCoin.get();
}

}  // namespace

// The checks run in a fixed order: the value, then the counter the coins fly to, then the popup.
// Each branch that stops early returns right after its callback, so a claim cannot be granted
// there and then fly as well.
void GameConfig::AnimClaimCoin(int value, RectTransform* startRect, Action callback, bool setCoinFake) {
    // A value of 0 ends quietly, while -3 logs a warning. Both still run the callback, so a caller
    // waiting for it goes on.
    if (value <= 0) {
        if (value < 0)
            Debug::LogWarning("GameConfig.AnimClaimCoin: a value of " + std::to_string(value) +
                              " grants nothing");
        RunCallback(callback);
        return;
    }
    RectTransform* counter = LiveCoinCounter();
    if (!counter) {
        Debug::LogWarning("GameConfig.AnimClaimCoin: no coin counter is showing; " + std::to_string(value) +
                          " coin(s) are granted without a flight");
        AddItemEffectPopup::GrantWithoutFlight(value);
        RunCallback(callback);
        return;
    }
    CanvasManager* canvas = CanvasManager::Existing();
    // The cast gives null for a null pointer as well as for a popup of another type, so the one
    // check below covers a missing canvas, a failed push and a wrong type.
    auto* popup =
        canvas ? dynamic_cast<AddItemEffectPopup*>(canvas->Push(eUIName::AddItemEffectPopup)) : nullptr;
    if (!popup) {
        Debug::LogError("GameConfig.AnimClaimCoin: the coin flight could not be opened; " +
                        std::to_string(value) + " coin(s) are granted without a flight");
        AddItemEffectPopup::GrantWithoutFlight(value);
        RunCallback(callback);
        return;
    }
    // The callback is moved only here, after the last branch that still needs it.
    popup->ShowCoinUI(value, startRect, counter, std::move(callback), setCoinFake);
}

void GameConfig::SetupAnimCoin(int value, RectTransform* rectTransform, Action callback) {
    AnimClaimCoin(value, rectTransform, std::move(callback), false);
}

void GameConfig::OnAwakeInstance() {
    InstallHooks();
}

void GameConfig::InstallHooks() {
    // The lambda captures nothing and looks the config up on each call, so it keeps no pointer to
    // a destroyed config and sees later changes of TotalLevel. A TotalLevel of 50 answers 50; 0
    // logs an error and answers the default; no config answers the default without a log.
    GameDataHooks::SetTotalLevel([] {
        const GameConfig* config = Existing();
        if (!config) return GameDataHooks::kDefaultTotalLevel;
        if (config->TotalLevel < 1) {
            Debug::LogError("GameConfig: TotalLevel " + std::to_string(config->TotalLevel) +
                            " is below 1; the level cap stays " +
                            std::to_string(GameDataHooks::kDefaultTotalLevel));
            return GameDataHooks::kDefaultTotalLevel;
        }
        // Return type deduction needs the same type from each return statement, hence the explicit
        // int.
        return int(config->TotalLevel);
    });
}

std::vector<float> GameConfig::DefaultTargetScales() {
    std::vector<float> scales;
    for (int id = Art::FruitMinId; id <= Art::FruitMaxId; ++id)
        scales.push_back(Art::FruitDiameter(id) * kTargetOverFruit / kTargetArtSize);
    return scales;
}

std::vector<float> GameConfig::DefaultVfxMergeScales() {
    std::vector<float> scales;
    for (int id = Art::FruitMinId; id <= Art::FruitMaxId; ++id)
        scales.push_back(Art::FruitDiameter(id) * kVfxOverFruit / kVfxArtSize);
    return scales;
}

float GameConfig::ScaleFor(const std::vector<float>& list, int id, const char* listName) {
    // The lower bound is tested before the cast, as a negative id would turn into a huge size_t.
    // With 12 entries, id 12 reads index 11, while ids 0 and 13 fall through to the error and
    // scale 1.
    if (id >= 1 && size_t(id) <= list.size()) return list[size_t(id - 1)];
    Debug::LogError(std::string("GameConfig: ") + listName + " has no entry for fruit " + std::to_string(id) +
                    " (" + std::to_string(list.size()) + " entries); scale 1 is used");
    return 1.0f;
}

BasePooling* GameConfig::GetTarget(int id, Transform* transform) {
    BasePooling* marker = Take(ePoolKey::Target, transform);
    if (!marker) return nullptr;
    Transform* t = marker->transform();
    // Position and scale are both written on each take, because a reused object may still hold
    // those of another fruit.
    t->SetLocalPosition(Vector3::zero());
    const float s = ScaleFor(ListScaleTarget, id, "ListScaleTarget");
    t->SetLocalScale({s, s, s});
    return marker;
}

BasePooling* GameConfig::GetVfxMerge(int id, Transform* transform) {
    BasePooling* vfx = Take(ePoolKey::VfxFruit, transform);
    if (!vfx) return nullptr;
    Transform* t = vfx->transform();
    t->SetLocalPosition(Vector3::zero());
    const float s = ScaleFor(ListScaleVfxMerge, id, "ListScaleVfxMerge");
    t->SetLocalScale({s, s, s});
    return vfx;
}

// The id is not used: the effect looks the same for each fruit. It is parented to the board and
// not to the fruit, so it does not depend on the fruit staying alive.
BasePooling* GameConfig::GetVfxRemove(int, Transform* transform) {
    if (!transform) {
        Debug::LogError("GameConfig: GetVfxRemove needs the removed fruit's transform");
        return nullptr;
    }
    Transform* board = GamePlay::GameplayManager::IsInstanceValid()
                           ? GamePlay::GameplayManager::Instance()->PosStayFruit()
                           : nullptr;
    // Without a board the effect goes beside the fruit, in the fruit's own parent.
    if (!board) board = transform->parent();
    // The fruit's local position is reused as it stands under the new parent, so it fits when the
    // fruit sits directly in that parent.
    const Vector3 at = transform->localPosition();
    BasePooling* vfx = Take(ePoolKey::VfxRemove, board);
    if (!vfx) return nullptr;
    Transform* t = vfx->transform();
    // A fruit at (1, 2) gets its effect at (1.3, 1.5).
    t->SetLocalPosition({at.x + 0.3f, at.y - 0.5f, 0});
    t->SetLocalScale(Vector3::one());
    return vfx;
}

// The transform argument is ignored; the toast goes under the HUD's safe area. When null is
// returned the callback has not been run and will not be, so a caller that depends on it must
// check the result.
BasePooling* GameConfig::GetNotification(const std::string& noti, Transform*, Action callBack) {
    GamePlay::UI::GameplayMenu* menu = GamePlay::UI::GameplayMenu::Existing();
    RectTransform* safe = menu ? menu->SafeRect() : nullptr;
    if (!safe) {
        Debug::LogError("GameConfig: no HUD safe area for the toast \"" + noti + "\"");
        return nullptr;
    }
    BasePooling* label = Take(ePoolKey::NotificationLabel, safe);
    if (!label) return nullptr;
    if (Text* text = label->gameObject()->GetComponentInChildren<Text>(true))
        text->SetText(noti);
    else
        Debug::LogError("GameConfig: the toast " + label->gameObject()->name() + " has no text");
    // A toast without a text component still rises, so its callback is attached all the same.
    Rise(label, kToastStartY, kToastEndY, std::move(callBack));
    return label;
}

BasePooling* GameConfig::GetCombo(int id, Transform* transform, Action callBack) {
    // Here the id is the pool index that selects the banner variant, not a key into a scale list.
    // If nothing is taken, the callback is dropped.
    BasePooling* combo = Take(ePoolKey::Combo, transform, id);
    if (!combo) return nullptr;
    Rise(combo, 0.0f, kComboEndY, std::move(callBack));
    return combo;
}

}  // namespace LoomkitSample::GameConfig
