// The simulated interstitial: a white full-screen panel with Click and Revenue buttons, for trying an
// interstitial without the mediation SDK. Nothing in the game uses it.
//
//   CRVFakeAdsFormatInterstitial* ad = CRVFakeAdsFormatInterstitial::Instance();
//   ad->OnAdLoadedEvent.AddListener([](std::string id, std::string info) { ... });
//   ad->LoadInterstitial("unit"); if (ad->HasInterstitial("unit")) ad->ShowInterstitial("unit");
#pragma once

#include "sdk/ads/CRVFakeAdsFullscreenFormat.h"

namespace Corvane {

class CRVFakeAdsFormatInterstitial : public CRVFakeAdsFullscreenFormat,
                                     public CRVFakeAdsInstance<CRVFakeAdsFormatInterstitial> {
    ORCHARD_TYPE(CRVFakeAdsFormatInterstitial, "CRVFakeAdsFormatInterstitial")
public:
    CRVFakeAdsFormatInterstitial();
    void Awake() override { Adopt(this); }

    void LoadInterstitial(const std::string& id) { Load(id); }
    bool HasInterstitial(const std::string& id) { return IsReady(id); }
    void ShowInterstitial(const std::string& id) { Show(id); }
    void HideInterstitial(const std::string& id) { Hide(id); }
    void DestroyInterstitial(const std::string& id) { DestroyAd(id); }
};

}  // namespace Corvane
