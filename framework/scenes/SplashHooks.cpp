/*
 * Forwards the splash's calls to a single shared hook, created on first use. The holder is never
 * null, since SetServices replaces nullptr with a default object, so Tell can dereference it
 * unchecked.
 */
#include "framework/scenes/SplashHooks.h"

#include "platform/engine/Log.h"

namespace Loomkit::Assistants {

void SplashServicesHook::CloseAppOpenStartWindow() {}
void SplashServicesHook::MarkSplashAdsShowed() {}

namespace {

std::shared_ptr<SplashServicesHook>& Hook() {
    static std::shared_ptr<SplashServicesHook> hook = std::make_shared<SplashServicesHook>();
    return hook;
}

// The local copy also lets a hook call SetServices from inside its own call.
template <class F>
void Tell(F&& call) {
    std::shared_ptr<SplashServicesHook> hook = Hook();  // kept alive through the call
    SafeCall([&] { call(*hook); });
}

}  // namespace

void SplashHooks::SetServices(std::shared_ptr<SplashServicesHook> hook) {
    Hook() = hook ? std::move(hook) : std::make_shared<SplashServicesHook>();
}

void SplashHooks::Reset() {
    SetServices(nullptr);
}

void SplashHooks::CloseAppOpenStartWindow() {
    Tell([](SplashServicesHook& h) { h.CloseAppOpenStartWindow(); });
}

void SplashHooks::MarkSplashAdsShowed() {
    Tell([](SplashServicesHook& h) { h.MarkSplashAdsShowed(); });
}

}  // namespace Loomkit::Assistants
