#include "sdk/tracking/CRVAppsflyerTrackingManager.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/vendor/Attribution.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/tracking/CRVTrackerSupport.h"

namespace Corvane {

namespace {

constexpr CRVTrackerLog kLog{"[AppsFlyer]"};

/// The attribution SDK's names for the advertisement networks the mediation layer reports.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kNetworkNames{{
    {"inmobi", "inmobi"},
    {"digital turbine", "digitalturbine"},
    {"vungle", "vungle"},
    {"liftoff", "liftoff"},
    {"amazon publisher services", "amazon"},
    {"chartboost", "chartboost"},
    {"facebook", "meta_audience_network"},
    {"yahoo", "yahoo"},
    {"applovin_network", "applovinmax"},
    {"google admob", "googleadmob"},
    {"ironsource", "ironsource"},
    {"applovin", "applovinmax"},
    {"pangle", "pangle"},
    {"mintegral", "mintegral"},
    {"unity", "unityads"},
    {"smaato", "smaato"},
    {"adcolony", "adcolony"},
}};

/// A listed name (compared exactly) gives the SDK's name; any other text is sent lower-cased.
std::string MapToAppsFlyerMonetizationNetwork(const std::string& network) {
    for (const auto& row : kNetworkNames)
        if (row.first == network) return std::string(row.second);
    std::string lower = network;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return lower;
}

/// The SDK's mediation value of the same number; a value it does not have counts as ApplovinMax.
AttributionMediationNetwork MapToAppsFlyerMediationNetwork(CRVMediationNetwork mediation) {
    const auto value = static_cast<uint64_t>(mediation);
    if (value >= 1 && value <= 14) return static_cast<AttributionMediationNetwork>(value);
    return AttributionMediationNetwork::ApplovinMax;
}

/// The parameters as the SDK's texts (locale-independent numbers, "True"/"False", enumeration names, a
/// missing value as the empty text). A key given twice keeps its last value.
AttributionParams CorrectParams(const CRVTrackingParams& params) {
    AttributionParams out;
    for (const auto& entry : params)
        out.insert_or_assign(entry.first, entry.second.Text());
    return out;
}

/// `text` with every occurrence of the developer key written as "***" (the key is never logged, not even
/// inside an SDK's message).
std::string WithoutKey(std::string text, const std::string& key) {
    if (key.empty()) return text;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 3))
        text.replace(at, key.size(), "***");
    return text;
}

std::string StatusText(std::optional<int> statusCode) {
    return statusCode ? std::to_string(*statusCode) : std::string();
}

/// An advertisement record in the attribution SDK's names, and its filter key.
struct MappedAdRecord {
    std::string network;
    AttributionMediationNetwork mediation = AttributionMediationNetwork::ApplovinMax;
    std::string key;
};

/// The checks of an impression or revenue record, the mapping to the SDK's names, then the filter keyed
/// by the mapped network: true when the record goes on.
bool AdmitMappedAdRecord(CRVTrackerState& state, std::string_view operation, const std::string& adUnitId,
                         const std::string& monetization, CRVMediationNetwork mediation,
                         const std::string& currency, MappedAdRecord& record) {
    if (!CheckAdArguments(kLog, state.Ready(), adUnitId, monetization, currency)) return false;
    record.network = MapToAppsFlyerMonetizationNetwork(monetization);
    record.mediation = MapToAppsFlyerMediationNetwork(mediation);
    return !state.IsDuplicate(operation, record.network, adUnitId, record.key);
}

}  // namespace

/// The tracker starts the SDK itself: nothing but Init sets the ready link.
struct CRVAppsflyerTrackingManager::Impl : CRVTrackerState {
    Impl() : CRVTrackerState(kLog) {}

    int requestListener = 0;
    int inAppListener = 0;

    /// The SDK's two response notifications, logged (they arrive on the SDK's thread and only log).
    void Listen() {
        if (requestListener == 0)
            requestListener = Attribution::AddRequestResponseListener([](std::optional<int> statusCode,
                                                                         const std::string& error) {
                kLog.Info("Request Response: Status code: " + StatusText(statusCode) + ", Error: " + error);
            });
        if (inAppListener == 0)
            inAppListener = Attribution::AddInAppResponseListener(
                [](std::optional<int> statusCode, const std::string& error) {
                    kLog.Info("InApp Response: Status code: " + StatusText(statusCode) + ", Error: " + error);
                });
    }
};

CRVAppsflyerTrackingManager::CRVAppsflyerTrackingManager() : _impl(std::make_unique<Impl>()) {}

CRVAppsflyerTrackingManager::~CRVAppsflyerTrackingManager() {
    if (_impl->requestListener != 0) Attribution::RemoveRequestResponseListener(_impl->requestListener);
    if (_impl->inAppListener != 0) Attribution::RemoveInAppResponseListener(_impl->inAppListener);
}

void CRVAppsflyerTrackingManager::Init(bool isConsent) {
    Impl& d = *_impl;
    if (d.Ready()) {
        kLog.Warning("Đã khởi tạo trước đó: Không thực hiện lại!");
        return;
    }
    try {
        d.Listen();
        // The SDK is started once, with the configuration's key: whoever comes first starts it, the other
        // only attaches.
        if (!Attribution::IsInitialized()) {
            Attribution::InitSDK(devKey, appId);
            if (!Attribution::IsInitialized())
                throw std::runtime_error(
                    "the attribution SDK did not start (developer key or application id missing)");
        }
        // Subject to the regulation is what the consent flow found, not the user's answer: a refusal in
        // the regulation's scope is (true, false, false).
        AttributionConsent consent;
        consent.isUserSubjectToGDPR =
            MediationSdk::ConsentFlowUserGeography() == MediationConsentFlowUserGeography::Gdpr;
        consent.hasConsentForDataUsage = isConsent;
        consent.hasConsentForAdsPersonalization = isConsent;
        Attribution::SetConsentData(consent);
        kLog.Info(isConsent ? "Khởi tạo: Với GDPR consent" : "Khởi tạo: Với non-GDPR consent");
        d.link->ready = true;
        kLog.Info("Khởi tạo thành công");
    } catch (const std::exception& e) {
        d.link->ready = false;
        kLog.Error("Khởi tạo thất bại: " + WithoutKey(e.what(), devKey));
    }
}

void CRVAppsflyerTrackingManager::StartTrack() {
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể bắt đầu tracking!")) return;
    Attribution::StartSDK();
    kLog.Info("Bắt đầu tracking");
}

void CRVAppsflyerTrackingManager::PauseTrack() {
    _impl->PauseTrack();
}

void CRVAppsflyerTrackingManager::StopTrack() {
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể dừng tracking!")) return;
    Attribution::StopSDK(true);
    kLog.Info("Dừng tracking");
}

void CRVAppsflyerTrackingManager::SaveUserId(const std::string& userId) {
    if (!_impl->AcceptsUserId(userId)) return;
    Attribution::SetCustomerUserId(userId);
    kLog.Info("Đã lưu userId: " + userId);
}

void CRVAppsflyerTrackingManager::SaveUserProperty(int currentLevel, const std::string& currentMode) {
    if (!_impl->AcceptsUserProperty(currentMode)) return;
    const std::string level = std::to_string(currentLevel);
    Attribution::SetAdditionalData({{"current_level", level}, {"current_mode", currentMode}});
    kLog.Info("Đã lưu user property: current_level: " + level + ", current_mode: " + currentMode);
}

void CRVAppsflyerTrackingManager::TrackEvent(const std::string& eventName,
                                             const CRVTrackingParams& eventParams) {
    if (!_impl->AcceptsEvent(eventName)) return;
    Attribution::SendEvent(eventName, CorrectParams(eventParams));
    kLog.Info("Track event: Event name: " + eventName + "\nEvent params: " + BoxedParamsJson(eventParams));
}

void CRVAppsflyerTrackingManager::TrackAdImpression(const std::string& adUnitId,
                                                    const CRVTrackingParams& eventParams,
                                                    const std::string& monetization,
                                                    CRVMediationNetwork mediation,
                                                    const std::string& currency, double revenue) {
    MappedAdRecord mapped;
    if (!AdmitMappedAdRecord(*_impl, "TrackAdImpression", adUnitId, monetization, mediation, currency, mapped))
        return;
    AttributionAdRevenueData record;
    record.monetizationNetwork = mapped.network;
    record.mediationNetwork = mapped.mediation;
    record.currencyIso4217Code = currency;
    record.eventRevenue = revenue;
    Attribution::LogAdRevenue(record, CorrectParams(eventParams));
    kLog.Info(AdRecordLine("Track Ad Impression", eventParams, mapped.network,
                           AttributionMediationName(mapped.mediation), currency, revenue, mapped.key));
}

void CRVAppsflyerTrackingManager::TrackAdRevenueSdk(const std::string& adUnitId,
                                                    const CRVTrackingParams& eventParams,
                                                    const std::string& monetization,
                                                    CRVMediationNetwork mediation,
                                                    const std::string& currency, double revenue) {
    MappedAdRecord mapped;
    if (!AdmitMappedAdRecord(*_impl, "TrackAdRevenueSdk", adUnitId, monetization, mediation, currency, mapped))
        return;
    const std::string mediationName = AttributionMediationName(mapped.mediation);
    CRVTrackingParams record = eventParams;
    SetBoxed(record, "monetization", mapped.network);
    SetBoxed(record, "mediation", BoxedEnum{mediationName, static_cast<int64_t>(mapped.mediation)});
    SetBoxed(record, "currency", currency);
    SetBoxed(record, "revenue", revenue);
    TrackEvent("ad_revenue_sdk", record);
    kLog.Info(AdRecordLine("Track Ad Revenue SDK", record, mapped.network, mediationName, currency, revenue,
                           mapped.key));
}

bool CRVAppsflyerTrackingManager::IsInitialized() const {
    return _impl->Ready();
}

}  // namespace Corvane
