// The hub's level gates, read from the player's level and the remote configuration at each call (so a
// gate follows the remote values as soon as they have been read), and the empty hooks of the requests.
#pragma once

namespace LoomkitSample::APIs {

class APIHandle {
public:
    /// Whether advertisements are removed by the platform: never in this build.
    static bool IsRemoveAds() { return false; }
    /// The level unlocked has reached the remote "start_show_inter". False without game data.
    static bool CanShowInter();
    /// The level unlocked has reached the remote "banner_level_start". False without game data.
    static bool CanShowBanner();
    /// Empty hook, called by every interstitial request that passed the gates.
    static void ShowFull() {}
    /// Empty hook, called by every rewarded request.
    static void ShowReward() {}
    /// Empty hook, called once the adapters have been started.
    static void InitAdsDone() {}
};

}  // namespace LoomkitSample::APIs
