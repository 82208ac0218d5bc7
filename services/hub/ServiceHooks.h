// The services hub's start-up wiring into the layers below it. The app calls InstallServiceHooks once,
// before the game data is created, so that the game data's analytics events and user properties reach the
// analytics hub from its first load on.
#pragma once

namespace Loomkit::APIs::Scripts {

/// Installs the game data's analytics hook: its events go to TrackingManager::TrackFirebaseEvent and its
/// user properties to TrackingManager::SetUserProperty. Calling it again reinstalls the same wiring.
void InstallServiceHooks();

}  // namespace Loomkit::APIs::Scripts
