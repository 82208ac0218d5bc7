/*
 * Keeps one tween-and-animator step registered with the engine, and notices that the engine
 * dropped it when the token owned by that step expires.
 */
#include "platform/anim/AnimSystem.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace anim_detail {

namespace {

// The engine keeps the system's function; when Engine::Init drops it, the token it holds goes with it.
std::weak_ptr<int>& Token() {
    static std::weak_ptr<int> token;
    return token;
}
bool& Registered() {
    static bool registered = false;
    return registered;
}
unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

}  // namespace

unsigned AnimGeneration() {
    return Generation();
}

bool AnimWorldReset() {
    // An empty weak_ptr also counts as expired, so Registered() tells "never registered" from
    // "dropped".
    return Registered() && Token().expired();
}

bool EnsureAnimSystem() {
    if (Registered() && !Token().expired()) return false;
    auto token = std::make_shared<int>(0);
    Token() = token;
    Registered() = true;
    ++Generation();
    // After this function returns, the lambda's copy alone keeps the token alive. Tweens step
    // first, so animators write after them.
    Engine::AddSystem(EnginePhase::AfterUpdate, [token] {
        DOTween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
        Animator::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    return true;
}

}  // namespace anim_detail
