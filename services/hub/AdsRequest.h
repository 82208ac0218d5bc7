// The shapes every advertisement request shares: the caller's result callback and the extra tracking
// parameters handed along with a request.
#pragma once

#include <functional>

#include "framework/data/GameDataHooks.h"

namespace Loomkit::APIs::Scripts {

/// A request's result: whether the advertisement was shown (interstitial) or the reward earned (rewarded).
using AdsCallback = std::function<void(bool)>;

/// Extra tracking parameters of a request: named boxed values in the order they were added (the same
/// shape the game data and the services SDK use for event parameters). Empty: none.
using AnalyticsParameters = LoomkitSample::GameDataScripts::Scripts::AnalyticsParameters;

}  // namespace Loomkit::APIs::Scripts
