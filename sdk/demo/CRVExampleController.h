// The SDK demo: a developer scene for trying the services SDK by hand. Each button operation calls one part
// of the facade; every SDK callback writes a plain engine log line. Nothing here is part of the game.
//
//   auto* demo = GameObject::Create("Demo")->AddComponent<Corvane::CRVExampleController>();
//   demo->OnInitSDKBtn();      // "SDK Initialized Successfully!" once the SDK is up
//   demo->OnBannerCreateBtn();
//
// Until the initialisation button has been pressed, and again after the reset button, every other button
// does nothing. The lines never carry a sign-in user id, a name, a token or a push message's contents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"

class Transform;

namespace Corvane {

class CRVManager;

/// The demo's ad unit ids, one per format, read from the assets' settings.
struct CRVDemoUnits {
    std::string banner, mrec, interstitial, rewarded;

    /// The settings resource the ids are read from.
    static constexpr const char* kResourceName = "sdk-demo-units";
    /// Reads the ids; a missing or unreadable file, or an id that is not 16 lower-case hexadecimal
    /// characters, is logged and left empty (the facade then refuses that unit).
    static CRVDemoUnits Load();
    /// Whether `id` is 16 lower-case hexadecimal characters.
    static bool IsUnitId(const std::string& id);
};

class CRVExampleController : public MonoBehaviour {
    ORCHARD_TYPE(CRVExampleController, "Corvane.CRVExampleController")
public:
    /// The unit ids the advertisement buttons use (read from the settings when the component is made).
    CRVDemoUnits units = CRVDemoUnits::Load();

    void OnInitSDKBtn();
    void OnResetSDKBtn();
    void OnReinitAdsBtn();
    void OnReinitTrackingBtn();
    void OnTrackEventBtn();
    void OnBannerCreateBtn();
    void OnBannerShowBtn();
    void OnBannerHideBtn();
    void OnBannerDestroyBtn();
    void OnMRecCreateBtn();
    void OnMRecShowBtn();
    void OnMRecHideBtn();
    void OnMRecDestroyBtn();
    void OnInterstitialLoadBtn();
    void OnInterstitialShowBtn();
    void OnRewardedLoadBtn();
    void OnRewardedShowBtn();
    void OnLoginFacebookBtn();
    void OnLoginGoogleBtn();
    void OnLoginAppleBtn();
    void OnDebugScreenShowBtn();
    /// Throws "test exception please ignore" out of the handler, for the crash reporter to record.
    void OnACrashForceBtn();

    /// Whether the initialisation button has been pressed since the last reset.
    bool HasSdk() const { return _sdkManager != nullptr; }

    /// The current UTC time as "yyyy-MM-ddTHH:mm:ss.fffffffZ" (seven fractional digits).
    static std::string UtcTimestamp();

    // Assigning the callback families to the facade's holder; each does nothing without a facade.
    void RegisterMessagingCallbacks();
    void RegisterAppOpenAdCallbacks();
    void RegisterBannerAdCallbacks();
    void RegisterMRecAdCallbacks();
    void RegisterInterstitialAdCallbacks();
    void RegisterRewardedAdCallbacks();

private:
    void InitCorvane();

    std::shared_ptr<CRVManager> _sdkManager;
};

/// One button of the demo scene: its caption and the operation it runs.
struct CRVDemoButton {
    const char* caption;
    void (CRVExampleController::*operation)();
};

/// Every button of the demo scene, in the order they are laid out.
const std::vector<CRVDemoButton>& DemoButtons();

/// Builds the demo scene in the current world: a canvas with a captioned button per operation, the event
/// system that feeds them, and the controller they call. Returns the controller.
CRVExampleController* BuildDemoScene();

}  // namespace Corvane
