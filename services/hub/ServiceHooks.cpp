#include "services/hub/ServiceHooks.h"

#include <memory>
#include <string>

#include "framework/data/GameDataHooks.h"
#include "framework/popups/BasicPopupHooks.h"
#include "framework/popups/MenuHack.h"
#include "framework/scenes/SceneHooks.h"
#include "framework/scenes/SplashHooks.h"
#include "sdk/facade/CRVManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/MaxManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"
#include "services/time/TimeManager.h"

namespace Loomkit::APIs::Scripts {

namespace {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::GameDataScripts::Scripts::GameDataResourceReportHook;
using LoomkitSample::GameDataScripts::Scripts::GameDataTrackingHook;
using LoomkitSample::UIFeature::BasicPopup::Scripts::BasicPopupHooks;
using LoomkitSample::UIFeature::BasicPopup::Scripts::PopupAdsCallback;
using LoomkitSample::UIFeature::BasicPopup::Scripts::PopupServicesHook;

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

/// The basic popups' advertisements, MREC and pause, handed to the hub and its time-scale owner. Without
/// a hub a request is answered false at once.
class PopupServicesBridge : public PopupServicesHook {
public:
    void ShowFull(PopupAdsCallback onClosed, AnalyticID::LocationTracking location) override {
        API* api = API::Existing();
        if (!api) {
            if (onClosed) onClosed(false);
            return;
        }
        api->ShowFull(std::move(onClosed), location, AnalyticID::KeyAds::none, {}, MediationType::None);
    }
    void ShowReward(PopupAdsCallback onClosed, AnalyticID::LocationTracking location) override {
        API* api = API::Existing();
        if (!api) {
            if (onClosed) onClosed(false);
            return;
        }
        api->ShowReward(std::move(onClosed), location, AnalyticID::KeyAds::none, {});
    }
    void HideMrec() override {
        if (API* api = API::Existing()) api->HideMrec();
    }
    void PauseGame() override {
        if (TimeManager* time = TimeManager::Instance()) time->Add(0);
    }
    void ResumeGame() override {
        if (TimeManager* time = TimeManager::Existing()) time->Remove(0);
    }
};

/// The scene loader's and the curtain's calls: the first-open flag, the home banner, the MREC and the
/// mediation adapter's dp conversions. Without a hub: not a first open, no banner, no MREC.
class SceneServicesBridge : public LoomkitSample::Scripts::LoadScene::SceneServicesHook {
public:
    bool IsFirstOpenTime() const override {
        API* api = API::Existing();
        return api && api->IsFirstOpenTime();
    }
    void ShowHomeBanner() override {
        if (API* api = API::Existing())
            api->ShowBanner(AnalyticID::KeyAds::none, BannerPosition::Bottom, AnalyticID::LocationTracking::home,
                            {}, true, MediationType::None);
    }
    void ShowMrec(float viewportYBottom) override {
        if (API* api = API::Existing()) api->ShowMrec(viewportYBottom);
    }
    void HideMrec() override {
        if (API* api = API::Existing()) api->HideMrec();
    }
    float GetViewport01X(float dp) const override { return Ads::MaxManager::GetViewport01X(dp); }
    float GetViewport01Y(float dp) const override { return Ads::MaxManager::GetViewport01Y(dp); }
};

/// The splash's calls: the end of the app-open window of the start (on the mediation adapter, when there is
/// one) and the app-open component's splash flag (only on a component that exists).
class SplashServicesBridge : public Loomkit::Assistants::SplashServicesHook {
public:
    void CloseAppOpenStartWindow() override {
        if (Ads::MaxManager* max = Ads::MaxManager::Instance()) max->SetAoaOnStart(false);
    }
    void MarkSplashAdsShowed() override {
        if (Ads::AppOpenAdManager* appOpen = Ads::AppOpenAdManager::Existing()) appOpen->splAdsShowed = true;
    }
};

}  // namespace

/// The debug panel's advertisement switch, handed to the hub (nothing without a hub).
class MenuHackServicesBridge : public LoomkitSample::_menuhack::MenuHackServicesHook {
public:
    void SetRemoveAdsFull(bool value) override {
        if (API* api = API::Existing()) api->SetIsRemoveAdsFull(value, RemoveAdsFullSwitch());
    }
};

void InstallServiceHooks() {
    GameDataHooks::SetTracking(std::make_shared<TrackingManagerHook>());
    GameDataHooks::SetResourceReports(std::make_shared<ResourceReportHook>());
    BasicPopupHooks::SetServices(std::make_shared<PopupServicesBridge>());
    LoomkitSample::_menuhack::MenuHackHooks::SetServices(std::make_shared<MenuHackServicesBridge>());
    LoomkitSample::Scripts::LoadScene::SceneHooks::SetServices(std::make_shared<SceneServicesBridge>());
    Loomkit::Assistants::SplashHooks::SetServices(std::make_shared<SplashServicesBridge>());
}

}  // namespace Loomkit::APIs::Scripts
