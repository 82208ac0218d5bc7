// Tables and texts loaded by name from the assets folder: "ItemResourceData" is
// `<assets>/ItemResourceData.json`, "SO/FruitCollection" is `<assets>/SO/FruitCollection.json`.
// Every load goes through one lookup (PathOf); nothing is cached, each load reads the file again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Json.h"

class Resources {
public:
    /// Uses `root` as the assets folder from now on; an empty path goes back to the default.
    static void SetRoot(const std::filesystem::path& root);
    /// The assets folder in use: the set root, else DefaultRoot().
    static std::filesystem::path Root();
    /// The environment's `ORCHARD_ASSETS`, else "assets" in the working folder.
    static std::filesystem::path DefaultRoot();

    /// Whether `name` is a relative resource name inside the assets folder: parts separated by '/', none
    /// of them empty, "." or "..", and no '\' or NUL.
    static bool IsValidName(std::string_view name);
    /// The file of resource `name` with `extension` (".json" or "json"); an invalid name or extension
    /// logs an error and gives nothing.
    static std::optional<std::filesystem::path> PathOf(std::string_view name, std::string_view extension);

    /// The JSON object of table `name`; a missing, unreadable or damaged table logs an error and gives
    /// nothing.
    static std::optional<Json> LoadJson(std::string_view name);
    /// The text of resource `name` with `extension`; a missing or unreadable one logs an error and gives
    /// nothing.
    static std::optional<std::string> LoadText(std::string_view name, std::string_view extension);

    /// Reads table `name` into `out` through the JSON layer; on any failure logs an error, leaves `out`
    /// untouched and returns false.
    template <class T>
    static bool Load(std::string_view name, T& out) {
        std::optional<Json> table = LoadJson(name);
        if (!table) return false;
        std::string error;
        if (TryFromJson(*table, out, error)) return true;
        LogUnreadable(name, error);
        return false;
    }

private:
    static void LogUnreadable(std::string_view name, const std::string& error);
};
