/*
 * Binds the shared fullscreen format to the interstitial calls of the mediation SDK. Loads, shows
 * and events go to _format together with a weak pointer to this manager, while the manager itself
 * looks after the subscription and the shared instance.
 */
#include "sdk/ads/CRVAdsFormatInterstitialManager.h"

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

// Placement and custom data are forwarded just as they arrive; nothing is blanked here.
void ShowWithoutPlacement(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) {
    MediationSdk::ShowInterstitial(adUnitId, placement, customData);
}

// Entries are matched by position. The last one is the reward callback in the rewarded table; an
// interstitial has no reward, so it is null.
const CRVFullscreenFormatTraits kTraits{
    "[Interstitial] - ",
    &MediationSdk::LoadInterstitial,
    &MediationSdk::IsInterstitialReady,
    &ShowWithoutPlacement,
    &CRVDelegate::onInterstitialAdLoadedEvent,
    &CRVDelegate::onInterstitialAdLoadFailedEvent,
    &CRVDelegate::onInterstitialAdDisplayedEvent,
    &CRVDelegate::onInterstitialAdClickedEvent,
    &CRVDelegate::onInterstitialAdRevenuePaidEvent,
    &CRVDelegate::onInterstitialAdHiddenEvent,
    &CRVDelegate::onInterstitialAdFailedToDisplayEvent,
    nullptr,
};

}  // namespace

CRVAdsFormatInterstitialManager::CRVAdsFormatInterstitialManager() : _format(kTraits) {
    _subscription = MediationSdk::Subscribe(
        MediationAdFormat::Interstitial,
        CRVAdsReporting::OnMainThread(this, &CRVAdsFormatInterstitialManager::HandleEvent));
    _subscribed = true;
    _format.isInitialized = true;
    CRVLogger::Log("[Interstitial] - Khởi tạo với AppLovin SDK thành công");
}

CRVAdsFormatInterstitialManager::~CRVAdsFormatInterstitialManager() {
    Detach();
}

std::shared_ptr<CRVAdsFormatInterstitialManager> CRVAdsFormatInterstitialManager::SharedInstance() {
    return CRVSingleton<CRVAdsFormatInterstitialManager>::sharedInstance();
}

void CRVAdsFormatInterstitialManager::ResetInstance() {
    // Tested first so that a reset does not make a manager merely to detach it.
    if (CRVSingleton<CRVAdsFormatInterstitialManager>::IsInitialized()) SharedInstance()->Detach();
    CRVSingleton<CRVAdsFormatInterstitialManager>::ResetInstance();
}

void CRVAdsFormatInterstitialManager::Detach() {
    // Reached from both ResetInstance and the destructor; the flag limits the unsubscribing to one
    // time.
    if (_subscribed) MediationSdk::Unsubscribe(_subscription);
    _subscribed = false;
    _format.Detach();
}

void CRVAdsFormatInterstitialManager::LoadInterstitial(const std::string& adUnitId) {
    // The weak pointer lets later work find out whether the manager still lives without keeping it
    // alive. It is filled only when a shared_ptr owns the manager, as with SharedInstance.
    _format.Load(adUnitId, weak_from_this());
}

void CRVAdsFormatInterstitialManager::ShowInterstitial(const std::string& adUnitId) {
    _format.Show(adUnitId, weak_from_this());
}

bool CRVAdsFormatInterstitialManager::HasInterstitial(const std::string& adUnitId) {
    return _format.Has(adUnitId);
}

void CRVAdsFormatInterstitialManager::HandleEvent(const MediationAdEvent& event) {
    _format.HandleEvent(event, weak_from_this());
}

}  // namespace Corvane
