/*
 * Reports the platform and quitting state from the engine and the world, and passes focus and
 * pause changes on to the active components. Repeated values stop at the stored flag.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

bool Application::isEditor() {
    return Engine::Config().editor;
}

RuntimePlatform Application::platform() {
    return isEditor() ? RuntimePlatform::LinuxEditor : RuntimePlatform::Android;
}

bool Application::isQuitting() {
    return World::Get().quitting;
}

namespace {
template <class F>
void Broadcast(F&& f) {
    // The targets are collected before any hook runs, because a hook may add or remove components
    // while the world's list is being walked. The second check skips one that an earlier hook
    // disabled.
    std::vector<Ref<Component>> targets;
    for (Component* c : World::Get().components)
        if (c && c->isActiveAndEnabled()) targets.emplace_back(c);
    for (auto& t : targets)
        if (t && t->isActiveAndEnabled()) SafeCall([&] { f(t.get()); });
}
}  // namespace

void Application::SendFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    Broadcast([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Application::SendPause(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    Broadcast([&](Component* c) { c->OnApplicationPause(paused); });
}

void Application::SendToBackground() {
    SendFocus(false);
    SendPause(true);
}

void Application::BringToForeground() {
    SendPause(false);
    SendFocus(true);
}
