/*
 * Turns a key's name and text into a scrambled file in the data folder and back, and deletes such
 * files in bulk. The file name is scrambled as well as the content, so a file has to be written,
 * read and renamed with the same scramble key. SaveUtility reads first and, for a damaged file,
 * sets it aside before the default is written. The only state kept here is the flag that limits
 * the empty-identifier error.
 */
#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "framework/save/SaveGameManager.h"
#include "framework/save/SaveUtility.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/WriteFailures.h"

namespace Loomkit::GameDataScripts::SaveFiles {

namespace {

/// Whether the empty identifier was reported since a non-empty one was last seen.
std::atomic<bool> emptyIdReported{false};

constexpr std::string_view SaveExtension = ".dat";
constexpr std::string_view DamagedSuffix = ".damaged";

/// What failed, in words that name no file: the file's name and the key's name together would give away
/// part of the device identifier.
std::string Why(std::string_view what, const FileResult& failed) {
    // Code 0 carries no system error to word, so the text stands alone.
    if (failed.code == 0) return std::string(what);
    return std::string(what) + ": " + std::generic_category().message(failed.code);
}

}  // namespace

std::string ScrambleKeyFor(const std::string& deviceId) {
    if (!deviceId.empty()) {
        emptyIdReported.store(false, std::memory_order_relaxed);
        return deviceId;
    }
    // exchange returns the previous flag, so only the call that flips it from false to true logs;
    // a non-empty identifier rearms the error.
    if (!emptyIdReported.exchange(true, std::memory_order_relaxed))
        Debug::LogError(
            "SaveUtility: the device identifier is empty; save files are scrambled with the fallback key "
            "until "
            "it is readable again");
    return std::string(FallbackScrambleKey);
}

void Scramble(Bytes& data, std::string_view key) {
    if (key.empty()) return;
    const std::size_t n = key.size();
    // The key repeats: with n = 3, byte 4 is XORed with key byte 1. XOR undoes itself, so a second
    // pass with the same key restores the data.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(data[i] ^ static_cast<std::uint8_t>(key[i % n]));
}

std::string ByteString(const Bytes& data) {
    std::string out;
    // A byte has at most three digits, so this covers the worst case. Bytes 112 and 45 become
    // "11245", which no longer shows where one byte ends.
    out.reserve(data.size() * 3);
    for (std::uint8_t b : data)
        out += std::to_string(b);
    return out;
}

std::string FileName(std::string_view keyName, std::string_view key) {
    Bytes bytes(keyName.begin(), keyName.end());
    Scramble(bytes, key);
    return ByteString(bytes) + std::string(SaveExtension);
}

bool WriteText(std::string_view keyName, std::string_view key, std::string_view text,
               FileIO::Durability durability) {
    Bytes bytes(text.begin(), text.end());
    Scramble(bytes, key);
    FileResult written = DataFolder::Write(
        FileName(keyName, key), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        durability);
    if (written) {
        WriteFailures::Written(keyName);
        return true;
    }
    if (WriteFailures::Failed(keyName))
        LogFailure(keyName, Why("the save file could not be written", written));
    return false;
}

bool KeepDamaged(std::string_view keyName, std::string_view key, bool empty, std::string& note) {
    note.clear();
    // An empty file counts as success with an empty note, which lets LoadData go on to overwrite
    // it with the default.
    if (empty) return true;
    const std::string file = FileName(keyName, key);
    FileResult kept = DataFolder::Rename(file, file + std::string(DamagedSuffix));
    if (kept) {
        note = "; the damaged file is kept beside it with \"" + std::string(DamagedSuffix) + "\" added";
        return true;
    }
    note = "; the damaged file could not be kept (" + Why("rename failed", kept) +
           ") and stays as it is until the key is saved";
    return false;
}

ReadOutcome ReadText(std::string_view keyName, std::string_view key) {
    ReadOutcome out;
    ReadResult read = DataFolder::Read(FileName(keyName, key));
    if (!read) {
        // LoadData writes the default for a Missing file but leaves a Failed one alone, so only
        // ENOENT may map to Missing.
        out.status = read.code == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        out.error = Why("the save file could not be read", read);
        return out;
    }
    Bytes bytes(read.bytes.begin(), read.bytes.end());
    Scramble(bytes, key);
    out.status = ReadStatus::Read;
    out.text.assign(bytes.begin(), bytes.end());
    return out;
}

void LogFailure(std::string_view keyName, std::string_view reason) {
    Debug::LogError(std::string(keyName) + " : " + std::string(reason));
}

void LogDamaged(std::string_view keyName) {
    Debug::Log(keyName);
}

}  // namespace Loomkit::GameDataScripts::SaveFiles

namespace Loomkit::GameDataScripts {

void SaveGameManager::DeleteAllSave() {
    ListResult listed = DataFolder::List();
    if (!listed) {
        Debug::LogError("SaveGameManager: could not list the save files: " + listed.error);
        return;
    }
    for (const std::string& name : listed.names) {
        // A copy set aside by KeepDamaged ends in ".dat.damaged" and so is skipped here.
        if (!name.ends_with(".dat")) continue;
        FileResult deleted = DataFolder::Delete(name);
        if (!deleted)
            Debug::LogError("SaveGameManager: could not delete a save file: " +
                            std::generic_category().message(deleted.code));
    }
}

}  // namespace Loomkit::GameDataScripts
