#include "sdk/demo/CRVExampleController.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "sdk/facade/CRVManager.h"

namespace Corvane {

namespace {

constexpr const char* kTokenMask = "********";

void Line(const std::string& text) {
    Debug::Log(text);
}

// The log lines of the advertisement callbacks, F being the format's name.
CRVAdInfoCallback InfoLine(const std::string& format, const std::string& what) {
    return [format, what](const std::string& unit, const CRVAdInfo& info) {
        Line(format + " Ad " + what + " - AdUnitId: " + unit + ", AdInfo: " + info.ToString());
    };
}

CRVAdLoadFailedCallback LoadFailedLine(const std::string& format) {
    return [format](const std::string& unit, const CRVErrorInfo& error) {
        Line(format + " Ad Load Failed - AdUnitId: " + unit + ", Error: " + error.Message() +
             " (Code: " + std::to_string(error.Code()) + ")");
    };
}

CRVAdDisplayFailedCallback DisplayFailedLine(const std::string& format) {
    return [format](const std::string& unit, const CRVErrorInfo& error, const CRVAdInfo& info) {
        Line(format + " Ad Failed to Display - AdUnitId: " + unit + ", Error: " + error.Message() +
             " (Code: " + std::to_string(error.Code()) + "), AdInfo: " + info.ToString());
    };
}

/// The revenue line, then the facade's default impression and revenue reports for the advertisement.
CRVAdInfoCallback RevenueLine(const std::string& format) {
    return [format](const std::string& unit, const CRVAdInfo& info) {
        Line(format + " Ad Revenue Paid - AdUnitId: " + unit + ", AdInfo: " + info.ToString());
        std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
        sdk->DefaultTrackAdImpression(info, 10, "screen_a");
        sdk->DefaultTrackAdRevenueSdk(info, 10, "screen_a");
    };
}

std::string InitLine(const char* success, const char* failure, bool ok,
                     const std::optional<std::string>& error) {
    return ok ? std::string(success) : std::string(failure) + error.value_or("");
}

}  // namespace

// ---- Unit ids -------------------------------------------------------------------------------------------

bool CRVDemoUnits::IsUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

CRVDemoUnits CRVDemoUnits::Load() {
    CRVDemoUnits units;
    std::optional<Json> json = Resources::LoadJson(kResourceName);
    if (!json || !json->is_object()) {
        Debug::LogWarning(std::string("SDK demo: the unit ids in '") + kResourceName +
                          "' could not be read; the advertisement buttons have no units");
        return units;
    }
    auto read = [&json](const char* key, std::string& out) {
        auto it = json->find(key);
        if (it != json->end() && it->is_string() && IsUnitId(it->get<std::string>())) {
            out = it->get<std::string>();
            return;
        }
        Debug::LogWarning(
            std::string("SDK demo: the '") + key + "' unit id in '" + kResourceName +
            "' is missing or not 16 lower-case hexadecimal characters; that unit is left empty");
    };
    read("banner", units.banner);
    read("mrec", units.mrec);
    read("interstitial", units.interstitial);
    read("rewarded", units.rewarded);
    return units;
}

// ---- Initialisation and reset ---------------------------------------------------------------------------

void CRVExampleController::OnInitSDKBtn() {
    InitCorvane();
}

void CRVExampleController::InitCorvane() {
    _sdkManager = CRVManager::SharedInstance();
    CRVDelegate& d = _sdkManager->sdkDelegate;
    d.OnSDKInitializationEvent([](bool ok, bool, const std::optional<std::string>& error) {
        Line(InitLine("SDK Initialized Successfully!", "SDK Initialized Failure: ", ok, error));
    });
    d.OnAdsInitializedEvent([](bool ok, const std::optional<std::string>& error) {
        Line(InitLine("Ads Initialized Successfully!", "Ads Initialization Failed: ", ok, error));
    });
    d.OnTrackingInitializedEvent([](bool ok, const std::optional<std::string>& error) {
        Line(InitLine("Tracking Initialized Successfully!", "Tracking Initialization Failed: ", ok, error));
    });
    RegisterMessagingCallbacks();
    RegisterAppOpenAdCallbacks();
    RegisterBannerAdCallbacks();
    RegisterMRecAdCallbacks();
    RegisterInterstitialAdCallbacks();
    RegisterRewardedAdCallbacks();
    _sdkManager->InitSDK();
}

void CRVExampleController::OnResetSDKBtn() {
    CRVManager::ResetInstance();
    _sdkManager.reset();
}

void CRVExampleController::OnReinitAdsBtn() {
    if (_sdkManager) _sdkManager->ReinitializeAds();
}

void CRVExampleController::OnReinitTrackingBtn() {
    if (_sdkManager) _sdkManager->ReinitializeTracking();
}

// ---- Callback families ----------------------------------------------------------------------------------

void CRVExampleController::RegisterMessagingCallbacks() {
    if (!_sdkManager) return;
    CRVDelegate& d = _sdkManager->sdkDelegate;
    // The token is a credential and a message may carry whatever its sender put in it: the lines show
    // neither, only that one arrived and the message's id.
    d.OnFCMTokenReceivedEvent(
        [](const CRVTokenReceivedEventArgs&) { Line(std::string("FCM Token Received: ") + kTokenMask); });
    d.OnFCMMessageReceivedEvent([](const CRVMessageReceivedEventArgs& args) {
        Line("FCM Message Received: MessageId: " + LogEscape(args.Message().MessageId()));
    });
}

void CRVExampleController::RegisterAppOpenAdCallbacks() {
    if (!_sdkManager) return;
    CRVDelegate& d = _sdkManager->sdkDelegate;
    const std::string f = "App Open";
    d.OnAppOpenAdLoadedEvent(InfoLine(f, "Loaded"));
    d.OnAppOpenAdLoadFailedEvent(LoadFailedLine(f));
    d.OnAppOpenAdDisplayedEvent(InfoLine(f, "Displayed"));
    d.OnAppOpenAdClickedEvent(InfoLine(f, "Clicked"));
    d.OnAppOpenAdRevenuePaidEvent(RevenueLine(f));
    d.OnAppOpenAdHiddenEvent(InfoLine(f, "Hidden"));
    d.OnAppOpenAdFailedToDisplayEvent(DisplayFailedLine(f));
}

void CRVExampleController::RegisterBannerAdCallbacks() {
    if (!_sdkManager) return;
    CRVDelegate& d = _sdkManager->sdkDelegate;
    const std::string f = "Banner";
    d.OnBannerAdLoadedEvent(InfoLine(f, "Loaded"));
    d.OnBannerAdLoadFailedEvent(LoadFailedLine(f));
    d.OnBannerAdClickedEvent(InfoLine(f, "Clicked"));
    d.OnBannerAdRevenuePaidEvent(RevenueLine(f));
    d.OnBannerAdExpandedEvent(InfoLine(f, "Expanded"));
    d.OnBannerAdCollapsedEvent(InfoLine(f, "Collapsed"));
}

void CRVExampleController::RegisterMRecAdCallbacks() {
    if (!_sdkManager) return;
    CRVDelegate& d = _sdkManager->sdkDelegate;
    const std::string f = "MREC";
    d.OnMRecAdLoadedEvent(InfoLine(f, "Loaded"));
    d.OnMRecAdLoadFailedEvent(LoadFailedLine(f));
    d.OnMRecAdClickedEvent(InfoLine(f, "Clicked"));
    d.OnMRecAdRevenuePaidEvent(RevenueLine(f));
    d.OnMRecAdExpandedEvent(InfoLine(f, "Expanded"));
    d.OnMRecAdCollapsedEvent(InfoLine(f, "Collapsed"));
}

void CRVExampleController::RegisterInterstitialAdCallbacks() {
    if (!_sdkManager) return;
    CRVDelegate& d = _sdkManager->sdkDelegate;
    const std::string f = "Interstitial";
    d.OnInterstitialAdLoadedEvent(InfoLine(f, "Loaded"));
    d.OnInterstitialAdLoadFailedEvent(LoadFailedLine(f));
    d.OnInterstitialAdDisplayedEvent(InfoLine(f, "Displayed"));
    d.OnInterstitialAdClickedEvent(InfoLine(f, "Clicked"));
    d.OnInterstitialAdRevenuePaidEvent(RevenueLine(f));
    d.OnInterstitialAdHiddenEvent(InfoLine(f, "Hidden"));
    d.OnInterstitialAdFailedToDisplayEvent(DisplayFailedLine(f));
}

void CRVExampleController::RegisterRewardedAdCallbacks() {
    if (!_sdkManager) return;
    CRVDelegate& d = _sdkManager->sdkDelegate;
    const std::string f = "Rewarded";
    d.OnRewardedAdLoadedEvent(InfoLine(f, "Loaded"));
    d.OnRewardedAdLoadFailedEvent(LoadFailedLine(f));
    d.OnRewardedAdDisplayedEvent(InfoLine(f, "Displayed"));
    d.OnRewardedAdClickedEvent(InfoLine(f, "Clicked"));
    d.OnRewardedAdRevenuePaidEvent(RevenueLine(f));
    d.OnRewardedAdHiddenEvent(InfoLine(f, "Hidden"));
    d.OnRewardedAdFailedToDisplayEvent(DisplayFailedLine(f));
    d.OnRewardedAdReceivedRewardEvent(
        [](const std::string& unit, const CRVReward& reward, const CRVAdInfo& info) {
            Line("Rewarded Ad Received Reward - AdUnitId: " + unit + ", Reward: " + reward.Label() +
                 " (Amount: " + std::to_string(reward.Amount()) + "), AdInfo: " + info.ToString());
        });
}

// ---- Analytics ------------------------------------------------------------------------------------------

std::string CRVExampleController::UtcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto seconds = time_point_cast<std::chrono::seconds>(now);
    // Ticks of 100 ns: the seven fractional digits.
    const auto ticks = duration_cast<nanoseconds>(now - seconds).count() / 100;
    const std::time_t t = system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(ticks));
    return text;
}

void CRVExampleController::OnTrackEventBtn() {
    if (!_sdkManager) return;
    CRVManager& sdk = *_sdkManager;
    Line("OnBtnTrackAEvent");
    sdk.SaveUserId("1001");
    sdk.SaveUserProperty(10, "hell");
    sdk.TrackEvent("session_start", CRVEventParams{});
    sdk.TrackEvent(
        "shop_interaction",
        CRVEventParams{{"user_id", "user_12345"}, {"item_name", "sword_of_valor"}, {"item_price", 2.99}},
        CRVTracker::Firebase);
    sdk.TrackEvent("achievement_unlocked",
                   CRVEventParams{{"user_id", "user_12345"},
                                  {"achievement_id", "achieve_level_10"},
                                  {"achievement_time", UtcTimestamp()}},
                   CRVTracker::Appsflyer);
    sdk.TrackEvent(
        "social_engagement",
        CRVEventParams{
            {"user_id", "user_12345"}, {"social_action", "invite_friend"}, {"friend_id", "friend_98765"}},
        CRVTracker::Facebook);
    const CRVEventParams ad{{"ad_network", "applovin"}, {"ad_placement", "main_menu"}, {"ad_revenue", 0.05}};
    sdk.TrackAdImpression("ad_unit_123", ad, "facebook", CRVMediationNetwork::ApplovinMax, "USD", 0.05);
    sdk.TrackAdRevenueSdk("ad_unit_123", ad, "google", CRVMediationNetwork::ApplovinMax, "USD", 0.05);
    sdk.DefaultTrackLevelStart(1, 2, 0, "hell");
    sdk.DefaultTrackLevelEnd(1, "hell", 2, 0, "normal", 120, CRVResultEnum::Win);
    const float revenue = 0.01f;  // a single float, as the mediation SDK reports it
    const CRVAdInfo record("ad_unit_id", "network_name", "networkPlacement", "placement", double(revenue),
                           "revenuePrecision", nullptr, "creativeIdentifier", "adFormat", 1000, "dspName");
    sdk.DefaultTrackAdImpression(record, 10, "location");
    sdk.DefaultTrackAdRevenueSdk(record, 10, "location");
    sdk.DefaultTrackEarnResource("currency", "gold", 100, "level_complete");
    sdk.DefaultTrackSpendResource("currency", "gold", 50, "upgrade", "shop");
    sdk.DefaultTrackTutAction("click_button", 1);
    sdk.DefaultTrackLoadingFinish("main_menu", true, 1500);
}

// ---- Advertisements -------------------------------------------------------------------------------------

void CRVExampleController::OnBannerCreateBtn() {
    if (_sdkManager)
        _sdkManager->CreateBanner(units.banner, Color(0, 0, 0, 1), CRVBannerPosition::BottomCenter);
}
void CRVExampleController::OnBannerShowBtn() {
    if (_sdkManager) _sdkManager->ShowBanner(units.banner);
}
void CRVExampleController::OnBannerHideBtn() {
    if (_sdkManager) _sdkManager->HideBanner(units.banner);
}
void CRVExampleController::OnBannerDestroyBtn() {
    if (_sdkManager) _sdkManager->DestroyBanner(units.banner);
}
void CRVExampleController::OnMRecCreateBtn() {
    if (_sdkManager) _sdkManager->CreateMRec(units.mrec, Color(0, 0, 0, 1), CRVMRecPosition::Centered);
}
void CRVExampleController::OnMRecShowBtn() {
    if (_sdkManager) _sdkManager->ShowMRec(units.mrec);
}
void CRVExampleController::OnMRecHideBtn() {
    if (_sdkManager) _sdkManager->HideMRec(units.mrec);
}
void CRVExampleController::OnMRecDestroyBtn() {
    if (_sdkManager) _sdkManager->DestroyMRec(units.mrec);
}
void CRVExampleController::OnInterstitialLoadBtn() {
    if (_sdkManager) _sdkManager->LoadInterstitial(units.interstitial);
}
void CRVExampleController::OnInterstitialShowBtn() {
    if (_sdkManager && _sdkManager->HasInterstitial(units.interstitial))
        _sdkManager->ShowInterstitial(units.interstitial);
}
void CRVExampleController::OnRewardedLoadBtn() {
    if (_sdkManager) _sdkManager->LoadRewardedAd(units.rewarded);
}
void CRVExampleController::OnRewardedShowBtn() {
    if (_sdkManager && _sdkManager->HasRewardedAd(units.rewarded))
        _sdkManager->ShowRewardedAd(units.rewarded);
}
void CRVExampleController::OnDebugScreenShowBtn() {
    if (_sdkManager) _sdkManager->ShowDebugScreen();
}

// ---- Sign-in --------------------------------------------------------------------------------------------
// The user id, the name and the tokens are personal or secret: the lines report only the outcome.

void CRVExampleController::OnLoginFacebookBtn() {
    if (!_sdkManager) return;
    _sdkManager->StartLoginFacebook(
        [](bool ok, const std::optional<std::string>&, const std::optional<std::string>& error) {
            if (ok) {
                Line("Login Facebook success");
                return;
            }
            Line("Login Facebook failure");
            Line("Error message: " + error.value_or(""));
        });
}

void CRVExampleController::OnLoginGoogleBtn() {
    if (!_sdkManager) return;
    _sdkManager->StartLoginGoogle([](bool ok, const std::optional<std::string>&,
                                     const std::optional<std::string>&,
                                     const std::optional<std::string>& error) {
        if (ok) {
            Line("Login Google success");
            return;
        }
        Line("Login Google failure");
        Line("Error message: " + error.value_or(""));
    });
}

void CRVExampleController::OnLoginAppleBtn() {
    if (!_sdkManager) return;
    _sdkManager->StartLoginApple(
        [](bool ok, const std::optional<std::string>&, const std::optional<std::string>&,
           const std::optional<std::string>&, bool, const std::optional<std::string>&,
           const std::optional<std::string>&, const std::optional<std::string>& error) {
            if (ok) {
                Line("Login Apple success");
                return;
            }
            Line("Login Apple failure");
            Line("Error message: " + error.value_or(""));
        });
}

// ---- Crash ----------------------------------------------------------------------------------------------

void CRVExampleController::OnACrashForceBtn() {
    if (!_sdkManager) return;
    throw std::runtime_error("test exception please ignore");
}

// ---- The scene ------------------------------------------------------------------------------------------

const std::vector<CRVDemoButton>& DemoButtons() {
    using C = CRVExampleController;
    static const std::vector<CRVDemoButton> buttons{
        {"Init SDK", &C::OnInitSDKBtn},
        {"Reset SDK", &C::OnResetSDKBtn},
        {"Reinit Ads", &C::OnReinitAdsBtn},
        {"Reinit Tracking", &C::OnReinitTrackingBtn},
        {"Track Events", &C::OnTrackEventBtn},
        {"Debug Screen", &C::OnDebugScreenShowBtn},
        {"Banner Create", &C::OnBannerCreateBtn},
        {"Banner Show", &C::OnBannerShowBtn},
        {"Banner Hide", &C::OnBannerHideBtn},
        {"Banner Destroy", &C::OnBannerDestroyBtn},
        {"MREC Create", &C::OnMRecCreateBtn},
        {"MREC Show", &C::OnMRecShowBtn},
        {"MREC Hide", &C::OnMRecHideBtn},
        {"MREC Destroy", &C::OnMRecDestroyBtn},
        {"Interstitial Load", &C::OnInterstitialLoadBtn},
        {"Interstitial Show", &C::OnInterstitialShowBtn},
        {"Rewarded Load", &C::OnRewardedLoadBtn},
        {"Rewarded Show", &C::OnRewardedShowBtn},
        {"Login Facebook", &C::OnLoginFacebookBtn},
        {"Login Google", &C::OnLoginGoogleBtn},
        {"Login Apple", &C::OnLoginAppleBtn},
        {"Force Crash", &C::OnACrashForceBtn},
    };
    return buttons;
}

CRVExampleController* BuildDemoScene() {
    GameObject* root = UIObject::Create("SdkDemoCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    RectTransform* background = UIObject::CreateRect("Background", root->transform());
    UIObject::Stretch(background);
    auto* panel = background->gameObject()->AddComponent<Image>();
    panel->SetColor(Color(0.12f, 0.14f, 0.2f, 1));
    panel->SetRaycastTarget(false);

    RectTransform* titleRect = UIObject::CreateRect("Title", root->transform());
    titleRect->SetAnchorMin({0.5f, 1});
    titleRect->SetAnchorMax({0.5f, 1});
    titleRect->SetPivot({0.5f, 0.5f});
    titleRect->SetSizeDelta({1000, 120});
    titleRect->SetAnchoredPosition({0, -90});
    auto* title = titleRect->gameObject()->AddComponent<Text>();
    title->SetText("Corvane SDK demo");
    title->SetFontSize(64);
    title->SetBold(true);
    title->SetColor(Color(1, 1, 1, 1));
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetRaycastTarget(false);

    auto* controller = root->AddComponent<CRVExampleController>();
    // Two columns of buttons under the title.
    const std::vector<CRVDemoButton>& buttons = DemoButtons();
    constexpr float kWidth = 480, kHeight = 124, kRowStep = 148, kTop = -230;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const CRVDemoButton& entry = buttons[i];
        RectTransform* rect = UIObject::CreateRect(std::string(entry.caption) + " Button", root->transform());
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({kWidth, kHeight});
        const float x = (i % 2 == 0) ? -260.0f : 260.0f;
        const float y = kTop - kRowStep * float(i / 2);
        rect->SetAnchoredPosition({x, y});
        auto* face = rect->gameObject()->AddComponent<Image>();
        face->SetColor(Color(0.22f, 0.45f, 0.85f, 1));
        face->SetRaycastTarget(true);
        auto* button = rect->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(face);
        button->onClick().AddListener(controller, entry.operation);
        RectTransform* captionRect = UIObject::CreateRect("Caption", rect);
        UIObject::Stretch(captionRect);
        auto* caption = captionRect->gameObject()->AddComponent<Text>();
        caption->SetText(entry.caption);
        caption->SetFontSize(44);
        caption->SetColor(Color(1, 1, 1, 1));
        caption->SetAlignment(TextAnchor::MiddleCenter);
        caption->SetRaycastTarget(false);
    }
    return controller;
}

}  // namespace Corvane
