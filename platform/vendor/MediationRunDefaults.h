// The simulated mediation SDK's answers for a run of the game, read from the resource
// "mediation-simulator" (assets/mediation-simulator.json):
//
//   { "init": { "outcome": "succeed", "latencySeconds": 1,          // or "never", "throw"
//               "userGeography": "other" },                      // or "gdpr", "unknown"
//     "defaultUnit": { "fill": true, "latencySeconds": 1, "watchSeconds": 5 },
//     "units": { "some-unit": { "fill": false, "errorCode": 204 } } }
//
// Every member may be left out (it keeps the built-in value); a unit's members are those of
// MediationUnitScript, by the same names. Times are seconds, finite and not negative.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/vendor/MediationSdk.h"

struct MediationRunDefaults {
    MediationInitScript init;
    MediationUnitScript defaultUnit;
    std::map<std::string, MediationUnitScript> units;
};

/// Reads run defaults from JSON text into `out`; false with `error` (what is wrong and where) when the text
/// is not such an object, `out` then untouched. Never throws, never logs.
bool ParseMediationRunDefaults(std::string_view text, MediationRunDefaults& out, std::string& error) noexcept;
