// Plays a particle effect each time its object is switched on (an effect placed in a scene or a screen).
// Main thread only.
#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/particles/ParticleSystem.h"

namespace QuorrinUlts {

class VfxPlayer : public MonoBehaviour {
    ORCHARD_TYPE(VfxPlayer, "QuorrinUlts.VfxPlayer")

public:
    /// The effect played; none plays nothing.
    ::ParticleSystem* ParticleSystem() const { return _particleSystem.get(); }
    void SetParticleSystem(::ParticleSystem* system) { _particleSystem = system; }
    /// The effect's parts, as the content lists them (nothing reads them).
    const std::vector<Ref<::ParticleSystem>>& Childs() const { return _childs; }
    void SetChilds(std::vector<Ref<::ParticleSystem>> childs) { _childs = std::move(childs); }

protected:
    /// Plays the effect when one is set.
    void OnEnable() override;

private:
    Ref<::ParticleSystem> _particleSystem;
    std::vector<Ref<::ParticleSystem>> _childs;
};

}  // namespace QuorrinUlts
