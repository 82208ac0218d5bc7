/*
 * Flies reward icons over the UI canvas or sprites through the world, and splits a reward's value
 * among the icons. The UI entry points pack their arguments into a Flight, raise countShowUI and
 * start FlightRoutine, directly or once a banner has popped in. The routine launches icons through
 * EffectItemUI, whose tweens end in SetDataDoneEffectItemUI; after a fixed wait FinishFlight
 * lowers countShowUI and runs the end callback. World sprites take the separate SpriteRoutine,
 * which carries no value and leaves the counter alone. Spend labels are shown by a direct call or
 * an event.
 */
#include "framework/effects/AddItemEffectManager.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/effects/ItemShowSpriteController.h"
#include "framework/effects/ItemShowUIController.h"
#include "framework/effects/ItemSpendShowUIController.h"
#include "framework/haptics/VibrationManager.h"
#include "framework/pool/PoolingManager.h"
#include "platform/anim/TransformTweens.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Loomkit::UI::Scripts::ItemUI {

namespace {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::Assistants::DesignPattern::Listener;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PooledRef;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::Vibration::HapticType;
using Loomkit::Vibration::VibrationManager;
using LoomkitSample::GameDataScripts::Scripts::GameData;

/// The banner pops in and out in this long, on unscaled time.
constexpr float kBannerSeconds = 0.2f;
/// Icons and sprites spin at this many degrees per second.
constexpr float kSpinSpeed = 100.0f;
/// Icons reach their end scale in this long; sprites grow at this many units per second.
constexpr float kScaleSeconds = 1.0f;
/// Type2: the burst to P1 and the pause there before the bend.
constexpr float kBurstSeconds = 0.2f;
constexpr float kBendDelay = 0.2f;
// How far the Type2 path is pushed sideways from the middle of its line; EffectItemUI picks the
// sign per icon.
constexpr float kBendDistance = 2.0f;
/// The path's samples per segment.
constexpr int kPathResolution = 10;
// 180 divided by pi.
constexpr float kDegreesPerRadian = 57.29578f;

/// Runs a flight's callback; one that throws is logged and skipped.
void Run(const EffectCallback& callback, const char* what) {
    if (!callback) return;
    // Callbacks come from callers, so a failure is held here; the steps that follow, such as
    // settling the icon or launching the next sprite, still take place.
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AddItemEffectManager: the ") + what + " callback failed: " + e.what());
    }
}

/// World x and y of a transform at depth 0; the origin (with a warning) when it is gone.
Vector3 FlatPosition(Transform* t, const char* what) {
    if (!t) {
        Debug::LogWarning(std::string("AddItemEffectManager: the ") + what +
                          " transform is missing; the world origin is used");
        return Vector3{};
    }
    Vector3 p = t->position();
    return {p.x, p.y, 0};
}

// Sound and haptics are optional: whichever manager does not exist is passed over, and the landing
// goes on.
void PlayArrival() {
    if (AudioManager* audio = AudioManager::Existing()) audio->Shot(eSoundName::CollectCoin, 1.0f);
    if (VibrationManager* vibration = VibrationManager::Existing()) vibration->Vibrate(HapticType::Sort);
}

}  // namespace

void AddItemEffectManager::OnAwakeInstance() {
    EventDispatcher::RegisterListener(EventID::UpdateCanvas,
                                      Listener(this, &AddItemEffectManager::SetupFollowScene));
    EventDispatcher::RegisterListener(EventID::ShowSpendItemUI,
                                      Listener(this, &AddItemEffectManager::OnShowSpendItemUI));
    // Tells OnDestroy that there are listeners to remove.
    _listening = true;
}

void AddItemEffectManager::OnDestroy() {
    // An object on which OnAwakeInstance never ran has registered nothing. The removals below
    // build their Listener from the same object and method as the registrations, so the two lists
    // must be changed together.
    if (!_listening) return;
    EventDispatcher::RemoveListener(EventID::UpdateCanvas,
                                    Listener(this, &AddItemEffectManager::SetupFollowScene));
    EventDispatcher::RemoveListener(EventID::ShowSpendItemUI,
                                    Listener(this, &AddItemEffectManager::OnShowSpendItemUI));
    _listening = false;
}

void AddItemEffectManager::SetupFollowScene(Component*, const EventArgs&) {
    Canvas* own = canvas.get();
    if (!own) {
        Debug::LogWarning("AddItemEffectManager: no canvas of its own to set up");
        return;
    }
    // Overlay without a camera is the fallback. It stays in force when there is no CanvasManager
    // or when that manager carries no Canvas; otherwise the mode and camera are copied from it, so
    // that icons and screens share one projection.
    own->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    own->SetWorldCamera(nullptr);
    if (CanvasManager* screens = CanvasManager::Existing()) {
        if (Canvas* theirs = screens->GetComponent<Canvas>()) {
            own->SetRenderMode(theirs->renderMode());
            own->SetWorldCamera(theirs->worldCamera());
        }
    }
    own->SetSortingLayerName("UI");
    own->SetSortingOrder(1);
}

// Only logs; the flight goes ahead either way. `toCounter` is false for flights that bring their
// own end transform and for world sprites, because neither looks up a counter in
// listPosShowItemEffect.
void AddItemEffectManager::WarnOfMissingParts(ItemResourceType type, bool toCounter) const {
    if (!SpriteItem(type))
        Debug::LogWarning("AddItemEffectManager: " + EnumName(type) + " has no icon; its icons fly empty");
    if (!toCounter) return;
    for (const PositionShowItemEffect& entry : listPosShowItemEffect)
        if (entry.itemResourceType == type) return;
    Debug::LogWarning("AddItemEffectManager: " + EnumName(type) +
                      " has no counter; its icons fly to the world origin");
}

// Called before countShowUI is raised, so a refused flight leaves the counter as it was. Neither
// of the flight's callbacks runs in that case.
bool AddItemEffectManager::CanFly(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AddItemEffectManager.") + call +
                      ": the manager is inactive, so the flight does not start");
    return false;
}

// ---- Banner flights ---------------------------------------------------------------------------------------

void AddItemEffectManager::ShowItemsUI(ItemResourceType itemType, int valueReward, int amountItem,
                                       float startScale, float endScale, float startAngle, float endAngle,
                                       float timeBetween, float timeMove, EffectCallback callbackOne,
                                       EffectCallback callback, bool effectItemDone, bool) {
    // A negative value is reported, while zero returns silently. Both leave before the counter
    // changes and without running a callback.
    if (valueReward < 0)
        Debug::LogWarning("AddItemEffectManager.ShowItemsUI: a negative value flies nothing");
    if (valueReward <= 0 || !CanFly("ShowItemsUI")) return;
    // The fields are filled by position, so their order must match the Flight declaration. The
    // closing `false` and `{}` are hasEndTrans and endTrans: this flight has no end of its own and
    // heads for the counter of its kind.
    StartBannerFlight({itemType,
                       valueReward,
                       amountItem,
                       startScale,
                       endScale,
                       startAngle,
                       endAngle,
                       timeBetween,
                       timeMove,
                       std::move(callbackOne),
                       std::move(callback),
                       effectItemDone,
                       false,
                       {}},
                      true);
}

void AddItemEffectManager::ShowItemsUIWithEndPos(ItemResourceType itemType, Transform* endPosTrans,
                                                 int valueReward, int amountItem, float startScale,
                                                 float endScale, float startAngle, float endAngle,
                                                 float timeBetween, float timeMove,
                                                 EffectCallback callbackOne, EffectCallback callback,
                                                 bool effectItemDone, bool) {
    if (valueReward < 0)
        Debug::LogWarning("AddItemEffectManager.ShowItemsUIWithEndPos: a negative value flies nothing");
    if (valueReward <= 0 || !CanFly("ShowItemsUIWithEndPos")) return;
    // hasEndTrans is passed as true even when the pointer is null. The flight then ends at the
    // world origin with a warning and does not fall back to the kind's counter.
    StartBannerFlight(
        {itemType, valueReward, amountItem, startScale, endScale, startAngle, endAngle, timeBetween, timeMove,
         std::move(callbackOne), std::move(callback), effectItemDone, true, Ref<Transform>(endPosTrans)},
        false);
}

// Pops a banner in, then hands it to FlightRoutine as the place the icons start from. `centred`
// puts the banner at the middle of its parent; otherwise its position is left as the pool gave it.
// The counter is raised at once, so the flight already counts while the banner is still growing.
void AddItemEffectManager::StartBannerFlight(Flight flight, bool centred) {
    ++countShowUI;
    Transform* under = posRewardUI.get();
    BasePooling* taken = PoolingManager::Instance()
                             ? PoolingManager::Instance()->GetObject(ePoolKey::ItemRewardUIShow, under)
                             : nullptr;
    auto* banner = dynamic_cast<ItemShowUIController*>(taken);
    if (!banner) {
        // An object of another type cannot serve as the banner and is disabled again.
        if (taken) taken->Disable();
        Debug::LogError(
            "AddItemEffectManager: no reward banner could be taken; the icons fly from the reward "
            "place");
        // With no banner the reward still flies, now from the reward place itself. The empty
        // banner reference makes FinishFlight skip the shrinking and lower the counter directly.
        StartRoutine(FlightRoutine(std::move(flight), {}, Ref<Transform>(under)));
        return;
    }
    Transform* t = banner->transform();
    if (centred) t->SetLocalPosition({0, 0, 0});
    // The scale must be zero before the tween below, which grows the banner from its current scale
    // to 1.
    t->SetLocalScale(Vector3::zero());
    t->SetAsLastSibling();
    Vector3 anchored = banner->AnchorPos3D();
    banner->SetAnchorPos3D({anchored.x, anchored.y, 0});
    banner->SetItemType(flight.itemType);
    banner->EnableDisplayImage(false);
    banner->SetValueText("");

    Ref<AddItemEffectManager> self(this);
    Ref<ItemShowUIController> held(banner);
    // The routine starts once the banner is full size; the manager may have gone inactive meanwhile.
    auto pending = std::make_shared<Flight>(std::move(flight));
    // The lambda holds references that are checked again on completion, since the manager or the
    // banner may be gone by then. The flight sits behind a shared pointer because a non-mutable
    // lambda could not move it out of its own capture.
    DOScale(t, 1.0f, kBannerSeconds).SetEase(Ease::OutQuad).SetUpdate(true).OnComplete([self, held, pending] {
        AddItemEffectManager* manager = self.get();
        if (!manager) return;
        if (!manager->isActiveAndEnabled()) {
            Debug::LogWarning("AddItemEffectManager: the manager went inactive before the icons flew");
            // No routine can start on an inactive manager, so the flight is closed here: the
            // banner shrinks, the counter goes down and the end callback runs, though no icon has
            // flown.
            manager->FinishFlight(held, pending->callback);
            return;
        }
        // The start transform stays empty because the banner supplies the start position.
        manager->StartRoutine(manager->FlightRoutine(std::move(*pending), held, {}));
    });
}

// ---- No-banner flights ------------------------------------------------------------------------------------

void AddItemEffectManager::ShowItemsUIWithStartPos(ItemResourceType itemType, Transform* startPosTrans,
                                                   int valueReward, int amountItem, float startScale,
                                                   float endScale, float startAngle, float endAngle,
                                                   float timeBetween, float timeMove,
                                                   EffectCallback callbackOne, EffectCallback callback,
                                                   bool effectItemDone, bool) {
    if (valueReward < 0)
        Debug::LogWarning("AddItemEffectManager.ShowItemsUIWithStartPos: a negative value flies nothing");
    if (valueReward <= 0 || !CanFly("ShowItemsUIWithStartPos")) return;
    ++countShowUI;
    // No banner takes part, so the second argument is empty and the icons start from the caller's
    // transform. With hasEndTrans false they end at the counter of their kind.
    StartRoutine(FlightRoutine({itemType,
                                valueReward,
                                amountItem,
                                startScale,
                                endScale,
                                startAngle,
                                endAngle,
                                timeBetween,
                                timeMove,
                                std::move(callbackOne),
                                std::move(callback),
                                effectItemDone,
                                false,
                                {}},
                               {}, Ref<Transform>(startPosTrans)));
}

void AddItemEffectManager::ShowItemsUIWithPos(ItemResourceType itemType, Transform* startTrans,
                                              Transform* endTrans, int valueReward, int amountItem,
                                              float startScale, float endScale, float startAngle,
                                              float endAngle, float timeBetween, float timeMove,
                                              EffectCallback callbackOne, EffectCallback callback,
                                              bool effectItemDone, bool) {
    if (valueReward < 0)
        Debug::LogWarning("AddItemEffectManager.ShowItemsUIWithPos: a negative value flies nothing");
    if (valueReward <= 0 || !CanFly("ShowItemsUIWithPos")) return;
    ++countShowUI;
    // Both ends come from the caller, so the counter list is not consulted at all.
    StartRoutine(FlightRoutine(
        {itemType, valueReward, amountItem, startScale, endScale, startAngle, endAngle, timeBetween, timeMove,
         std::move(callbackOne), std::move(callback), effectItemDone, true, Ref<Transform>(endTrans)},
        {}, Ref<Transform>(startTrans)));
}

// ---- The flight -------------------------------------------------------------------------------------------

Routine AddItemEffectManager::FlightRoutine(Flight flight, Ref<ItemShowUIController> banner,
                                            Ref<Transform> startTrans) {
    // The parameters are taken by value because the routine is suspended between icons and
    // outlives its caller's arguments.
    if (flight.amountItem < 0) {
        Debug::LogWarning("AddItemEffectManager: a negative number of icons flies none");
        flight.amountItem = 0;
    }
    // There are never more icons than units of value, so each share is at least 1: a value of 2
    // with 5 icons asked for flies 2 icons of 1. With 0 icons nothing is credited and callbackOne
    // does not run; only the wait and the end callback remain.
    const int amount = std::min(flight.amountItem, flight.value);
    if (amount > 0) WarnOfMissingParts(flight.itemType, !flight.hasEndTrans);
    const float endDelay = GetTimeDelayCallback(typeEffectUI);
    if (amount > 0) {
        // Integer division leaves a remainder that the last icon carries, so the shares add up to
        // the value. For 10 over 3 icons, valueOfOneItem is 3 and surplus is 1, which gives shares
        // of 3, 3 and 4.
        const int valueOfOneItem = flight.value / amount;
        const int surplus = flight.value % amount;
        const bool fromBanner = static_cast<bool>(banner);
        // A banner flight to a counter keeps the banner's own depth for its start; one to a given
        // end transform has it flattened to 0.
        const bool bannerCentred = fromBanner && !flight.hasEndTrans;
        for (int i = 0; i < amount; ++i) {
            Vector3 start;
            // Looked up again for every icon, as the banner may vanish during a wait. The start
            // transform of a banner flight is empty, so the remaining icons would then leave from
            // the origin, with a warning that names the banner.
            if (ItemShowUIController* b = banner.get()) {
                start = b->transform()->position();
                if (!bannerCentred) start.z = 0;
            } else {
                start = FlatPosition(startTrans.get(), fromBanner ? "banner" : "start");
            }
            const Vector3 end = flight.hasEndTrans ? FlatPosition(flight.endTrans.get(), "end")
                                                   : GetEndPosTrans(flight.itemType);
            const int share = valueOfOneItem + (i == amount - 1 ? surplus : 0);
            EffectItemUI(flight, start, end, share);
            // Runs on real time like the UI tweens, so a paused or slowed game does not hold the
            // icons back. It also follows the last icon and thus adds to the end delay.
            co_await WaitRealSeconds(flight.timeBetween);
        }
    }
    // A fixed time that does not watch the icons. With Type1, a timeBetween of 0.1 and a timeMove
    // of 0.8, the last icon lands 0.8 s after its launch and this wait ends at 1.1 s.
    co_await WaitRealSeconds(endDelay);
    FinishFlight(banner, std::move(flight.callback));
}

// Closes a flight that raised countShowUI, and must be called once for it. On both paths the
// counter goes down before the callback runs, so the callback sees this flight as finished.
void AddItemEffectManager::FinishFlight(Ref<ItemShowUIController> banner, EffectCallback callback) {
    ItemShowUIController* b = banner.get();
    if (!b) {
        --countShowUI;
        Run(callback, "end");
        return;
    }
    Ref<AddItemEffectManager> self(this);
    auto done = std::make_shared<EffectCallback>(std::move(callback));
    DOScale(b->transform(), 0.0f, kBannerSeconds)
        .SetEase(Ease::InOutBack)
        .SetUpdate(true)
        .OnComplete([self, banner, done] {
            // Banner and manager are checked separately: the callback still runs when either of
            // them is gone.
            if (ItemShowUIController* shown = banner.get()) shown->Disable();
            if (AddItemEffectManager* manager = self.get()) --manager->countShowUI;
            Run(*done, "end");
        });
}

// Launches one icon carrying `share`. Type1 flies a single curve through P1 to the end; Type2
// bursts to P1, pauses, then bends to the end. Both finish in the same arrival step.
void AddItemEffectManager::EffectItemUI(const Flight& flight, Vector3 start, Vector3 end, int share) {
    float rx = 0;
    float ry = 0;
    float fadeIn = 0;
    if (typeEffectUI == TypeEffect::Type1) {
        // Type1 scatters the start a little so that icons do not lie on top of each other, then
        // sets P1 0.5 to 1 unit below it, which makes the icon dip before it rises or turns to its
        // goal.
        const float jx = Random::Range(-0.2f, 0.2f);
        const float jy = Random::Range(-0.5f, 0.5f);
        start += Vector3{jx, jy, 0};
        rx = Random::Range(-1.0f, 1.0f);
        ry = Random::Range(-1.0f, -0.5f);
        fadeIn = 0.5f;
    } else {
        // Type2 leaves the start as it is and throws P1 up to 1.5 units away on each axis. The
        // sign of rx is used again below to choose the side of the bend.
        rx = Random::Range(-1.5f, 1.5f);
        ry = Random::Range(-1.5f, 1.5f);
        fadeIn = 0.1f;
    }

    PoolingManager* pool = PoolingManager::Instance();
    BasePooling* taken =
        pool ? pool->GetObject(ePoolKey::ItemShowUIIcon, canvasUI.get(), start,
                               Vector3{flight.startScale, flight.startScale, flight.startScale},
                               Quaternion::Euler(0, 0, flight.startAngle), -1)
             : nullptr;
    auto* icon = dynamic_cast<ItemShowUIController*>(taken);
    if (!icon) {
        if (taken) taken->Disable();
        Debug::LogError("AddItemEffectManager: no flying icon could be taken; its share lands at once");
        // The share is credited even without an icon, so the total handed out still equals the
        // flight's value.
        SetDataDoneEffectItemUI(flight.itemType, share, flight.callbackOne, nullptr, flight.effectItemDone);
        return;
    }
    Vector3 anchored = icon->AnchorPos3D();
    icon->SetAnchorPos3D({anchored.x, anchored.y, 0});
    Transform* t = icon->transform();
    t->SetAsFirstSibling();
    icon->SetItemType(flight.itemType);
    icon->EnableDisplayImage(true);

    // Read after the anchored depth was set to 0. P1 and the end take this depth too, so the icon
    // stays in its own plane however deep the start or the target lies.
    const float depth = t->position().z;
    const Vector3 p1{start.x + rx, start.y + ry, depth};
    end.z = depth;

    icon->gameObject()->SetActive(true);
    icon->FadeInEffect(fadeIn);
    // Speed-based, so the time depends on the angle: from 0 to 360 at 100 degrees per second takes
    // 3.6 s, regardless of timeMove.
    DORotate(t, {0, 0, flight.endAngle}, kSpinSpeed, RotateMode::FastBeyond360)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    DOScale(t, flight.endScale, kScaleSeconds).SetEase(Ease::Linear).SetUpdate(true);

    PooledRef<ItemShowUIController> flying(icon);
    // Copied out of the flight because `flight` refers to data inside the routine, which can end
    // while this icon's tweens are still running.
    const ItemResourceType type = flight.itemType;
    const EffectCallback callbackOne = flight.callbackOne;
    const bool effectItemDone = flight.effectItemDone;
    // The landing does not depend on the icon: if `flying` yields null, the share is still
    // credited and only the icon's own closing effect is left out.
    auto arrive = [flying, type, share, callbackOne, effectItemDone] {
        SetDataDoneEffectItemUI(type, share, callbackOne, flying.get(), effectItemDone);
    };
    if (typeEffectUI == TypeEffect::Type1) {
        DOPath(t, {p1, end}, flight.timeMove, PathType::CatmullRom, PathMode::Full3D, kPathResolution)
            .SetEase(animationCurveUI)
            .SetUpdate(true)
            .OnComplete(arrive);
        return;
    }
    if (AudioManager* audio = AudioManager::Existing()) audio->Shot(eSoundName::CollectCoin, 1.0f);
    const float timeMove = flight.timeMove;
    // Positive bends to the left of the line from P1 to the end, negative to the right. Opposite
    // bursts therefore curve to opposite sides and the group fans out.
    const float bend = rx >= 0 ? kBendDistance : -kBendDistance;
    DOMove(t, p1, kBurstSeconds)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([flying, p1, end, bend, timeMove, arrive] {
            ItemShowUIController* shown = flying.get();
            if (!shown) return;
            // The icon has reached P1 by now, so the path lists only the bend point and the end.
            // Counted from launch, an icon lands after 0.2 s of burst, 0.2 s of pause and
            // timeMove.
            const Vector3 mid = CalculateMidPoint(p1, end, bend);
            DOPath(shown->transform(), {mid, end}, timeMove, PathType::CatmullRom, PathMode::Full3D,
                   kPathResolution)
                .SetDelay(kBendDelay)
                .SetEase(Ease::InBack)
                .SetUpdate(true)
                .OnComplete(arrive);
        });
}

// Lands one share; `icon` may be null when none could be taken or it is gone. Only Coin and
// Diamond change a total here, and that is CoinFake or DiamondFake, not the saved balance.
void AddItemEffectManager::SetDataDoneEffectItemUI(ItemResourceType type, int share,
                                                   const EffectCallback& callbackOne,
                                                   ItemShowUIController* icon, bool effectItemDone) {
    if (GameData* data = GameData::Existing()) {
        if (type == ItemResourceType::Diamond) data->DiamondFake += share;
        if (type == ItemResourceType::Coin) data->CoinFake += share;
    }
    // Posted after the totals have changed, so that a listener reading them finds this share
    // included.
    EventDispatcher::PostEvent(EventID::UpdateData);
    Run(callbackOne, "arrival");
    if (icon) icon->SetEffectMoveDone(1.0f, 0.2f, effectItemDone);
    PlayArrival();
}

// ---- World sprites ----------------------------------------------------------------------------------------

void AddItemEffectManager::ShowItemsSpriteToPos(ItemResourceType itemType, Transform* startPosTrans,
                                                Transform* endPosTrans, int amount, float startScale,
                                                float endScale, float startAngle, float endAngle,
                                                float timeBetween, float timeMove, EffectCallback callbackOne,
                                                EffectCallback callback) {
    if (amount < 0)
        Debug::LogWarning("AddItemEffectManager.ShowItemsSpriteToPos: a negative amount flies nothing");
    // Unlike the UI flights, an empty sprite flight counts as finished and runs its end callback
    // at once.
    if (amount <= 0) {
        Run(callback, "end");
        return;
    }
    if (!CanFly("ShowItemsSpriteToPos")) return;
    StartRoutine(SpriteRoutine(itemType, Ref<Transform>(startPosTrans), Ref<Transform>(endPosTrans), amount,
                               startScale, endScale, startAngle, endAngle, timeBetween, timeMove,
                               std::move(callbackOne), std::move(callback)));
}

// Launches sprites on game time: neither the wait nor the tweens ask for unscaled time, so they
// slow down and stop with the game. Both transforms are read anew for each sprite, so later ones
// follow a start or end that has moved.
Routine AddItemEffectManager::SpriteRoutine(ItemResourceType itemType, Ref<Transform> startTrans,
                                            Ref<Transform> endTrans, int amount, float startScale,
                                            float endScale, float startAngle, float endAngle,
                                            float timeBetween, float timeMove, EffectCallback callbackOne,
                                            EffectCallback callback) {
    WarnOfMissingParts(itemType, false);
    for (int i = 0; i < amount; ++i) {
        Transform* from = startTrans.get();
        Transform* to = endTrans.get();
        if (!from || !to) Debug::LogWarning("AddItemEffectManager: a sprite's start or end is missing");
        const Vector3 start = from ? from->position() : Vector3{};
        const Vector3 end = to ? to->position() : Vector3{};
        PoolingManager* pool = PoolingManager::Instance();
        auto* sprite = dynamic_cast<ItemShowSpriteController*>(
            pool ? pool->GetObject(ePoolKey::ItemShowSpriteIcon, nullptr, start,
                                   Vector3{startScale, startScale, startScale},
                                   Quaternion::Euler(0, 0, startAngle), -1)
                 : nullptr);
        // The first path point lies 2 to 3 units to the right of the start and at most 0.5 above
        // or below it, so every sprite swings out to the right first.
        const float rX = Random::Range(2.0f, 3.0f);
        const float rY = Random::Range(-0.5f, 0.5f);
        if (!sprite) {
            Debug::LogError("AddItemEffectManager: no flying sprite could be taken; it lands at once");
            // callbackOne runs for a sprite that could not be taken as well, so a caller counting
            // arrivals still reaches `amount`.
            Run(callbackOne, "arrival");
            PlayArrival();
        } else {
            sprite->SetItemType(itemType);
            Transform* t = sprite->transform();
            // One unit of scale per second: growing from 0.5 to 1.5 takes 1 s.
            DOScale(t, endScale, 1.0f).SetSpeedBased().SetEase(Ease::Linear);
            DORotate(t, {0, 0, endAngle}, kSpinSpeed, RotateMode::FastBeyond360)
                .SetSpeedBased()
                .SetEase(Ease::Linear);
            PooledRef<ItemShowSpriteController> flying(sprite);
            DOPath(t, {{start.x + rX, start.y + rY, 0}, end}, timeMove, PathType::CatmullRom,
                   PathMode::Full3D, kPathResolution)
                .SetEase(animationCurveSprite)
                .OnComplete([flying, callbackOne, endScale] {
                    Run(callbackOne, "arrival");
                    if (ItemShowSpriteController* landed = flying.get())
                        landed->SetEffectMoveDone(endScale, 0.5f);
                    PlayArrival();
                });
        }
        co_await WaitSeconds(timeBetween);
    }
    // Comes one timeBetween after the last launch, not after the last landing. With 5 sprites, a
    // timeBetween of 0.1 and a timeMove of 1, it runs at about 0.5 s, while the first sprite lands
    // at about 1 s.
    Run(callback, "end");
}

// ---- Spend label ------------------------------------------------------------------------------------------

void AddItemEffectManager::ShowSpendItemUI(ItemResourceType type, const std::string& value, bool isSpend) {
    // The first entry of the kind decides, even when its label is missing. A kind without an entry
    // shows nothing and logs nothing.
    for (const PositionShowItemSpendEffect& entry : listPosShowItemSpendEffect) {
        if (entry.itemResourceType != type) continue;
        ItemSpendShowUIController* label = entry.rectrans.get();
        if (!label) {
            Debug::LogWarning("AddItemEffectManager: the spend label of " + EnumName(type) + " is missing");
            return;
        }
        label->SetData(SpriteItem(type), value, isSpend);
        label->ShowEffect();
        return;
    }
}

// Unpacks the event's arguments by position: the kind, then the text, then the spend flag. Only
// the kind is required; a missing text reads as empty and a missing flag as spent. No arguments at
// all means nothing to show.
void AddItemEffectManager::OnShowSpendItemUI(Component*, const EventArgs& args) {
    if (args.empty()) return;
    ItemResourceType type = ItemResourceType::None;
    // any_cast matches the exact stored type and does not convert, so the kind is tried as the
    // enumeration and then as a plain 32-bit number.
    if (const auto* t = std::any_cast<ItemResourceType>(&args[0])) {
        type = *t;
    } else if (const auto* n = std::any_cast<int32_t>(&args[0])) {
        type = static_cast<ItemResourceType>(*n);
    } else {
        Debug::LogWarning("AddItemEffectManager: ShowSpendItemUI without a resource type is ignored");
        return;
    }
    std::string text;
    if (args.size() > 1) {
        // A string literal is stored in an `any` as a const char pointer, not as a string, so both
        // forms are tried. A null pointer gives an empty text.
        if (const auto* s = std::any_cast<std::string>(&args[1])) {
            text = *s;
        } else if (const auto* c = std::any_cast<const char*>(&args[1])) {
            text = *c ? *c : "";
        } else {
            Debug::LogWarning("AddItemEffectManager: ShowSpendItemUI's text is not a text; it shows empty");
        }
    }
    bool isSpend = true;
    if (args.size() > 2) {
        if (const auto* b = std::any_cast<bool>(&args[2])) {
            isSpend = *b;
        } else {
            Debug::LogWarning(
                "AddItemEffectManager: ShowSpendItemUI's spend flag is not a bool; it reads as spent");
        }
    }
    ShowSpendItemUI(type, text, isSpend);
}

// ---- Lookups ----------------------------------------------------------------------------------------------

void AddItemEffectManager::StopAll() {
    StopAllRoutines();
}

void AddItemEffectManager::SetData(ItemResourceType, int) {}

SpritePtr AddItemEffectManager::SpriteItem(ItemResourceType type) const {
    auto info = itemResourceData.GetItemResourceInfo(type);
    // A kind without an entry and an entry without an icon name both give null, which
    // WarnOfMissingParts reports.
    if (!info || info->icon.empty()) return nullptr;
    return SpriteRegistry::Find(info->icon);
}

Vector3 AddItemEffectManager::GetEndPosTrans(ItemResourceType type) const {
    // Uses the first entry of the kind. An entry whose transform is gone gives the origin with a
    // warning; a kind without an entry gives it silently, since WarnOfMissingParts has already
    // spoken.
    for (const PositionShowItemEffect& entry : listPosShowItemEffect) {
        if (entry.itemResourceType != type) continue;
        return FlatPosition(entry.rectrans.get(), "counter");
    }
    return Vector3{};
}

std::string AddItemEffectManager::GetNameAudio(ItemResourceType) {
    return "CollectCoin";
}

std::string AddItemEffectManager::GetNameAudioMove(ItemResourceType) {
    return "CollectCoin";
}

float AddItemEffectManager::GetTimeDelayCallback(TypeEffect type) {
    // Type2 needs longer because its burst and pause add 0.4 s to the move: with a timeMove of 1
    // its icon lands after 1.4 s, within the 2 s.
    return type == TypeEffect::Type2 ? 2.0f : 1.0f;
}

float AddItemEffectManager::AngleBetweenTwoPoint(Vector3 a, Vector3 b) {
    // The direction from a to b in degrees, from -180 to 180, counted counter-clockwise from the x
    // axis: from (0, 0) to (0, 3) gives 90. Depth is ignored.
    return std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadian;
}

// Moves the middle of the line sideways by `distance`, keeping the depth of p1. From (0, 0) to (4,
// 0) with distance 2, the middle (2, 0) becomes (2, 2); with -2 it becomes (2, -2). If both points
// coincide the angle is 0, and the shift goes straight up or down.
Vector3 AddItemEffectManager::CalculateMidPoint(Vector3 p1, Vector3 p2, float distance) {
    const Vector3 mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, p1.z};
    const float angle = AngleBetweenTwoPoint(p1, p2) / kDegreesPerRadian;
    // Across the line: the direction turned a quarter to the left.
    return {mid.x - std::sin(angle) * distance, mid.y + std::cos(angle) * distance, p1.z};
}

}  // namespace Loomkit::UI::Scripts::ItemUI
