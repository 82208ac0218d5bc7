// What the hub reports after a shown interstitial: "inter_ads_show" with what the round had just come to.
// After a won round `show_after` is "win"; after a lost one "trying" when the player simply lost, else the
// lose reason's name in lower case ("restart", "quit", "exit", "none"). Nothing is sent without a round
// manager or while the round is in any other state.
#pragma once

#include <optional>
#include <string>

#include "services/hub/AdsRequest.h"
#include "services/hub/RoundManagerHook.h"

namespace Loomkit::APIs::Scripts {

/// The event's name.
inline constexpr const char* kInterAdsShowEvent = "inter_ads_show";

/// The `show_after` value for the round as `round` reports it, or none when nothing is to be sent.
std::optional<std::string> InterAdsShowAfter(const RoundManagerHook& round);
/// The event's parameters for the round in force, or none when nothing is to be sent.
std::optional<AnalyticsParameters> BuildInterAdsShow();
/// Sends "inter_ads_show" through the analytics hub when BuildInterAdsShow has parameters.
void TrackInterstitialShown();

}  // namespace Loomkit::APIs::Scripts
