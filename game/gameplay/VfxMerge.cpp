#include "game/gameplay/VfxMerge.h"

#include "platform/engine/Transform.h"

namespace LoomkitSample::GamePlay {

void VfxMerge::OnEnable() {
    BasePooling::OnEnable();
    // Hosted here, the wait ends with the effect: an effect switched off early (its fruit merged again and
    // was reused) never acts on a later use.
    StartRoutine(WaitReturn());
}

Routine VfxMerge::WaitReturn() {
    co_await WaitRealSeconds(LifeSeconds);
    // Back under the pool's holder when it has one, else to the scene root.
    if (parrentTrans)
        ResetToParrent();
    else
        transform()->SetParent(nullptr, true);
    Disable();
}

}  // namespace LoomkitSample::GamePlay
