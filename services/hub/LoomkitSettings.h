// The hub's advertisement settings: the table that picks an adapter per advertisement kind, the banner's
// mediation and the unit ids the adapters read. This build keeps the code defaults: an empty table, no
// banner mediation and empty unit ids, so every request finds no adapter.
#pragma once

#include <string>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/enums/MediationType.h"
#include "platform/engine/Object.h"

namespace Loomkit::APIs::Scripts {

namespace Ads {
class AdsManager;
}

/// One row of the advertisement table: which mediation serves which advertisement kind.
struct AdsTypeElement {
    Scripts::MediationType MediationType = Scripts::MediationType::None;
    AnalyticID::AdsType AdsType = AnalyticID::AdsType::none;
};

struct LoomkitSettings {
    /// The advertisement table, one row per (mediation, kind), in priority order. Default: empty.
    std::vector<AdsTypeElement> listAdsFullMediation;
    /// The adapter that serves banners. Default: none.
    Scripts::MediationType bannerMediation = Scripts::MediationType::None;
    /// The interstitial unit id of the `Applovin` adapter. Default: empty.
    std::string applovinInterstitialID;

    /// The first live adapter of `adapters` whose mediation is `m`, or nullptr.
    static Ads::AdsManager* GetManagerByMediation(Scripts::MediationType m,
                                                  const std::vector<Ref<Ads::AdsManager>>& adapters);
    /// The adapter of the first table row of kind `adsType`, looked up in `adapters`; nullptr when there
    /// is no such row, when its mediation is `None`, or when no adapter serves its mediation.
    Ads::AdsManager* GetAdsFullManager(AnalyticID::AdsType adsType,
                                       const std::vector<Ref<Ads::AdsManager>>& adapters) const;
};

}  // namespace Loomkit::APIs::Scripts
