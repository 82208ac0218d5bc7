// The whole-model passes over the key table: load every key into the model, save every key, and the
// start-up check that every key has a file of its own. The entry points that replace or clear the model
// (SaveGameData::LoadAllData, SaveAllData, ClearData) are defined with these passes.
#pragma once

#include <functional>
#include <string>

#include "framework/data/DataField.h"

namespace LoomkitSample::GameDataScripts::Scripts {

class GameDataControl {
public:
    /// Loads every key, in ascending value order, into the game data's current model (each member's
    /// current value is its default). A key that fails is logged and keeps its default; the pass goes on.
    static void LoadAllData();
    /// The same pass into a given model.
    static void LoadAllData(DataField& data);
    /// Saves every key of the game data's current model, in the same order.
    static void SaveAllData();
    /// The same pass from a given model.
    static void SaveAllData(const DataField& data);
    /// Whether the keys' file names on this device are all distinct; each clash logs an error that names
    /// both keys and the shared file name.
    static bool CheckFileNames();
    /// The same check over the names that `fileNameOf` gives each key.
    static bool CheckFileNames(const std::function<std::string(eData)>& fileNameOf);
};

}  // namespace LoomkitSample::GameDataScripts::Scripts
