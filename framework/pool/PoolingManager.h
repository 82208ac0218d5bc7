// The object pool: per key, one or more template variants, one first-in first-out idle queue per variant,
// every object ever made for the key, and a holder object "<Key>Parent" under which new objects are made.
// Keys come from the optional pool asset set on the manager (made and prewarmed when the manager is
// created; the first row of a key wins) or, on the first use of a key, from the table "PoolingTable".
// The pool only grows and never destroys an object. Main thread only.
//
//   auto* pool = PoolingManager::Instance();
//   BasePooling* fruit = pool->GetObject(ePoolKey::Fruit3, board, theme);   // none when nothing fits
//   if (fruit) fruit->Disable(2.0f);                                         // back to its queue in 2 s
//
// Only objects the pool queued itself and that are still idle (switched off in themselves) are handed out:
// an object that disappeared because an ancestor was switched off stays with its user. If its user then
// switches it off while it is still out of sight, it rejoins its queue at the next retrieval.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/pool/BasePooling.h"
#include "framework/pool/PoolingTable.h"
#include "framework/pool/ePoolKey.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::ObjectPool::Scripts {

class PoolingManager : public SingletonBehaviour<PoolingManager> {
    ORCHARD_TYPE(PoolingManager, "Loomkit.ObjectPool.Scripts.PoolingManager")

public:
    /// The optional pool asset; set it before the manager's creation hook runs (in a scene or template
    /// builder). Unset: every key comes from the table.
    std::optional<PoolAsset> Serializers;


    /// Takes an object of `objectName`: variant `index` (-1: one at random), under `parent` (keeping its
    /// world placement; nullptr: where it is), at world `position`, local `scale` (zero: 1,1,1) and world
    /// `rotation` (zero angles: its template's rotation), then calls its Init. The object belongs to the
    /// pool; switch it off to give it back. None (with an error log) when the key cannot be used or the
    /// index is out of range; none without a log when the key's row lists no template.
    BasePooling* GetObject(ePoolKey objectName, Transform* parent, Vector3 position, Vector3 scale,
                           Quaternion rotation, int index);
    /// The same at the world origin, with scale 1 and the template's rotation.
    BasePooling* GetObject(ePoolKey objectName, Transform* parent = nullptr, int index = -1);

    /// Puts a switched-off object at the end of its variant's idle queue (the disable hook calls it). An
    /// object still switched on in itself is in use and is not queued; one already queued stays once.
    void PushToPooler(BasePooling* item);
    /// Takes an idle object out of its queue because other code switched it on (the enable hook calls it):
    /// walks the queue once around; the entries ahead of it end up behind the others. Not found: the queue
    /// keeps its order and the object its mark.
    void OutThePooler(BasePooling* item);
    /// Registers a key from the table when it is not registered yet (an unusable key logs an error).
    void UpdatePoolAsset(ePoolKey key);

    /// Whether the key has its templates, queues, object list and holder.
    bool IsRegistered(ePoolKey key) const;
    /// How many template variants the key has (0 when it is not registered).
    int VariantCount(ePoolKey key) const;
    /// The live objects of a variant's idle queue, first to be taken first.
    std::vector<BasePooling*> IdleQueue(ePoolKey key, int variant) const;
    /// Every live object made for or handed out by the key, in the order it joined.
    std::vector<BasePooling*> Objects(ePoolKey key) const;
    /// The key's holder, or nullptr when the key is not registered.
    Transform* Holder(ePoolKey key) const;

protected:
    /// Records the asset's keys, makes their queues and holders, prewarms them and sends every object back.
    void OnAwakeInstance() override;

private:
    /// One template variant: its name and the rotation it is built with (learnt from its first object).
    struct Variant {
        std::string path;
        std::optional<Quaternion> rotation;
    };

    void UpdateKey();
    void Setup();
    void ReSetup(ePoolKey key);
    void DisableAllObject();
    void Register(ePoolKey key, std::vector<Variant> variants);
    Transform* MakeHolder(ePoolKey key);
    BasePooling* MakeObject(ePoolKey key, int variant);
    BasePooling* TakeIdle(ePoolKey key, int variant, bool anyPlace);
    Quaternion TemplateRotation(ePoolKey key, int variant);
    void Park(BasePooling* item);
    void SweepParked();
    bool ValidVariant(const BasePooling* item, ePoolKey key);

    // Registered together, per key: the variants, one idle queue per variant, every object, the holder.
    std::map<ePoolKey, std::vector<Variant>> dictPoolItem;
    std::map<ePoolKey, std::vector<std::deque<Ref<BasePooling>>>> DisPoolers;
    std::map<ePoolKey, std::vector<Ref<BasePooling>>> ListObj;
    std::map<ePoolKey, Ref<Transform>> parentPoolers;
    // The keys the asset's winning rows registered, with their amounts, in asset order (for the prewarm).
    std::vector<std::pair<ePoolKey, int32_t>> _assetRows;
    // In-use objects switched off through an ancestor: queued once they are switched off themselves.
    std::vector<Ref<BasePooling>> _parked;
};

}  // namespace Loomkit::ObjectPool::Scripts
