// The mediation adapter that serves the advertisements of this build (mediation `Applovin`). It works on
// two channels: it hears the mediation SDK's own events (loaded, failed, displayed, hidden, clicked,
// reward, revenue) and forwards them to the base's handlers, and it creates, loads, tests and shows the
// advertisement units through the services SDK's facade. It also sends the advertisement revenue records
// and "ad_rv_success", places the banner and the MREC, and on an app resume decides between an app-open
// advertisement and an interstitial (with AppOpenManager).
//
//   MaxManager* max = MaxManager::Instance();          // none while no adapter exists
//   bool ready = max != nullptr && max->IsInterAdReady(AnalyticID::KeyAds::none, false);
//
// The mediation SDK raises its events on its worker thread; the adapter hears each one after the services
// SDK's format managers and hands it to the main thread as they do. Everything else: main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdsManager.h"
#include "services/ads/AdsManager.h"

namespace Loomkit::APIs::Scripts::Ads {

class MaxManager : public AdsManager {
    ORCHARD_TYPE(MaxManager, "Loomkit.APIs.Scripts.Ads.MaxManager")

public:
    /// How loud the adapter's own log line is: `Debug` is an info line, the others warnings.
    enum class MaxLogType { Debug = 0, Warning = 1, Error = 2 };

    /// Real seconds from a rewarded advertisement's hidden event to the base's close handler.
    static constexpr float kRewardCloseDelaySeconds = 0.5f;
    /// Real seconds from a rewarded advertisement's hidden event to its "quit" outcome (none earned).
    static constexpr float kRewardQuitDelaySeconds = 1.5f;
    /// The MREC's size in dp.
    static constexpr float kMrecWidthDp = 300;
    static constexpr float kMrecHeightDp = 250;
    /// The toast of a rewarded request with nothing ready.
    static constexpr const char* kRewardUnavailableToast = "Video Ads is unavailable at the moment";
    /// The services SDK's log line of a resume that checks for an advertisement.
    static constexpr const char* kResumeLogLine =
        "[AppOpen] - Ứng dụng quay lại từ trạng thái pause, kiểm tra quảng cáo";

    ~MaxManager() override;

    /// The last created adapter, or nullptr (none created, or destroyed since).
    static MaxManager* Instance() { return _instance.get(); }

    /// Open the mediation SDK's debugging screen at Init. Default false.
    bool showMediationDebugger = false;
    /// The banner position applied in the editor. Default `Bottom`.
    Scripts::BannerPosition bannerPositionEditor = Scripts::BannerPosition::Bottom;

    /// An app-open advertisement may still be shown for the app's start. True at start; cleared once
    /// (the splash's wait is over, or the first app-open advertisement shows). While set, a resume does
    /// nothing.
    bool AoaOnStart() const { return aoaOnStart; }
    void SetAoaOnStart(bool value) { aoaOnStart = value; }

    // ---- Overrides of the base ---------------------------------------------------------------------

    /// `Applovin`.
    Scripts::MediationType MediationType() const override { return Scripts::MediationType::Applovin; }
    /// Subscribes to the mediation SDK's "initialised" event (taking its replay when it has already
    /// initialised); opens the debugger when asked. When initialised: the app-open events, the editor's
    /// banner position, then LoadAds.
    void Init() override;
    void ShowAdsBanner(Scripts::BannerPosition position, AnalyticID::LocationTracking bannerPlaceID,
                       AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking,
                       bool normalBanner) override;
    void HideAdsBanner() override;
    void ShowAdsReward(AdsCallback callback, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                       const AnalyticsParameters& addingTracking) override;
    /// Shows the MREC above the banner, centred (the anchor is not used); nothing when the banner, the
    /// MREC and the insets take more than half of the screen.
    void ShowMrec(MediationAdPosition anchor) override;
    /// Shows the MREC with its bottom at the viewport height `viewportYBottom`, centred; no size check.
    void ShowMrec(float viewportYBottom) override;
    void HideMrec() override;
    /// Nothing: the services SDK reloads its units itself.
    void LoadMrec(MediationAdPosition anchor) override;
    /// Nothing: the services SDK reloads its units itself.
    void LoadBannerAd() override;
    bool IsRewardAdReady(AnalyticID::KeyAds key) override;
    /// Nothing: the services SDK reloads its units itself.
    void LoadRewardAd(AnalyticID::KeyAds key) override;
    void ShowAdsInterstitial(AdsCallback callback, AnalyticID::LocationTracking interPlaceID,
                             AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking) override;
    /// Whether an interstitial can show now: the capping rule allows it and the SDK has one loaded for the
    /// interstitial unit. Reports "Inter_Ready" or "Inter_Failed" to the tracking hub's limited events.
    bool IsInterAdReady(AnalyticID::KeyAds key, bool ignoreCappingTime) override;
    /// Nothing: the services SDK reloads its units itself.
    void LoadInterstitial(AnalyticID::KeyAds key) override;

    // ---- Own operations ----------------------------------------------------------------------------

    /// Creates and loads the units whose ids are set (an empty id: a warning, that kind skipped), and
    /// subscribes to their events.
    void LoadAds();
    /// Remembers the banner position and moves the banner unit there.
    void SetBannerPosition(Scripts::BannerPosition position);
    /// The mediation SDK's anchor of a banner position (`Center` and anything unknown: bottom centre).
    static MediationAdPosition AdapterBannerPosition(Scripts::BannerPosition position);

    void LoadBannerVantor();
    void LoadMrecVantor();
    void LoadInterVantor();
    void LoadRewardVantor();

    /// Screen geometry in dp (pixels / the mediation SDK's screen density).
    static float GetHeightTopSafeInDp();
    static float GetHeightBottomSafeInDp();
    static float GetHeightInDp();
    static float GetWidthInDp();
    /// height × vp.
    static float GetViewportYInDp(float vp);
    /// dp / height.
    static float GetViewport01Y(float dp);
    /// dp / width.
    static float GetViewport01X(float dp);

    /// The unit ids, read from the hub's settings at each use.
    static std::string bannerID();
    static std::string interstitialID();
    static std::string rewardVideoID();
    static std::string appOpenID();
    static std::string mrecID();
    static std::string applovinSDKKey();

    /// The revenue record of one paid impression, keys in the order they are sent: "ad_platform",
    /// "ad_source", "ad_unit_name", "ad_format", "value", "play_mode", "location", "currency".
    static AnalyticsParameters BuildRevenueRecord(const std::string& adUnitId, const std::string& networkName,
                                                  const std::string& adFormat, double revenue);
    /// The parameters of "ad_rv_success": "ad_format", "ad_network", "end_type", "ad_duration" (whole
    /// seconds since `started` × 1000, at `now`), "placement".
    static AnalyticsParameters BuildRewardOutcome(const std::string& adFormat, const std::string& networkName,
                                                  const std::string& endType, DateTime started, DateTime now,
                                                  AnalyticID::LocationTracking placement);

    /// Logs `text`: `Debug` as info, the others as warnings.
    static void MaxLog(std::string_view text, MaxLogType type = MaxLogType::Debug);

    /// The start of the current full-screen advertisement (local time).
    DateTime StartTimeShowAd() const { return _startTimeShowAd; }

protected:
    /// Becomes the last created adapter.
    void Awake() override;
    /// Pause and resume of the app: a resume may bring an advertisement.
    void OnApplicationPause(bool paused) override;

private:
    /// The adapter's handler of one mediation SDK event, on the main thread.
    void HandleEvent(const MediationAdEvent& event);
    void HandleBanner(const MediationAdEvent& event);
    void HandleMrec(const MediationAdEvent& event);
    void HandleInterstitial(const MediationAdEvent& event);
    void HandleRewarded(const MediationAdEvent& event);
    void HandleAppOpen(const MediationAdEvent& event);
    /// The mediation SDK has initialised.
    void OnSdkInitialized();
    /// Subscribes to one format's events (each handed to the main thread).
    void SubscribeFormat(MediationAdFormat format);
    /// Sends the revenue record of a paid impression to the services SDK.
    void TrackRevenue(const MediationAdEvent& event);
    /// Sends "ad_rv_success".
    void SendRewardOutcome(const MediationAdEvent& event, const std::string& endType);
    /// The start's app-open advertisement asks the level gate, which reads the remote configuration: once
    /// that has been read, and the start is still on, the app-open format is asked again (it loads the unit
    /// and shows it once loaded).
    Routine StartAppOpenWhenRemoteRead();
    Routine RewardHiddenLater(MediationAdEvent event);
    Routine RewardQuitLater(MediationAdEvent event);

    static inline Ref<MaxManager> _instance;

    bool aoaOnStart = true;
    DateTime _startTimeShowAd;
    bool _initSubscribed = false;
    bool _unitsLoaded = false;
    bool _startAppOpenWaiting = false;
    MediationSdk::SubscriptionId _initSubscription = 0;
    std::vector<MediationSdk::SubscriptionId> _subscriptions;
    /// Whether the app's pause is the one the SDK's own full-screen advertisement makes; its resume is not
    /// a return of the player.
    bool _pausedByAdvertisement = false;
    /// Shared with the worker-thread subscribers: false once this adapter is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Loomkit::APIs::Scripts::Ads
