// The game's tunable values and the pooled-object spawners the board and the HUD share (target marker,
// merge and remove effects, toast, combo banner). One per game scene. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/pool/BasePooling.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::GameConfig {

class GameConfig : public SingletonBehaviour<GameConfig> {
    ORCHARD_TYPE(GameConfig, "LoomkitSample.GameConfig.GameConfig")
public:
    using BasePooling = Loomkit::ObjectPool::Scripts::BasePooling;
    using Action = std::function<void()>;

    /// Scale of the target marker and of the merge effect per fruit id (index id - 1); 12 entries each.
    std::vector<float> ListScaleTarget;
    std::vector<float> ListScaleVfxMerge;
    /// The game's tunable values and flags (the scene may set every one; their readers say what they do).
    int32_t CoinUnlockTheme = 15;
    int32_t CoinFreeAds = 2;
    int32_t CoinBuyBooster = 5;
    int32_t CoinUnlockCharacter = 5;
    int32_t TimeWaitShowAds = 5;
    int32_t TimeShowAds = 10;
    int32_t TimeWaitRevive = 5;
    bool IsHome = false;
    bool CanShowRate = false;
    bool CanResetBoard = true;
    int32_t MaxIdUpgrade = 6;
    int32_t TotalLevel = 50;
    int32_t MaxCountSkinProgressVictory = 3;
    std::vector<int32_t> listTypeSkinDaily{3};

    /// Makes the game data's level cap read the live config's TotalLevel (the game data's own default
    /// while no config lives). The creation hook installs it too; calling it again costs nothing.
    static void InstallHooks();

    /// The scene's values of ListScaleTarget, one per fruit id 1..12: the marker (1 unit across at scale
    /// 1) a little wider than the fruit's body.
    static std::vector<float> DefaultTargetScales();
    /// The scene's values of ListScaleVfxMerge, one per fruit id 1..12: the merge effect (1.28 units
    /// across at scale 1) half again as wide as the fruit born of the merge.
    static std::vector<float> DefaultVfxMergeScales();

    /// A pooled target marker under `transform`, scaled for fruit `id`.
    BasePooling* GetTarget(int id, Transform* transform);
    /// A pooled merge effect under `transform`, scaled for fruit `id`.
    BasePooling* GetVfxMerge(int id, Transform* transform);
    /// A pooled remove effect on the board beside `transform`.
    BasePooling* GetVfxRemove(int id, Transform* transform);
    /// A rising toast with `noti` on the HUD; `callBack` runs when it has risen.
    BasePooling* GetNotification(const std::string& noti, Transform* transform, Action callBack);
    /// A rising combo banner (variant `id`) under `transform`; `callBack` runs when it has risen.
    BasePooling* GetCombo(int id, Transform* transform, Action callBack);
    /// Grants `value` coins and flies them from `startRect` to the currency bar's coin counter on the coin
    /// flight popup; `callback` runs once they have landed. With `setCoinFake` each landing coin sounds and
    /// raises the displayed counter by its share. A value of 0 or less grants nothing and calls back at
    /// once; with no live coin counter, or when the popup cannot be opened, the coins are granted without a
    /// flight (logged) and `callback` runs at once.
    void AnimClaimCoin(int value, RectTransform* startRect, Action callback, bool setCoinFake);
    /// AnimClaimCoin without the per-coin counter steps: the counter rises by the value as the last coin
    /// lands.
    void SetupAnimCoin(int value, RectTransform* rectTransform, Action callback);
    /// Editor hook; does nothing.
    void OnValidate() {}

protected:
    void OnAwakeInstance() override;

private:
    /// The entry of a scale list for fruit `id`, or 1 (with an error log) when the list has none.
    static float ScaleFor(const std::vector<float>& list, int id, const char* listName);
};

}  // namespace LoomkitSample::GameConfig
