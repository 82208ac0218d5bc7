// Our stand-in for the advertisement mediation SDK the services SDK is written against. It behaves as the
// real one is described: it initialises asynchronously, loads advertisements with latency, may fail to
// fill, raises its events on a worker thread of its own, and shows full-screen advertisements that pause
// the app. Everything it is asked is recorded, so tests can assert on calls, arguments and times.
//
//   MediationSdk::SubscribeInitialized([](const MediationSdkConfiguration& c) { ... });
//   MediationSdk::InitializeSdk();
//   MediationSdk::Subscribe(MediationAdFormat::Interstitial, [](const MediationAdEvent& e) { ... });
//   MediationSdk::LoadInterstitial("inter-unit");
//
// Time: the simulator's clock is the engine's real time (Time::realtimeSinceStartupAsDouble). What falls
// due in a frame is raised on the worker thread at the start of that frame, before the frame drains the
// main-thread queue, and the frame waits for it: a headless run with a fixed step repeats exactly.
// Subscribers are called on the worker thread, in subscription order; they hand their work to the main
// thread through MainThread::Post.
//
// Records: parts the real SDK may leave out are null pointers or empty optionals (an error without a
// waterfall, a response without a network record, a missing credentials map).
//
// A full-screen show, as the app lives through it: focus lost and pause on (Application::SendToBackground's
// order, handed to the main thread), Displayed, RevenuePaid; at the end of the watch time (real time), or
// when the overlay's close button, the back key or CloseFullscreen ends it: ReceivedReward (a rewarded one
// watched to the end whose script grants one), Hidden, then pause off and focus gained, queued behind what
// the Hidden subscribers handed to the main thread. Meanwhile the overlay takes all input, window focus
// does not end the pause (Application::HoldPause), and the game clock stands still (Engine::Frame holds
// scaled and unscaled time while the app is paused; real time goes on).
//
// Banners and MRECs show, once loaded and shown, as labelled rectangles above the game; a press on one is
// theirs (the game does not see it) and raises Clicked. A loaded one pays its impression (RevenuePaid)
// the first time it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// ---- Records, as the mediation SDK hands them out ------------------------------------------------------

struct MediationErrorRecord;

/// One network adapter as the mediation SDK knows it.
struct MediationNetworkRecord {
    std::string name;
    std::string adapterClassName;
    std::string adapterVersion;
    std::string sdkVersion;
    /// -4 not initialised, -3 does not apply, -2 initialising, -1 initialised without a known result,
    /// 0 initialisation failed, 1 initialised.
    int initializationStatus = -4;
};

/// How one network's part of a request ended.
enum class MediationLoadState { AdLoadNotAttempted = 0, AdLoaded = 1, FailedToLoad = 2 };

/// One network's answer inside a waterfall.
struct MediationNetworkResponseRecord {
    MediationLoadState adLoadState = MediationLoadState::AdLoadNotAttempted;
    std::shared_ptr<const MediationNetworkRecord> mediatedNetwork;  ///< may be absent
    std::optional<std::map<std::string, std::string>> credentials;  ///< may be absent
    bool isBidding = false;
    int64_t latencyMillis = 0;
    std::shared_ptr<const MediationErrorRecord> error;  ///< present only when the network reported one
};

/// The auction that served or failed a request.
struct MediationWaterfallRecord {
    std::string name;
    std::string testName;
    std::optional<std::vector<MediationNetworkResponseRecord>> networkResponses;  ///< may be absent
    int64_t latencyMillis = 0;
};

/// A loaded or shown advertisement.
struct MediationAdRecord {
    std::string adUnitIdentifier;
    std::string adFormat;  ///< "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
    std::string revenuePrecision;
    std::shared_ptr<const MediationWaterfallRecord> waterfall;  ///< may be absent
    int64_t latencyMillis = 0;
    std::string dspName;
};

/// A failed load or display.
struct MediationErrorRecord {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string adLoadFailureInfo;
    std::shared_ptr<const MediationWaterfallRecord> waterfall;  ///< may be absent
    int64_t latencyMillis = 0;
};

/// What a rewarded advertisement grants.
struct MediationRewardRecord {
    std::string label;
    int amount = 0;
};

// ---- Events ----------------------------------------------------------------------------------------------

enum class MediationAdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };

enum class MediationAdEventKind {
    Loaded,
    LoadFailed,
    Displayed,
    Clicked,
    RevenuePaid,
    Hidden,
    DisplayFailed,
    Expanded,
    Collapsed,
    ReceivedReward,
};

/// One event of one format. Which records are present depends on the kind: LoadFailed carries `error`;
/// DisplayFailed carries `error` and `adInfo`; ReceivedReward carries `reward` and `adInfo`; every other
/// kind carries `adInfo`. A scripted unit may leave any of them out (a malformed answer).
struct MediationAdEvent {
    MediationAdFormat format = MediationAdFormat::Interstitial;
    MediationAdEventKind kind = MediationAdEventKind::Loaded;
    std::string adUnitId;
    std::shared_ptr<const MediationAdRecord> adInfo;
    std::shared_ptr<const MediationErrorRecord> error;
    std::shared_ptr<const MediationRewardRecord> reward;
};

/// What the SDK reports once it has initialised.
/// Where the SDK's consent flow placed the user: inside the data-protection regulation's scope (Gdpr),
/// outside it (Other), or not known (before the SDK has initialised).
enum class MediationConsentFlowUserGeography { Unknown = 0, Gdpr = 1, Other = 2 };

struct MediationSdkConfiguration {
    bool hasUserConsent = false;
    std::string countryCode = "VN";
    MediationConsentFlowUserGeography consentFlowUserGeography = MediationConsentFlowUserGeography::Unknown;
};

enum class MediationAdPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// ---- Scripts: what the simulator answers -------------------------------------------------------------

/// How the simulated SDK answers its initialisation.
struct MediationInitScript {
    enum class Outcome { Succeed, Never, Throw };
    Outcome outcome = Outcome::Succeed;
    double latencySeconds = 1.0;
    std::string throwMessage = "mediation SDK failed to start";
    /// Where the consent flow finds the user once the SDK has initialised.
    MediationConsentFlowUserGeography userGeography = MediationConsentFlowUserGeography::Other;
};

/// How the simulated SDK answers for one advertisement unit.
struct MediationUnitScript {
    bool fill = true;             ///< false: every load fails
    double latencySeconds = 1.0;  ///< from the load call to its answer
    int errorCode = 204;          ///< a failed load's code and message
    std::string errorMessage = "No Fill";
    bool errorWaterfall = true;    ///< false: the failure carries no waterfall
    double watchSeconds = 5.0;     ///< a full-screen advertisement closes itself after this
    bool rewardGiven = true;       ///< rewarded: grants the reward when watched to the end
    std::string rewardLabel = "coin";
    int rewardAmount = 1;
    bool displayFails = false;     ///< a show raises DisplayFailed instead of showing
    int displayErrorCode = -23;
    std::string displayErrorMessage = "Ad display failed";
    double revenue = 0.0025;       ///< revenue of one impression
    std::string networkName = "Simulated Network";
};

/// One recorded call: the real time it was made, the operation's name and its arguments as text.
struct MediationCall {
    double time = 0;
    std::string operation;  ///< for example "LoadInterstitial", "CreateBanner", "InitializeSdk"
    std::vector<std::string> arguments;
};

// ---- The SDK ------------------------------------------------------------------------------------------

class MediationSdk {
public:
    using SubscriptionId = int;

    // Initialisation.
    /// Starts the SDK: it answers by raising the initialised event after the script's latency, never,
    /// or by throwing std::runtime_error from this call.
    static void InitializeSdk();
    static bool IsInitialized();
    /// Subscribes to the initialised event. A subscriber added after the SDK has initialised (later than
    /// the moment the event fell due, even from inside another subscriber) is not forgotten: the event is
    /// replayed to it once, on the main thread through the main-thread queue, so it comes after every
    /// earlier delivery and after what those handed to the main thread. (We replay instead of offering an
    /// "already initialised" query; IsInitialized tells it too.)
    static SubscriptionId SubscribeInitialized(std::function<void(const MediationSdkConfiguration&)> handler);
    /// Whether the user has given consent (default: not given).
    static bool HasUserConsent();
    static void SetHasUserConsent(bool consent);
    /// Where the consent flow placed the user (the initialised configuration's value): Unknown until the
    /// SDK has initialised.
    static MediationConsentFlowUserGeography ConsentFlowUserGeography();
    static void SetCreativeDebuggerEnabled(bool enabled);
    static void SetVerboseLogging(bool enabled);
    static void ShowMediationDebugger();

    // Events of every format.
    /// Subscribes to the events of one format; subscribers are called in subscription order.
    static SubscriptionId Subscribe(MediationAdFormat format, std::function<void(const MediationAdEvent&)> handler);
    /// Detaches a subscription (either kind); an unknown id is ignored. Returns when no call of that
    /// handler is running any more.
    static void Unsubscribe(SubscriptionId id);

    // Full-screen formats. A load answers after the unit's latency with Loaded (the unit is then ready) or
    // LoadFailed; a second load while one is in flight gets no second answer. A show takes the loaded
    // advertisement; a show of a unit that is not ready, or while another one is on screen, raises
    // DisplayFailed and changes nothing else.
    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                 const std::string& customData = "");
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                               const std::string& customData = "");
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "",
                              const std::string& customData = "");

    // Banners (a banner loads itself once created).
    static void CreateBanner(const std::string& adUnitId, MediationAdPosition position);
    /// Phone only: places the banner with its top-left corner at a point in dp, counted from the screen's
    /// top-left corner (refused with a warning in the editor, as are both moves).
    static void CreateBanner(const std::string& adUnitId, float xDp, float yDp);
    static void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    static void UpdateBannerPosition(const std::string& adUnitId, MediationAdPosition position);
    static void UpdateBannerPosition(const std::string& adUnitId, float xDp, float yDp);
    /// The banner's height in dp (50 on a phone). A banner is 320 x 50 dp, an MREC 300 x 250 dp.
    static float GetAdaptiveBannerHeight();
    /// Pixels per dp of this screen: Screen::dpi() / 160, so 2.625 for the 1080x1920 reference at its
    /// 420 dpi (a phone's xxhdpi class; the screen is 411 dp wide).
    static float GetScreenDensity();

    // Medium rectangles (an MREC loads itself once created).
    static void CreateMRec(const std::string& adUnitId, MediationAdPosition position);
    static void CreateMRec(const std::string& adUnitId, float xDp, float yDp);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);
    static void UpdateMRecPosition(const std::string& adUnitId, MediationAdPosition position);
    static void UpdateMRecPosition(const std::string& adUnitId, float xDp, float yDp);

    // Scripts and records (tests and the run's defaults).
    static void SetInitScript(const MediationInitScript& script);
    /// The script of units that have none of their own.
    static void SetDefaultUnitScript(const MediationUnitScript& script);
    static void SetUnitScript(const std::string& adUnitId, const MediationUnitScript& script);
    /// Reads the run's defaults from the resource "mediation-simulator" (assets/mediation-simulator.json);
    /// a missing or malformed file keeps the built-in defaults with one log line.
    static void LoadRunDefaults();
    /// Every call made since the last Reset, in order.
    static std::vector<MediationCall> Calls();
    /// Whether a full-screen advertisement is on screen (its overlay covers the window and the capture and
    /// takes all input).
    static bool IsShowingFullscreen();
    /// Closes the full-screen advertisement at the next frame's start (unrewarded when `skipped`, as by its
    /// close button or the back key).
    static void CloseFullscreen(bool skipped);
    /// Raises an event of a format as the SDK would, on its worker thread at the next frame (tests: an
    /// unknown unit's event, a malformed record).
    static void RaiseForTest(const MediationAdEvent& event);

    /// Forgets everything: state, scripts, subscribers, pending events and records (tests; Engine::Init
    /// calls it). Joins the worker thread (it starts again when something falls due); an advertisement on
    /// screen is forgotten and the app comes back. Main thread; refused from inside an event handler.
    static void Reset();
};
