/*
 * Holds analytics state and a log of the calls that set it, in memory and behind one mutex. The
 * four setting operations share a path: register the reset step with the engine, take the lock,
 * append a record built by Make, then update the current value if the operation has one. Readers
 * take the same lock and return copies, so a caller can keep a result while other threads go on
 * logging. CallTexts works from such a copy to turn the records into lines. Reset empties both the
 * state and the log.
 */
#include "platform/vendor/Analytics.h"

#include <mutex>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"

namespace {

// The mutex guards the fields below it. Properties sit in a vector, not a map, because
// UserProperties promises the order in which names were first set.
struct State {
    std::mutex mutex;
    bool collection = false;
    std::string userId;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<AnalyticsCall> calls;
};

// Allocated once and not deleted, so code that runs during static destruction can still log or
// read. The static initialisation is thread-safe by the language rules.
State& S() {
    static State* state = new State;
    return *state;
}

// Registers Reset with the engine once per process; the empty argument means there is no step to
// run besides it. The operations call this before taking the state mutex, which keeps the engine
// call outside the lock. Readers skip it, since reading leaves nothing to reset.
void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(once, [] { Engine::SetServiceSteps("analytics", {}, [] { Analytics::Reset(); }); });
}

// Must run on the thread that made the call, because the thread is read here. Fields the operation
// doesn't use keep their defaults, such as an empty name for SetUserId.
AnalyticsCall Make(AnalyticsOperation operation) {
    AnalyticsCall call;
    call.operation = operation;
    call.thread = CurrentVendorThread();
    return call;
}

// Dumping text through Json adds quotes and escapes, which keeps types apart in the output: the
// text 3 gives "3" in quotes, the integer gives 3, and the double gives 3.0.
std::string ParameterText(const AnalyticsParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.value)) return Json(*text).dump();
    if (const auto* number = std::get_if<double>(&parameter.value)) return Json(*number).dump();
    return std::to_string(std::get<int64_t>(parameter.value));
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    AnalyticsCall call = Make(AnalyticsOperation::SetCollectionEnabled);
    call.enabled = enabled;
    s.calls.push_back(std::move(call));
    // LogEvent doesn't consult this flag, so events logged while collection is off are still
    // recorded and returned by Events.
    s.collection = enabled;
}

void Analytics::SetUserId(const std::string& userId) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    AnalyticsCall call = Make(AnalyticsOperation::SetUserId);
    call.text = userId;
    s.calls.push_back(std::move(call));
    s.userId = userId;
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    EnsureInstalled();
    State& s = S();
    {
        // The inner scope ends the lock before the warning below, so logging happens with the
        // mutex free.
        std::lock_guard lock(s.mutex);
        AnalyticsCall call = Make(AnalyticsOperation::SetUserProperty);
        call.name = name;
        call.text = value;
        s.calls.push_back(std::move(call));
        if (!name.empty()) {
            bool found = false;
            // Updating in place keeps names unique and holds their first position: setting a=1,
            // b=2, a=3 leaves a=3, b=2.
            for (auto& property : s.properties)
                if (property.first == name) {
                    property.second = value;
                    found = true;
                }
            if (!found) s.properties.emplace_back(name, value);
            return;
        }
    }
    Debug::LogWarning("Analytics: a user property without a name is ignored");
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    EnsureInstalled();
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        AnalyticsCall call = Make(AnalyticsOperation::LogEvent);
        call.name = name;
        call.parameters = std::move(parameters);
        s.calls.push_back(std::move(call));
    }
    // Checked after recording, so a nameless event is visible in Calls and CallTexts while Events
    // filters it out.
    if (name.empty()) Debug::LogWarning("Analytics: an event without a name is dropped");
}

bool Analytics::CollectionEnabled() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.collection;
}

std::string Analytics::UserId() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.userId;
}

std::vector<std::pair<std::string, std::string>> Analytics::UserProperties() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.properties;
}

std::vector<AnalyticsCall> Analytics::Events() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<AnalyticsCall> events;
    for (const AnalyticsCall& call : s.calls)
        if (call.operation == AnalyticsOperation::LogEvent && !call.name.empty()) events.push_back(call);
    return events;
}

std::vector<AnalyticsCall> Analytics::Calls() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::vector<std::string> Analytics::CallTexts() {
    std::vector<std::string> texts;
    // Calls takes and releases the lock itself. Holding the mutex here as well would deadlock, as
    // std::mutex is not recursive.
    for (const AnalyticsCall& call : Calls()) {
        switch (call.operation) {
            case AnalyticsOperation::SetCollectionEnabled:
                texts.push_back(std::string("SetAnalyticsCollectionEnabled ") +
                                (call.enabled ? "true" : "false"));
                break;
            case AnalyticsOperation::SetUserId:
                texts.push_back("SetUserId " + call.text);
                break;
            case AnalyticsOperation::SetUserProperty:
                texts.push_back("SetUserProperty " + call.name + "=" + call.text);
                break;
            case AnalyticsOperation::LogEvent: {
                std::string text = "LogEvent " + call.name;
                for (const AnalyticsParameter& parameter : call.parameters)
                    text += " " + parameter.name + "=" + ParameterText(parameter);
                texts.push_back(std::move(text));
                break;
            }
        }
    }
    return texts;
}

void Analytics::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.collection = false;
    s.userId.clear();
    s.properties.clear();
    s.calls.clear();
}
