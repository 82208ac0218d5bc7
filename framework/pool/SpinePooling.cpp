/*
 * Runs the pool's enable step first, then starts the configured animation; auto-play off skips it,
 * and a missing helper only logs an error.
 */
#include "framework/pool/SpinePooling.h"

#include "platform/engine/Log.h"

namespace QuorrinUlts {

void SpinePooling::OnEnable() {
    BasePooling::OnEnable();
    if (!_autoPlay) return;
    QuorrinUlts::SpineUtils* utils = _spineUtils.get();
    if (!utils) {
        Debug::LogError("SpinePooling: '" + name() + "' has no SpineUtils to play '" + _nameAnim + "'");
        return;
    }
    utils->SetAnimProtect(_nameAnim, _loop, 1, nullptr, nullptr, -1);
}

}  // namespace QuorrinUlts
