// What every harness shares: quiet logs and a temporary folder of its own, removed when the run ends.
// A harness writes nowhere else, and puts back every global it touches before the next input, so a
// crashing input found in a long run crashes again when run alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Fuzz {

/// The input as text (bytes as they are, NUL included).
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Turns the console echo of the log off (a harness logs on most inputs).
void QuietLogs();

/// This run's temporary folder (under the system's temporary folder), made on first use and removed at
/// exit.
const std::filesystem::path& TempRoot();

/// The folder `name` inside TempRoot(), emptied (or made) now.
std::filesystem::path FreshFolder(std::string_view name);

/// Writes `bytes` to `path` as they are (not durably: the folder is thrown away).
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace Fuzz
