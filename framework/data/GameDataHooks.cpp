/*
 * Keeps the installed receivers in one shared state and forwards the game data's reports to them.
 * A report with no receiver is dropped, while the level cap falls back to a default. Calls into a
 * receiver run on a local copy of its handle and inside a guard, so a receiver may throw or
 * replace the hooks during its own call.
 */
#include "framework/data/GameDataHooks.h"

#include <exception>

#include "platform/engine/Log.h"

namespace LoomkitSample::GameDataScripts::Scripts {

namespace {

// An empty member means that hook is not installed, so a default-constructed state is the full set
// of defaults.
struct HookState {
    std::shared_ptr<GameDataTrackingHook> tracking;
    std::shared_ptr<GameDataResourceReportHook> resourceReports;
    std::function<int()> totalLevel;
};

HookState& State() {
    // Built on the first call, so a hook can be installed during static initialisation, whatever
    // the order of the source files.
    static HookState state;
    return state;
}

/// Runs a hook call; what it throws is logged and swallowed, so a faulty receiver never breaks the model.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

// These bodies are empty rather than pure virtual, so a receiver can override just the reports it
// wants.
void GameDataTrackingHook::SetUserProperty(const std::string&, const std::string&) {}
void GameDataTrackingHook::TrackFirebaseEvent(const std::string&, const AnalyticsParameters&) {}
void GameDataResourceReportHook::DefaultTrackEarnResource(const std::string&, const std::string&, int,
                                                          const std::string&) {}
void GameDataResourceReportHook::DefaultTrackSpendResource(const std::string&, const std::string&, int,
                                                           const std::string&, const std::string&) {}

void GameDataHooks::SetTracking(std::shared_ptr<GameDataTrackingHook> hook) {
    State().tracking = std::move(hook);
}

void GameDataHooks::SetResourceReports(std::shared_ptr<GameDataResourceReportHook> hook) {
    State().resourceReports = std::move(hook);
}

void GameDataHooks::SetTotalLevel(std::function<int()> totalLevel) {
    State().totalLevel = std::move(totalLevel);
}

void GameDataHooks::Reset() {
    // Drops all three handles at once; a receiver in the middle of a call lives on until that
    // call's own copy goes.
    State() = HookState{};
}

void GameDataHooks::SetUserProperty(const std::string& key, const std::string& value) {
    // A copy of the handle keeps the receiver alive even if the call reinstalls the hooks.
    if (auto hook = State().tracking) Guarded([&] { hook->SetUserProperty(key, value); });
}

void GameDataHooks::TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (auto hook = State().tracking) Guarded([&] { hook->TrackFirebaseEvent(eventName, parameters); });
}

void GameDataHooks::TrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                      int resourceAmount, const std::string& placement) {
    if (auto hook = State().resourceReports)
        Guarded(
            [&] { hook->DefaultTrackEarnResource(resourceType, resourceName, resourceAmount, placement); });
}

void GameDataHooks::TrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                       int resourceAmount, const std::string& reasonSpend,
                                       const std::string& placement) {
    if (auto hook = State().resourceReports)
        Guarded([&] {
            // Reason comes before placement, and both are strings, so swapping them would still
            // compile.
            hook->DefaultTrackSpendResource(resourceType, resourceName, resourceAmount, reasonSpend,
                                            placement);
        });
}

int GameDataHooks::TotalLevel() {
    // Copied so that the callable outlives its own call even if it installs another cap.
    std::function<int()> cap = State().totalLevel;
    if (!cap) return kDefaultTotalLevel;
    // Assigned only once cap() returns: a cap giving 120 yields 120, one that throws leaves 50.
    int total = kDefaultTotalLevel;
    Guarded([&] { total = cap(); });
    return total;
}

}  // namespace LoomkitSample::GameDataScripts::Scripts
