// One save file per key: the value is stored as the JSON text {"value":<value>} in a file of the data
// folder whose name and bytes are scrambled with the device identifier, so a save is bound to the device
// it was written on.
//
// - File name: the decimal digits of every scrambled byte of the key's name, one after the other, then
//   ".dat" (for example "11245.dat"); digits only, no separator.
// - Scrambling: byte i XOR byte (i mod n) of the key, the key being the UTF-8 bytes of the device
//   identifier; the same step unscrambles. An empty identifier logs an error and scrambles with
//   FallbackScrambleKey instead.
// - Every write replaces the file atomically and durably, so a crash never leaves half a save. A default
//   written for a missing or damaged file is not flushed: lost in a crash, it is written again at the next
//   load, and a first launch does not wait for a hundred flushes.
// - Loading a missing file writes the caller's default; a damaged or empty file logs the key's name, is
//   kept beside it as "<file>.damaged" (one copy per key: a newer damage replaces it; an empty file has
//   nothing to keep), is rewritten with the default, then logs "<key> : <reason>"; a file that exists but
//   cannot be read logs "<key> : <reason>" and keeps both the file and the default.
// - A write that fails logs "<key> : <reason>" the first time for its key in a run (WriteFailures keeps
//   the count for the exit code). Log lines name the key, never its scrambled file name: the two together
//   would give away part of the device identifier.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/TypeName.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"

namespace Loomkit::GameDataScripts {

/// Raw bytes of a save file or a scrambled name.
using Bytes = std::vector<std::uint8_t>;

/// The scrambling key used when the device gives an empty identifier (scrambling hides the saves from a
/// casual look; it is not encryption and this key is no secret).
inline constexpr std::string_view FallbackScrambleKey = "orchard-no-device-id";

/// A save key: an enumeration whose member names come from its ORCHARD_ENUM_NAMES table; the member's
/// name is the key's name.
template <class K>
concept SaveKey = std::is_enum_v<K> && requires {
    EnumTable<K>::Entries();
};

/// The untyped half of the save files: names, scrambling and file access.
namespace SaveFiles {

/// What reading a save file found.
enum class ReadStatus { Read, Missing, Failed };

/// A save file's unscrambled text, or why there is none.
struct ReadOutcome {
    ReadStatus status = ReadStatus::Missing;
    std::string text;   ///< the unscrambled text when Read
    std::string error;  ///< the failure's message when Failed
};

/// The key that scrambles with `deviceId`: its UTF-8 bytes, or FallbackScrambleKey (with an error
/// logged once until a non-empty identifier is seen again) when it is empty.
std::string ScrambleKeyFor(const std::string& deviceId);
/// XORs `data` in place with `key`, which restarts at its first byte; an empty key leaves `data` as is.
void Scramble(Bytes& data, std::string_view key);
/// The decimal digits of every byte, concatenated without separators or leading zeros.
std::string ByteString(const Bytes& data);
/// The file name (inside the data folder) of the key named `keyName`, scrambled with `key`.
std::string FileName(std::string_view keyName, std::string_view key);
/// Scrambles `text` with `key` and replaces the file of `keyName` atomically (durably unless `Relaxed`); a
/// failure returns false and logs "<keyName> : <reason>" when it is the key's first failure of the run.
bool WriteText(std::string_view keyName, std::string_view key, std::string_view text,
               FileIO::Durability durability = FileIO::Durability::Durable);
/// Renames the damaged file of `keyName` to "<file>.damaged", replacing an older copy of that key (an
/// empty file has nothing to keep); false when it could not. `note` gets the end of the log line.
bool KeepDamaged(std::string_view keyName, std::string_view key, bool empty, std::string& note);
/// Reads and unscrambles the file of `keyName`; does not log.
ReadOutcome ReadText(std::string_view keyName, std::string_view key);
/// Logs "<keyName> : <reason>" as an error.
void LogFailure(std::string_view keyName, std::string_view reason);
/// Logs the key's name as an information line (the first line of a damaged file's report).
void LogDamaged(std::string_view keyName);

}  // namespace SaveFiles

/// A single-value save file of value type T; a new object serves one save or load call.
template <class T>
class SaveUtility {
public:
    /// The value the file holds: the only stored member, written as {"value":...}.
    T value{};
    /// The device identifier last read for this value type (the platform keeps the authoritative copy).
    static inline std::string sDeviceUDID;

    /// Stores `vl` and writes the file of `filename`.
    template <SaveKey K>
    void SaveData(K filename, T vl) {
        SaveData(std::string_view(EnumName(filename)), std::move(vl));
    }
    /// Stores `vl` and writes the file of the key named `keyName`; failures are logged, not returned.
    void SaveData(std::string_view keyName, T vl) {
        if (!CheckName(keyName)) return;
        Write(keyName, std::move(vl), FileIO::Durability::Durable);
    }

    /// Reads the file of `filename` into `vl` (which holds the caller's default), or writes the default
    /// as the file's first content when there is none.
    template <SaveKey K>
    void LoadData(K filename, T& vl) {
        LoadData(std::string_view(EnumName(filename)), vl);
    }
    /// The same for the key named `keyName`.
    void LoadData(std::string_view keyName, T& vl) {
        if (!CheckName(keyName)) return;
        SaveFiles::ReadOutcome read = SaveFiles::ReadText(keyName, ScrambleKey());
        if (read.status == SaveFiles::ReadStatus::Missing) {
            Write(keyName, vl, FileIO::Durability::Relaxed);
            return;
        }
        if (read.status == SaveFiles::ReadStatus::Failed) {
            SaveFiles::LogFailure(keyName, read.error);  // the file stays as it is: nothing stored is lost
            return;
        }
        std::string error;
        if (TryFromJsonText(read.text, *this, error)) {
            vl = std::move(value);
            return;
        }
        SaveFiles::LogDamaged(keyName);
        std::string note;
        // A damaged file that cannot be kept aside is not replaced by the default either.
        if (SaveFiles::KeepDamaged(keyName, ScrambleKey(), read.text.empty(), note))
            Write(keyName, vl, FileIO::Durability::Relaxed);
        SaveFiles::LogFailure(keyName, error + note);
    }

    /// The UTF-8 bytes of `input`, scrambled.
    static Bytes ToByte(std::string_view input) {
        Bytes bytes(input.begin(), input.end());
        ToByte(bytes);
        return bytes;
    }
    /// Scrambles (or, applied again, unscrambles) `input` in place and returns it.
    static Bytes& ToByte(Bytes& input) {
        SaveFiles::Scramble(input, ScrambleKey());
        return input;
    }
    /// Unscrambles `data` in place and returns its bytes as UTF-8 text.
    static std::string ByteToString(Bytes& data) {
        ToByte(data);
        return std::string(data.begin(), data.end());
    }
    /// The decimal digits of every byte, concatenated.
    static std::string ByteString(const Bytes& data) { return SaveFiles::ByteString(data); }
    /// The device identifier, as the platform gives it now (it may be empty).
    static std::string GetUDID() {
        std::string id = DeviceId::Get();
        if (id != sDeviceUDID) sDeviceUDID = std::move(id);
        return sDeviceUDID;
    }
    /// The file name (inside the data folder) of the key named `keyName`.
    static std::string FileName(std::string_view keyName) {
        return SaveFiles::FileName(keyName, ScrambleKey());
    }

    ORCHARD_JSON_RECORD_FRIEND(SaveUtility, value)

private:
    void Write(std::string_view keyName, T vl, FileIO::Durability durability) {
        value = std::move(vl);
        std::string text, error;
        if (!TryToJsonText(*this, text, error)) {
            SaveFiles::LogFailure(keyName, error);
            return;
        }
        SaveFiles::WriteText(keyName, ScrambleKey(), text, durability);
    }
    static std::string ScrambleKey() {
        GetUDID();
        return SaveFiles::ScrambleKeyFor(sDeviceUDID);
    }
    static bool CheckName(std::string_view keyName) {
        if (!keyName.empty()) return true;
        SaveFiles::LogFailure("SaveUtility", "a save key needs a name");
        return false;
    }
};

}  // namespace Loomkit::GameDataScripts
