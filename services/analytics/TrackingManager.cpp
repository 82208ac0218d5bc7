/*
 * Routes events and user properties to the analytics and attribution services and keeps the state
 * they report. Start copies the attribution settings, and a delayed routine then creates the two
 * back-ends. TrackAfEvent depends on the attribution back-end, while TrackFirebaseEvent goes
 * through CRVManager instead of the hub's own analytics back-end. Update keeps currentScreen in
 * step with the open menu, and OnApplicationFocus puts it into "game_back" with the return count.
 */
#include "services/analytics/TrackingManager.h"

#include <cctype>
#include <string>

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/CanvasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/net/Reachability.h"
#include "platform/vendor/Analytics.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVManager.h"
#include "services/hub/RoundManagerHook.h"
#include "services/remote_config/FirebaseInstance.h"

namespace Loomkit::APIs::Analytics::Analytics {

using Loomkit::FirebaseService::FirebaseInstance;
using Loomkit::UI::Scripts::CanvasPopup::BaseUI;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIType;

namespace {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // std::tolower needs a value in the unsigned char range; a negative char passed directly would
    // be undefined behaviour.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

const char* ConnectionText() {
    return Reachability::IsReachable() ? "online" : "offline";
}

/// The name of the menu drawn on top of the canvas's menu layer, or empty when none is open.
std::string TopMenuName() {
    // Without a canvas or a menu layer the name is empty, and Update then leaves currentScreen
    // alone, so "loading" or a value given to SetCurrentScreen stays.
    CanvasManager* canvas = CanvasManager::Existing();
    if (!canvas) return {};
    Transform* root = canvas->LayerRoot(eUIType::Menu);
    if (!root) return {};
    // Later siblings are drawn on top, so the walk starts at the last child. With an active home
    // menu at index 0 and an inactive gameplay menu at index 1, index 1 is skipped and the home
    // menu's name is returned.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        Transform* child = root->GetChild(i);
        if (!child || !child->gameObject()->activeSelf()) continue;
        if (const BaseUI* ui = child->gameObject()->GetComponent<BaseUI>())
            return EnumName(ui->uiName);
    }
    return {};
}

}  // namespace

std::string TrackingManager::RemoveSpaces(std::string_view eventName) {
    std::string name;
    name.reserve(eventName.size());
    // Only the space character is dropped: "level start" becomes "levelstart", while
    // "level_start", tabs and letter case stay as they are.
    for (char c : eventName)
        if (c != ' ') name += c;
    return name;
}

std::string TrackingManager::ScreenName(std::string_view menuName) {
    constexpr std::string_view kMenuSuffix = "MenuBase";
    // The size test is strict, so a menu named just "MenuBase" gives "menubase" rather than an
    // empty screen name.
    if (menuName.size() > kMenuSuffix.size() && menuName.ends_with(kMenuSuffix))
        menuName.remove_suffix(kMenuSuffix.size());
    return LowerCase(menuName);
}

// ---- Start ----------------------------------------------------------------------------------------------

void TrackingManager::Start() {
    // The attribution SDK is started with one key only: the SDK configuration's, which the SDK's own
    // attribution tracker uses too.
    const Corvane::CRXAppsflyerConfigObject& attribution =
        Corvane::CRVConfigObject::GetPlatformConfigObject().appsflyer_configs;
    // InitTracking reads these public fields only when it runs, so a value changed during the 0.9
    // s wait is the one the attribution SDK gets.
    afDevKey = attribution.dev_key;
    afAppID = attribution.app_id;
    StartRoutine(InitTrackingLater());
}

Routine TrackingManager::InitTrackingLater() {
    co_await WaitSeconds(kInitTrackingDelay);
    InitTracking();
}

void TrackingManager::InitTracking() {
    Analytics.clear();
    firebaseAnalytics = std::make_shared<FirebaseAnalytics>();
    Analytics.push_back(firebaseAnalytics);
    SafeCall([this] { firebaseAnalytics->Init({}); });

    if (afDevKey.empty()) Debug::LogError(kEmptyAttributionKey);
    afAnalytics = std::make_shared<AFAnalytics>();
    LimitedAnalytics.push_back(afAnalytics);
    SafeCall([this] { afAnalytics->Init({afDevKey, afAppID}); });

    // Set without asking either back-end for InitSuccess, so IsInited tells that this method ran,
    // not that the SDKs started.
    _isInited = true;
}

// ---- Events and properties ------------------------------------------------------------------------------

void TrackingManager::TrackFirebaseEvent(const std::string& eventName,
                                         const AnalyticsParameters& parameters) {
    Corvane::CRVManager::SharedInstance()->TrackEvent(RemoveSpaces(eventName), parameters);
}

void TrackingManager::TrackFirebaseEvent(const std::string& eventName) {
    TrackFirebaseEvent(eventName, AnalyticsParameters{});
}

void TrackingManager::SetUserProperty(const std::string& key, const std::string& value) {
    // A user property needs the analytics app instance, which exists only once the platform services'
    // dependency check has succeeded; until then the property is skipped silently.
    if (!FirebaseInstance::HasInstance()) return;
    ::Analytics::SetUserProperty(key, value);
    Debug::Log("FirebaseAnalytics.SetUserProperty: " + key + "----" + value);
}

void TrackingManager::TrackAfEvent(const std::string& eventName) {
    // The back-end is null until InitTracking has run. Events sent before then are dropped, not
    // queued.
    if (afAnalytics) afAnalytics->TrackEvent(RemoveSpaces(eventName));
}

void TrackingManager::TrackAfEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (afAnalytics) afAnalytics->TrackEvent(RemoveSpaces(eventName), parameters);
}

void TrackingManager::TrackAfRevenue(const std::string& monetizationNetwork,
                                     AttributionMediationNetwork mediationNetwork, double eventRevenue,
                                     const std::map<std::string, std::string>& additionalParameters) {
    AttributionAdRevenueData revenue;
    revenue.monetizationNetwork = monetizationNetwork;
    revenue.mediationNetwork = mediationNetwork;
    // The currency is fixed and the amount is passed on unconverted, so callers must give
    // eventRevenue in US dollars.
    revenue.currencyIso4217Code = "USD";
    revenue.eventRevenue = eventRevenue;
    // Goes straight to the SDK rather than through afAnalytics, so unlike TrackAfEvent it does not
    // wait for InitTracking.
    Attribution::LogAdRevenue(revenue, additionalParameters);
}

void TrackingManager::ADDTracking() {
    // The lookup first keeps repeated calls from adding a second component.
    if (!gameObject()->GetComponent<AttributionSceneObject>()) gameObject()->AddComponent<AttributionSceneObject>();
}

// ---- Advertisement kind ---------------------------------------------------------------------------------

void TrackingManager::ShowAdsEvent(AnalyticID::AdsType kind) {
    adsType = kind;
    StartRoutine(ResetAdsTypeLater());
}

void TrackingManager::CloseAdsEvent() {
    // The kind is not cleared at once, so code that runs just after the close can still read which
    // advertisement it was.
    StartRoutine(ResetAdsTypeLater());
}

Routine TrackingManager::ResetAdsTypeLater() {
    co_await WaitRealSeconds(kAdsTypeResetSeconds);
    adsType = AnalyticID::AdsType::none;
}

// ---- Screens and returns --------------------------------------------------------------------------------

void TrackingManager::Update() {
    const std::string menu = TopMenuName();
    if (menu.empty()) return;
    std::string screen = ScreenName(menu);
    if (screen != currentScreen) currentScreen = std::move(screen);
}

void TrackingManager::OnApplicationFocus(bool hasFocus) {
    // Losing focus and returning on the splash scene both leave the count unchanged.
    if (!hasFocus || SceneManager::activeSceneName() == kSplashScene) return;
    // Counted before the event is built, so a return whose event fails still has its number: if
    // the second event is lost, the third still reports 3.
    ++focusCount;
    // Whatever goes wrong while the event is built only loses this one event.
    try {
        SendGameBack();
    } catch (...) {
    }
}

void TrackingManager::SendGameBack() {
    const std::shared_ptr<Loomkit::APIs::Scripts::RoundManagerHook> round =
        Loomkit::APIs::Scripts::RoundManagerHooks::Current();
    // The mode is read only while a round exists; otherwise the play mode is "main".
    const std::string playMode = round->Exists() ? LowerCase(EnumName(round->GameMode())) : "main";
    // SetCurrentScreen stores its text as given, so the screen is put in lower case again here.
    TrackFirebaseEvent("game_back", {{"screen_name", LowerCase(currentScreen)},
                                     {"play_mode", playMode},
                                     {"difficulty", "unknow"},
                                     {"count_back", int32_t(focusCount)},
                                     {"connection_type", ConnectionText()}});
}

}  // namespace Loomkit::APIs::Analytics::Analytics
