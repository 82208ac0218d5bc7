// The three full-screen formats (interstitial, rewarded, app open) behind one table, so the back-off and
// the reset rules are checked on each with the same steps.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "sdk/ads/CRVAdsFormatInterstitialManager.h"
#include "sdk/ads/CRVAdsFormatRewardedManager.h"
#include "sdk/ads/CRVAppOpenHostHooks.h"
#include "sdk/facade/CRVDelegate.h"

namespace adstest {

struct FullscreenFormat {
    const char* name;
    const char* tag;     ///< "[Interstitial] - "
    const char* loadOp;  ///< the simulator's name of the load call
    const char* showOp;  ///< the simulator's name of the show call
    /// Starts loading the unit the way the application does (app open: started, then asked to show).
    std::function<void(const std::string&)> firstLoad;
    /// Asks for a show, which loads when nothing is ready.
    std::function<void(const std::string&)> show;
    /// The format's load-failed callback of the holder.
    Corvane::CRVAdLoadFailedCallback Corvane::CRVDelegate::*loadFailed;
    /// Whether the format reports its events with lines of the holder's pattern (app open: silent).
    bool reportsLines;
    Corvane::CRVAdInfoCallback Corvane::CRVDelegate::*hidden;
    Corvane::CRVAdDisplayFailedCallback Corvane::CRVDelegate::*displayFailed;
    /// The unit is loaded again before the hidden callback runs (app open: after it).
    bool reloadsBeforeHiddenCallback;
    /// Consecutive failed loads of the format's current manager.
    std::function<int()> retryAttempt;
    /// Holds the format's current manager (to show that a held manager is detached by a reset too).
    std::function<std::shared_ptr<const void>()> hold;
};

inline std::ostream& operator<<(std::ostream& out, const FullscreenFormat& format) {
    return out << format.name;
}

/// The host lets app-open advertisements show (the start flag stays clear).
inline void AllowAppOpen() {
    Corvane::CRVAppOpenHostHooks::Install({nullptr, nullptr, [] { return true; }});
}

inline const FullscreenFormat kFullscreenFormats[] = {
    {"Interstitial", "[Interstitial] - ", "LoadInterstitial", "ShowInterstitial",
     [](const std::string& unit) {
         Corvane::CRVAdsFormatInterstitialManager::SharedInstance()->LoadInterstitial(unit);
     },
     [](const std::string& unit) {
         Corvane::CRVAdsFormatInterstitialManager::SharedInstance()->ShowInterstitial(unit);
     },
     &Corvane::CRVDelegate::onInterstitialAdLoadFailedEvent, true,
     &Corvane::CRVDelegate::onInterstitialAdHiddenEvent,
     &Corvane::CRVDelegate::onInterstitialAdFailedToDisplayEvent, true,
     [] { return Corvane::CRVAdsFormatInterstitialManager::SharedInstance()->RetryAttempt(); },
     [] { return std::shared_ptr<const void>(Corvane::CRVAdsFormatInterstitialManager::SharedInstance()); }},
    {"Rewarded", "[Rewarded] - ", "LoadRewardedAd", "ShowRewardedAd",
     [](const std::string& unit) {
         Corvane::CRVAdsFormatRewardedManager::SharedInstance()->LoadRewardedAd(unit);
     },
     [](const std::string& unit) {
         Corvane::CRVAdsFormatRewardedManager::SharedInstance()->ShowRewardedAd(unit);
     },
     &Corvane::CRVDelegate::onRewardedAdLoadFailedEvent, true, &Corvane::CRVDelegate::onRewardedAdHiddenEvent,
     &Corvane::CRVDelegate::onRewardedAdFailedToDisplayEvent, true,
     [] { return Corvane::CRVAdsFormatRewardedManager::SharedInstance()->RetryAttempt(); },
     [] { return std::shared_ptr<const void>(Corvane::CRVAdsFormatRewardedManager::SharedInstance()); }},
    {"AppOpen", "[AppOpen] - ", "LoadAppOpenAd", "ShowAppOpenAd",
     [](const std::string& unit) {
         AllowAppOpen();
         auto manager = Corvane::CRVAdsFormatAppOpenManager::SharedInstance();
         manager->StartAppOpen(unit);
         manager->ShowAdIfReady();
     },
     [](const std::string&) { Corvane::CRVAdsFormatAppOpenManager::SharedInstance()->ShowAdIfReady(); },
     &Corvane::CRVDelegate::onAppOpenAdLoadFailedEvent, false, &Corvane::CRVDelegate::onAppOpenAdHiddenEvent,
     &Corvane::CRVDelegate::onAppOpenAdFailedToDisplayEvent, false,
     [] { return Corvane::CRVAdsFormatAppOpenManager::SharedInstance()->RetryAttempt(); },
     [] { return std::shared_ptr<const void>(Corvane::CRVAdsFormatAppOpenManager::SharedInstance()); }},
};

}  // namespace adstest
