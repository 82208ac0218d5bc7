// Helpers of the analytics road tests: the game's events as the game means them (a name and boxed
// parameters in order), each back-end's own form of such an event, and what the three simulated back-ends
// (analytics, attribution, social app events) recorded, as readable lines that compare with each other.
//
//   std::vector<GameEvent> expected{{"level_start", {{"level", 1}, {"play_mode", "main"}}}};
//   EXPECT_EQ(AnalyticsRoad::RecordedAnalytics(names), AnalyticsRoad::AnalyticsLines(expected));
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Boxed.h"
#include "platform/storage/JsonText.h"
#include "platform/vendor/Analytics.h"
#include "platform/vendor/Attribution.h"
#include "platform/vendor/Social.h"

namespace AnalyticsRoad {

/// One analytics event as the game means it.
struct GameEvent {
    std::string name;
    BoxedParams params;
};

inline std::ostream& operator<<(std::ostream& out, const GameEvent& event) {
    return out << event.name << " " << BoxedParamsJson(event.params);
}

/// The analytics service's longest event name, in UTF-16 code units.
inline constexpr size_t kAnalyticsNameUnits = 40;

/// The first `units` UTF-16 code units of a UTF-8 text (a code point outside the basic plane counts two;
/// one that would be split is left out).
inline std::string FirstUtf16Units(const std::string& text, size_t units) {
    size_t used = 0, i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const size_t cost = length == 4 ? 2 : 1;
        if (used + cost > units) break;
        used += cost;
        i += length;
    }
    return text.substr(0, i);
}

// ---- The analytics service: typed parameters (text, double, 64-bit integer) ---------------------------

/// A typed parameter as one readable item: text quoted, numbers marked with their kind.
inline std::string ParameterText(const AnalyticsParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.value))
        return parameter.name + "=" + JsonQuote(*text);
    if (const auto* number = std::get_if<double>(&parameter.value))
        return parameter.name + "=" + DoubleText(*number) + " (double)";
    return parameter.name + "=" + std::to_string(std::get<int64_t>(parameter.value)) + " (integer)";
}

inline std::string AnalyticsLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = name;
    for (const AnalyticsParameter& parameter : parameters)
        line += " " + ParameterText(parameter);
    return line;
}

/// How the analytics service receives a boxed value: floats (widened) and doubles as doubles, integers
/// (32 and 64 bit) as integers, a missing value as the empty text, everything else (booleans, texts,
/// enumerations) as its text form.
inline AnalyticsParameter AnalyticsForm(const std::string& key, const Boxed& value) {
    switch (value.GetKind()) {
        case Boxed::Kind::Float:
        case Boxed::Kind::Double:
            return {key, *value.AsDouble()};
        case Boxed::Kind::Int32:
        case Boxed::Kind::Int64:
            return {key, *value.AsInteger()};
        default:
            return {key, value.Text()};
    }
}

/// The analytics service's lines of the events: the name cut to its 40 units, the typed parameters.
inline std::vector<std::string> AnalyticsLines(const std::vector<GameEvent>& events) {
    std::vector<std::string> out;
    for (const GameEvent& event : events) {
        std::vector<AnalyticsParameter> parameters;
        for (const auto& entry : event.params)
            parameters.push_back(AnalyticsForm(entry.first, entry.second));
        out.push_back(AnalyticsLine(FirstUtf16Units(event.name, kAnalyticsNameUnits), parameters));
    }
    return out;
}

/// The events the analytics simulator logged whose names are in `names`, as lines.
inline std::vector<std::string> RecordedAnalytics(const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const AnalyticsCall& call : Analytics::Events())
        if (names.count(call.name)) out.push_back(AnalyticsLine(call.name, call.parameters));
    return out;
}

// ---- The attribution service: a map of texts ------------------------------------------------------------

inline std::string AttributionLine(const std::string& name, const AttributionParams& values) {
    std::string line = name;
    for (const auto& entry : values)
        line += " " + entry.first + "=" + JsonQuote(entry.second);
    return line;
}

/// The attribution service's lines of the events: the whole name, every value as its text form (numbers
/// with a decimal point whatever the locale, a missing value as the empty text).
inline std::vector<std::string> AttributionLines(const std::vector<GameEvent>& events) {
    std::vector<std::string> out;
    for (const GameEvent& event : events) {
        AttributionParams values;
        for (const auto& entry : event.params)
            values[entry.first] = entry.second.Text();
        out.push_back(AttributionLine(event.name, values));
    }
    return out;
}

/// The events sent to the attribution simulator whose names are in `names`, as lines (a parameter text
/// that is not a JSON object of texts shows as such).
inline std::vector<std::string> RecordedAttribution(const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const VendorCall& call : Attribution::Calls()) {
        if (call.operation != "SendEvent" || call.arguments.empty() || !names.count(call.arguments[0]))
            continue;
        AttributionParams values;
        std::string error;
        std::optional<Json> map = ParseJsonObject(call.arguments.size() > 1 ? call.arguments[1] : "", error);
        bool texts = map.has_value();
        if (map)
            for (auto it = map->begin(); it != map->end(); ++it) {
                if (!it.value().is_string()) texts = false;
                values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
            }
        out.push_back(texts ? AttributionLine(call.arguments[0], values)
                            : call.arguments[0] + " not a map of texts: " +
                                  (call.arguments.size() > 1 ? call.arguments[1] : "(none)"));
    }
    return out;
}

// ---- The social platform's app events: the boxed map as it is, no value to sum -------------------------

inline std::string SocialLine(const std::string& name, const std::string& valueToSum,
                              const std::string& params) {
    return name + " | " + valueToSum + " | " + params;
}

/// The social platform's lines of the events: the whole name, nothing to sum, the map unchanged (as the
/// simulator writes a boxed map: "{key: text, ...}").
inline std::vector<std::string> SocialLines(const std::vector<GameEvent>& events) {
    std::vector<std::string> out;
    for (const GameEvent& event : events) {
        std::string params = "{";
        for (size_t i = 0; i < event.params.size(); ++i)
            params +=
                (i ? ", " : "") + event.params[i].first + ": " + Social::ValueText(event.params[i].second);
        out.push_back(SocialLine(event.name, "none", params + "}"));
    }
    return out;
}

/// The app events logged with the social simulator whose names are in `names`, as lines.
inline std::vector<std::string> RecordedSocial(const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const VendorCall& call : Social::Calls())
        if (call.operation == "LogAppEvent" && call.arguments.size() == 3 && names.count(call.arguments[0]))
            out.push_back(SocialLine(call.arguments[0], call.arguments[1], call.arguments[2]));
    return out;
}

// ---- All three ----------------------------------------------------------------------------------------

/// How many events the three simulators have recorded, of any name.
inline size_t EventsRecorded() {
    size_t n = Analytics::Events().size();
    for (const VendorCall& call : Attribution::Calls())
        n += call.operation == "SendEvent";
    for (const VendorCall& call : Social::Calls())
        n += call.operation == "LogAppEvent";
    return n;
}

/// The calls of the three simulators made off the main thread, as "simulator: operation" lines.
inline std::vector<std::string> CallsOffTheMainThread() {
    std::vector<std::string> out;
    for (const AnalyticsCall& call : Analytics::Calls())
        if (call.thread != VendorThread::Main)
            out.push_back(std::string("analytics: ") + (call.name.empty() ? "(unnamed)" : call.name) +
                          " on the " + VendorThreadName(call.thread) + " thread");
    for (const VendorCall& call : Attribution::Calls())
        if (!call.onMainThread) out.push_back("attribution: " + call.operation);
    for (const VendorCall& call : Social::Calls())
        if (!call.onMainThread) out.push_back("social: " + call.operation);
    return out;
}

}  // namespace AnalyticsRoad
