/*
 * Forwards tracking calls to the social SDK as app events, with readiness taken from the social
 * bootstrap rather than from starting the SDK here. Init hands the shared state's link to that
 * bootstrap; the other calls go through the same state, and the sending ones stop before reaching
 * the SDK when it refuses them. Impressions go straight to the SDK, while revenue records are
 * first widened with their advertisement fields and then sent through TrackEvent.
 */
#include "sdk/tracking/CRVFacebookTrackingManager.h"

#include <optional>
#include <utility>

#include "platform/vendor/Social.h"
#include "sdk/platform/CRVFacebookManager.h"
#include "sdk/tracking/CRVTrackerSupport.h"

namespace Corvane {

namespace {

constexpr CRVTrackerLog kLog{"[Facebook]"};

}  // namespace

struct CRVFacebookTrackingManager::Impl : CRVTrackerState {
    Impl() : CRVTrackerState(kLog) {}
};

CRVFacebookTrackingManager::CRVFacebookTrackingManager() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because destroying the owned Impl needs its full
// definition.
CRVFacebookTrackingManager::~CRVFacebookTrackingManager() = default;

// The consent answer is ignored. The bootstrap's accessor is passed as a function, along with one
// callable that registers the listener and one that returns a null application handle.
void CRVFacebookTrackingManager::Init(bool /*isConsent*/) {
    // The social bootstrap has no application handle to take over.
    AttachToBootstrap(
        kLog, _impl->link, CRVFacebookManager::SharedInstance,
        [](CRVFacebookManager& bootstrap, CRVBootstrapListener listener) {
            bootstrap.OnFacebookInitializationEvent(std::move(listener));
        },
        [](const CRVFacebookManager&) { return std::shared_ptr<CRVFirebaseApp>(); });
}

void CRVFacebookTrackingManager::StartTrack() {
    _impl->StartTrack();
}

void CRVFacebookTrackingManager::PauseTrack() {
    _impl->PauseTrack();
}

void CRVFacebookTrackingManager::StopTrack() {
    _impl->StopTrack();
}

void CRVFacebookTrackingManager::SaveUserId(const std::string& userId) {
    // The social back-end takes no user id: only the line.
    if (!_impl->AcceptsUserId(userId)) return;
    kLog.Info("Đã lưu userId: " + userId);
}

void CRVFacebookTrackingManager::SaveUserProperty(int currentLevel, const std::string& currentMode) {
    // Nor user properties.
    if (!_impl->AcceptsUserProperty(currentMode)) return;
    kLog.Info("Đã lưu user property: current_level: " + std::to_string(currentLevel) +
              ", current_mode: " + currentMode);
}

void CRVFacebookTrackingManager::TrackEvent(const std::string& eventName,
                                            const CRVTrackingParams& eventParams) {
    if (!_impl->AcceptsEvent(eventName)) return;
    // No value is passed beside the name, so a revenue record arriving here carries its amount as
    // the "revenue" parameter instead.
    Social::LogAppEvent(eventName, std::nullopt, eventParams);
    kLog.Info("Track event: Event name: " + eventName + "\nEvent params: " + BoxedParamsJson(eventParams));
}

// The revenue travels as the event's own value; network, mediation and currency go to the log line
// and reach the SDK only if the caller put them in eventParams.
void CRVFacebookTrackingManager::TrackAdImpression(const std::string& adUnitId,
                                                   const CRVTrackingParams& eventParams,
                                                   const std::string& monetization,
                                                   CRVMediationNetwork mediation, const std::string& currency,
                                                   double revenue) {
    std::string key;
    if (!_impl->AdmitAdRecord("TrackAdImpression", adUnitId, monetization, currency, key)) return;
    // The SDK call takes a float, which keeps about seven significant digits: 0.123456789 is sent
    // as roughly 0.12345679, while the log line below receives the full double.
    Social::LogAppEvent("AdImpression", static_cast<float>(revenue), eventParams);
    kLog.Info(AdRecordLine("Track Ad Impression", eventParams, monetization, ToString(mediation), currency,
                           revenue, key));
}

void CRVFacebookTrackingManager::TrackAdRevenueSdk(const std::string& adUnitId,
                                                   const CRVTrackingParams& eventParams,
                                                   const std::string& monetization,
                                                   CRVMediationNetwork mediation, const std::string& currency,
                                                   double revenue) {
    std::string key;
    if (!_impl->AdmitAdRecord("TrackAdRevenueSdk", adUnitId, monetization, currency, key)) return;
    // A copy is extended because the caller's parameters are const and must stay as given.
    CRVTrackingParams record = eventParams;
    SetBoxed(record, "monetization", monetization);
    SetBoxed(record, "mediation", mediation);
    SetBoxed(record, "currency", currency);
    SetBoxed(record, "revenue", revenue);
    // TrackEvent makes its own acceptance check and writes its own line, so an accepted revenue
    // record is logged twice: as an event, then as an advertisement record.
    TrackEvent("ad_revenue_sdk", record);
    kLog.Info(AdRecordLine("Track Ad Revenue SDK", record, monetization, ToString(mediation), currency,
                           revenue, key));
}

bool CRVFacebookTrackingManager::IsInitialized() const {
    return _impl->Ready();
}

}  // namespace Corvane
