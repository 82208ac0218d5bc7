// The game's answers to the layers below it: the services hub's reads of the round manager and the game
// data's level cap. The app installs them once at start-up.
#pragma once

namespace LoomkitSample::GamePlay {

/// Installs the round-manager hook of the services hub and the game data's level cap.
void InstallGameHooks();

}  // namespace LoomkitSample::GamePlay
