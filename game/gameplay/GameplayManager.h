// The board: the holder fruit and the drop, the list of fruits in the box, the merge announcements, the
// boosters' board side, the revive sweep and the lose view, and the board's save and restore. One per
// game scene (a singleton found in the scene). Main thread only.
//
//   auto* board = GameplayManager::Instance();
//   board->PlayGame(true);          // new game: empty box, score 0, a fruit on the holder
//   board->DropFruit();             // releases the holder fruit (at most once per 0.4 s)
#pragma once

#include <cstdint>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/pool/BasePooling.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace LoomkitSample::GamePlay {

class FruitController;
class LoseArea;
class WarningArea;
class PlayerMovement;

class GameplayManager : public SingletonBehaviour<GameplayManager> {
    ORCHARD_TYPE(GameplayManager, "LoomkitSample.GamePlay.GameplayManager")
public:
    // Set by the scene.
    int32_t _highestStartIndex = 3;
    Ref<Transform> _posSpawnFruit;
    Ref<Transform> _posStayFruit;
    int32_t TimeCheckLose = 5;
    int32_t CountCheckLose = 5;
    Ref<GameObject> _boxRevive;
    Ref<GameObject> _boxCheckLose;
    Ref<WarningArea> _warningArea;
    Ref<GameObject> _playerMovement;
    Ref<Spine::SkeletonAnimation> bomb;
    Ref<Animator> shakeAnimator;
    Ref<GameObject> camLose;
    Ref<GameObject> warningLine;
    Ref<GameObject> tutSprite;
    Ref<SpriteRenderer> tutFruit;
    float _timeWait = 0.3f, _timeWaitStart = 0.0f;

    // Run-time state.
    bool IsBomb = false, IsRemove = false, IsShake = false, IsUpgrade = false;
    std::vector<Ref<FruitController>> fruitControllers;
    int32_t HighestFruitId = 6;
    std::vector<int32_t> listIndexShow;
    bool CanShowNewFruit = true;

    /// Whether any booster flag is set.
    bool IsUsedBooster() const { return IsBomb || IsRemove || IsShake || IsUpgrade; }
    /// The parent of every fruit in the box.
    Transform* PosStayFruit() const { return _posStayFruit.get(); }
    /// The fruit on the holder (none while none is there).
    FruitController* CurrentFruit() const;
    /// The id of the next holder fruit.
    int NextFruitIndex() const { return _nextFruitIndex; }
    /// Whether the holder fruit has finished appearing.
    bool CanDropFruit() const { return _canDropFruit; }

    // Flow.
    /// Prepares the board for a new game (`isNew`) or a continued one and puts a fruit on the holder.
    void PlayGame(bool isNew);
    /// Board side of a restart: discards the saved board, empties the box; with `isPlayNew` starts anew.
    void Restart(bool isPlayNew);
    /// Puts a fruit of `idFruit` on the holder.
    void SpawnFruit(int idFruit, bool isStart);
    /// Releases the holder fruit into the box (nothing until it has appeared).
    void DropFruit();
    /// The pooled fruit of the id (selected theme) under the holder anchor / the board parent.
    FruitController* GetFruitPooling(int idFruit);
    FruitController* GetFruitSavePooling(int idFruit);
    /// Keeps the board list free of duplicates.
    void AddFruitToList(FruitController* fruit);
    void RemoveFruitFromList(FruitController* fruit);
    /// Empties the box.
    void ClearFruit();
    /// The announcement queue of newly reached ids.
    void CheckHighestFruit(int id);
    void CheckShowHighestFruit();
    /// Waits a moment before a spawn; nothing starts it.
    Routine WaitSpawnFruit(int spawnId, bool isStart);
    /// Does nothing.
    void SetSkinBox() {}

    // Zones.
    /// The revive sweep: the revive box for 0.2 s, then the game manager's revive.
    void Revive();
    /// Switches the lose view (and hides the holder while it shows).
    void EnableCamLose(bool enable);

    // Boosters.
    void UseBoosterBomb();
    /// Applies the armed bomb to a fruit, or cancels it (nullptr).
    void SelectFruitDestroy(Transform* fruitDestroy);
    void ShowBomb(bool enable);
    void UseBoosterUpgrade();
    void HideBoosterUpgrade();
    void UseBoosterRemove();
    void UseBoosterShake();
    void EndBoosterShake();
    void SetPosStayParent();
    void ResetPosStayParent();
    void EnableTarget(bool isBomb, bool enable);
    bool CheckHaveFruit(bool isUpgrade) const;
    bool CheckHaveSmallFruit() const;
    Routine WaitDisableBoxBomb();
    Routine WaitDisableBoxUpgrade();

    /// A tap on a fruit while a booster is armed: applies the bomb or the upgrade to it.
    void TapFruit(FruitController* fruit);
    /// Whether the bomb is on its way to a fruit.
    bool BombInFlight() const { return _bombInFlight; }
    /// Whether an upgraded fruit is still scaling in.
    bool UpgradeApplying() const { return _upgradeApplying; }

    // Save and restore.
    /// Writes the score and the board (only while playing); the board replaces the saved one in one write.
    void SaveBoard();
    /// Rebuilds the saved board; the saved copy stays until a newer one is written or the player starts over.
    void SpawnSaveFruit();

protected:
    void OnAwakeInstance() override;
    void OnApplicationFocus(bool focus) override;

private:
    Routine WaitToShowNewFruit();
    void ShowHolder(bool show);
    void BombLanded();

    int32_t _nextFruitIndex = 1;
    Ref<FruitController> _currentFruit;
    bool _canDropFruit = true;
    RoutineHandle _boxBombRoutine, _boxUpgradeRoutine;
    bool _bombInFlight = false;
    bool _upgradeApplying = false;
    Loomkit::ObjectPool::Scripts::PooledRef<FruitController> _bombTarget;
    Ref<Transform> _posStayHome;  // the board parent's own parent, where it goes back after a shake
};

}  // namespace LoomkitSample::GamePlay
