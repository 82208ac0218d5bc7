/*
 * Binds the shared fullscreen format to the rewarded calls of the mediation SDK. Requests and
 * events pass through this manager to _format, accompanied by a weak pointer to it; subscribing
 * and detaching are done here.
 */
#include "sdk/ads/CRVAdsFormatRewardedManager.h"

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

// Despite the name, a placement that is passed in reaches the mediation SDK unchanged, as does the
// custom data.
void ShowWithoutPlacement(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) {
    MediationSdk::ShowRewardedAd(adUnitId, placement, customData);
}

// The order must follow the struct, since entries are matched by position and several callbacks
// share a type. Unlike the interstitial table, the last entry is filled, so a reward has a
// callback to go to.
const CRVFullscreenFormatTraits kTraits{
    "[Rewarded] - ",
    &MediationSdk::LoadRewardedAd,
    &MediationSdk::IsRewardedAdReady,
    &ShowWithoutPlacement,
    &CRVDelegate::onRewardedAdLoadedEvent,
    &CRVDelegate::onRewardedAdLoadFailedEvent,
    &CRVDelegate::onRewardedAdDisplayedEvent,
    &CRVDelegate::onRewardedAdClickedEvent,
    &CRVDelegate::onRewardedAdRevenuePaidEvent,
    &CRVDelegate::onRewardedAdHiddenEvent,
    &CRVDelegate::onRewardedAdFailedToDisplayEvent,
    &CRVDelegate::onRewardedAdReceivedRewardEvent,
};

}  // namespace

CRVAdsFormatRewardedManager::CRVAdsFormatRewardedManager() : _format(kTraits) {
    _subscription = MediationSdk::Subscribe(
        MediationAdFormat::Rewarded,
        CRVAdsReporting::OnMainThread(this, &CRVAdsFormatRewardedManager::HandleEvent));
    _subscribed = true;
    _format.isInitialized = true;
    CRVLogger::Log("[Rewarded] - Khởi tạo với AppLovin SDK thành công");
}

CRVAdsFormatRewardedManager::~CRVAdsFormatRewardedManager() {
    Detach();
}

std::shared_ptr<CRVAdsFormatRewardedManager> CRVAdsFormatRewardedManager::SharedInstance() {
    return CRVSingleton<CRVAdsFormatRewardedManager>::sharedInstance();
}

void CRVAdsFormatRewardedManager::ResetInstance() {
    // Detaches at once, as another holder's shared_ptr could put off the destructor.
    if (CRVSingleton<CRVAdsFormatRewardedManager>::IsInitialized()) SharedInstance()->Detach();
    CRVSingleton<CRVAdsFormatRewardedManager>::ResetInstance();
}

void CRVAdsFormatRewardedManager::Detach() {
    if (_subscribed) MediationSdk::Unsubscribe(_subscription);
    _subscribed = false;
    // The shared format has its own Detach, called here in place of just clearing isInitialized as
    // the banner manager does.
    _format.Detach();
}

void CRVAdsFormatRewardedManager::LoadRewardedAd(const std::string& adUnitId) {
    _format.Load(adUnitId, weak_from_this());
}

void CRVAdsFormatRewardedManager::ShowRewardedAd(const std::string& adUnitId) {
    _format.Show(adUnitId, weak_from_this());
}

bool CRVAdsFormatRewardedManager::HasRewardedAd(const std::string& adUnitId) {
    return _format.Has(adUnitId);
}

void CRVAdsFormatRewardedManager::HandleEvent(const MediationAdEvent& event) {
    // The owner goes along with events too, because a failed load arrives as an event and its
    // retry runs later, when the manager may be gone.
    _format.HandleEvent(event, weak_from_this());
}

}  // namespace Corvane
