// The hub's level gates, read from the player's level and the remote configuration at each call (so a
// gate follows the remote values as soon as they have been read; a text that does not parse counts as
// level 0, the gate open from the first level), the rewarded-view counter, and the empty hooks that the
// adapters and the hub call at each step of a request.
//
//   if (APIHandle::CanShowAOA()) { /* the app-open advertisement may show */ }
//
// Main thread only.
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
    /// The level unlocked is at least 0. False without game data.
    static bool CanShowNative();
    /// Always true.
    static bool CanShowMrec() { return true; }
    /// Advertisements are not removed (by purchase or the platform) and the level unlocked has reached the
    /// remote "aoa_level_start". The services SDK's app-open format asks it before it shows. False
    /// without game data.
    static bool CanShowAOA();

    /// A reward was earned: the game data's rv_count goes up by one (saved at once) and the analytics
    /// user property "rv_count" takes the new count.
    static void RewardAdRewardedEvent();

    // Empty hooks.
    static void InterAdImpressionEvent() {}
    static void RewardAdImpressionEvent() {}
    /// Called by every rewarded request.
    static void ShowReward() {}
    /// Called by every interstitial request that passed the gates.
    static void ShowFull() {}
    static void RewardAdLoadedEvent() {}
    static void RewardAdClickedEvent() {}
    static void RewardAdShowFailedEvent() {}
    static void InterAdClickEvent() {}
    static void InterAdLoadedEvent() {}
    static void InterAdLoadFailEvent() {}
    /// Called once the adapters have been started.
    static void InitAdsDone() {}
};

}  // namespace LoomkitSample::APIs
