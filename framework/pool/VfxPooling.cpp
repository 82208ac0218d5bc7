#include "framework/pool/VfxPooling.h"

#include "framework/pool/PoolingManager.h"
#include "platform/engine/GameObject.h"

namespace QuorrinUlts {

using Loomkit::ObjectPool::Scripts::PoolingManager;

void VfxPooling::OnEnable() {
    BasePooling::OnEnable();
    if (::ParticleSystem* system = _particleSystem.get()) system->Play();
}

void VfxPooling::OnDisable() {
    BasePooling::OnDisable();
    GameObject* go = gameObject();
    if (go == nullptr || IsPendingDestroy() || go->IsPendingDestroy() || !go->activeSelf()) return;
    go->SetActive(false);
    // The pool queues only objects switched off in themselves, so one whose component alone was switched
    // off was refused above: now that the object is off, it can go back.
    if (!IsInPool())
        if (PoolingManager* pool = PoolingManager::Existing()) pool->PushToPooler(this);
}

}  // namespace QuorrinUlts
