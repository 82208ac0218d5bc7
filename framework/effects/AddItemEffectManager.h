// The reward fly-to-counter effect: a banner with the resource's icon pops up, icons burst out of it and
// fly along curved paths to that resource's counter, and each arrival adds its share to the displayed
// counter (GameData::CoinFake / DiamondFake) with a sound and a haptic tick. Also floats a "spent" or
// "earned" label per resource type. The saved amounts are the caller's business (through GameData); this
// only animates and moves the display counters. The effect has its own overlay canvas, which follows the
// screen manager's canvas on UpdateCanvas and draws above the screens. Main thread only.
//
//   AddItemEffectManager::Instance()->ShowItemsUI(ItemResourceType::Coin, 50);   // 10 coins to the counter
//
// Every flight reports through two optional callbacks: `callbackOne` once per arriving icon, `callback`
// once at the end. Flights need an active manager: asked while it is inactive, a flight logs and does not
// start (its callbacks are not run).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/enums/ItemResourceType.h"
#include "core/events/Listener.h"
#include "core/singletons/SingletonBehaviour.h"
#include "framework/data/ResourceItems.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::UI::Scripts::ItemUI {

using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceData;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

class ItemShowUIController;
class ItemSpendShowUIController;

/// The flight style of UI icons: a jittered curve (Type1) or a burst then a bend (Type2).
enum class TypeEffect : int32_t { Type1 = 0, Type2 = 1 };

/// Where a resource type's counter sits on screen.
struct PositionShowItemEffect {
    ItemResourceType itemResourceType = ItemResourceType::None;
    Ref<RectTransform> rectrans;
};

/// The floating spend/earn label of a resource type.
struct PositionShowItemSpendEffect {
    ItemResourceType itemResourceType = ItemResourceType::None;
    Ref<ItemSpendShowUIController> rectrans;
};

/// A flight's callback (either may be empty).
using EffectCallback = std::function<void()>;

class AddItemEffectManager : public SingletonBehaviour<AddItemEffectManager> {
    ORCHARD_TYPE(AddItemEffectManager, "Loomkit.UI.Scripts.ItemUI.AddItemEffectManager")

public:
    /// The icon of every resource type (set by the scene builder, usually from "ItemResourceData").
    ItemResourceData itemResourceData;
    /// This effect's own canvas.
    Ref<Canvas> canvas;
    /// The rectangle under which flying icons are placed.
    Ref<RectTransform> canvasUI;
    /// The rectangle under which the banner is shown.
    Ref<RectTransform> posRewardUI;
    std::vector<PositionShowItemEffect> listPosShowItemEffect;
    std::vector<PositionShowItemSpendEffect> listPosShowItemSpendEffect;
    TypeEffect typeEffectUI = TypeEffect::Type1;
    /// Easing of the Type1 icon path and of the sprite path, read over [0, 1].
    AnimationCurve animationCurveUI = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationCurve animationCurveSprite = AnimationCurve::Linear(0, 0, 1, 1);
    /// Banner and icon flights running (flights, not icons).
    int32_t countShowUI = 0;

    /// Banner in the middle of `posRewardUI`, then `amountItem` icons (at most one per unit of value) to
    /// the type's counter. Nothing for a value of 0 or less.
    void ShowItemsUI(ItemResourceType itemType, int valueReward, int amountItem = 10, float startScale = 1,
                     float endScale = 1, float startAngle = 0, float endAngle = 0, float timeBetween = 0.1f,
                     float timeMove = 1, EffectCallback callbackOne = {}, EffectCallback callback = {},
                     bool effectItemDone = true, bool canSetData = true);
    /// Banner (left where the pool put it), then icons to `endPosTrans`.
    void ShowItemsUIWithEndPos(ItemResourceType itemType, Transform* endPosTrans, int valueReward,
                               int amountItem = 10, float startScale = 1, float endScale = 1,
                               float startAngle = 0, float endAngle = 0, float timeBetween = 0.1f,
                               float timeMove = 1, EffectCallback callbackOne = {},
                               EffectCallback callback = {}, bool effectItemDone = true,
                               bool canSetData = true);
    /// No banner: icons from `startPosTrans` to the type's counter.
    void ShowItemsUIWithStartPos(ItemResourceType itemType, Transform* startPosTrans, int valueReward,
                                 int amountItem = 10, float startScale = 1, float endScale = 1,
                                 float startAngle = 0, float endAngle = 0, float timeBetween = 0.1f,
                                 float timeMove = 1, EffectCallback callbackOne = {},
                                 EffectCallback callback = {}, bool effectItemDone = true,
                                 bool canSetData = true);
    /// No banner: icons from one transform to the other.
    void ShowItemsUIWithPos(ItemResourceType itemType, Transform* startTrans, Transform* endTrans,
                            int valueReward, int amountItem = 10, float startScale = 1, float endScale = 1,
                            float startAngle = 0, float endAngle = 0, float timeBetween = 0.1f,
                            float timeMove = 1, EffectCallback callbackOne = {}, EffectCallback callback = {},
                            bool effectItemDone = true, bool canSetData = true);
    /// World-space sprites from one transform to the other, on game time. Counters do not move. With no
    /// amount, `callback` runs at once.
    void ShowItemsSpriteToPos(ItemResourceType itemType, Transform* startPosTrans, Transform* endPosTrans,
                              int amount, float startScale = 1, float endScale = 1, float startAngle = 0,
                              float endAngle = 0, float timeBetween = 0.1f, float timeMove = 1,
                              EffectCallback callbackOne = {}, EffectCallback callback = {});
    /// Floats the type's spend label (red when spending, green when earning) with `value` as its text.
    void ShowSpendItemUI(ItemResourceType type, const std::string& value, bool isSpend);

    /// Stops the manager's timed routines (tweens already started run on).
    void StopAll();
    /// Does nothing.
    void SetData(ItemResourceType itemType, int amount);

    /// The icon of the first resource record of the type, or nullptr.
    SpritePtr SpriteItem(ItemResourceType type) const;
    /// World x and y of the first counter of the type, depth 0; (0, 0, 0) when there is none.
    Vector3 GetEndPosTrans(ItemResourceType type) const;
    /// The arrival sound's key name ("CollectCoin" for every type).
    static std::string GetNameAudio(ItemResourceType type);
    /// The launch sound's key name ("CollectCoin" for every type).
    static std::string GetNameAudioMove(ItemResourceType type);
    /// The wait after the last launch: 2 s for Type2, 1 s otherwise.
    static float GetTimeDelayCallback(TypeEffect type);
    /// The direction of b seen from a, in degrees (atan2(dy, dx)).
    static float AngleBetweenTwoPoint(Vector3 a, Vector3 b);
    /// The point halfway between p1 and p2, moved `distance` units across the line (to its left for a
    /// positive distance), at p1's depth.
    static Vector3 CalculateMidPoint(Vector3 p1, Vector3 p2, float distance);

protected:
    /// Registers UpdateCanvas and ShowSpendItemUI.
    void OnAwakeInstance() override;
    /// Removes both listeners.
    void OnDestroy() override;

private:
    /// One flight's settings, shared by its icons.
    struct Flight {
        ItemResourceType itemType = ItemResourceType::None;
        int value = 0;
        int amountItem = 0;
        float startScale = 1, endScale = 1, startAngle = 0, endAngle = 0, timeBetween = 0, timeMove = 1;
        EffectCallback callbackOne, callback;
        bool effectItemDone = true;
        bool hasEndTrans = false;
        Ref<Transform> endTrans;
    };

    bool CanFly(const char* call) const;
    /// Logs once per flight a type without an icon, and (flying to the counters) without a counter.
    void WarnOfMissingParts(ItemResourceType type, bool toCounter) const;
    void StartBannerFlight(Flight flight, bool centred);
    Routine FlightRoutine(Flight flight, Ref<ItemShowUIController> banner, Ref<Transform> startTrans);
    Routine SpriteRoutine(ItemResourceType itemType, Ref<Transform> startTrans, Ref<Transform> endTrans,
                          int amount, float startScale, float endScale, float startAngle, float endAngle,
                          float timeBetween, float timeMove, EffectCallback callbackOne,
                          EffectCallback callback);
    void EffectItemUI(const Flight& flight, Vector3 start, Vector3 end, int share);
    static void SetDataDoneEffectItemUI(ItemResourceType type, int share, const EffectCallback& callbackOne,
                                        ItemShowUIController* icon, bool effectItemDone);
    void FinishFlight(Ref<ItemShowUIController> banner, EffectCallback callback);
    void SetupFollowScene(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
    void OnShowSpendItemUI(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);

    bool _listening = false;
};

}  // namespace Loomkit::UI::Scripts::ItemUI

ORCHARD_ENUM_NAMES(Loomkit::UI::Scripts::ItemUI::TypeEffect,
                   {Loomkit::UI::Scripts::ItemUI::TypeEffect::Type1, "Type1"},
                   {Loomkit::UI::Scripts::ItemUI::TypeEffect::Type2, "Type2"});
