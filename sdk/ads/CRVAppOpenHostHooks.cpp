/*
 * Keeps one set of host callbacks and calls them for the app-open format, turning a missing or
 * throwing hook into a default. Install and Reset swap the whole set, while the two yes-or-no
 * questions go through Ask.
 */
#include "sdk/ads/CRVAppOpenHostHooks.h"

#include <exception>
#include <string>
#include <utility>

#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {

// The function-local static is built on first use, so hooks installed during static initialisation
// find it ready.
CRVAppOpenHostHooks::Hooks& Current() {
    static CRVAppOpenHostHooks::Hooks hooks;
    return hooks;
}

void LogHookFailure(const char* name) {
    std::string reason = "unknown exception";
    try {
        // A bare throw rethrows the exception being handled, so this function may be called only
        // from inside a catch block; elsewhere it would end the program.
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    CRVLogger::LogError(std::string("[AppOpen] - Lỗi trong hook ") + name + ": " + reason);
}

/// Asks a predicate hook (a copy, so a hook may replace the hooks); what it throws is logged and the hook
/// answers false.
bool Ask(std::function<bool()> hook, const char* name) {
    if (!hook) return false;
    try {
        return hook();
    } catch (...) {
        LogHookFailure(name);
        return false;
    }
}

}  // namespace

void CRVAppOpenHostHooks::Install(Hooks hooks) {
    // All three are replaced together: a hook left empty in the new set does not keep its old
    // function.
    Current() = std::move(hooks);
}

void CRVAppOpenHostHooks::Reset() {
    Current() = Hooks{};
}

bool CRVAppOpenHostHooks::IsStartFlagSet() {
    return Ask(Current().isStartFlagSet, "start flag");
}

void CRVAppOpenHostHooks::ClearStartFlag() {
    // A copy, so the hook may call Install or Reset while it runs.
    std::function<void()> clear = Current().clearStartFlag;
    if (!clear) return;
    try {
        clear();
    } catch (...) {
        LogHookFailure("clear start flag");
    }
}

bool CRVAppOpenHostHooks::CanShowAppOpen() {
    return Ask(Current().canShowAppOpen, "allow");
}

}  // namespace Corvane
