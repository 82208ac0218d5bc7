#include "services/hub/LoomkitSettings.h"

#include "services/ads/AdsManager.h"

namespace Loomkit::APIs::Scripts {

Ads::AdsManager* LoomkitSettings::GetManagerByMediation(Scripts::MediationType m,
                                                        const std::vector<Ref<Ads::AdsManager>>& adapters) {
    for (const Ref<Ads::AdsManager>& adapter : adapters)
        if (Ads::AdsManager* live = adapter.get(); live && live->MediationType() == m) return live;
    return nullptr;
}

Ads::AdsManager* LoomkitSettings::GetAdsFullManager(AnalyticID::AdsType adsType,
                                                    const std::vector<Ref<Ads::AdsManager>>& adapters) const {
    for (const AdsTypeElement& row : listAdsFullMediation) {
        if (row.AdsType != adsType) continue;
        if (row.MediationType == Scripts::MediationType::None) return nullptr;
        return GetManagerByMediation(row.MediationType, adapters);
    }
    return nullptr;
}

}  // namespace Loomkit::APIs::Scripts
