/*
 * Popup calls are forwarded to two replaceable hooks, one for services and one for the game, kept
 * together in one function-local state. A popup call takes its own shared handle to the hook in
 * force and runs it inside a guard, so an exception ends in the log and not in the popup.
 * Advertisement requests also pass through a once-only wrapper, which Request itself answers when
 * the hook fails first.
 */
#include "framework/popups/BasicPopupHooks.h"

#include <exception>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

namespace {

// An empty member means that the default hook answers, so a fresh HookState is also the reset
// state.
struct HookState {
    std::shared_ptr<PopupServicesHook> services;
    std::shared_ptr<PopupGameHook> game;
};

HookState& State() {
    // Built on first use, so a hook can be installed even from another file's static initialiser.
    static HookState state;
    return state;
}

/// The hook in force: the installed one or the default (never null). The handle keeps it alive while a
/// call runs, even if the call reinstalls the hooks.
std::shared_ptr<PopupServicesHook> Services() {
    if (auto hook = State().services) return hook;
    static const auto fallback = std::make_shared<PopupServicesHook>();
    return fallback;
}

std::shared_ptr<PopupGameHook> Game() {
    if (auto hook = State().game) return hook;
    static const auto fallback = std::make_shared<PopupGameHook>();
    return fallback;
}

/// Runs a hook call; what it throws is logged and swallowed. False when it threw.
template <class F>
bool Guarded(F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    return false;
}

/// Wraps a result callback so that it runs at most once, whoever calls it how often.
PopupAdsCallback Once(PopupAdsCallback onClosed, const std::shared_ptr<bool>& answered) {
    return [onClosed = std::move(onClosed), answered](bool result) {
        // The flag is set before the callback runs, so a callback that leads back here finds the
        // request answered. What onClosed throws is caught inside, so Request does not mistake it
        // for a failure of the hook.
        if (*answered) return;
        *answered = true;
        if (onClosed) Guarded([&] { onClosed(result); });
    };
}

/// One advertisement request through `ask`; a request whose hook threw before answering hears false.
template <class Ask>
void Request(PopupAdsCallback onClosed, Ask&& ask) {
    // Shared by every copy of the wrapper, because a hook may keep its copy and answer after
    // Request has returned. If the hook answers true and then throws, the flag is already set and
    // the caller hears only true; if it throws first, the caller hears false and a late answer is
    // dropped.
    auto answered = std::make_shared<bool>(false);
    PopupAdsCallback once = Once(std::move(onClosed), answered);
    if (!Guarded([&] { ask(once); }) && !*answered) once(false);
}

}  // namespace

void PopupServicesHook::ShowFull(PopupAdsCallback onClosed, AnalyticID::LocationTracking) {
    if (onClosed) onClosed(false);
}

void PopupServicesHook::ShowReward(PopupAdsCallback onClosed, AnalyticID::LocationTracking) {
    if (onClosed) onClosed(false);
}

void PopupServicesHook::HideMrec() {}

void PopupServicesHook::PauseGame() {
    // The scale is set, not counted: after two pauses a single ResumeGame brings it back to 1.
    Time::SetTimeScale(0);
}

void PopupServicesHook::ResumeGame() {
    Time::SetTimeScale(1);
}

void PopupGameHook::ReplayLevel(AnalyticID::LocationTracking) {}
void PopupGameHook::DenyRevive() {}
void PopupGameHook::GoHome() {}
AnalyticID::GameModeName PopupGameHook::GameMode() const {
    return AnalyticID::GameModeName::none;
}
int32_t PopupGameHook::GetCatRemain() const {
    return 0;
}

void BasicPopupHooks::SetServices(std::shared_ptr<PopupServicesHook> hook) {
    State().services = std::move(hook);
}

void BasicPopupHooks::SetGame(std::shared_ptr<PopupGameHook> hook) {
    State().game = std::move(hook);
}

void BasicPopupHooks::Reset() {
    State() = HookState{};
}

void BasicPopupHooks::ShowFull(PopupAdsCallback onClosed, AnalyticID::LocationTracking location) {
    auto hook = Services();
    // Request runs this lambda before it returns, so capturing the local hook and location by
    // reference is enough.
    Request(std::move(onClosed), [&](const PopupAdsCallback& once) { hook->ShowFull(once, location); });
}

void BasicPopupHooks::ShowReward(PopupAdsCallback onClosed, AnalyticID::LocationTracking location) {
    auto hook = Services();
    Request(std::move(onClosed), [&](const PopupAdsCallback& once) { hook->ShowReward(once, location); });
}

void BasicPopupHooks::HideMrec() {
    auto hook = Services();
    Guarded([&] { hook->HideMrec(); });
}

void BasicPopupHooks::PauseGame() {
    auto hook = Services();
    Guarded([&] { hook->PauseGame(); });
}

void BasicPopupHooks::ResumeGame() {
    auto hook = Services();
    Guarded([&] { hook->ResumeGame(); });
}

void BasicPopupHooks::ReplayLevel(AnalyticID::LocationTracking location) {
    auto hook = Game();
    Guarded([&] { hook->ReplayLevel(location); });
}

void BasicPopupHooks::DenyRevive() {
    auto hook = Game();
    Guarded([&] { hook->DenyRevive(); });
}

void BasicPopupHooks::GoHome() {
    auto hook = Game();
    Guarded([&] { hook->GoHome(); });
}

AnalyticID::GameModeName BasicPopupHooks::GameMode() {
    auto hook = Game();
    // This value is returned when the hook throws, because the assignment below then never
    // happens.
    AnalyticID::GameModeName mode = AnalyticID::GameModeName::none;
    Guarded([&] { mode = hook->GameMode(); });
    return mode;
}

int32_t BasicPopupHooks::GetCatRemain() {
    auto hook = Game();
    int32_t remain = 0;
    Guarded([&] { remain = hook->GetCatRemain(); });
    return remain;
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
