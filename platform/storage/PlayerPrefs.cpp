/*
 * Holds typed preference values in one mutex-guarded map and mirrors them to a JSON file. Calls
 * reach the map through Locked, which takes the mutex and loads the file when nothing is loaded
 * yet or the data folder has changed; getters and setters then work in memory, and only Save
 * writes the values out. Setters validate their input first, so that Save can turn the whole map
 * into JSON. A file that cannot be used gives an empty store, while one with a few bad entries
 * keeps the good ones.
 */
#include "platform/storage/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Json.h"
#include "platform/storage/WriteFailures.h"

namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path folder;  // the data folder the values were loaded from
    // The transparent std::less<> lets find take a string_view, so a lookup builds no temporary
    // std::string.
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

/// Renames the unusable file aside and says where it went (or why it could not be moved). There is one
/// damaged copy: the newest damage replaces an older copy, so a file damaged at every launch does not
/// fill the folder.
std::string MoveAside() {
    const std::string aside(PlayerPrefs::DamagedFileName);
    FileResult moved = DataFolder::Rename(PlayerPrefs::FileName, aside);
    if (moved) return "the damaged file is kept as '" + aside + "'";
    return "it could not be kept aside (" + moved.error + ")";
}

/// Keeps a copy of a file whose unreadable entries are left out of the store (the file itself stays until
/// the next Save, so the same copy is found at every launch until then and is not written again).
std::string CopyAside(const std::string& bytes) {
    const std::string aside(PlayerPrefs::DamagedFileName);
    ReadResult kept = DataFolder::Read(aside);
    if (kept && kept.bytes == bytes) return "the original file is kept as '" + aside + "'";
    FileResult copied = DataFolder::Write(aside, bytes);
    if (copied) return "the original file is kept as '" + aside + "'";
    return "the original could not be kept aside (" + copied.error + ")";
}

// The kind of JSON number decides the stored type: 3 becomes an int and 3.0 a float. Booleans,
// null, lists, objects and numbers out of range give nothing, and Load then reports the key.
std::optional<Value> DecodeEntry(const Json& j) {
    if (j.is_string()) return Value(j.get<std::string>());
    // Tested before is_number_integer, which is also true for unsigned numbers. A parsed
    // 3000000000 comes here and, with a 32-bit int, is refused by in_range instead of wrapping to
    // a negative value; -5 takes the signed branch below.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (std::in_range<int>(u)) return Value(static_cast<int>(u));
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        auto s = j.get<std::int64_t>();
        if (std::in_range<int>(s)) return Value(static_cast<int>(s));
        return std::nullopt;
    }
    if (j.is_number_float()) {
        float f = 0;
        if (JsonDetail::DoubleToFloat(j.get<double>(), f) && std::isfinite(f)) return Value(f);
    }
    return std::nullopt;
}

// The caller must hold the mutex. The store is marked as loaded before the read, so a failure
// leaves it empty but usable and later calls do not read, log and move the file again.
void Load(PrefsState& s, const std::filesystem::path& folder) {
    s.values.clear();
    s.folder = folder;
    s.loaded = true;
    std::string where = (folder / PlayerPrefs::FileName).string();

    ReadResult read = DataFolder::Read(PlayerPrefs::FileName);
    if (!read) {
        // A file that does not exist yet is an ordinary first run: nothing is logged or moved
        // aside.
        if (read.code == ENOENT) return;
        Debug::LogError("PlayerPrefs: could not read '" + where + "' (" + read.error +
                        "); starting with empty preferences, " + MoveAside());
        return;
    }
    std::string error;
    std::optional<Json> j = ParseJsonObject(read.bytes, error);
    if (!j) {
        Debug::LogError("PlayerPrefs: '" + where + "' is damaged (" + error +
                        "); starting with empty preferences, " + MoveAside());
        return;
    }
    std::string unreadable;
    for (const auto& [key, value] : j->items()) {
        std::optional<Value> decoded = DecodeEntry(value);
        if (decoded)
            s.values.insert_or_assign(key, std::move(*decoded));
        else
            unreadable += (unreadable.empty() ? "'" : ", '") + key + "'";
    }
    // The readable entries are in use, so the file is copied and not moved; the next successful
    // Save replaces it without the entries listed here.
    if (!unreadable.empty())
        Debug::LogError("PlayerPrefs: '" + where + "' has entries that are not a text, an int or a float (" +
                        unreadable + "); they are left out, " + CopyAside(read.bytes));
}

/// Locks the store and loads it when this is its first use or the data folder changed.
class Locked {
public:
    Locked() : _s(State()), _lock(_s.mutex) {
        std::filesystem::path folder = DataFolder::Path();
        // Load clears the map first, so values not saved before a folder change are dropped and
        // never reach the new folder's file.
        if (!_s.loaded || _s.folder != folder) Load(_s, folder);
    }
    PrefsState* operator->() { return &_s; }

private:
    // The order of these members matters: they are initialised as declared, and the lock needs _s.
    // The mutex is not recursive, so code holding a Locked must not call another PlayerPrefs
    // method on the same thread, or it would deadlock.
    PrefsState& _s;
    std::lock_guard<std::mutex> _lock;
};

// Save dumps the map as one JSON text, so a single key that is not UTF-8 would make the whole Save
// fail; the setters refuse it here, before it is stored.
bool CheckKey(std::string_view key, const char* call) {
    if (JsonDetail::IsValidUtf8(key)) return true;
    Debug::LogError(std::string("PlayerPrefs.") + call + ": refused a key that is not UTF-8 text");
    return false;
}

// Nothing is converted: with the int 5 stored, GetFloat gives its default. The value is returned
// as a copy, so it stays valid after the lock is released.
template <class T>
T GetAs(std::string_view key, T defaultValue) {
    Locked s;
    auto it = s->values.find(key);
    if (it == s->values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

template <class T>
void SetAs(std::string_view key, T value) {
    Locked s;
    auto it = s->values.find(key);
    if (it == s->values.end())
        s->values.emplace(std::string(key), Value(std::move(value)));
    else
        it->second = Value(std::move(value));
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (CheckKey(key, "SetInt")) SetAs<int>(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetAs<int>(key, defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!CheckKey(key, "SetFloat")) return;
    // JSON has no number for NaN or infinity, so such a value could not be read back as a float.
    if (!std::isfinite(value)) {
        Debug::LogError("PlayerPrefs.SetFloat: refused a value that is not a finite number for the key '" +
                        std::string(key) + "'");
        return;
    }
    SetAs<float>(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetAs<float>(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!CheckKey(key, "SetString")) return;
    if (!JsonDetail::IsValidUtf8(value)) {
        Debug::LogError("PlayerPrefs.SetString: refused a value that is not UTF-8 text for the key '" +
                        std::string(key) + "'");
        return;
    }
    SetAs<std::string>(key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetAs<std::string>(key, std::string(defaultValue));
}

// Ignores the type, so this can be true for a key whose GetInt still gives the default.
bool PlayerPrefs::HasKey(std::string_view key) {
    Locked s;
    return s->values.find(key) != s->values.end();
}

// Changes memory only; the key comes back on a reload unless Save runs first.
void PlayerPrefs::DeleteKey(std::string_view key) {
    Locked s;
    auto it = s->values.find(key);
    if (it != s->values.end()) s->values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    Locked s;
    s->values.clear();
}

bool PlayerPrefs::Save() {
    // Locked loads the file first if needed, so a Save made before any other call writes back the
    // readable stored entries instead of an empty object.
    Locked s;
    Json j = Json::object();
    for (const auto& [key, value] : s->values) {
        if (const int* i = std::get_if<int>(&value))
            j[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            j[key] = JsonDetail::FloatForJson(*f);
        else
            j[key] = std::get<std::string>(value);
    }
    std::string text;
    try {
        text = j.dump();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PlayerPrefs.Save: could not write the preferences as JSON: ") +
                        e.what());
        return false;
    }
    FileResult written = DataFolder::Write(FileName, text);
    if (!written) {
        // One line per run: a full disk would otherwise repeat it at every save.
        if (WriteFailures::Failed(FileName))
            Debug::LogError("PlayerPrefs.Save: could not write " + std::string(FileName) + ": " +
                            written.error);
        return false;
    }
    // Clears the unsaved mark only. The failure stays on record, so a later failed Save is counted
    // again but not logged again.
    WriteFailures::Written(FileName);
    return true;
}

// Locks the state directly, because Locked could load the file just to have its values dropped
// here. The next call that uses Locked does the reading.
void PlayerPrefs::Reload() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.values.clear();
}
