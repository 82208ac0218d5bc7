/*
 * Turns a JSON resource into time-service settings and builds the manager from them.
 * CreateDateTimeManager calls Load, which reads and parses the file and passes the object to
 * FromJson; ApplyTo then hands the values to the manager's setters. No fault stops the build: an
 * unreadable file gives default settings, while a bad member costs only that member.
 */
#include "core/time/DateTimeSettings.h"

#include <utility>

#include "core/time/NetworkTimeSource.h"
#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"

namespace QuorrinUlts::DateTimeScripts {

namespace {

// Only logs. The caller must leave the value untouched itself; `kept` is just the text naming what
// stays in force.
void Complain(const std::string& source, const std::string& member, const std::string& why,
              const std::string& kept) {
    Debug::LogWarning("DateTimeSettings: '" + source + "' member " + member + " " + why + "; using " + kept);
}

/// Reads a whole number of at least `least` into `value`, or complains and keeps it.
void ReadInt(const Json& json, const char* member, int least, int& value, const std::string& source) {
    auto found = json.find(member);
    if (found == json.end()) return;
    if (!found->is_number_integer()) {
        Complain(source, member, "is not a whole number", std::to_string(value));
        return;
    }
    // Read at 64 bits so the range test sees the number as written: 3000000000 is rejected here,
    // whereas narrowing it to int first could turn it into a different value. The upper bound also
    // makes the later cast lossless.
    const int64_t read = found->get<int64_t>();
    if (read < least || read > 1'000'000) {
        Complain(source, member, "is out of range (" + found->dump() + ")", std::to_string(value));
        return;
    }
    value = static_cast<int>(read);
}

}  // namespace

DateTimeSettings DateTimeSettings::FromJson(const Json& json, const std::string& source) {
    DateTimeSettings settings;
    if (!json.is_object()) {
        Debug::LogWarning("DateTimeSettings: '" + source + "' is not an object; using the defaults");
        return settings;
    }
    auto type = json.find("typeRequest");
    if (type != json.end()) {
        // Parsed into a local, so a failed EnumParse cannot disturb the default already in
        // `settings`.
        DateTimeManager::TypeRequest parsed = settings.typeRequest;
        if (!type->is_string() || !EnumParse(type->get<std::string>(), parsed)) {
            Complain(source, "typeRequest", "is not Local, NTP, Https or NetworkMixed", "Local");
        } else {
            settings.typeRequest = parsed;
        }
    }
    auto fallback = json.find("useLocalDateTimeOnNetError");
    if (fallback != json.end()) {
        if (fallback->is_boolean()) {
            settings.useLocalDateTimeOnNetError = fallback->get<bool>();
        } else {
            Complain(source, "useLocalDateTimeOnNetError", "is not true or false", "false");
        }
    }
    // Zero is a valid retry budget, but both time limits start at 1 because the manager's setters
    // ignore anything lower.
    ReadInt(json, "maxRequestTimes", 0, settings.maxRequestTimes, source);
    ReadInt(json, "timeOutPerRequest", 1, settings.timeOutPerRequest, source);
    ReadInt(json, "webTimeOutSeconds", 1, settings.webTimeOutSeconds, source);
    return settings;
}

DateTimeSettings DateTimeSettings::Load(std::string_view name) {
    const std::string source(name);
    // One line for any fault: the file's own, then the defaults.
    if (!Resources::IsValidName(name)) {
        Debug::LogWarning("DateTimeSettings: '" + source +
                          "' is not a resource name; the time service keeps the device clock (Local)");
        return DateTimeSettings{};
    }
    // The name becomes part of a path only after IsValidName accepted it; "DateTimeSettings" gives
    // DateTimeSettings.json under the resource root.
    const ReadResult read = FileIO::ReadAll(Resources::Root() / (source + ".json"));
    if (!read) {
        Debug::LogWarning("DateTimeSettings: '" + source + "' could not be read (" + read.error +
                          "); the time service keeps the device clock (Local)");
        return DateTimeSettings{};
    }
    std::string error;
    const std::optional<Json> json = ParseJsonObject(read.bytes, error);
    if (!json) {
        Debug::LogWarning("DateTimeSettings: '" + source + "' is damaged (" + error +
                          "); the time service keeps the device clock (Local)");
        return DateTimeSettings{};
    }
    return FromJson(*json, source);
}

void DateTimeSettings::ApplyTo(DateTimeManager& manager) const {
    manager.SetTypeRequestValue(typeRequest);
    manager.SetUseLocalDateTimeOnNetError(useLocalDateTimeOnNetError);
    manager.SetMaxRequestTimes(maxRequestTimes);
    manager.SetTimeOutPerRequest(timeOutPerRequest);
    manager.SetWebTimeOutSeconds(webTimeOutSeconds);
}

DateTimeManager* CreateDateTimeManager(std::shared_ptr<TimeSource> source, std::string_view settingsName) {
    // Returns before Load, so with a live instance the settings file is not read and the `source`
    // argument goes unused.
    if (DateTimeManager::IsInstanceValid()) return DateTimeManager::Instance();
    const DateTimeSettings settings = DateTimeSettings::Load(settingsName);
    DateTimeManager* manager = nullptr;
    {
        // The scope holds back the creation hook until this block ends. The hook starts the first
        // request cycle, so the type, limits and source must all be set inside the block; set
        // later, they would miss that cycle.
        BuildScope scope;
        manager = GameObject::Create("DateTimeManager")->AddComponent<DateTimeManager>();
        settings.ApplyTo(*manager);
        // A source is installed even when the type is Local; UsesNetworkTime still reports false
        // then, and no request is made.
        manager->SetTimeSource(source ? std::move(source) : std::make_shared<NetworkTimeSource>());
    }
    return manager;
}

}  // namespace QuorrinUlts::DateTimeScripts
