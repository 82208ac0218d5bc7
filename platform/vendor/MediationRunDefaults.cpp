/*
 * Turns the JSON text of the run defaults into scripts and hands them to the simulator.
 * LoadRunDefaults finds and reads the resource, ParseMediationRunDefaults fills a local result
 * from it, and the small readers below check one object each. They report a fault by throwing a
 * ReadError, to which each level adds its own member name on the way out, until the parser turns
 * it into text for the log.
 */
#include "platform/vendor/MediationRunDefaults.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"

namespace {

using JsonDetail::ReadError;
using JsonDetail::ReadMember;

// The error has an empty path here; the caller knows the member's name and adds it with Under.
void RequireObject(const Json& j) {
    if (!j.is_object()) throw ReadError({}, std::string("expected an object, got ") + j.type_name());
}

// A missing member leaves `out` at its earlier value, which is checked all the same. A time of -1
// is an error here, while the script setters would turn it into 0 with a warning.
void ReadSeconds(const Json& j, const char* name, double& out) {
    ReadMember(j, name, out);
    if (!std::isfinite(out) || out < 0) throw ReadError(name, "expected seconds, finite and not negative");
}

void ReadInit(const Json& j, MediationInitScript& init) {
    RequireObject(j);
    std::string outcome;
    ReadMember(j, "outcome", outcome);
    // A missing outcome matches none of the words and keeps the built-in one; the contains test at
    // the end tells that case from a present but unknown word, such as "maybe", which fails.
    if (outcome == "succeed")
        init.outcome = MediationInitScript::Outcome::Succeed;
    else if (outcome == "never")
        init.outcome = MediationInitScript::Outcome::Never;
    else if (outcome == "throw")
        init.outcome = MediationInitScript::Outcome::Throw;
    else if (j.contains("outcome"))
        throw ReadError("outcome", "expected \"succeed\", \"never\" or \"throw\"");
    ReadSeconds(j, "latencySeconds", init.latencySeconds);
    ReadMember(j, "throwMessage", init.throwMessage);
    std::string geography;
    ReadMember(j, "userGeography", geography);
    if (geography == "gdpr")
        init.userGeography = MediationConsentFlowUserGeography::Gdpr;
    else if (geography == "other")
        init.userGeography = MediationConsentFlowUserGeography::Other;
    else if (geography == "unknown")
        init.userGeography = MediationConsentFlowUserGeography::Unknown;
    else if (j.contains("userGeography"))
        throw ReadError("userGeography", "expected \"gdpr\", \"other\" or \"unknown\"");
}

// Overwrites just the members the object names, so what `unit` holds on entry is the fallback for
// the rest.
void ReadUnit(const Json& j, MediationUnitScript& unit) {
    RequireObject(j);
    ReadMember(j, "fill", unit.fill);
    ReadSeconds(j, "latencySeconds", unit.latencySeconds);
    ReadMember(j, "errorCode", unit.errorCode);
    ReadMember(j, "errorMessage", unit.errorMessage);
    ReadMember(j, "errorWaterfall", unit.errorWaterfall);
    ReadSeconds(j, "watchSeconds", unit.watchSeconds);
    ReadMember(j, "rewardGiven", unit.rewardGiven);
    ReadMember(j, "rewardLabel", unit.rewardLabel);
    ReadMember(j, "rewardAmount", unit.rewardAmount);
    ReadMember(j, "displayFails", unit.displayFails);
    ReadMember(j, "displayErrorCode", unit.displayErrorCode);
    ReadMember(j, "displayErrorMessage", unit.displayErrorMessage);
    ReadMember(j, "revenue", unit.revenue);
    if (!std::isfinite(unit.revenue) || unit.revenue < 0)
        throw ReadError("revenue", "expected a finite amount, not negative");
    ReadMember(j, "networkName", unit.networkName);
}

}  // namespace

bool ParseMediationRunDefaults(std::string_view text, MediationRunDefaults& out,
                               std::string& error) noexcept {
    // The function is noexcept, so an exception that got past these handlers would end the
    // program.
    try {
        std::optional<Json> j = ParseJsonObject(text, error);
        if (!j) return false;
        // Filled on the side and moved to `out` at the very end, so a fault in the last unit
        // leaves `out` as it was.
        MediationRunDefaults read;
        if (j->contains("init")) {
            try {
                ReadInit((*j)["init"], read.init);
            } catch (const ReadError& e) {
                throw e.Under("init");
            }
        }
        // Read before the units, wherever it stands in the text, because each unit starts as a
        // copy of it.
        if (j->contains("defaultUnit")) {
            try {
                ReadUnit((*j)["defaultUnit"], read.defaultUnit);
            } catch (const ReadError& e) {
                throw e.Under("defaultUnit");
            }
        }
        if (j->contains("units")) {
            const Json& units = (*j)["units"];
            try {
                RequireObject(units);
            } catch (const ReadError& e) {
                throw e.Under("units");
            }
            for (auto it = units.begin(); it != units.end(); ++it) {
                MediationUnitScript unit =
                    read.defaultUnit;  // a unit differs from the default in what it says
                try {
                    ReadUnit(it.value(), unit);
                } catch (const ReadError& e) {
                    // Names are added from the inside out: a bad "fill" of "some-unit" gets
                    // "some-unit" first and "units" around it.
                    throw e.Under(it.key()).Under("units");
                }
                read.units[it.key()] = unit;
            }
        }
        out = std::move(read);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure while reading the run defaults";
    }
    return false;
}

void MediationSdk::LoadRunDefaults() {
    constexpr const char* kName = "mediation-simulator";
    std::optional<std::filesystem::path> path = Resources::PathOf(kName, ".json");
    if (!path) return;
    // A missing resource returned above and leaves the scripts alone. One that exists but cannot
    // be read or parsed goes on, and the built-in answers replace the scripts set so far.
    ReadResult read = FileIO::ReadAll(*path);
    MediationRunDefaults defaults;
    std::string error;
    if (!read) {
        Debug::LogWarning(std::string("MediationSdk: no run defaults in '") + kName + "' (" + read.error +
                          "); the built-in answers are used");
    } else if (!ParseMediationRunDefaults(read.bytes, defaults, error)) {
        Debug::LogError(std::string("MediationSdk: the run defaults in '") + kName + "' are unreadable (" +
                        error + "); the built-in answers are used");
        defaults = MediationRunDefaults{};
    }
    // Loads and InitializeSdk copy their script when they are called, so these answers reach later
    // calls. Unit scripts are added or replaced by name; units not listed keep theirs.
    SetInitScript(defaults.init);
    SetDefaultUnitScript(defaults.defaultUnit);
    for (const auto& unit : defaults.units)
        SetUnitScript(unit.first, unit.second);
}
