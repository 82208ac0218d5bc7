/*
 * Loads the advertisement settings and answers which mediation serves which format. Both loaders
 * fall back to code defaults on failure and pass good data through Sanitise. The queries scan the
 * format fields and the ordered rows of listAdsFullMediation, then match the chosen mediation to a
 * live adapter. Overloads without an adapter list use the hub's, so the same lookup also works on
 * a list the caller supplies.
 */
#include "services/hub/LoomkitSettings.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"
#include "services/ads/AdsManager.h"
#include "services/hub/API.h"

namespace Loomkit::APIs::Scripts {

namespace {

// None is left out on purpose: a format field set to None would match it and make
// IsUseAnyMediation report use where there is none.
constexpr Scripts::MediationType kMediations[] = {
    Scripts::MediationType::Admob, Scripts::MediationType::IronSource, Scripts::MediationType::Applovin};

/// The hub's adapter list, or an empty one without a hub.
const std::vector<Ref<Ads::AdsManager>>& HubAdapters() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<Ref<Ads::AdsManager>> none;
    if (!API::IsInstanceValid()) return none;
    return API::Instance()->ListAdsManager();
}

/// Values that read well as JSON but cannot be used: a back-off base that is not a finite, non-negative
/// number of seconds goes back to its default.
void Sanitise(LoomkitSettings& settings, const std::string& source) {
    // The finite test is needed beside the sign test, since NaN < 0 is false and would slip
    // through. Zero is accepted; -0.5 becomes 1.
    if (!std::isfinite(settings.timeRetryLoadAds) || settings.timeRetryLoadAds < 0.0f) {
        Debug::LogWarning("LoomkitSettings: '" + source +
                          "' has an unusable timeRetryLoadAds; using the default of 1 second");
        settings.timeRetryLoadAds = 1.0f;
    }
}

}  // namespace

LoomkitSettings LoomkitSettings::Load(const std::string& name) {
    LoomkitSettings settings;
    if (!Resources::Load(name, settings)) {
        Debug::LogWarning("LoomkitSettings: '" + name +
                          "' could not be read; the advertisement settings keep their code defaults");
        // A fresh object is returned, so values filled in before the read failed cannot leak out.
        return LoomkitSettings{};
    }
    Sanitise(settings, name);
    return settings;
}

LoomkitSettings LoomkitSettings::FromJsonText(std::string_view text, const std::string& source) {
    LoomkitSettings settings;
    std::string error;
    if (!TryFromJsonText(text, settings, error)) {
        Debug::LogWarning("LoomkitSettings: '" + source + "' could not be read (" + error +
                          "); the advertisement settings keep their code defaults");
        return LoomkitSettings{};
    }
    Sanitise(settings, source);
    return settings;
}

// With a hub, this is the setting the hub holds; without one, each call reads the resources again.
LoomkitSettings LoomkitSettings::Instance() {
    if (API::IsInstanceValid()) return API::Instance()->LoomkitSetting();
    return APIPlayerSetting::Instance().LoomkitSetting();
}

// Admob can count as used in two more ways than the others: through the native and banner
// switches, even when those formats name another mediation.
bool LoomkitSettings::IsUseAnyMediation(Scripts::MediationType m) const {
    const bool admob = m == Scripts::MediationType::Admob;
    if (nativeMediation == m || (admob && useAdmobNative)) return true;
    if (bannerMediation == m || (admob && useAdmobBanner)) return true;
    if (aoaMediation == m || mrecMediation == m) return true;
    return IsUseAnyFull(m);
}

bool LoomkitSettings::IsUseAnyMediation() const {
    for (Scripts::MediationType m : kMediations)
        if (IsUseAnyMediation(m)) return true;
    return false;
}

bool LoomkitSettings::IsUseAnyFull(Scripts::MediationType m) const {
    for (const AdsTypeElement& row : listAdsFullMediation)
        if (row.MediationType == m) return true;
    return false;
}

bool LoomkitSettings::IsUseAnyFull() const {
    for (Scripts::MediationType m : kMediations)
        if (IsUseAnyFull(m)) return true;
    return false;
}

Ads::AdsManager* LoomkitSettings::GetManagerByMediation(Scripts::MediationType m,
                                                        const std::vector<Ref<Ads::AdsManager>>& adapters) {
    // The first live match wins, so list order decides between two adapters of one mediation.
    // Empty references are skipped.
    for (const Ref<Ads::AdsManager>& adapter : adapters) {
        Ads::AdsManager* live = adapter.get();
        if (live != nullptr && live->MediationType() == m) return live;
    }
    return nullptr;
}

Ads::AdsManager* LoomkitSettings::GetManagerByMediation(Scripts::MediationType m) {
    return GetManagerByMediation(m, HubAdapters());
}

Ads::AdsManager* LoomkitSettings::GetAdsFullManager(AnalyticID::AdsType adsType,
                                                    const std::vector<Ref<Ads::AdsManager>>& adapters) const {
    // Only the first row of the requested type counts. If it names None, or its adapter is not in
    // the list, the result is null and later rows of that type are not tried.
    for (const AdsTypeElement& row : listAdsFullMediation) {
        if (row.AdsType != adsType) continue;
        if (row.MediationType == Scripts::MediationType::None) return nullptr;
        return GetManagerByMediation(row.MediationType, adapters);
    }
    return nullptr;
}

Ads::AdsManager* LoomkitSettings::GetAdsFullManager(AnalyticID::AdsType adsType) const {
    return GetAdsFullManager(adsType, HubAdapters());
}

// Finds the row after the one that matches both mediation and type. With rows A, B, C, asking for
// A gives B, asking for B gives C, and asking for C gives null. The next row may be of another
// type, which is why the type is returned as well. A repeated pair resolves to its first row.
Ads::AdsManager* LoomkitSettings::GetAdsFullManagerBackFill(
    Scripts::MediationType mediationType, AnalyticID::AdsType adsType, AnalyticID::AdsType& outAdsType,
    const std::vector<Ref<Ads::AdsManager>>& adapters) const {
    // Reset first, so an early null return cannot leave the caller's old value in place.
    outAdsType = AnalyticID::AdsType::none;
    for (std::size_t i = 0; i < listAdsFullMediation.size(); ++i) {
        const AdsTypeElement& row = listAdsFullMediation[i];
        if (row.MediationType != mediationType || row.AdsType != adsType) continue;
        // Written as i + 1 >= size because this also guards the read of the next row below.
        if (!useBackfill || i + 1 >= listAdsFullMediation.size()) return nullptr;
        const AdsTypeElement& next = listAdsFullMediation[i + 1];
        // Set before the adapter lookup, so a null result can still come with a type; callers must
        // test the pointer.
        outAdsType = next.AdsType;
        return GetManagerByMediation(next.MediationType, adapters);
    }
    return nullptr;
}

Ads::AdsManager* LoomkitSettings::GetAdsFullManagerBackFill(Scripts::MediationType mediationType,
                                                            AnalyticID::AdsType adsType,
                                                            AnalyticID::AdsType& outAdsType) const {
    return GetAdsFullManagerBackFill(mediationType, adsType, outAdsType, HubAdapters());
}

}  // namespace Loomkit::APIs::Scripts
