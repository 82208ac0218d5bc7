/*
 * Passes the scene code's service calls to one replaceable hook object. Queries go through Ask and
 * commands through Tell; both run the hook inside SafeCall, so a throwing service does not
 * interrupt a scene change. Until SetServices installs another hook, the base class answers false
 * or 0 and ignores commands.
 */
#include "framework/scenes/SceneHooks.h"

#include "platform/engine/Log.h"

namespace LoomkitSample::Scripts::LoadScene {

bool SceneServicesHook::IsFirstOpenTime() const {
    return false;
}
void SceneServicesHook::ShowHomeBanner() {}
void SceneServicesHook::ShowMrec(float) {}
void SceneServicesHook::HideMrec() {}
float SceneServicesHook::GetViewport01X(float) const {
    return 0;
}
float SceneServicesHook::GetViewport01Y(float) const {
    return 0;
}

namespace {

// Built on first use and never left null, since SetServices swaps an empty pointer for the default
// hook; Ask and Tell dereference it unchecked.
std::shared_ptr<SceneServicesHook>& Hook() {
    static std::shared_ptr<SceneServicesHook> hook = std::make_shared<SceneServicesHook>();
    return hook;
}

/// The hook's answer, or `fallback` when it throws (logged).
template <class R, class F>
R Ask(F&& call, R fallback) {
    std::shared_ptr<SceneServicesHook> hook = Hook();  // kept alive through the call
    R result = fallback;
    SafeCall([&] { result = call(*hook); });
    return result;
}

template <class F>
void Tell(F&& call) {
    // The local copy lets a hook call SetServices during its own call without being destroyed
    // under it.
    std::shared_ptr<SceneServicesHook> hook = Hook();
    SafeCall([&] { call(*hook); });
}

}  // namespace

void SceneHooks::SetServices(std::shared_ptr<SceneServicesHook> hook) {
    Hook() = hook ? std::move(hook) : std::make_shared<SceneServicesHook>();
}

void SceneHooks::Reset() {
    SetServices(nullptr);
}

bool SceneHooks::IsFirstOpenTime() {
    return Ask([](SceneServicesHook& h) { return h.IsFirstOpenTime(); }, false);
}

void SceneHooks::ShowHomeBanner() {
    Tell([](SceneServicesHook& h) { h.ShowHomeBanner(); });
}

void SceneHooks::ShowMrec(float viewportYBottom) {
    Tell([viewportYBottom](SceneServicesHook& h) { h.ShowMrec(viewportYBottom); });
}

void SceneHooks::HideMrec() {
    Tell([](SceneServicesHook& h) { h.HideMrec(); });
}

// An answer of 0, also the fallback, makes SizeMrecFrame compute a frame without width.
float SceneHooks::GetViewport01X(float dp) {
    return Ask([dp](SceneServicesHook& h) { return h.GetViewport01X(dp); }, 0.0f);
}

float SceneHooks::GetViewport01Y(float dp) {
    return Ask([dp](SceneServicesHook& h) { return h.GetViewport01Y(dp); }, 0.0f);
}

}  // namespace LoomkitSample::Scripts::LoadScene
