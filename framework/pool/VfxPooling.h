// A pooled particle effect: it plays each time the pool hands it out, and goes back whole (its object
// switched off) when it is switched off, even when only this component was.
//
//   auto* fx =
//   dynamic_cast<QuorrinUlts::VfxPooling*>(PoolingManager::Instance()->GetObject(ePoolKey::VfxFruit, board));
//   // plays at once fx->Disable(1.0f);   // back in its pool a second later
//
// Main thread only.
#pragma once

#include <vector>

#include "framework/pool/BasePooling.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/particles/ParticleSystem.h"

namespace QuorrinUlts {

class VfxPooling : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(VfxPooling, "QuorrinUlts.VfxPooling")

public:
    /// The effect played; none plays nothing.
    ::ParticleSystem* ParticleSystem() const { return _particleSystem.get(); }
    void SetParticleSystem(::ParticleSystem* system) { _particleSystem = system; }
    /// The effect's parts, as the content lists them (nothing reads them).
    const std::vector<Ref<::ParticleSystem>>& Childs() const { return _childs; }
    void SetChilds(std::vector<Ref<::ParticleSystem>> childs) { _childs = std::move(childs); }

protected:
    /// Leaves the idle queue (the pooled base), then plays the effect.
    void OnEnable() override;
    /// Goes back to the idle queue (the pooled base) and switches the whole object off.
    void OnDisable() override;

private:
    Ref<::ParticleSystem> _particleSystem;
    std::vector<Ref<::ParticleSystem>> _childs;
};

}  // namespace QuorrinUlts
