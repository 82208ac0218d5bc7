// The device identifier: created once at random, kept in its own file of the data folder ("device-id",
// never a save file), and never silently regenerated, because every save file's name depends on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class DeviceId {
public:
    /// The name of the identifier's file in the data folder.
    static constexpr std::string_view FileName = "device-id";

    /// The device identifier (32 lower-case hex digits when this program created it). The first call for a
    /// data folder reads its file, or creates it when there is none. A file that exists but cannot be read
    /// or holds no valid identifier logs an error and gives the empty identifier; it is not replaced.
    static std::string Get();

    /// Tests: makes Get return `id` (the empty identifier included) without touching the file;
    /// nullopt goes back to the file.
    static void Override(std::optional<std::string> id);

    /// Forgets the cached identifier, so the next Get reads the file again.
    static void Reload();

    /// Whether `id` has the form of a stored identifier (1 to 128 letters, digits, '-' or '_').
    static bool IsValid(std::string_view id);
};
