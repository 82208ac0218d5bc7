/*
 * Turns the stored settings into components on the hub's object. Load reads a small record, then
 * follows the resource name in it to the advertisement settings; ApplyMediation compares those
 * with the components present, adds or removes the difference, and hands the resulting adapters to
 * the hub. CheckComponent runs that step before it asks the hub to initialise.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "services/ads/AdmobManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/IronScrManager.h"
#include "services/ads/MaxManager.h"
#include "services/ads/NativeAdsAdmod.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"
#include "services/hub/LoomkitSettings.h"

namespace Loomkit::APIs::Scripts {

namespace {

/// The stored form of the settings object: the resource name of the advertisement settings it holds.
struct APIPlayerSettingFile {
    std::string _loomkitSetting = LoomkitSettings::ResourceName;
    bool _autoChangeSettingBasePlatform = true;
};
ORCHARD_JSON_RECORD(APIPlayerSettingFile, _loomkitSetting, _autoChangeSettingBasePlatform)

/// Adds component T to `host` when `wanted` and missing, removes it when present and unwanted.
template <class T>
void Keep(GameObject* host, bool wanted) {
    // A component that is present and wanted is left untouched, so applying the same settings
    // again neither duplicates it nor resets its state.
    T* present = host->GetComponent<T>();
    if (wanted && present == nullptr) host->AddComponent<T>();
    if (!wanted && present != nullptr) Object::Destroy(present);
}

}  // namespace

APIPlayerSetting APIPlayerSetting::Instance() {
    return Load(ResourceName);
}

APIPlayerSetting APIPlayerSetting::Load(const std::string& name) {
    APIPlayerSetting setting;
    APIPlayerSettingFile file;
    if (!Resources::Load(name, file)) {
        // On this path neither field is copied from the record, and the second resource is not
        // read.
        Debug::LogWarning("APIPlayerSetting: '" + name +
                          "' could not be read; the advertisement settings keep their code defaults");
        return setting;
    }
    setting._autoChangeSettingBasePlatform = file._autoChangeSettingBasePlatform;
    // Two reads in a row: the record gives a name, and that name gives the settings. If the second
    // fails, LoomkitSettings::Load returns its own defaults, while the flag copied above stays.
    setting._loomkitSetting = LoomkitSettings::Load(file._loomkitSetting);
    return setting;
}

void APIPlayerSetting::CheckComponent() {
    ApplyMediation();
    (void)Analytics::Analytics::TrackingManager::Instance();
    // Comes last, so the hub's adapter list already matches the settings when InitSettings runs.
    if (API::IsInstanceValid()) API::Instance()->InitSettings();
}

void APIPlayerSetting::ApplyMediation() {
    if (API::IsInstanceValid()) ApplyMediation(API::Instance());
}

void APIPlayerSetting::ApplyMediation(API* hub) {
    if (hub == nullptr) return;
    GameObject* host = hub->gameObject();
    const LoomkitSettings& settings = _loomkitSetting;
    Keep<Ads::IronScrManager>(host, settings.IsUseAnyMediation(MediationType::IronSource));
    Keep<Ads::MaxManager>(host, settings.IsUseAnyMediation(MediationType::Applovin));
    Keep<Ads::AdmobManager>(host, settings.IsUseAnyMediation(MediationType::Admob));
    // Collected after the three adapters are settled, so newly added ones are included. The hub's
    // list is replaced whole rather than appended to, which keeps repeated calls from piling up
    // entries.
    std::vector<Ref<Ads::AdsManager>> adapters;
    for (Ads::AdsManager* adapter : host->GetComponents<Ads::AdsManager>())
        adapters.push_back(adapter);
    hub->ListAdsManager() = std::move(adapters);
    // These two depend on a single format's choice, not on any use of Admob: an Admob banner alone
    // keeps AdmobManager but removes both of these.
    Keep<Ads::AppOpenAdManager>(host, settings.aoaMediation == MediationType::Admob);
    Keep<Ads::NativeAdsAdmod>(host, settings.nativeMediation == MediationType::Admob);
}

void APIPlayerSetting::SaveDefineSymbols() {
    ApplyDefines();
}

void APIPlayerSetting::ApplyDefines() {
    ChangeDefineSymbols("USE_IRONSOURCE", _loomkitSetting.IsUseAnyMediation(MediationType::IronSource));
    ChangeDefineSymbols("USE_APPLOVIN", _loomkitSetting.IsUseAnyMediation(MediationType::Applovin));
    ChangeDefineSymbols("USE_ADMOB", _loomkitSetting.IsUseAnyMediation(MediationType::Admob));
}

void APIPlayerSetting::ChangeDefineSymbols(const std::string&, bool) {}

void APIPlayerSetting::OnValidate() {
    // Reloads from the default resource name, not from the name in the stored record.
    if (_autoChangeSettingBasePlatform)
        _loomkitSetting = LoomkitSettings::Load(LoomkitSettings::ResourceName);
}

}  // namespace Loomkit::APIs::Scripts
