// Our stand-in for the analytics service's SDK: a data-collection switch, the user id, user properties and
// events with typed parameters (text, double, 64-bit integer) kept in the order given.
//
//   Analytics::SetAnalyticsCollectionEnabled(true);
//   Analytics::LogEvent("level_start", {{"level", int64_t{3}}, {"mode", "classic"}, {"time", 2.5}});
//   Analytics::SetUserProperty("current_level", "3");
//
// Every call is recorded in order with its arguments and the calling thread; tests read the records.
// The simulator logs nothing but a warning for bad input (an empty event or property name), which is
// still recorded as made. Nothing is sent anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/vendor/VendorWorker.h"

/// One typed event parameter.
struct AnalyticsParameter {
    using Value = std::variant<std::string, double, int64_t>;

    AnalyticsParameter(std::string parameterName, std::string text)
        : name(std::move(parameterName)), value(std::move(text)) {}
    AnalyticsParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text ? text : "")) {}
    AnalyticsParameter(std::string parameterName, double number)
        : name(std::move(parameterName)), value(number) {}
    AnalyticsParameter(std::string parameterName, int64_t number)
        : name(std::move(parameterName)), value(number) {}

    std::string name;
    Value value;

    bool operator==(const AnalyticsParameter&) const = default;
};

/// Which operation a record is.
enum class AnalyticsOperation { SetCollectionEnabled, SetUserId, SetUserProperty, LogEvent };

/// One recorded call.
struct AnalyticsCall {
    AnalyticsOperation operation = AnalyticsOperation::LogEvent;
    /// The event or property name (empty for the other operations).
    std::string name;
    /// The user id, or the property's value.
    std::string text;
    /// The collection switch's new state.
    bool enabled = false;
    /// The event's parameters, in the order given.
    std::vector<AnalyticsParameter> parameters;
    VendorThread thread = VendorThread::Main;
};

class Analytics {
public:
    /// Switches data collection on or off (off until switched on).
    static void SetAnalyticsCollectionEnabled(bool enabled);
    /// Sets the user id that later events carry.
    static void SetUserId(const std::string& userId);
    /// Sets one user property; an empty name is logged as a warning and changes nothing.
    static void SetUserProperty(const std::string& name, const std::string& value);
    /// Logs an event with its parameters in the order given; an empty name is logged as a warning and
    /// the event is not kept among the events.
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});

    /// Whether data collection is on.
    static bool CollectionEnabled();
    /// The last user id set (empty before any).
    static std::string UserId();
    /// The user properties set, name -> last value, in the order first set.
    static std::vector<std::pair<std::string, std::string>> UserProperties();
    /// The events logged with a name, in order (`LogEvent` records only).
    static std::vector<AnalyticsCall> Events();
    /// Every call since the last Reset, in order.
    static std::vector<AnalyticsCall> Calls();
    /// Every call as one line: "SetAnalyticsCollectionEnabled true", "SetUserId u1",
    /// "SetUserProperty name=value", "LogEvent name a=text b=2.5 c=7" (a text parameter in quotes).
    static std::vector<std::string> CallTexts();
    /// Forgets the records, the switch, the user id and the properties (tests; Engine::Init calls it
    /// once the simulator has been used).
    static void Reset();
};
