/*
 * Grants coins to the balance first, then plays them as pooled coins whose landings raise the
 * displayed counter, CoinFake. ShowCoinUI turns two rectangles into point providers and hands them
 * to ShowCoin, which grants, records a shared Flight and schedules one LaunchCoin per coin. A coin
 * bursts, holds, flies and ends in Land; the last one schedules Finish, which removes the flight,
 * closes the popup when no other runs and calls back. OnDisable cuts that path short through
 * Settle. The flight's shown and done fields keep the two endings from counting a value twice.
 */
#include "game/ui/AddItemEffectPopup.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "core/enums/AnalyticID.h"
#include "core/events/EventDispatcher.h"
#include "core/utils/CanvasPositioningExtensions.h"
#include "core/utils/Math2DUlts.h"
#include "core/utils/RandomUlts.h"
#include "core/utils/RoutineUtils.h"
#include "framework/audio/AudioManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/pool/BasePooling.h"
#include "framework/pool/PoolingManager.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PooledRef;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

/// Runs a caller's callback; one that throws is logged and skipped.
void Run(const AddItemEffectPopup::Action& callback) {
    // An empty callback is allowed. Catching here lets OnDisable go on to the remaining flights'
    // callbacks after one throws; just exceptions derived from std::exception are caught.
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("AddItemEffectPopup: the flight's callback failed: ") + e.what());
    }
}

/// Raises the displayed coin counter, never past the int range.
void RaiseCoinFake(GameData* data, int64_t by) {
    if (!data || by == 0) return;
    // The sum is made in 64 bits because the counter has 32: 2147483640 plus 20 would overflow
    // there, while here it is clamped to 2147483647.
    const int64_t raised =
        std::clamp<int64_t>(int64_t(data->CoinFake) + by, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max());
    data->CoinFake = int32_t(raised);
}

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

/// One flight in progress.
struct AddItemEffectPopup::Flight {
    int value = 0;
    int count = 0;
    bool setCoinFake = false;
    // Run by Finish or by OnDisable, whichever takes the flight out of _flights first; that is
    // what keeps it to one run.
    Action callback;
    // Asked again at each coin's launch, so coins of one flight can start at different points.
    PointProvider start, end;
    Ref<RectTransform> rect;
    int64_t shown = 0;  // how much of the value the display counter has been raised by so far
    bool done = false;  // its end has been reached (or forced): nothing more lands
};

void AddItemEffectPopup::GrantWithoutFlight(int value) {
    if (value <= 0) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    // No coin will raise CoinFake later, so the second argument is true here; ShowCoin passes
    // false because its landings raise the counter themselves.
    data->CollectItem(CurrencyInfo(ItemResourceType::Coin, value), true, AnalyticID::LocationTracking::none,
                      true, "none");
    EventDispatcher::PostEvent(EventID::UpdateData);
}

int AddItemEffectPopup::GetCountItem(int value) {
    // A value of 7 gives 7 coins, 20 gives 15 and -3 gives 0. ShowCoin lets just positive values
    // through, so a flight has at least one coin and Land can divide by its count.
    return std::clamp(value, 0, MaxCoins);
}

void AddItemEffectPopup::Awake() {
    SingletonUI::Awake();
    if (IsRemovedCopy()) return;
    if (CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void AddItemEffectPopup::OnEnable() {
    for (Transform* child : transform()->children())
        child->gameObject()->SetActive(false);
}

void AddItemEffectPopup::OnDisable() {
    if (_flights.empty()) return;
    std::vector<std::shared_ptr<Flight>> cut;
    // The list is emptied before anything else runs: a Finish still pending no longer finds its
    // flight and cannot call back again, and the loops below walk a list that callbacks cannot
    // change.
    cut.swap(_flights);
    // All flights are settled before the single event, so its listeners read the final CoinFake.
    for (const std::shared_ptr<Flight>& flight : cut)
        Settle(*flight);
    EventDispatcher::PostEvent(EventID::UpdateData);
    // While the world takes the popup down there is no one left to tell.
    if (IsPendingDestroy()) return;
    Debug::LogWarning("AddItemEffectPopup: closed while " + std::to_string(cut.size()) +
                      " flight(s) ran; their coins are counted at once");
    for (const std::shared_ptr<Flight>& flight : cut)
        Run(flight->callback);
}

void AddItemEffectPopup::Settle(Flight& flight) {
    if (flight.done) return;
    // From here on LaunchCoin and Land ignore the flight's remaining coins.
    flight.done = true;
    // Adds just what has not been shown yet: with a value of 100 and 42 already shown, the counter
    // rises by 58.
    RaiseCoinFake(GameData::Existing(), int64_t(flight.value) - flight.shown);
    flight.shown = flight.value;
}

void AddItemEffectPopup::ShowCoinUI(int value, RectTransform* posStart, RectTransform* posEnd,
                                    Action callback, bool setCoinFake) {
    RectTransform* own = rectTransform.get();
    if (!own) own = RectTransform::Of(this);
    if (!posEnd || !own) {
        Debug::LogWarning("AddItemEffectPopup.ShowCoinUI: no coin counter to fly to; " +
                          std::to_string(value) + " coin(s) are granted without a flight");
        GrantWithoutFlight(value);
        // Flights already running keep the popup open. The callback comes last, when the coins
        // have been granted.
        if (_flights.empty()) ClosePopup();
        Run(callback);
        return;
    }
    if (!posStart)
        Debug::LogWarning(
            "AddItemEffectPopup.ShowCoinUI: no start place; the coins start at the screen's centre");
    // The providers run later, at each launch, so they hold Refs instead of raw pointers. If the
    // popup's rectangle or the end is gone by then, the point falls back to the viewport's centre.
    Ref<RectTransform> space(own);
    Ref<RectTransform> from(posStart);
    Ref<RectTransform> to(posEnd);
    PointProvider start = [space, from] {
        RectTransform* r = space.get();
        if (!r) return Vector2{0.5f, 0.5f};
        RectTransform* s = from.get();
        const Vector3 local = s ? r->InverseTransformPoint(s->position()) : Vector3{};
        // Near the start: half the popup's size delta times one random factor, turned a random whole angle.
        const Vector2 half = r->sizeDelta() / 2.0f;
        // One factor serves both axes. With a size delta of 800 by 600 and a factor of 0.5 the
        // offset is (200, 150), 250 units long, and the turn changes its direction but not that
        // length.
        const float factor = Random::value();
        const Vector2 offset =
            Math2DUlts::AddAngle({half.x * factor, half.y * factor}, float(RandomUlts::Range(0, 360)));
        return Flat(CanvasPositioningExtensions::LocalPositionToViewport(
            r, {local.x + offset.x, local.y + offset.y, local.z}));
    };
    PointProvider end = [space, to] {
        RectTransform* r = space.get();
        RectTransform* e = to.get();
        if (!r || !e) return Vector2{0.5f, 0.5f};
        return Flat(CanvasPositioningExtensions::WorldPositionToViewport(r, e->position()));
    };
    ShowCoin(value, std::move(start), std::move(end), own, nullptr, std::move(callback), setCoinFake);
}

void AddItemEffectPopup::ShowCoin(int value, PointProvider viewPortStart, PointProvider viewPortEnd,
                                  RectTransform* rect, Transform*, Action callback, bool setCoinFake) {
    if (value <= 0) {
        // Nothing to grant: nothing is taken either, and the caller goes on at once.
        if (value < 0)
            Debug::LogWarning("AddItemEffectPopup.ShowCoin: a value of " + std::to_string(value) +
                              " grants nothing");
        if (_flights.empty()) ClosePopup();
        Run(callback);
        return;
    }
    // Tested before the balance is touched, so a value is granted either here or below, not by
    // both.
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AddItemEffectPopup.ShowCoin: the popup is closed; " + std::to_string(value) +
                          " coin(s) are granted without a flight");
        GrantWithoutFlight(value);
        Run(callback);
        return;
    }
    // The whole value enters the balance before the first coin leaves, so cutting a flight short
    // loses no coins.
    if (GameData* data = GameData::Instance())
        data->CollectItem(CurrencyInfo(ItemResourceType::Coin, value), false,
                          AnalyticID::LocationTracking::none, true, "none");

    if (CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
    auto flight = std::make_shared<Flight>();
    flight->value = value;
    flight->count = GetCountItem(value);
    flight->setCoinFake = setCoinFake;
    flight->callback = std::move(callback);
    flight->start = std::move(viewPortStart);
    flight->end = std::move(viewPortEnd);
    flight->rect = rect ? rect : rectTransform.get();
    _flights.push_back(flight);

    Ref<AddItemEffectPopup> self(this);
    // Coin i leaves after 0.08 * i seconds. Of 15 coins the last leaves at 1.12 s, lands 0.2 + 0.6
    // + 0.3 s later at 2.22 s, and Finish follows at about 2.72 s. Equal travel times make the
    // highest index the last to land, which Land relies on.
    for (int i = 0; i < flight->count; ++i)
        RoutineUtils::DelayedCall(
            this, CoinInterval * float(i),
            [self, flight, i] {
                if (AddItemEffectPopup* popup = self.get()) popup->LaunchCoin(flight, i);
            },
            true);
}

void AddItemEffectPopup::LaunchCoin(const std::shared_ptr<Flight>& flight, int index) {
    if (flight->done) return;
    RectTransform* space = flight->rect.get();
    const Vector2 startPoint = flight->start ? flight->start() : Vector2{0.5f, 0.5f};
    const Vector2 endPoint = flight->end ? flight->end() : Vector2{0.5f, 0.5f};
    // Both ends of this coin's path are fixed here; a counter that moves after the launch is
    // followed by later coins, not by this one.
    const Vector2 s =
        Flat(CanvasPositioningExtensions::ViewportToCanvasPosition(space, {startPoint.x, startPoint.y, 0}));
    const Vector2 e =
        Flat(CanvasPositioningExtensions::ViewportToCanvasPosition(space, {endPoint.x, endPoint.y, 0}));
    const Vector2 burst{float(Random::Range(-BurstReach, BurstReach)),
                        float(Random::Range(-BurstReach, BurstReach))};

    Ref<AddItemEffectPopup> self(this);
    PoolingManager* pool = PoolingManager::Instance();
    BasePooling* coin = pool ? pool->GetObject(ePoolKey::Coin, transform()) : nullptr;
    RectTransform* coinRect = coin ? RectTransform::Of(coin) : nullptr;
    if (!coinRect) {
        if (coin) coin->Disable();
        Debug::LogWarning("AddItemEffectPopup: no flying coin could be taken; its share lands unseen");
        // The share lands after the same 1.1 s a visible coin would take. If this is the last
        // index, the flight could not reach Finish without that landing.
        RoutineUtils::DelayedCall(
            this, BurstSeconds + HoldSeconds + FlySeconds,
            [self, flight, index, e] {
                if (AddItemEffectPopup* popup = self.get()) popup->Land(flight, index, e);
            },
            true);
        return;
    }
    // A reused coin may still carry tweens from its earlier use, which would overwrite the
    // position and scale set below.
    DOTween::Kill(coinRect);
    coinRect->SetAnchoredPosition(s);
    coinRect->SetAsFirstSibling();
    coinRect->SetLocalScale(Vector3::zero());
    // The growth takes 0.5 s, so it outlasts the 0.2 s burst and ends during the hold, which lasts
    // until 0.8 s.
    DOScale(coinRect, 1.0f, GrowSeconds).SetEase(Ease::OutBack).SetUpdate(true);

    PooledRef<BasePooling> held(coin);
    auto arrive = [self, held, flight, index, e] {
        // The coin is put away before Land tests the flight, so one that arrives after the flight
        // was settled still disappears.
        if (BasePooling* c = held.get()) {
            DOTween::Kill(c->transform());
            c->Disable();
        }
        if (AddItemEffectPopup* popup = self.get()) popup->Land(flight, index, e);
    };
    DOAnchorPos(coinRect, s + burst, BurstSeconds)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self, held, flight, e, arrive] {
            AddItemEffectPopup* popup = self.get();
            // The flight ended during the burst and Settle has counted its value, so the coin is
            // put away without landing.
            if (!popup || flight->done) {
                if (BasePooling* c = held.get()) c->Disable();
                return;
            }
            RoutineUtils::DelayedCall(
                popup, HoldSeconds,
                [held, e, arrive] {
                    BasePooling* c = held.get();
                    RectTransform* r = c ? RectTransform::Of(c) : nullptr;
                    if (!r) {
                        // With its coin gone the step still arrives, without the last 0.3 s of
                        // travel, so that the landing is counted.
                        arrive();
                        return;
                    }
                    DOAnchorPos(r, e, FlySeconds).SetEase(Ease::Linear).SetUpdate(true).OnComplete(arrive);
                },
                true);
        });
}

void AddItemEffectPopup::Land(const std::shared_ptr<Flight>& flight, int index, Vector2 at) {
    if (flight->done) return;
    GameData* data = GameData::Existing();
    if (flight->setCoinFake)
        if (AudioManager* audio = AudioManager::Existing()) audio->Shot(eSoundName::CollectCoin, 1.0f);
    if (index == flight->count - 1) {
        // The last coin brings the counter to the whole value, whatever the shares before it added.
        RaiseCoinFake(data, int64_t(flight->value) - flight->shown);
        // Updated before the event: if a listener closes the popup in answer, Settle finds a
        // difference of 0 and adds nothing.
        flight->shown = flight->value;
        EventDispatcher::PostEvent(EventID::UpdateData);
        flight->done = true;
        Ref<AddItemEffectPopup> self(this);
        // The flight stays in _flights during this delay. A new flight begun meanwhile keeps the
        // popup open, and a close meanwhile still runs the callback, from OnDisable.
        RoutineUtils::DelayedCall(
            this, CloseDelay,
            [self, flight] {
                if (AddItemEffectPopup* popup = self.get()) popup->Finish(flight);
            },
            true);
        return;
    }
    if (flight->setCoinFake) {
        // The division drops the remainder: 100 over 15 coins gives shares of 6, so 14 landings
        // show 84 and the last adds 16. Without setCoinFake nothing is shown before the last coin,
        // which adds all 100.
        const int share = flight->value / flight->count;
        RaiseCoinFake(data, share);
        flight->shown += share;
    }
    EventDispatcher::PostEvent(EventID::UpdateData);
    PoolingManager* pool = PoolingManager::Instance();
    BasePooling* vfx = pool ? pool->GetObject(ePoolKey::VfxCollectCoin, transform()) : nullptr;
    if (!vfx) return;
    if (RectTransform* r = RectTransform::Of(vfx)) r->SetAnchoredPosition(at);
    vfx->transform()->SetLocalScale(Vector3::one());
    PooledRef<BasePooling> sparkle(vfx);
    RoutineUtils::DelayedCall(
        this, CollectVfxSeconds,
        [sparkle] {
            if (BasePooling* v = sparkle.get()) v->Disable();
        },
        true);
}

void AddItemEffectPopup::Finish(const std::shared_ptr<Flight>& flight) {
    auto it = std::find(_flights.begin(), _flights.end(), flight);
    if (it == _flights.end()) return;  // already settled by a close
    // Erased before closing, because a close that disables the popup runs OnDisable, which would
    // find this flight and call back as well.
    _flights.erase(it);
    const bool last = _flights.empty();
    if (last) ClosePopup();
    Run(flight->callback);
    if (last)
        if (CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
}

void AddItemEffectPopup::ClosePopup() {
    if (!gameObject()->activeSelf()) return;
    if (CanvasManager* manager = CanvasManager::Existing()) {
        manager->Pop(this);
        return;
    }
    gameObject()->SetActive(false);
}

}  // namespace LoomkitSample::GamePlay::UI
