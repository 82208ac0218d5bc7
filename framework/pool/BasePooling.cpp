#include "framework/pool/BasePooling.h"

#include <cmath>

#include "framework/pool/PoolingManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Loomkit::ObjectPool::Scripts {

void BasePooling::Init(const PoolArgs&) {}

void BasePooling::Disable() {
    GameObject* go = gameObject();
    if (!go || IsPendingDestroy() || go->IsPendingDestroy()) return;
    const bool hookRuns = isActiveAndEnabled();
    go->SetActive(false);
    // Switched off while out of sight (an ancestor is off), no disable hook runs: hand it back here.
    if (!hookRuns && !_isInPool)
        if (PoolingManager* pool = PoolingManager::Existing()) pool->PushToPooler(this);
}

void BasePooling::Disable(float time) {
    GameObject* go = gameObject();
    if (!go || IsPendingDestroy() || go->IsPendingDestroy()) return;
    if (std::isnan(time)) {
        Debug::LogWarning("BasePooling: the delay of " + name() + " is not a number; it counts as 0");
        time = 0;
    }
    if (!go->activeInHierarchy()) {
        Disable();
        return;
    }
    // The wait runs on the pool manager, which is never switched off: a routine of the object itself
    // would stop when an ancestor is hidden (a HUD closed before a toast has risen), and the object would
    // stay in use and show up again with the ancestor. Without a manager the object waits itself.
    PoolingManager* pool = PoolingManager::Existing();
    if (pool && pool->isActiveAndEnabled())
        pool->StartRoutine(WaitDisable(Ref<BasePooling>(this), _returns, time));
    else
        StartRoutine(WaitDisable(Ref<BasePooling>(this), _returns, time));
}

Routine BasePooling::WaitDisable(Ref<BasePooling> item, uint64_t returns, float time) {
    co_await WaitSeconds(time);
    // Given back meanwhile (and perhaps taken again): the old use's timer leaves it alone.
    BasePooling* self = item.get();
    if (self && !self->_isInPool && self->_returns == returns) self->Disable();
}

void BasePooling::SetParrentTrans(Transform* holder) {
    parrentTrans = holder;
}

void BasePooling::ResetToParrent() {
    if (Transform* holder = parrentTrans.get()) transform()->SetParent(holder, false);
}

void BasePooling::CheckEnum() {
    if (poolNameString.empty()) return;
    ePoolKey parsed = poolName;
    if (!EnumParse(poolNameString, parsed)) {
        Debug::LogWarning("BasePooling: " + name() + " names the unknown pool key \"" + poolNameString +
                          "\"; it keeps " + EnumName(poolName));
        return;
    }
    poolName = parsed;
}

void BasePooling::OnEnable() {
    if (!_isInPool || IsPendingDestroy()) return;
    if (PoolingManager* pool = PoolingManager::Existing()) pool->OutThePooler(this);
}

void BasePooling::OnDisable() {
    if (IsPendingDestroy()) return;
    if (PoolingManager* pool = PoolingManager::Existing()) pool->PushToPooler(this);
}

}  // namespace Loomkit::ObjectPool::Scripts
