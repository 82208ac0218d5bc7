// Our stand-in for the mobile attribution SDK: started with a developer key and an application id, a debug
// switch, tracking started and stopped, a consent record, a customer user id, additional data, events with
// text parameters, advertisement-revenue records, the push uninstall-measurement token, and its scene
// component. It records every call in order (arguments and calling thread) and never logs the developer
// key or the uninstall token (they show as "***").
//
//   Attribution::InitSDK(devKey, appId, callbacks);   // callbacks: the conversion callbacks, may be empty
//   Attribution::StartSDK();
//   Attribution::SendEvent("level_start", {{"level", "3"}});
//
// Notifications: the request-response and in-app-response listeners and the four conversion callbacks
// are raised on request (a test or the run calls the Raise... operations). They fall due at the next frame
// start and run on the simulator's worker thread, never on the main thread: the code that receives them
// must hand any work on game state to the main thread itself (MainThread::Post), which then runs in the
// same frame's drain.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/vendor/SimulatorTimeline.h"

/// The attribution SDK's mediation values (the numbers are the SDK's).
enum class AttributionMediationNetwork : uint64_t {
    GoogleAdMob = 1,
    IronSource = 2,
    ApplovinMax = 3,
    Fyber = 4,
    Appodeal = 5,
    Admost = 6,
    Topon = 7,
    Tradplus = 8,
    Yandex = 9,
    ChartBoost = 10,
    Unity = 11,
    ToponPte = 12,
    Custom = 13,
    DirectMonetization = 14,
};

/// The name of a mediation value ("ApplovinMax"); "Unknown" for a number the SDK does not have.
std::string AttributionMediationName(AttributionMediationNetwork mediation);

/// The consent record of the data-protection regulation.
struct AttributionConsent {
    bool isUserSubjectToGDPR = false;
    bool hasConsentForDataUsage = false;
    bool hasConsentForAdsPersonalization = false;
};

/// An advertisement-revenue record.
struct AttributionAdRevenueData {
    std::string monetizationNetwork;
    AttributionMediationNetwork mediationNetwork = AttributionMediationNetwork::ApplovinMax;
    std::string currencyIso4217Code;
    double eventRevenue = 0;
};

/// Text parameters, key -> value.
using AttributionParams = std::map<std::string, std::string>;

/// The conversion callbacks the SDK raises (each may be empty). Raised on the simulator's worker thread.
struct AttributionConversionCallbacks {
    std::function<void(const std::string& conversionData)> onConversionDataSuccess;
    std::function<void(const std::string& error)> onConversionDataFail;
    std::function<void(const std::string& attributionData)> onAppOpenAttribution;
    std::function<void(const std::string& error)> onAppOpenAttributionFailure;
};

/// A response notification: the status code (may be absent) and an error text. Worker thread.
using AttributionResponseListener =
    std::function<void(std::optional<int> statusCode, const std::string& error)>;

/// The SDK's scene component (the hub adds it to its object). It only marks that the SDK lives in the scene.
class AttributionSceneObject : public MonoBehaviour {
public:
    std::string_view TypeName() const override { return "AppsFlyerObjectScript"; }
    void Awake() override;
    void OnDestroy() override;
};

/// How the simulated SDK behaves (tests).
struct AttributionScript {
    /// Non-empty: InitSDK throws std::runtime_error with this message (after recording the call).
    std::string initThrows;
};

class Attribution {
public:
    /// Initialises the SDK with the developer key (a credential: never logged) and the application id,
    /// and keeps the conversion callbacks (replacing earlier ones). An empty key or id is logged as an
    /// error and the SDK stays uninitialised. Tracking does not start before StartSDK. Throws when
    /// scripted to (`AttributionScript::initThrows`).
    static void InitSDK(const std::string& devKey, const std::string& appId,
                        AttributionConversionCallbacks callbacks = {});
    /// Starts tracking (a warning without InitSDK first; recorded anyway).
    static void StartSDK();
    /// Stops (true) or resumes (false) tracking.
    static void StopSDK(bool isSDKStopped);
    /// The SDK's debug output switch.
    static void SetIsDebug(bool shouldEnable);
    /// Sets the consent record.
    static void SetConsentData(const AttributionConsent& consent);
    /// Sets the customer user id (empty clears it).
    static void SetCustomerUserId(const std::string& id);
    /// Sets the additional data sent with later events (replacing earlier data).
    static void SetAdditionalData(const AttributionParams& data);
    /// Sends an event with text parameters (an empty name is logged and dropped; no parameters is fine).
    static void SendEvent(const std::string& eventName, const AttributionParams& eventValues);
    /// Logs an advertisement-revenue record with text parameters.
    static void LogAdRevenue(const AttributionAdRevenueData& adRevenue,
                             const AttributionParams& additionalParameters);
    /// Hands the push token for uninstall measurement (a credential: never logged).
    static void UpdateServerUninstallToken(const std::string& token);
    /// The SDK's own log line: "AppsFlyer: " + label + ": " + text, at info level.
    static void AFLog(const std::string& label, const std::string& text);
    /// The SDK's conversion-data parser: a JSON object's members as texts (a text member as it is, any
    /// other value as its compact JSON); none, with a warning, for text that is not a JSON object.
    static std::optional<AttributionParams> CallbackStringToDictionary(std::string_view text) noexcept;

    /// Adds a request-response listener (raised on the worker thread); returns its id.
    static int AddRequestResponseListener(AttributionResponseListener listener);
    /// Removes a request-response listener (an unknown id is ignored).
    static void RemoveRequestResponseListener(int id);
    /// Adds an in-app-response listener (raised on the worker thread); returns its id.
    static int AddInAppResponseListener(AttributionResponseListener listener);
    /// Removes an in-app-response listener (an unknown id is ignored).
    static void RemoveInAppResponseListener(int id);

    // Simulation: what the SDK would raise. Each falls due at the next frame start, on the worker thread,
    // to the listeners and callbacks held when it falls due, in the order added.
    /// Raises the request-response notification.
    static void RaiseRequestResponse(std::optional<int> statusCode, const std::string& error);
    /// Raises the in-app-response notification.
    static void RaiseInAppResponse(std::optional<int> statusCode, const std::string& error);
    /// Raises the conversion-data callback (`data` is JSON text, passed on as it is).
    static void RaiseConversionDataSuccess(const std::string& data);
    /// Raises the conversion-data failure callback.
    static void RaiseConversionDataFail(const std::string& error);
    /// Raises the app-open attribution callback.
    static void RaiseAppOpenAttribution(const std::string& data);
    /// Raises the app-open attribution failure callback.
    static void RaiseAppOpenAttributionFailure(const std::string& error);

    static void SetScript(const AttributionScript& script);
    static AttributionScript Script();

    // State, for tests.
    /// Whether InitSDK succeeded.
    static bool IsInitialized();
    /// Whether tracking runs (started and not stopped).
    static bool IsTracking();
    static bool IsDebug();
    static AttributionConsent Consent();
    static std::string CustomerUserId();
    static AttributionParams AdditionalData();
    /// How many scene components live.
    static int SceneObjects();

    /// The calls since the last Reset, in order (arguments as given; the key and the token included, for
    /// tests: they are never logged).
    static std::vector<VendorCall> Calls();
    /// Whether the caller runs on the simulator's worker thread.
    static bool IsWorkerThread();
    /// Forgets everything: state, listeners, callbacks, pending notifications and records (tests;
    /// Engine::Init calls it once the simulator has been used). Joins the worker. Main thread.
    static void Reset();
};
