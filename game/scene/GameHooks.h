// The game's answers to the layers below it: the services hub's and the basic popups' calls to the round
// manager, the game data's level cap and the currency bar's coin button. The app installs them once at
// start-up.
#pragma once

namespace LoomkitSample::GamePlay {

/// Installs the round-manager hooks of the services hub and of the basic popups, the game data's level cap
/// and the currency bar's hook.
void InstallGameHooks();

}  // namespace LoomkitSample::GamePlay
