/*
 * Binds the shared ad-view format to the banner calls of the mediation SDK. The table of functions
 * and callbacks tells _format what to call, and the manager adds the subscription, the shared
 * instance and typed entry points. Operations and events alike are passed on to _format, which
 * does the work.
 */
#include "sdk/ads/CRVAdsFormatBannerManager.h"

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

void CreateAt(const std::string& adUnitId, MediationAdPosition position) {
    MediationSdk::CreateBanner(adUnitId, position);
}

// The shared format handles positions as plain int; this turns one back into the banner enum to
// get its name.
const char* PositionName(int position) {
    return ToString(CRVBannerPosition(position));
}

// Filled by position, so the order must match the struct: neighbours of the same type, such as
// show and hide, could change places without a compile error.
const CRVAdViewFormatTraits kTraits{
    "[Banner] - ",
    "[Banner] - Tạo thành công - AdUnitId: {0}, Vị trí: {1}, Màu nền: {2}",
    false,
    int(CRVBannerPosition::BottomCenter),
    &CreateAt,
    &MediationSdk::SetBannerBackgroundColor,
    &MediationSdk::ShowBanner,
    &MediationSdk::HideBanner,
    &MediationSdk::DestroyBanner,
    &PositionName,
    &CRVDelegate::onBannerAdLoadedEvent,
    &CRVDelegate::onBannerAdLoadFailedEvent,
    &CRVDelegate::onBannerAdClickedEvent,
    &CRVDelegate::onBannerAdRevenuePaidEvent,
    &CRVDelegate::onBannerAdExpandedEvent,
    &CRVDelegate::onBannerAdCollapsedEvent,
};

}  // namespace

// No start call is needed: the flag is set once the subscription stands, and units are named
// later, one per operation.
CRVAdsFormatBannerManager::CRVAdsFormatBannerManager() : _format(kTraits) {
    _subscription =
        MediationSdk::Subscribe(MediationAdFormat::Banner,
                                CRVAdsReporting::OnMainThread(this, &CRVAdsFormatBannerManager::HandleEvent));
    _subscribed = true;
    _format.isInitialized = true;
    CRVLogger::Log("[Banner] - Khởi tạo với AppLovin SDK thành công");
}

CRVAdsFormatBannerManager::~CRVAdsFormatBannerManager() {
    Detach();
}

std::shared_ptr<CRVAdsFormatBannerManager> CRVAdsFormatBannerManager::SharedInstance() {
    return CRVSingleton<CRVAdsFormatBannerManager>::sharedInstance();
}

void CRVAdsFormatBannerManager::ResetInstance() {
    // An old manager may still be held elsewhere, so it is unsubscribed here and not left to its
    // destructor.
    if (CRVSingleton<CRVAdsFormatBannerManager>::IsInitialized()) SharedInstance()->Detach();
    CRVSingleton<CRVAdsFormatBannerManager>::ResetInstance();
}

void CRVAdsFormatBannerManager::Detach() {
    if (_subscribed) MediationSdk::Unsubscribe(_subscription);
    _subscribed = false;
    _format.isInitialized = false;
}

void CRVAdsFormatBannerManager::CreateBanner(const std::string& adUnitId, Color backgroundColor,
                                             CRVBannerPosition position) {
    // The cast does no range check; a value outside the nine positions travels on as it is and is
    // replaced in the shared format.
    _format.Create(adUnitId, backgroundColor, int(position));
}

void CRVAdsFormatBannerManager::ShowBanner(const std::string& adUnitId) {
    _format.Show(adUnitId);
}

void CRVAdsFormatBannerManager::HideBanner(const std::string& adUnitId) {
    _format.Hide(adUnitId);
}

void CRVAdsFormatBannerManager::DestroyBanner(const std::string& adUnitId) {
    _format.Destroy(adUnitId);
}

void CRVAdsFormatBannerManager::HandleEvent(const MediationAdEvent& event) {
    _format.HandleEvent(event);
}

}  // namespace Corvane
