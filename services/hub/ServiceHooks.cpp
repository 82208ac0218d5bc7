#include "services/hub/ServiceHooks.h"

#include <memory>
#include <string>

#include "framework/data/GameDataHooks.h"
#include "services/analytics/TrackingManager.h"

namespace Loomkit::APIs::Scripts {

namespace {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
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

}  // namespace

void InstallServiceHooks() {
    GameDataHooks::SetTracking(std::make_shared<TrackingManagerHook>());
}

}  // namespace Loomkit::APIs::Scripts
