// Device facts the game reads: the operating system's description, fixed per run and settable by tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class SystemInfo {
public:
    /// What the desktop build reports on the phone's path (a phone at API level 33).
    static constexpr std::string_view PhoneOperatingSystem = "Android OS 13 / API-33 (ORCHARD.DESKTOP/1)";
    /// What it reports on the editor path (--editor).
    static constexpr std::string_view EditorOperatingSystem = "Linux (desktop editor)";

    /// The operating system's description: the text a test set, else the phone's (or, with --editor, the
    /// desktop's) description above.
    static std::string operatingSystem();
    /// Fixes the description for this run (tests describe other phones, "Android OS 7.1 / API-25 (...)").
    static void SetOperatingSystem(std::string description);
    /// Goes back to the defaults.
    static void Reset();

private:
    static inline std::optional<std::string> _operatingSystem;
};
