/*
 * Waits out the delay on the routine runner, then turns one foreground return into an app-open
 * advertisement, an interstitial or nothing. The mediation adapter, the capping rule and the
 * remote flags are read in Decide, after the wait, so the choice rests on their state at that
 * moment and not on that of the call. No state is kept between calls.
 */
#include "services/ads/AppOpenManager.h"

#include <optional>

#include "core/components/RoutineRunner.h"
#include "core/utils/RoutineUtils.h"
#include "core/utils/Utility.h"
#include "platform/engine/Log.h"
#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "sdk/facade/CRVLogger.h"
#include "services/ads/MaxManager.h"
#include "services/hub/API.h"
#include "services/hub/APIHandle.h"
#include "services/hub/LoomkitSettings.h"
#include "services/remote_config/FirebaseRemote.h"

namespace Loomkit::APIs::Scripts::Ads {

using Loomkit::Assistants::Helper::Utility;
using LoomkitSample::APIs::APIHandle;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

namespace {

bool RemoteFlag(std::string (FirebaseRemote::*key)() const) {
    std::optional<std::string> text;
    // With no remote object the text stays nullopt, and Utility::GetBool settles the result.
    if (FirebaseRemote* remote = FirebaseRemote::Existing()) text = (remote->*key)();
    return Utility::GetBool(text);
}

}  // namespace

std::string AppOpenManager::AppOpenAdUnitId() {
    return Scripts::LoomkitSettings::Instance().applovinAppOpenID;
}

void AppOpenManager::ShowAdIfReady(bool isOpen) {
    RoutineRunner* runner = RoutineRunner::Instance();
    if (runner == nullptr) return;
    // Decide is static and the lambda holds only isOpen, so the wait depends on no object of this
    // class.
    RoutineUtils::DelayedCall(runner, kDelaySeconds, [isOpen] { Decide(isOpen); }, true);
}

void AppOpenManager::Decide(bool isOpen) {
    MaxManager* max = MaxManager::Instance();
    if (max == nullptr) {
        Debug::LogWarning("AppOpenManager: no mediation adapter, no advertisement on resume");
        return;
    }
    // An isOpen call reaches the last line whether or not capping allows it; a resume refused here
    // ends with nothing shown.
    if (max->CanShowFull(true)) {
        if (!isOpen) {
            Corvane::CRVLogger::Log(MaxManager::kResumeLogLine);
            if (!RemoteFlag(&FirebaseRemote::show_ads_resume) || !APIHandle::CanShowAOA()) return;
            if (!RemoteFlag(&FirebaseRemote::resume_inter)) {
                ShowAppOpen();
                return;
            }
            // IsInterAdReady repeats the capping check, so it gets the same true as above, and it
            // also sends a readiness event.
            if (max->IsInterAdReady(AnalyticID::KeyAds::none, true) && API::IsInstanceValid())
                API::Instance()->ShowFull([](bool) {}, AnalyticID::LocationTracking::resume_inter,
                                          AnalyticID::KeyAds::none, AnalyticsParameters{}, MediationType::None);
            return;
        }
    } else if (!isOpen) {
        return;
    }
    if (APIHandle::CanShowAOA()) ShowAppOpen();
}

void AppOpenManager::ShowAppOpen() {
    Corvane::CRVAdsFormatAppOpenManager::SharedInstance()->ShowAdIfReady();
}

}  // namespace Loomkit::APIs::Scripts::Ads
