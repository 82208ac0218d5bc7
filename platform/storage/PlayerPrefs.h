// The key-value preference store: string, int and float values kept in one JSON file "prefs.json" of the
// data folder, loaded on first use and written atomically by Save. Safe to call from any thread.
//
// A damaged "prefs.json" is logged, kept aside as "prefs.json.damaged" (one copy: a newer damage replaces
// it) and the store starts empty. A failed Save logs once per run and counts in WriteFailures.
// Getting a key of another type gives the default, as the engine's store does.
#pragma once

#include <string>
#include <string_view>

class PlayerPrefs {
public:
    /// The store's file in the data folder, and the name a damaged copy is kept under.
    static constexpr std::string_view FileName = "prefs.json";
    static constexpr std::string_view DamagedFileName = "prefs.json.damaged";

    /// Stores an integer under `key` (replacing a value of any type).
    static void SetInt(std::string_view key, int value);
    /// The integer under `key`, or `defaultValue` when absent or not an integer.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores a float under `key`; a non-finite value is refused with an error.
    static void SetFloat(std::string_view key, float value);
    /// The float under `key`, or `defaultValue` when absent or not a float.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a text under `key`; a text that is not UTF-8 is refused with an error.
    static void SetString(std::string_view key, std::string_view value);
    /// The text under `key`, or `defaultValue` when absent or not a text.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    /// Whether any value is stored under `key`.
    static bool HasKey(std::string_view key);
    /// Removes `key` and its value.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();

    /// Writes every value to "prefs.json" at once (atomically); false (with an error logged) on failure,
    /// and the values stay pending for the next Save.
    static bool Save();

    /// Drops the values in memory (unsaved ones too); the next call reads the data folder's file again.
    /// Switching the data folder does the same by itself.
    static void Reload();
};
