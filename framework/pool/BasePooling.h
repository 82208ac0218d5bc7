// The base of every pooled object. A pooled object goes back to its idle queue by itself when it is
// switched off (its own active flag), and leaves the queue when something switches it on again. One that
// only disappears because an ancestor was switched off is still in use: it keeps its place and is not
// handed out to anyone else.
//
// Every take of an object (by the pool, or by other code switching an idle object on) raises its
// generation, so a delayed action can tell that the object it captured has been reused since:
//
//   PooledRef<BasePooling> coin(PoolingManager::Instance()->GetObject(ePoolKey::Coin, hud));
//   RoutineUtils::DelayedCall(host, 1.0f, [coin] { if (auto* c = coin.get()) c->Disable(); });
//
// Subclasses override Init and Disable and may extend OnEnable and OnDisable, calling the base. A subclass
// that overrides Disable() should add `using BasePooling::Disable;` to keep Disable(float) in view.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/pool/ePoolKey.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::ObjectPool::Scripts {

class PoolingManager;

/// The arguments handed to Init (the pool passes none).
using PoolArgs = std::vector<std::any>;

class BasePooling : public MonoBehaviour {
    ORCHARD_TYPE(BasePooling, "Loomkit.ObjectPool.Scripts.BasePooling")

public:
    /// The key the object belongs to.
    ePoolKey poolName = ePoolKey::None;
    /// The key's enumeration name, written when the pool makes the object; it wins over poolName.
    std::string poolNameString;
    /// The variant of the key the object was made from.
    int32_t index = 0;
    /// The holder of the object's key.
    Ref<Transform> parrentTrans;

    /// True while the object sits in an idle queue.
    bool IsInPool() const { return _isInPool; }
    /// How many times the object has been taken out of its pool; rises at every take.
    uint64_t Generation() const { return _generation; }

    /// Called by the pool at every retrieval (with no arguments); empty here.
    virtual void Init(const PoolArgs& args);
    /// Switches the object off (back to its idle queue); nothing when it is being destroyed.
    virtual void Disable();
    /// Calls Disable() after `time` seconds of scaled game time (a wait that is not a number counts as 0),
    /// unless the object was given back meanwhile. The wait keeps running while an ancestor hides the
    /// object. An object that is not active in the scene when asked is switched off at once.
    virtual void Disable(float time);

    /// Sets the holder of the object's key.
    void SetParrentTrans(Transform* holder);
    /// Moves the object under its holder, keeping its local position, rotation and scale.
    void ResetToParrent();
    /// Makes poolName agree with poolNameString when the text names a key.
    void CheckEnum();

protected:
    /// Leaves the idle queue when something other than the pool switched the object on.
    void OnEnable() override;
    /// Goes back to the idle queue (or, switched off through an ancestor, stays in use).
    void OnDisable() override;

private:
    friend class PoolingManager;
    static Routine WaitDisable(Ref<BasePooling> item, uint64_t returns, float time);
    /// The object leaves its pool for a new use.
    void MarkTaken() {
        _isInPool = false;
        ++_generation;
    }

    bool _isInPool = false;
    bool _parked = false;  // in use but out of sight: the manager watches it until it is seen or switched off
    int _listedIn = 0;     // instance id of the manager whose object list holds it (0: none)
    uint64_t _generation = 0;
    uint64_t _returns = 0;  // how many times the object has gone back to its idle queue
};

/// A handle to a pooled object in one particular use: reads as none once the object is destroyed, back in
/// its pool, or taken again for another use.
template <class T>
class PooledRef {
public:
    PooledRef() = default;
    /// Captures the object's current use (none for nullptr).
    explicit PooledRef(T* item) : _item(item), _generation(item ? item->Generation() : 0) {}

    /// The object while it is still in the captured use, else nullptr.
    T* get() const {
        T* item = _item.get();
        return item && !item->IsInPool() && item->Generation() == _generation ? item : nullptr;
    }
    /// The same as get().
    T* operator->() const { return get(); }
    /// Whether the object is still in the captured use.
    explicit operator bool() const { return get() != nullptr; }

private:
    Ref<T> _item;
    uint64_t _generation = 0;
};

}  // namespace Loomkit::ObjectPool::Scripts
