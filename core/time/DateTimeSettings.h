// The values the game's time service is built with, read from assets/DateTimeSettings.json:
//
//   {"typeRequest": "Local", "useLocalDateTimeOnNetError": false, "maxRequestTimes": 5,
//    "timeOutPerRequest": 500, "webTimeOutSeconds": 5}
//
// `typeRequest` is one of Local, NTP, Https, NetworkMixed; `timeOutPerRequest` is the NTP reply's wait in
// milliseconds, `webTimeOutSeconds` the limit of a web Date-header request. A missing member keeps its
// default; a damaged file or a member of the wrong kind or out of range gets one line and its default.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/time/DateTimeManager.h"
#include "core/time/TimeSource.h"
#include "platform/storage/Json.h"

namespace QuorrinUlts::DateTimeScripts {

struct DateTimeSettings {
    DateTimeManager::TypeRequest typeRequest = DateTimeManager::TypeRequest::Local;
    bool useLocalDateTimeOnNetError = false;
    int maxRequestTimes = 5;
    int timeOutPerRequest = 500;
    int webTimeOutSeconds = 5;

    /// The settings of resource `name` (assets/<name>.json); on any fault, one line and the defaults
    /// for what could not be read.
    static DateTimeSettings Load(std::string_view name = "DateTimeSettings");
    /// The settings held by a JSON value; `source` names it in the log lines.
    static DateTimeSettings FromJson(const Json& json, const std::string& source);
    /// Gives a manager these settings (inside its build scope, before its creation hook).
    void ApplyTo(DateTimeManager& manager) const;
};

/// Builds the game's persistent time service as the start-up does: the settings of resource
/// `settingsName`, then `source` (nullptr: a new NetworkTimeSource) installed, then the creation hook.
/// An existing instance is kept and returned as it is.
DateTimeManager* CreateDateTimeManager(std::shared_ptr<TimeSource> source = nullptr,
                                       std::string_view settingsName = "DateTimeSettings");

}  // namespace QuorrinUlts::DateTimeScripts
