/*
 * Holds one shared slot for the installed hook, plus the base class's neutral answers. Set and
 * Reset only change the slot; Current reads it again on each call, so a handle taken earlier still
 * points to the earlier hook.
 */
#include "services/hub/RoundManagerHook.h"

#include <utility>

namespace Loomkit::APIs::Scripts {

namespace {

std::shared_ptr<RoundManagerHook>& Installed() {
    static std::shared_ptr<RoundManagerHook> hook;
    return hook;
}

}  // namespace

bool RoundManagerHook::Exists() const {
    return false;
}

AnalyticID::GamePlayState RoundManagerHook::GameplayStatus() const {
    return AnalyticID::GamePlayState::none;
}

AnalyticID::GameModeName RoundManagerHook::GameMode() const {
    return AnalyticID::GameModeName::none;
}

std::string RoundManagerHook::ReasonLoseName() const {
    return "None";
}

void RoundManagerHook::AddRewardedAdCount() {}

void RoundManagerHooks::Set(std::shared_ptr<RoundManagerHook> hook) {
    Installed() = std::move(hook);
}

void RoundManagerHooks::Reset() {
    Installed().reset();
}

std::shared_ptr<RoundManagerHook> RoundManagerHooks::Current() {
    // The default lives outside the slot, so emptying the slot never destroys it and each fallback
    // call returns the same object.
    static const std::shared_ptr<RoundManagerHook> fallback = std::make_shared<RoundManagerHook>();
    if (auto hook = Installed()) return hook;
    return fallback;
}

}  // namespace Loomkit::APIs::Scripts
