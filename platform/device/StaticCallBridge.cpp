/*
 * Records static calls in a mutex-guarded list that calling threads share. The first call also
 * registers Reset with the engine, so a program that never uses the bridge adds no engine step.
 * Readers get a copy of the list and can walk it while other threads go on recording.
 */
#include "platform/device/StaticCallBridge.h"

#include <mutex>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"

namespace {

struct State {
    std::mutex mutex;
    std::vector<StaticCall> calls;
};

State& S() {
    // Allocated once and never deleted, so the mutex and list stay usable during static
    // destruction at exit.
    static State* state = new State;
    return *state;
}

void EnsureInstalled() {
    static std::once_flag once;
    // call_once because first calls may arrive on several threads together; the step is registered
    // a single time.
    std::call_once(
        once, [] { Engine::SetServiceSteps("static-call-bridge", {}, [] { StaticCallBridge::Reset(); }); });
}

}  // namespace

void StaticCallBridge::CallStatic(const std::string& className, const std::string& method,
                                  std::vector<BridgeValue> arguments) {
    EnsureInstalled();
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        s.calls.push_back({className, method, std::move(arguments), CurrentVendorThread()});
    }
    // Checked after the lock is released, so logging does not hold up other callers.
    if (className.empty() || method.empty())
        Debug::LogError("StaticCallBridge: a static call needs a class and a method name; nothing is called");
}

std::vector<StaticCall> StaticCallBridge::Calls() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

std::string StaticCallBridge::ArgumentText(const BridgeValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t n) const { return std::to_string(n); }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        // JSON output keeps doubles short (2.5, where std::to_string gives 2.500000); for texts it
        // adds quotes and escapes.
        std::string operator()(double d) const { return Json(d).dump(); }
        std::string operator()(const std::string& t) const { return Json(t).dump(); }
        std::string operator()(const BridgeObject& o) const { return "object#" + std::to_string(o.handle); }
    };
    return std::visit(Visitor{}, value);
}

void StaticCallBridge::Reset() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
}
