/*
 * Simulates a social platform SDK whose start and login answer after a scripted number of frames.
 * Such a call queues its answer in `pending`; Pump counts the queue down at each frame start and
 * posts what is due to the main thread. An answer first checks that no Reset has happened since
 * its call, then updates the shared state under the mutex and runs the caller's callback with the
 * mutex released. Calls go to a log that has its own lock.
 */
#include "platform/vendor/Social.h"

#include <charconv>
#include <cstdint>
#include <mutex>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace {

struct Pending {
    int frames = 0;  ///< frame starts still to pass before it is due
    std::function<void()> answer;
};

// The mutex guards every field but `calls`, which locks itself, so Record needs no lock on the
// state.
struct State {
    std::mutex mutex;
    SocialScript script;
    bool initialized = false, loggedIn = false, active = false;
    std::function<void(bool)> onHideUnity;
    std::vector<Pending> pending;  ///< in the order made
    uint64_t epoch = 0;            ///< raised by Reset: answers handed over before it are dropped
    VendorCallLog calls;
};

State& S() {
    static State* state = new State;
    return *state;
}

/// The frame's start: counts the waiting answers down and hands those due to this frame's drain.
void Pump() {
    State& s = S();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(s.mutex);
        for (auto it = s.pending.begin(); it != s.pending.end();) {
            // Counted down before the test: an answer queued with 1 leaves at the next frame
            // start, one queued with 3 at the third. Erasing in place keeps the order of the calls
            // among those that remain.
            if (--it->frames <= 0) {
                due.push_back(std::move(it->answer));
                it = s.pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Posted after the state mutex is released, so the two locks are never nested here.
    for (auto& answer : due)
        MainThread::Post(std::move(answer));
}

void EnsureInstalled() {
    static std::once_flag once;
    // Runs once per process, at the first recorded call; Reset does not undo the registration.
    std::call_once(once, [] { Engine::SetServiceSteps("social", Pump, [] { Social::Reset(); }); });
}

void Record(std::string operation, std::vector<std::string> arguments = {}) {
    EnsureInstalled();
    S().calls.Add(std::move(operation), std::move(arguments));
}

/// Under the lock. A negative count never falls due.
void Later(State& s, int frames, std::function<void()> answer) {
    if (frames < 0) return;
    // Emptying `pending` cannot reach an answer Pump has already posted, so each answer carries
    // the epoch of its call and compares it when it runs.
    const uint64_t epoch = s.epoch;
    // A count of 0 is raised to 1, so an answer never runs inside the call that asked for it.
    s.pending.push_back({std::max(frames, 1), [epoch, answer = std::move(answer)] {
                             {
                                 State& st = S();
                                 std::lock_guard lock(st.mutex);
                                 if (st.epoch != epoch) return;  // a Reset came between
                             }
                             SafeCall(answer);
                         }});
}

// Absent parameters give "null" and an empty list gives "{}"; two entries read like {level: 3,
// mode: null}.
std::string ParamsText(const std::optional<SocialParams>& parameters) {
    if (!parameters) return "null";
    std::string text = "{";
    for (size_t i = 0; i < parameters->size(); ++i) {
        if (i) text += ", ";
        text += (*parameters)[i].first + ": " + Social::ValueText((*parameters)[i].second);
    }
    return text + "}";
}

}  // namespace

std::string Social::ValueText(const Boxed& value) {
    return value.IsMissing() ? std::string("null") : value.Text();
}

bool Social::IsInitialized() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A script with `alreadyInitialized` counts without any Init call.
    return s.initialized || s.script.alreadyInitialized;
}

void Social::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    Record("Init");
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Thrown before anything is stored or queued, so a failed Init leaves the previous hook in
    // place and never calls `onInitComplete`.
    if (!s.script.initThrows.empty()) throw std::runtime_error(s.script.initThrows);
    s.onHideUnity = std::move(onHideUnity);
    // Fixed at the call; a later SetScript does not change how this start ends.
    const bool succeeds = s.script.startSucceeds || s.script.alreadyInitialized;
    if (s.script.startFrames < 0) Debug::LogWarning("Social: the start is scripted never to end");
    Later(s, s.script.startFrames, [succeeds, done = std::move(onInitComplete)] {
        {
            State& st = S();
            std::lock_guard inner(st.mutex);
            // Set before `done` runs, so the callback already sees the outcome through
            // IsInitialized(), which needs the mutex released above.
            st.initialized = succeeds;
        }
        if (done) done();
    });
}

void Social::ActivateApp() {
    Record("ActivateApp");
    // IsInitialized() takes the mutex itself, so it has to be asked before the lock below.
    if (!IsInitialized()) {
        Debug::LogWarning("Social: ActivateApp before the SDK is initialised is ignored");
        return;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.active = true;
}

bool Social::IsLoggedIn() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.loggedIn;
}

void Social::LogInWithReadPermissions(std::vector<std::string> permissions,
                                      std::function<void(const SocialLoginResult*)> done) {
    // Joined with commas and no spaces: "email" and "public_profile" are recorded as one argument,
    // "email,public_profile".
    std::string list;
    for (const auto& p : permissions)
        list += (list.empty() ? "" : ",") + p;
    Record("LogInWithReadPermissions", {list});
    // Asked before locking, and kept for the answer: a login made before the start completes gets
    // the error result even if the start ends first.
    const bool ready = IsInitialized();
    State& s = S();
    std::lock_guard lock(s.mutex);
    const SocialScript script = s.script;
    Later(s, script.loginFrames, [ready, script, done = std::move(done)] {
        std::optional<SocialLoginResult> result;
        // Stays false for every outcome but Token, so an unsuccessful login also ends an earlier
        // logged-in state.
        bool loggedIn = false;
        if (!ready) {
            result = SocialLoginResult{false, "the SDK is not initialised", ""};
        } else {
            switch (script.login) {
                case SocialLoginOutcome::None:
                    break;
                case SocialLoginOutcome::Cancelled:
                    result = SocialLoginResult{true, "", ""};
                    break;
                case SocialLoginOutcome::Error:
                    result = SocialLoginResult{false, script.loginError, ""};
                    break;
                case SocialLoginOutcome::Token:
                    result = SocialLoginResult{false, "", script.accessToken};
                    loggedIn = true;
                    break;
                case SocialLoginOutcome::NotLoggedIn:
                    result = SocialLoginResult{};
                    break;
            }
        }
        {
            State& st = S();
            std::lock_guard inner(st.mutex);
            st.loggedIn = loggedIn;
        }
        // Logged before the callback runs, so calls the callback makes come after it. The middle
        // argument is empty both for no error and for no result.
        S().calls.Add("LoginResult",
                      {result ? (result->cancelled ? "cancelled" : "completed") : "none",
                       result ? result->error : "", result && !result->accessToken.empty() ? "***" : ""});
        // Points into this answer's local result, so the callback must copy whatever it wants to
        // keep.
        if (done) done(result ? &*result : nullptr);
    });
}

void Social::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                         const std::optional<SocialParams>& parameters) {
    // Recorded before the name is checked, so events with an empty name also appear in Calls().
    Record("LogAppEvent", {logEvent, valueToSum ? FloatText(*valueToSum) : "none", ParamsText(parameters)});
    if (logEvent.empty()) Debug::LogWarning("Social: LogAppEvent with an empty event name is dropped");
}

void Social::SetScript(const SocialScript& script) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.script = script;
}

SocialScript Social::Script() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.script;
}

size_t Social::PendingAnswers() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Answers already handed to the main thread but not yet run are not counted.
    return s.pending.size();
}

std::vector<VendorCall> Social::Calls() {
    return S().calls.Calls();
}

void Social::Reset() {
    State& s = S();
    // Declared before the lock because locals are destroyed in reverse order: a captured object
    // whose destructor calls back into this class then finds the mutex free.
    std::vector<Pending> dropped;  // released outside the lock
    std::function<void(bool)> droppedHide;
    std::lock_guard lock(s.mutex);
    dropped.swap(s.pending);
    droppedHide = std::move(s.onHideUnity);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    s.onHideUnity = nullptr;
    s.script = SocialScript{};
    s.initialized = s.loggedIn = s.active = false;
    // Raised, never set back to zero: an answer posted under epoch 4 finds 5 and returns without
    // touching the new state.
    ++s.epoch;
    s.calls.Clear();
}
