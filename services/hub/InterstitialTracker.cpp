/*
 * Derives one word from the state of the round and sends it as an event parameter. The steps are
 * chained through optionals: an empty result from InterAdsShowAfter empties BuildInterAdsShow, and
 * TrackInterstitialShown then returns before it looks for analytics.
 */
#include "services/hub/InterstitialTracker.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <memory>

#include "platform/engine/Log.h"
#include "services/analytics/TrackingManager.h"

namespace Loomkit::APIs::Scripts {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<std::string> InterAdsShowAfter(const RoundManagerHook& round) {
    if (!round.Exists()) return std::nullopt;
    const AnalyticID::GamePlayState status = round.GameplayStatus();
    if (status == AnalyticID::GamePlayState::victory) return std::string("win");
    if (status != AnalyticID::GamePlayState::lose) return std::nullopt;
    const std::string reason = Lower(round.ReasonLoseName());
    // A reason named "Lose" becomes "lose" and is sent as "trying"; "Quit" is sent as "quit".
    return reason == "lose" ? std::string("trying") : reason;
}

std::optional<AnalyticsParameters> BuildInterAdsShow() {
    std::shared_ptr<RoundManagerHook> round = RoundManagerHooks::Current();
    std::optional<std::string> showAfter;
    // Assigned inside the call, so a hook that throws first leaves showAfter empty.
    SafeCall([&] { showAfter = InterAdsShowAfter(*round); });
    if (!showAfter) return std::nullopt;
    return AnalyticsParameters{{"show_after", *showAfter}};
}

void TrackInterstitialShown() {
    std::optional<AnalyticsParameters> parameters = BuildInterAdsShow();
    if (!parameters) return;
    using Loomkit::APIs::Analytics::Analytics::TrackingManager;
    if (TrackingManager* tracking = TrackingManager::Existing())
        tracking->TrackFirebaseEvent(kInterAdsShowEvent, *parameters);
}

}  // namespace Loomkit::APIs::Scripts
