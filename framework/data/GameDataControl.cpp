/*
 * Expands the key table into one load step or one save step per key, so a key added to the table
 * joins both passes with no edit here. Each step is guarded, so a key that throws is logged and
 * the rest still run. Loading and clearing through SaveGameData first put a fresh model in place,
 * then run a pass over it; loading ends with the loaded hook.
 */
#include "framework/data/GameDataControl.h"

#include <exception>
#include <string>
#include <unordered_map>

#include "framework/data/GameData.h"
#include "framework/save/SaveGameData.h"
#include "framework/save/SaveGameManager.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::GameDataScripts::Scripts {

using Loomkit::GameDataScripts::SaveGameData;

namespace {

/// Runs one key's step; anything it throws is logged under the key's name and the pass goes on.
template <class F>
void ForKey(const char* name, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(name) + " : " + e.what());
    } catch (...) {
        Debug::LogError(std::string(name) + " : unknown failure");
    }
}

}  // namespace

void GameDataControl::LoadAllData(DataField& data) {
// The member goes in holding its default and receives the loaded value. Capturing by reference is
// enough because ForKey runs the step before it returns.
#define ORCHARD_GAMEDATA_LOAD_(value, name, type, def, kind) \
    ForKey(#name, [&] { SaveGameData::LoadData(eData::name, data.name); });
    ORCHARD_GAME_DATA_KEYS(ORCHARD_GAMEDATA_LOAD_)
#undef ORCHARD_GAMEDATA_LOAD_
}

void GameDataControl::SaveAllData(const DataField& data) {
#define ORCHARD_GAMEDATA_SAVE_(value, name, type, def, kind) \
    ForKey(#name, [&] { SaveGameData::SaveData(eData::name, data.name); });
    ORCHARD_GAME_DATA_KEYS(ORCHARD_GAMEDATA_SAVE_)
#undef ORCHARD_GAMEDATA_SAVE_
}

void GameDataControl::LoadAllData() {
    GameData* gameData = GameData::Instance();
    if (!gameData) {
        Debug::LogError("GameDataControl: there is no game data to load into");
        return;
    }
    LoadAllData(gameData->Data);
}

void GameDataControl::SaveAllData() {
    GameData* gameData = GameData::Instance();
    if (!gameData) {
        Debug::LogError("GameDataControl: there is no game data to save");
        return;
    }
    SaveAllData(gameData->Data);
}

bool GameDataControl::CheckFileNames() {
    return CheckFileNames([](eData key) { return SaveGameData::FileNameOf(key); });
}

bool GameDataControl::CheckFileNames(const std::function<std::string(eData)>& fileNameOf) {
    // Maps each file name to the first key that produced it. emplace never replaces an entry, so
    // if keys A, B and C share one file, the log pairs A with B, then A with C.
    std::unordered_map<std::string, eData> seen;
    bool distinct = true;
    for (eData key : kGameDataKeys) {
        std::string fileName = fileNameOf(key);
        auto [it, added] = seen.emplace(fileName, key);
        if (added) continue;
        distinct = false;
        Debug::LogError("GameDataControl: the save keys " + EnumName(it->second) + " and " + EnumName(key) +
                        " share the file " + fileName + "; one overwrites the other");
    }
    return distinct;
}

}  // namespace LoomkitSample::GameDataScripts::Scripts

namespace Loomkit::GameDataScripts {

using LoomkitSample::GameDataScripts::Scripts::DataField;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GameDataScripts::Scripts::GameDataControl;

void SaveGameData::LoadAllData() {
    GameData* gameData = GameData::Instance();
    if (!gameData) {
        Debug::LogError("SaveGameData: there is no game data to load into");
        return;
    }
    // The pass takes current values as defaults, so without this reset a key with nothing stored
    // would keep its value from the previous model.
    gameData->Data = DataField{};
    GameDataControl::LoadAllData(gameData->Data);
    OnAllDataLoaded();
}

void SaveGameData::OnAllDataLoaded() {
    if (GameData* gameData = GameData::Instance()) gameData->OnAllDataLoaded();
}

void SaveGameData::SaveAllData() {
    GameDataControl::SaveAllData();
}

void SaveGameData::ClearData() {
    // Runs before the instance check, so the saves are deleted even when there is no game data.
    SaveGameManager::DeleteAllSave();
    GameData* gameData = GameData::Instance();
    if (!gameData) {
        Debug::LogError("SaveGameData: there is no game data to clear");
        return;
    }
    // The model in memory must be reset too, or the save pass below would write the old values
    // back.
    gameData->Data = DataField{};
    GameDataControl::SaveAllData(gameData->Data);
}

}  // namespace Loomkit::GameDataScripts
