/*
 * Starts the effect on enable; an unset or destroyed one is skipped.
 */
#include "core/components/VfxPlayer.h"

namespace QuorrinUlts {

void VfxPlayer::OnEnable() {
    if (::ParticleSystem* system = _particleSystem.get()) system->Play();
}

}  // namespace QuorrinUlts
