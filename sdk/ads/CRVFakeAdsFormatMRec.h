// The simulated medium rectangle: a yellow 300 by 250 rectangle in the middle of the screen, for trying an
// MREC without the mediation SDK. Nothing in the game uses it.
#pragma once

#include "sdk/ads/CRVFakeAdsViewFormat.h"

namespace Corvane {

class CRVFakeAdsFormatMRec : public CRVFakeAdsViewFormat, public CRVFakeAdsInstance<CRVFakeAdsFormatMRec> {
    ORCHARD_TYPE(CRVFakeAdsFormatMRec, "CRVFakeAdsFormatMRec")
public:
    CRVFakeAdsFormatMRec()
        : CRVFakeAdsViewFormat({"[MRec]", "FakeMRecCanvas", "FakeMRec_", {300, 250}, {0.5f, 0.5f}, {0, 0}}) {}
    void Awake() override { Adopt(this); }

    void LoadMRec(const std::string& id) { Load(id); }
    void ShowMRec(const std::string& id) { Show(id); }
    void HideMRec(const std::string& id) { Hide(id); }
    void DestroyMRec(const std::string& id) { DestroyAd(id); }
};

}  // namespace Corvane
