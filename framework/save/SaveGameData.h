// The game data's entry to its save files: one call saves or loads one key, with a fresh SaveUtility of
// the value's type each time (see SaveUtility.h for the file format and what a damaged file does).
//
//   SaveGameData::SaveData(eData::Coin, 120);
//   int coin = 0;                                    // the default
//   SaveGameData::LoadData(eData::Coin, coin);
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/save/SaveUtility.h"

namespace Loomkit::GameDataScripts {

class SaveGameData {
public:
    /// Writes `value` to the file of `filename`; a failure is logged, not returned.
    template <class T, SaveKey K>
    static void SaveData(K filename, T value) {
        SaveUtility<T>().SaveData(filename, std::move(value));
    }
    /// Reads the file of `filename` into `variable` (which holds the default), creating or repairing it.
    template <class T, SaveKey K>
    static void LoadData(K filename, T& variable) {
        SaveUtility<T>().LoadData(filename, variable);
    }
    /// The same two calls for a key given by its name.
    template <class T>
    static void SaveData(std::string_view keyName, T value) {
        SaveUtility<T>().SaveData(keyName, std::move(value));
    }
    template <class T>
    static void LoadData(std::string_view keyName, T& variable) {
        SaveUtility<T>().LoadData(keyName, variable);
    }
    /// The file name (inside the data folder) of `filename` on this device.
    template <SaveKey K>
    static std::string FileNameOf(K filename) {
        return SaveUtility<int>::FileName(EnumName(filename));
    }

    // The whole-model passes belong to the game data model, which defines them beside its key table.
    /// Replaces the model by a fresh one, loads every key into it, then runs OnAllDataLoaded.
    static void LoadAllData();
    /// Runs the model's loaded hook.
    static void OnAllDataLoaded();
    /// Saves every key of the model.
    static void SaveAllData();
    /// Deletes every save file, resets the model and writes every key's default.
    static void ClearData();
};

}  // namespace Loomkit::GameDataScripts
