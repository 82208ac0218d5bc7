#include "services/hub/ServiceHooks.h"

#include <memory>
#include <string>

#include "framework/data/GameDataHooks.h"
#include "sdk/facade/CRVManager.h"
#include "services/analytics/TrackingManager.h"

namespace Loomkit::APIs::Scripts {

namespace {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::GameDataScripts::Scripts::GameDataResourceReportHook;
using LoomkitSample::GameDataScripts::Scripts::GameDataTrackingHook;

/// The game data's analytics calls, handed to the analytics hub (none while the app is quitting).
class TrackingManagerHook : public GameDataTrackingHook {
public:
    void SetUserProperty(const std::string& key, const std::string& value) override {
        if (TrackingManager* tracking = TrackingManager::Instance()) tracking->SetUserProperty(key, value);
    }
    void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        if (TrackingManager* tracking = TrackingManager::Instance())
            tracking->TrackFirebaseEvent(eventName, parameters);
    }
};

/// The game data's resource reports, handed to the services SDK's facade (which refuses them, with its
/// warning, until tracking has been started).
class ResourceReportHook : public GameDataResourceReportHook {
public:
    void DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                  int resourceAmount, const std::string& placement) override {
        Corvane::CRVManager::SharedInstance()->DefaultTrackEarnResource(resourceType, resourceName,
                                                                        resourceAmount, placement);
    }
    void DefaultTrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                   int resourceAmount, const std::string& reasonSpend,
                                   const std::string& placement) override {
        Corvane::CRVManager::SharedInstance()->DefaultTrackSpendResource(
            resourceType, resourceName, resourceAmount, reasonSpend, placement);
    }
};

}  // namespace

void InstallServiceHooks() {
    GameDataHooks::SetTracking(std::make_shared<TrackingManagerHook>());
    GameDataHooks::SetResourceReports(std::make_shared<ResourceReportHook>());
}

}  // namespace Loomkit::APIs::Scripts
