// A fruit of the box: a pooled object (one template per id and theme) with a dynamic circle body. It sits
// on the holder (kinematic, colliders off), falls into the box (dynamic, checkable, listed on the board),
// glides onto an equal partner when two touch, and is replaced by the next id when the glide arrives.
// A tap on it applies an armed bomb or upgrade. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/pool/BasePooling.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventData.h"

namespace LoomkitSample::GamePlay {

class FruitController : public Loomkit::ObjectPool::Scripts::BasePooling, public IPointerDownHandler {
    ORCHARD_TYPE(FruitController, "LoomkitSample.GamePlay.FruitController")
public:
    using Action = std::function<void()>;

    // Set by the fruit's template.
    int32_t _idFruit = 1;
    Ref<Rigidbody2D> _fruitBody;
    std::vector<Ref<Collider2D>> _fruitColliders;
    Ref<SpriteRenderer> iconFruit;
    std::vector<SpritePtr> AnimFruit;
    int32_t timeChangeAnim = 0;  ///< editor value; not read
    float speed = 5;             ///< not used by the glide

    // Run-time state.
    Vector3 targetPosition{};
    Quaternion quaternion{};
    Action _action;
    /// The booster target marker shown on the fruit (none when off).
    Loomkit::ObjectPool::Scripts::PooledRef<Loomkit::ObjectPool::Scripts::BasePooling> Target;
    int32_t ComboIndex = 0;
    bool dropSound = false;
    int32_t indexAnim = 0;
    float waitTimeChangeAnim = 4;  ///< the idle-sprite interval in seconds, drawn at every enable

    /// The fruit id 1..12.
    int IdFruit() const { return _idFruit; }
    /// The fruit lies in the box and may merge.
    bool CanCheck() const { return _canCheck; }
    /// The fruit has started falling (not consulted by the board save).
    bool CanSave() const { return _canSave; }
    /// The fruit glides toward a merge partner.
    bool CanMove() const { return _canMove; }

    /// Puts the fruit on the holder: scale 0, local position 0, colliders off, flags cleared, kinematic.
    void StartFruit();
    /// Lets the fruit fall: checkable, dynamic, colliders on, listed on the board.
    void FruitFalling();
    /// Switches every collider of the fruit.
    void EnableCollider(bool enable);
    /// Releases the target marker; when enabling, shows a new one.
    void EnableTarget(bool enable);
    /// Starts the glide toward a local position of the parent frame; `action` runs on arrival.
    void MoveToMerge(Vector3 pos, Quaternion angle, Action action);
    /// One glide step (each frame while gliding).
    void MoveTowardsTarget();
    /// Replaces this fruit and `other` (same id n) by one fruit of id n + 1.
    void MergeNewFruit(FruitController* other);
    /// Scales the fruit in over 0.1 s (then `action`), lets it fall and schedules its voice.
    void SpawnFruitAnim(Action action);
    /// Shows the merge effect on this fruit.
    void VFXMerge();
    /// The pooled fruit of `idFruit` under the board parent.
    FruitController* GetFruitPooling(int idFruit);
    /// Restarts the combo check.
    void CheckComboFruit();
    /// Restarts the idle-sprite cycle.
    void ChangeAnim();

    /// The fruit is in a merge: gliding onto its partner, or the partner gliding onto it. It is about to
    /// be replaced by the fruit the merge makes.
    bool IsMerging() const { return _canMove || _mergePartner.get() != nullptr; }

    /// Keeps the fruit from starting a merge (the bomb is on its way to it).
    void LockMerge() { _canCheck = false; }

    /// A tap on the fruit applies an armed bomb or upgrade.
    void OnPointerDown(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    template <class T>
    using PooledRef = Loomkit::ObjectPool::Scripts::PooledRef<T>;

    Routine CheckComboIndex();
    Routine WaitChangeAnim();
    void HandleContact(Collider2D* other);
    /// Runs the scale-in's callback now if it has not run (a glide or a removal cuts the scale-in short).
    void FinishSpawnAnim();
    /// Frees the merge partner of a fruit that leaves the box mid-merge: it becomes an ordinary fruit.
    void ReleasePartner();
    /// Two fruits of id 12 meet: both vanish.
    void VanishPair(FruitController* other);

    bool _canCheck = false;
    bool _canSave = false;
    bool _canMove = false;
    // The partner this fruit decided to merge with, in the use it had at the contact.
    Loomkit::ObjectPool::Scripts::PooledRef<FruitController> _mergePartner;
    Action _spawnAction;  // the scale-in's callback until it has run
    RoutineHandle _comboRoutine, _animRoutine;
};

}  // namespace LoomkitSample::GamePlay
