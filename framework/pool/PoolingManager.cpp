/*
 * Hands out reusable objects by key and variant, and queues them again once they are switched off.
 * Four tables share the same keys: templates, idle queues, listed objects and holders. GetObject
 * takes from an idle queue or makes a new object, then places it; the object's disable hook brings
 * it back through PushToPooler. An object whose own switch is on under a switched-off ancestor
 * waits in _parked until a later GetObject sweeps that list. A key without an asset row is
 * registered from the resource table when first needed.
 */
#include "framework/pool/PoolingManager.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Resources.h"

namespace Loomkit::ObjectPool::Scripts {

namespace {

// Squared lengths below this count as zero (a scale or a set of Euler angles left at its default).
constexpr float kZeroSquared = 1e-10f;

void PoolError(const std::string& text) {
    Debug::LogError("PoolingManager: " + text);
}

// The component and its game object are both checked, since either may be awaiting destruction
// while a reference still finds it.
bool Gone(const BasePooling* item) {
    return !item || item->IsPendingDestroy() || !item->gameObject() || item->gameObject()->IsPendingDestroy();
}

}  // namespace


void PoolingManager::OnAwakeInstance() {
    UpdateKey();
    Setup();
    // Prewarm: nothing is idle yet, so every take makes a new object under the key's holder.
    for (const auto& [key, amount] : _assetRows) {
        // The amount counts per variant: a row with 2 variants and amount 5 makes 10 objects.
        const int variants = VariantCount(key);
        for (int variant = 0; variant < variants; ++variant)
            for (int32_t i = 0; i < amount; ++i)
                GetObject(key, nullptr, Vector3{}, Vector3{}, Quaternion(0, 0, 0, 0), variant);
    }
    // Switched off only after the whole loop. Done inside it, the second take would reuse the
    // first object and the pool would not grow to the amount.
    DisableAllObject();
}

void PoolingManager::UpdateKey() {
    dictPoolItem.clear();
    _assetRows.clear();
    // With no asset the tables stay empty, and keys are registered one by one through ReSetup.
    if (!Serializers) return;
    for (const PoolAssetItem& row : Serializers->poolAsset) {
        if (dictPoolItem.contains(row.key)) continue;  // the first row of a key wins
        std::vector<Variant> variants;
        bool complete = true;
        for (const std::string& path : row.ListPooling) {
            if (!Prefabs::Has(path)) {
                PoolError("the pool asset row of " + EnumName(row.key) + " names the missing template '" +
                          path + "'; the row is skipped");
                complete = false;
                break;
            }
            variants.push_back({path, std::nullopt});
        }
        // Nothing was recorded for the incomplete row, so a later row of the same key can still
        // register it.
        if (!complete) continue;
        dictPoolItem[row.key] = std::move(variants);
        _assetRows.emplace_back(row.key, row.amount);
    }
}

void PoolingManager::Setup() {
    for (const auto& [key, variants] : dictPoolItem) {
        // One queue per variant, so that a variant number valid in dictPoolItem is valid here too.
        DisPoolers[key] = std::vector<std::deque<Ref<BasePooling>>>(variants.size());
        ListObj[key].clear();
        parentPoolers[key] = MakeHolder(key);
    }
}

void PoolingManager::Register(ePoolKey key, std::vector<Variant> variants) {
    // Read before the move, which leaves the source vector with no dependable size.
    const size_t count = variants.size();
    dictPoolItem[key] = std::move(variants);
    DisPoolers[key] = std::vector<std::deque<Ref<BasePooling>>>(count);
    ListObj[key].clear();
    parentPoolers[key] = MakeHolder(key);
}

void PoolingManager::ReSetup(ePoolKey key) {
    const std::string name = EnumName(key);
    PoolingTable table;
    Resources::Load(PoolingTable::ResourceName, table);  // a missing or damaged table logs its own error
    for (const PoolSerializer& row : table.Serializers) {
        if (row.key != name) continue;
        std::vector<Variant> variants;
        bool complete = true;
        for (const std::string& path : row.ItemPooling.resourcePaths) {
            if (!Prefabs::Has(path)) {
                PoolError("the row of " + name + " in \"" + PoolingTable::ResourceName +
                          "\" names the missing template '" + path + "'; the row is skipped");
                complete = false;
                break;
            }
            variants.push_back({path, std::nullopt});
        }
        // An incomplete row does not end the search; a later row with the same name may still
        // serve.
        if (!complete) continue;
        Register(key, std::move(variants));
        return;
    }
    PoolError("the pool key " + name + " is listed neither in the pool asset nor in \"" +
              PoolingTable::ResourceName + "\"; it cannot be used");
}

void PoolingManager::UpdatePoolAsset(ePoolKey key) {
    // A key that ReSetup cannot find stays unregistered, so each further request loads the table
    // and logs the error again.
    if (!IsRegistered(key)) ReSetup(key);
}

void PoolingManager::DisableAllObject() {
    for (auto& [key, objects] : ListObj) {
        // Iterates over a copy, because switching objects off runs their hooks, and a hook that
        // takes an object can grow the list.
        const std::vector<Ref<BasePooling>> snapshot = objects;
        for (const Ref<BasePooling>& ref : snapshot) {
            BasePooling* item = ref.get();
            if (Gone(item)) continue;
            // Moved home first, so an idle object does not stay under a borrowed parent and get
            // destroyed with it.
            item->ResetToParrent();
            item->Disable();
        }
    }
}

Transform* PoolingManager::MakeHolder(ePoolKey key) {
    // The key Coin gets a holder named "CoinParent" beneath the manager.
    GameObject* holder = GameObject::Create(EnumName(key) + "Parent", transform());
    holder->transform()->SetPosition(Vector3{});
    return holder->transform();
}

BasePooling* PoolingManager::GetObject(ePoolKey objectName, Transform* parent, int index) {
    return GetObject(objectName, parent, Vector3{}, Vector3{}, Quaternion::identity(), index);
}

BasePooling* PoolingManager::GetObject(ePoolKey objectName, Transform* parent, Vector3 position,
                                       Vector3 scale, Quaternion rotation, int index) {
    UpdatePoolAsset(objectName);
    if (!IsRegistered(objectName)) return nullptr;
    // Done before looking for an idle object, so those switched off while out of sight are
    // available to this very call.
    SweepParked();
    const int count = VariantCount(objectName);
    if (count == 0) return nullptr;  // the key's row lists no template: nothing to show
    int variant = index;
    if (index == -1) {
        // The upper bound is exclusive for integers: with 3 variants the result is 0, 1 or 2.
        variant = Random::Range(0, count);
    } else if (index < 0 || index >= count) {
        PoolError("variant " + std::to_string(index) + " of " + EnumName(objectName) + " is out of range (" +
                  std::to_string(count) + " variants); nothing is taken");
        return nullptr;
    }

    // With a parent given, an idle object may lie under a hidden ancestor, since it is about to be
    // moved away.
    BasePooling* item = TakeIdle(objectName, variant, parent != nullptr);
    if (!item) item = MakeObject(objectName, variant);
    if (!item) return nullptr;
    // Objects that entered the queue without being made here, such as ones already placed in a
    // scene, are listed at their first take. The id keeps later takes from listing them twice.
    if (item->_listedIn != GetInstanceID()) {
        ListObj[objectName].emplace_back(item);
        item->_listedIn = GetInstanceID();
    }
    // Marked before activation, so OnEnable sees the object as out of the pool and does not search
    // the queue for it.
    item->MarkTaken();
    item->gameObject()->SetActive(true);
    Transform* placed = item->transform();
    if (parent) {
        // Keeping the world pose can rewrite the local values, so position, scale and rotation are
        // set after this.
        placed->SetParent(parent, true);
    } else if (!item->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("PoolingManager: the holder of " + EnumName(objectName) +
                          " is switched off, so the new object is out of sight");
    }
    placed->SetPosition(position);
    placed->SetLocalScale(scale.sqrMagnitude() < kZeroSquared ? Vector3::one() : scale);
    // An identity rotation has zero Euler angles and so counts as none given. The short overload
    // passes identity and thereby gets the template's rotation.
    const bool noRotation = rotation.eulerAngles().sqrMagnitude() < kZeroSquared;
    placed->SetRotation(noRotation ? TemplateRotation(objectName, variant) : rotation);
    item->Init(PoolArgs{});
    return item;
}

BasePooling* PoolingManager::TakeIdle(ePoolKey key, int variant, bool anyPlace) {
    // The variant must already be checked against the count, as GetObject does; the index is not
    // checked here.
    std::deque<Ref<BasePooling>>& queue = DisPoolers[key][variant];
    std::vector<Ref<BasePooling>> skipped;
    BasePooling* found = nullptr;
    while (!found && !queue.empty()) {
        Ref<BasePooling> entry = std::move(queue.front());
        queue.pop_front();
        BasePooling* item = entry.get();
        if (Gone(item) || !item->_isInPool) continue;  // destroyed meanwhile, or no longer idle
        GameObject* go = item->gameObject();
        // Under a hidden ancestor the enable hook does not run, so the flag can still say idle
        // although the object's own switch is on.
        if (go->activeSelf()) {
            // Switched on by other code while out of sight: it is in use there now.
            item->MarkTaken();
            Park(item);
            continue;
        }
        Transform* above = item->transform()->parent();
        if (!anyPlace && above && !above->gameObject()->activeInHierarchy()) {
            skipped.push_back(std::move(entry));  // would stay out of sight where it lies: keep it idle
            continue;
        }
        found = item;
    }
    // Skipped entries return to the front in their old order: from A, B, C with A skipped and B
    // taken, A, C remains.
    queue.insert(queue.begin(), skipped.begin(), skipped.end());
    return found;
}

BasePooling* PoolingManager::MakeObject(ePoolKey key, int variant) {
    // Copied, because instantiating runs the new object's hooks, and these may register keys and
    // replace the table entry.
    const std::string path = dictPoolItem[key][variant].path;
    Transform* holder = parentPoolers[key].get();
    // The holder may have been destroyed since registration, in which case a new one takes its
    // place.
    if (!holder) {
        holder = MakeHolder(key);
        parentPoolers[key] = holder;
    }
    GameObject* go = Prefabs::Instantiate(path, holder);  // logs when the template is gone
    if (!go) return nullptr;
    BasePooling* item = go->GetComponent<BasePooling>();
    if (!item) {
        PoolError("the template '" + path + "' of " + EnumName(key) +
                  " has no pooled component; nothing is taken");
        Object::Destroy(go);
        return nullptr;
    }
    // Looked up afresh after Instantiate, for the same reason that the path was copied.
    Variant& made = dictPoolItem[key][variant];
    // Taken from the first object made, before GetObject applies the caller's rotation to it.
    if (!made.rotation) made.rotation = go->transform()->localRotation();
    item->poolName = key;
    // CheckEnum lets this text override poolName at each return, so the two must agree.
    item->poolNameString = EnumName(key);
    item->index = variant;
    item->SetParrentTrans(holder);
    ListObj[key].emplace_back(item);
    item->_listedIn = GetInstanceID();
    return item;
}

Quaternion PoolingManager::TemplateRotation(ePoolKey key, int variant) {
    Variant& v = dictPoolItem[key][variant];
    if (v.rotation) return *v.rotation;
    // No object of this variant was made here yet (the object came from elsewhere): build the template
    // once under a switched-off scratch object, where none of its hooks run, and read its rotation.
    GameObject* scratch = GameObject::Create("PoolTemplateProbe", transform());
    scratch->SetActive(false);
    const std::string path = v.path;
    GameObject* probe = Prefabs::Instantiate(path, scratch->transform());
    Quaternion rotation = probe ? probe->transform()->localRotation() : Quaternion::identity();
    // The probe is a child of the scratch object and is destroyed with it.
    Object::Destroy(scratch);
    // A failed probe stores identity as well, so the template is not built again at each take.
    dictPoolItem[key][variant].rotation = rotation;
    return rotation;
}

void PoolingManager::Park(BasePooling* item) {
    // The flag keeps an object from being watched twice, however often its ancestors are hidden.
    if (item->_parked) return;
    item->_parked = true;
    _parked.emplace_back(item);
}

void PoolingManager::SweepParked() {
    std::vector<Ref<BasePooling>> watched;
    // The list is emptied into a local one first, since handling an object can call Park and
    // append to _parked during the loop.
    watched.swap(_parked);
    std::vector<Ref<BasePooling>> still;
    for (const Ref<BasePooling>& ref : watched) {
        BasePooling* item = ref.get();
        if (Gone(item)) continue;
        GameObject* go = item->gameObject();
        if (go->activeInHierarchy()) {
            item->_parked = false;  // in sight again, still with its user
        } else if (!go->activeSelf()) {
            item->_parked = false;  // its user switched it off while it was out of sight: it is idle now
            // Needed for a plain SetActive(false) under a hidden ancestor, where no disable hook
            // runs. If Disable() has already queued the object, the call changes nothing.
            PushToPooler(item);
        } else {
            still.push_back(ref);
        }
    }
    _parked.insert(_parked.begin(), still.begin(), still.end());
}

bool PoolingManager::ValidVariant(const BasePooling* item, ePoolKey key) {
    const size_t count = DisPoolers[key].size();
    // The index is a public field and may hold any value, so it is tested before it selects a
    // queue; the sign is tested before the cast to an unsigned type.
    if (item->index >= 0 && static_cast<size_t>(item->index) < count) return true;
    PoolError(item->name() + " names variant " + std::to_string(item->index) + " of " + EnumName(key) +
              ", which has " + std::to_string(count) + "; it is not pooled");
    return false;
}

void PoolingManager::PushToPooler(BasePooling* item) {
    if (Gone(item)) return;
    item->CheckEnum();
    const ePoolKey key = item->poolName;
    // An object that was not made by the pool may return with a key nobody has asked for yet, so
    // the key is registered here.
    UpdatePoolAsset(key);
    if (!IsRegistered(key) || !ValidVariant(item, key)) return;
    // The object's own switch tells the two cases apart: off means given back, on means that only
    // an ancestor was hidden.
    if (item->gameObject()->activeSelf()) {
        Park(item);  // out of sight through an ancestor, but still in use
        return;
    }
    if (item->_isInPool) return;  // queued already: once is enough
    DisPoolers[key][item->index].emplace_back(item);
    item->_isInPool = true;
    // Outdates delayed disables of the finished use: a timer started at count 3 finds 4 and leaves
    // the object alone.
    ++item->_returns;
}

void PoolingManager::OutThePooler(BasePooling* item) {
    if (Gone(item)) return;
    item->CheckEnum();
    const ePoolKey key = item->poolName;
    UpdatePoolAsset(key);
    if (!IsRegistered(key) || !ValidVariant(item, key)) return;
    std::deque<Ref<BasePooling>>& queue = DisPoolers[key][item->index];
    // Turns the queue at most once, moving other entries to the back. Removing B from A, B, C
    // leaves C, A; with no match the full turn restores the order.
    for (size_t left = queue.size(); left > 0; --left) {
        Ref<BasePooling> entry = std::move(queue.front());
        queue.pop_front();
        if (entry.get() == item) {
            item->MarkTaken();
            return;
        }
        queue.push_back(std::move(entry));
    }
}

bool PoolingManager::IsRegistered(ePoolKey key) const {
    // All four tables must hold the key, because the other methods index them with operator[],
    // which would silently add an empty entry.
    return dictPoolItem.contains(key) && DisPoolers.contains(key) && ListObj.contains(key) &&
           parentPoolers.contains(key);
}

int PoolingManager::VariantCount(ePoolKey key) const {
    auto it = dictPoolItem.find(key);
    // An unknown key counts as 0 variants, and find leaves the table unchanged.
    return it == dictPoolItem.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<BasePooling*> PoolingManager::IdleQueue(ePoolKey key, int variant) const {
    std::vector<BasePooling*> out;
    auto it = DisPoolers.find(key);
    if (it == DisPoolers.end() || variant < 0 || static_cast<size_t>(variant) >= it->second.size())
        return out;
    // Listed from the front, the end where TakeIdle begins; references to destroyed objects are
    // left out.
    for (const Ref<BasePooling>& ref : it->second[static_cast<size_t>(variant)])
        if (BasePooling* item = ref.get()) out.push_back(item);
    return out;
}

std::vector<BasePooling*> PoolingManager::Objects(ePoolKey key) const {
    std::vector<BasePooling*> out;
    auto it = ListObj.find(key);
    if (it == ListObj.end()) return out;
    // Covers objects in use as well as idle ones.
    for (const Ref<BasePooling>& ref : it->second)
        if (BasePooling* item = ref.get()) out.push_back(item);
    return out;
}

Transform* PoolingManager::Holder(ePoolKey key) const {
    auto it = parentPoolers.find(key);
    // Also null when the holder was destroyed; MakeObject replaces it at the next creation.
    return it == parentPoolers.end() ? nullptr : it->second.get();
}

}  // namespace Loomkit::ObjectPool::Scripts
