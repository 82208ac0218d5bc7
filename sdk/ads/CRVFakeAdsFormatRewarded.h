// The simulated rewarded advertisement: the interstitial's white full-screen panel with a third button,
// Reward, which alone grants the reward (closing grants nothing). Nothing in the game uses it.
#pragma once

#include "sdk/ads/CRVFakeAdsFullscreenFormat.h"

namespace Corvane {

class CRVFakeAdsFormatRewarded : public CRVFakeAdsFullscreenFormat,
                                 public CRVFakeAdsInstance<CRVFakeAdsFormatRewarded> {
    ORCHARD_TYPE(CRVFakeAdsFormatRewarded, "CRVFakeAdsFormatRewarded")
public:
    /// (ad unit id, reward, info)
    CRVFakeAdEvent3 OnAdReceivedRewardEvent;

    CRVFakeAdsFormatRewarded();
    void Awake() override { Adopt(this); }

    void LoadRewardedAd(const std::string& id) { Load(id); }
    bool IsRewardedAdReady(const std::string& id) { return IsReady(id); }
    void ShowRewardedAd(const std::string& id) { Show(id); }
    void HideRewarded(const std::string& id) { Hide(id); }
    void DestroyRewarded(const std::string& id) { DestroyAd(id); }

private:
    void RaiseReward(const std::string& id) override {
        OnAdReceivedRewardEvent.Invoke(id, "Phần thưởng: 10 Coins", "AdInfo: " + id);
    }
};

}  // namespace Corvane
