/*
 * Runs completions only while their captured key is still current.
 */
#include "core/utils/CallbackUlts.h"

namespace QuorrinUlts {

void CallbackUlts::CancelAllCallbackNonProtect() {
    int current = _currentKeyProtect.load();
    // A failed exchange reloads current, so each retry starts from the latest key.
    while (!_currentKeyProtect.compare_exchange_weak(current, AddCheckProtect(current))) {
    }
}

void CallbackUlts::CallNonProtect(const std::function<void()>& callback, int keyProtect) const {
    if (callback && keyProtect == _currentKeyProtect.load()) callback();
}

}  // namespace QuorrinUlts
