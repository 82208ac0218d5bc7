// The simulated banner: a yellow 320 by 50 strip at the bottom centre, 30 units up, for trying a banner
// without the mediation SDK. Nothing in the game uses it.
//
//   CRVFakeAdsFormatBanner::Instance()->LoadBanner("unit");
//   CRVFakeAdsFormatBanner::Instance()->ShowBanner("unit");
#pragma once

#include "sdk/ads/CRVFakeAdsViewFormat.h"

namespace Corvane {

class CRVFakeAdsFormatBanner : public CRVFakeAdsViewFormat,
                               public CRVFakeAdsInstance<CRVFakeAdsFormatBanner> {
    ORCHARD_TYPE(CRVFakeAdsFormatBanner, "CRVFakeAdsFormatBanner")
public:
    CRVFakeAdsFormatBanner()
        : CRVFakeAdsViewFormat(
              {"[Banner]", "FakeBannerCanvas", "FakeBanner_", {320, 50}, {0.5f, 0}, {0, 30}}) {}
    void Awake() override { Adopt(this); }

    void LoadBanner(const std::string& id) { Load(id); }
    void ShowBanner(const std::string& id) { Show(id); }
    void HideBanner(const std::string& id) { Hide(id); }
    void DestroyBanner(const std::string& id) { DestroyAd(id); }
};

}  // namespace Corvane
