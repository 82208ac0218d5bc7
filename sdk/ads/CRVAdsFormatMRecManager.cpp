/*
 * Binds the shared ad-view format to the medium-rectangle calls of the mediation SDK. The manager
 * owns the subscription and the shared instance, and hands operations and events to _format, which
 * works through the table below.
 */
#include "sdk/ads/CRVAdsFormatMRecManager.h"

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

// Takes no colour, and the table has no other function that would apply one.
void CreateAt(const std::string& adUnitId, MediationAdPosition position) {
    MediationSdk::CreateMRec(adUnitId, position);
}

const char* PositionName(int position) {
    return ToString(CRVMRecPosition(position));
}

// Matched to the struct by position. The null stands where the banner table has its background
// setter, so the colour passed to CreateMRec has no SDK call to go to.
const CRVAdViewFormatTraits kTraits{
    "[MRec] - ",
    "[MRec] - Tạo thành công - AdUnitId: {0}, Vị trí: {1}, Màu nền: {2}",
    true,
    int(CRVMRecPosition::Centered),
    &CreateAt,
    nullptr,
    &MediationSdk::ShowMRec,
    &MediationSdk::HideMRec,
    &MediationSdk::DestroyMRec,
    &PositionName,
    &CRVDelegate::onMRecAdLoadedEvent,
    &CRVDelegate::onMRecAdLoadFailedEvent,
    &CRVDelegate::onMRecAdClickedEvent,
    &CRVDelegate::onMRecAdRevenuePaidEvent,
    &CRVDelegate::onMRecAdExpandedEvent,
    &CRVDelegate::onMRecAdCollapsedEvent,
};

}  // namespace

CRVAdsFormatMRecManager::CRVAdsFormatMRecManager() : _format(kTraits) {
    _subscription = MediationSdk::Subscribe(
        MediationAdFormat::MRec, CRVAdsReporting::OnMainThread(this, &CRVAdsFormatMRecManager::HandleEvent));
    _subscribed = true;
    // Set last, after the subscription, so the format counts as initialised once its events can
    // arrive.
    _format.isInitialized = true;
    CRVLogger::Log("[MRec] - Khởi tạo với AppLovin SDK thành công");
}

CRVAdsFormatMRecManager::~CRVAdsFormatMRecManager() {
    Detach();
}

std::shared_ptr<CRVAdsFormatMRecManager> CRVAdsFormatMRecManager::SharedInstance() {
    return CRVSingleton<CRVAdsFormatMRecManager>::sharedInstance();
}

void CRVAdsFormatMRecManager::ResetInstance() {
    // Asking first avoids making a manager just to detach it; detaching matters when someone still
    // holds the old one.
    if (CRVSingleton<CRVAdsFormatMRecManager>::IsInitialized()) SharedInstance()->Detach();
    CRVSingleton<CRVAdsFormatMRecManager>::ResetInstance();
}

void CRVAdsFormatMRecManager::Detach() {
    if (_subscribed) MediationSdk::Unsubscribe(_subscription);
    _subscribed = false;
    // There is no retry to cancel in this format, so clearing the flag is enough beside the
    // unsubscribing.
    _format.isInitialized = false;
}

void CRVAdsFormatMRecManager::CreateMRec(const std::string& adUnitId, Color backgroundColor,
                                         CRVMRecPosition position) {
    _format.Create(adUnitId, backgroundColor, int(position));
}

void CRVAdsFormatMRecManager::ShowMRec(const std::string& adUnitId) {
    _format.Show(adUnitId);
}

void CRVAdsFormatMRecManager::HideMRec(const std::string& adUnitId) {
    _format.Hide(adUnitId);
}

void CRVAdsFormatMRecManager::DestroyMRec(const std::string& adUnitId) {
    _format.Destroy(adUnitId);
}

void CRVAdsFormatMRecManager::HandleEvent(const MediationAdEvent& event) {
    _format.HandleEvent(event);
}

}  // namespace Corvane
