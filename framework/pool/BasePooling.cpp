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
    StartRoutine(WaitDisable(time));
}

Routine BasePooling::WaitDisable(float time) {
    co_await WaitSeconds(time);
    Disable();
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
