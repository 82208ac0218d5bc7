/*
 * Reads the first launch time from the live game data on every call and keeps no copy.
 */
#include "framework/data/DataScene.h"

#include "framework/data/GameData.h"

namespace LoomkitSample::GameDataScripts::Scripts {

DateTime DataScene::_first_launched_time() const {
    if (GameData* gameData = GameData::Instance()) return gameData->_first_launched_time();
    return DateTime();
}

}  // namespace LoomkitSample::GameDataScripts::Scripts
