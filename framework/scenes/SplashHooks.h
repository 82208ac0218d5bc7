// The splash's calls to the services hub, which lives above the framework: closing the window in which an
// app-open advertisement may still appear for the app's start, and telling the app-open component (when
// there is one) that the splash's advertisement time is over. The hub installs one narrow hook at start-up;
// until then both calls do nothing, so the splash runs and tests alone. Main thread only. A hook that
// throws is logged and skipped.
#pragma once

#include <memory>

namespace Loomkit::Assistants {

/// The services hub as the splash sees it.
class SplashServicesHook {
public:
    virtual ~SplashServicesHook() = default;
    /// Clears the mediation adapter's start flag: no app-open advertisement shows for the start any more.
    /// Default: nothing.
    virtual void CloseAppOpenStartWindow();
    /// Sets the app-open component's splash flag when that component exists. Default: nothing.
    virtual void MarkSplashAdsShowed();
};

/// Where the hook is installed and called through.
class SplashHooks {
public:
    /// Installs the hub's hook; nullptr goes back to the default.
    static void SetServices(std::shared_ptr<SplashServicesHook> hook);
    static void Reset();

    static void CloseAppOpenStartWindow();
    static void MarkSplashAdsShowed();
};

}  // namespace Loomkit::Assistants
