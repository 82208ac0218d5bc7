// The services hub's start-up wiring into the layers below it. The app calls InstallServiceHooks once,
// before the game data is created, so that the game data's analytics events and user properties reach the
// analytics hub, and its resource reports the services SDK, from its first load on.
#pragma once

namespace Loomkit::APIs::Scripts {

/// Installs the game data's hooks: its analytics events go to TrackingManager::TrackFirebaseEvent, its
/// user properties to TrackingManager::SetUserProperty, and its earned and spent resources to the
/// services SDK's DefaultTrackEarnResource and DefaultTrackSpendResource; the basic popups' interstitial,
/// rewarded and MREC requests go to the hub (API) and their pause to TimeManager; the debug panel's
/// advertisement switch goes to the hub's debug switch; the splash's end of the start's app-open window
/// goes to the mediation adapter (MaxManager) and its flag to an existing AppOpenAdManager. Calling it again
/// reinstalls the same wiring.
void InstallServiceHooks();

}  // namespace Loomkit::APIs::Scripts
