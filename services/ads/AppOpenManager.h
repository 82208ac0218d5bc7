// The app's return to the foreground, as the mediation adapter hands it over: after half a second of real
// time (a paused game clock does not hold it), either the services SDK's app-open advertisement or an
// interstitial through the hub, as the remote configuration says, or nothing.
//
//   AppOpenManager::Instance().ShowAdIfReady(false);   // a resume
//
// With no mediation adapter alive when the wait is over, nothing happens (with a log line). Main thread
// only.
#pragma once

#include <string>

#include "core/singletons/Singleton.h"

namespace Loomkit::APIs::Scripts::Ads {

class AppOpenManager : public Loomkit::Assistants::DesignPattern::Singleton<AppOpenManager> {
public:
    /// Real seconds from the call to the decision.
    static constexpr float kDelaySeconds = 0.5f;

    /// The app-open unit id (the hub's `applovinAppOpenID`).
    static std::string AppOpenAdUnitId();
    /// After 0.5 s of real time (hosted on the routine runner): when the capping rule with its 10 s floor
    /// allows a full-screen advertisement, a resume (`isOpen` false) shows an interstitial or the
    /// app-open advertisement as remote "show_ads_resume" and "resume_inter" say, gated by
    /// APIHandle::CanShowAOA; `isOpen` shows the app-open advertisement whatever the capping says.
    void ShowAdIfReady(bool isOpen);

private:
    /// The decision, once the wait is over.
    static void Decide(bool isOpen);
    /// The services SDK's app-open format shows its unit when one is ready.
    static void ShowAppOpen();
};

}  // namespace Loomkit::APIs::Scripts::Ads
