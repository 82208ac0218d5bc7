// The bridge to the platform side's classes: a call of a static method of a platform-side class by its
// full name (the sign-in plug-in's "com.corvane.kit.CRVGoogleSignInPlugin" "onActivityResult", say). The
// desktop has no platform side, so this is a stand-in that records each call (class, method, arguments,
// calling thread) in order and does nothing else; tests read the records. Arguments are never logged
// (an activity result can carry account data).
//
//   StaticCallBridge::CallStatic("com.corvane.kit.CRVGoogleSignInPlugin", "onActivityResult",
//                                {BridgeValue(int32_t{9001}), BridgeValue(int32_t{-1}), BridgeValue(data)});
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/vendor/VendorWorker.h"

/// A platform-side object handed through the bridge as an opaque handle (the activity result's data
/// intent, say); `handle` 0 is the null object.
struct BridgeObject {
    int64_t handle = 0;
    bool operator==(const BridgeObject&) const = default;
};

/// One argument of a bridged call: nothing (null), a boolean, a 32- or 64-bit integer, a double, a text
/// or a platform-side object.
using BridgeValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, BridgeObject>;

/// One recorded call.
struct StaticCall {
    std::string className;
    std::string method;
    std::vector<BridgeValue> arguments;
    VendorThread thread = VendorThread::Main;
};

class StaticCallBridge {
public:
    /// Calls `method` of the platform-side class `className` with the arguments, in order. An empty class
    /// or method name is logged as an error and the call is still recorded (nothing is called).
    static void CallStatic(const std::string& className, const std::string& method,
                           std::vector<BridgeValue> arguments);
    /// The calls since the last Reset, in order.
    static std::vector<StaticCall> Calls();
    /// An argument as text for test messages: "null", "true", "9001", "2.5", "\"text\"", "object#3".
    static std::string ArgumentText(const BridgeValue& value);
    /// Forgets the records (tests; Engine::Init calls it once the bridge has been used).
    static void Reset();
};
