// The hub's advertisement settings, made by the designers and loaded by name from the resources: the table
// that picks an adapter per advertisement kind, the mediation of the banner, app-open, native and MREC
// adverts, the reload back-off's base and the adapters' unit ids. Every field keeps its code default when
// the settings file leaves it out; a malformed file leaves them all at their defaults (an empty table, so
// every full-screen request finds no adapter) and logs a line.
//
//   LoomkitSettings settings = LoomkitSettings::Load();                // "LoomkitSettings" of assets/
//   AdsManager* rewarded = settings.GetAdsFullManager(AnalyticID::AdsType::rewarded);
//
// The adapter lookups search the hub's adapter list (or the list handed in). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/enums/MediationType.h"
#include "core/utils/Dict.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/storage/Json.h"

namespace Loomkit::APIs::Scripts {

namespace Ads {
class AdsManager;
}
class API;

/// The attribution provider the build is set up for (no run-time effect).
enum class MMPType : int32_t {
    None = 0,
    Appsflyer = 1,
    Adjust = 2,
    Singular = 3,
};

/// One row of the advertisement table: which mediation serves which advertisement kind.
struct AdsTypeElement {
    Scripts::MediationType MediationType = Scripts::MediationType::None;
    AnalyticID::AdsType AdsType = AnalyticID::AdsType::none;
};

/// Per-placement unit ids of one advertisement kind.
using AdsUnitIds =
    Loomkit::Assistants::DictionarySerialize::Dict<AnalyticID::KeyAds, std::vector<std::string>>;

struct LoomkitSettings {
    /// The name the settings are loaded by.
    static constexpr const char* ResourceName = "LoomkitSettings";

    /// Returned by GetBuildVersion.
    std::string buildVersion;
    /// Editor switches, no run-time effect.
    bool useSpine = false;
    bool useGGReview = false;
    bool useLocalNotification = false;
    bool useFirebase = false;
    /// Attribution provider; no run-time effect.
    MMPType mmpType = MMPType::None;
    /// Identifiers of other attribution providers; no run-time effect.
    std::string adjustAppToken;
    std::string singularAPIKey;
    /// Kept empty in the shipped settings: a secret has no place in a file that ships with the app.
    std::string singularAPISecret;
    /// Attribution SDK key and app id (the analytics hub reads them).
    std::string afDevKey;
    std::string afAppID;
    /// The advertisement table, one row per (mediation, kind), in priority order. Default: empty.
    std::vector<AdsTypeElement> listAdsFullMediation;
    /// Let the next table row stand in when a row's adapter has nothing ready.
    bool useBackfill = false;
    /// The adapter that serves banners. Default: none.
    Scripts::MediationType bannerMediation = Scripts::MediationType::None;
    /// Counts `Admob` as used (IsUseAnyMediation).
    bool useAdmobBanner = false;
    /// The adapters that serve app-open, native and MREC adverts.
    Scripts::MediationType aoaMediation = Scripts::MediationType::None;
    Scripts::MediationType nativeMediation = Scripts::MediationType::None;
    Scripts::MediationType mrecMediation = Scripts::MediationType::None;
    /// Counts `Admob` as used (IsUseAnyMediation).
    bool useAdmobNative = false;
    /// Base of the adapters' reload back-off, in seconds. Default 1.
    float timeRetryLoadAds = 1.0f;
    /// No run-time effect.
    bool useAdverty = false;
    std::string admobAppID;
    /// Per-placement unit ids of the `Admob` adapter. Default: empty.
    AdsUnitIds admobAppOpenID;
    AdsUnitIds admobNativeID;
    AdsUnitIds admobBannerID;
    AdsUnitIds admobCollapsibleBannerID;
    AdsUnitIds admobInterstitialID;
    AdsUnitIds admobRewardVideoID;
    /// No run-time effect.
    std::string irsAppKey;
    /// SDK key and unit ids of the `Applovin` adapter.
    std::string applovinSDKKey;
    std::string applovinBannerID;
    std::string applovinInterstitialID;
    std::string applovinRewardVideoID;
    std::string applovinAppOpenID;
    std::string applovinMrecID;

    /// The settings of the resource `name` (default "LoomkitSettings"). A missing or malformed file logs a
    /// line and gives the code defaults; fields the file leaves out keep theirs.
    static LoomkitSettings Load(const std::string& name = ResourceName);
    /// The settings of the JSON `text`; malformed text logs a line naming `source` and gives the code
    /// defaults. Never throws.
    static LoomkitSettings FromJsonText(std::string_view text, const std::string& source);
    /// The settings in force: the hub's, else those of APIPlayerSetting's resource (read again each call).
    static LoomkitSettings Instance();

    /// `buildVersion`.
    const std::string& GetBuildVersion() const { return buildVersion; }

    /// Whether mediation `m` serves anything: native, banner (for `Admob` also `useAdmobNative` /
    /// `useAdmobBanner`), app-open, MREC or a table row.
    bool IsUseAnyMediation(Scripts::MediationType m) const;
    /// Whether any of `Admob`, `IronSource`, `Applovin` is used.
    bool IsUseAnyMediation() const;
    /// Whether a table row has mediation `m`.
    bool IsUseAnyFull(Scripts::MediationType m) const;
    /// Whether a table row has any of `Admob`, `IronSource`, `Applovin`.
    bool IsUseAnyFull() const;

    /// The first live adapter of `adapters` whose mediation is `m`, or nullptr.
    static Ads::AdsManager* GetManagerByMediation(Scripts::MediationType m,
                                                  const std::vector<Ref<Ads::AdsManager>>& adapters);
    /// The same over the hub's adapter list (nullptr without a hub).
    static Ads::AdsManager* GetManagerByMediation(Scripts::MediationType m);
    /// The adapter of the first table row of kind `adsType`, looked up in `adapters`; nullptr when there
    /// is no such row, when its mediation is `None`, or when no adapter serves its mediation.
    Ads::AdsManager* GetAdsFullManager(AnalyticID::AdsType adsType,
                                       const std::vector<Ref<Ads::AdsManager>>& adapters) const;
    /// The same over the hub's adapter list.
    Ads::AdsManager* GetAdsFullManager(AnalyticID::AdsType adsType) const;
    /// The stand-in for the row (mediationType, adsType): with backfill on, the adapter of the next row's
    /// mediation, whose kind goes to `outAdsType`; nullptr (and `outAdsType` none) when the row is
    /// missing, backfill is off or the row is the last one.
    Ads::AdsManager* GetAdsFullManagerBackFill(Scripts::MediationType mediationType,
                                               AnalyticID::AdsType adsType, AnalyticID::AdsType& outAdsType,
                                               const std::vector<Ref<Ads::AdsManager>>& adapters) const;
    /// The same over the hub's adapter list.
    Ads::AdsManager* GetAdsFullManagerBackFill(Scripts::MediationType mediationType,
                                               AnalyticID::AdsType adsType,
                                               AnalyticID::AdsType& outAdsType) const;
};

ORCHARD_JSON_RECORD(AdsTypeElement, MediationType, AdsType)
ORCHARD_JSON_RECORD(LoomkitSettings, buildVersion, useSpine, useGGReview, useLocalNotification, useFirebase,
                    mmpType, adjustAppToken, singularAPIKey, singularAPISecret, afDevKey, afAppID,
                    listAdsFullMediation, useBackfill, bannerMediation, useAdmobBanner, aoaMediation,
                    nativeMediation, mrecMediation, useAdmobNative, timeRetryLoadAds, useAdverty, admobAppID,
                    admobAppOpenID, admobNativeID, admobBannerID, admobCollapsibleBannerID,
                    admobInterstitialID, admobRewardVideoID, irsAppKey, applovinSDKKey, applovinBannerID,
                    applovinInterstitialID, applovinRewardVideoID, applovinAppOpenID, applovinMrecID)

/// The settings object the hub loads first: it names the advertisement settings it holds.
class APIPlayerSetting {
public:
    /// The name the settings object is loaded by.
    static constexpr const char* ResourceName = "APIPlayerSetting";

    /// The settings object of the resource "APIPlayerSetting", read again on every call (its advertisement
    /// settings loaded with it). A missing or malformed file logs a line and gives the code defaults.
    static APIPlayerSetting Instance();
    /// The settings object of resource `name`, as Instance().
    static APIPlayerSetting Load(const std::string& name);

    /// The advertisement settings it holds.
    LoomkitSettings& LoomkitSetting() { return _loomkitSetting; }
    const LoomkitSettings& LoomkitSetting() const { return _loomkitSetting; }
    /// Whether validating the object loads "LoomkitSettings" into it. Default true.
    bool AutoChangeSettingBasePlatform() const { return _autoChangeSettingBasePlatform; }

    /// The designer's check of the hub's object: ApplyMediation, the analytics hub touched, the hub's
    /// settings reloaded.
    void CheckComponent();
    /// Puts on the hub's object exactly the adapter components these settings use (MaxManager for
    /// `Applovin`, AdmobManager, IronScrManager; AppOpenAdManager and NativeAdsAdmod only for `Admob`
    /// app-open and native), removing the others at once, and refreshes the hub's adapter list. Nothing
    /// without a hub.
    void ApplyMediation();
    /// The same on `hub`'s object.
    void ApplyMediation(API* hub);
    /// Queries which mediations are in use; the build's define symbols are not changed at run time.
    void SaveDefineSymbols();
    void ApplyDefines();
    /// Does nothing at run time.
    static void ChangeDefineSymbols(const std::string& symbol, bool isAdd);
    /// Validation: with `_autoChangeSettingBasePlatform`, loads "LoomkitSettings" into the object.
    void OnValidate();

private:
    LoomkitSettings _loomkitSetting;
    bool _autoChangeSettingBasePlatform = true;
};

}  // namespace Loomkit::APIs::Scripts

ORCHARD_ENUM_NAMES(Loomkit::APIs::Scripts::MMPType, {Loomkit::APIs::Scripts::MMPType::None, "None"},
                   {Loomkit::APIs::Scripts::MMPType::Appsflyer, "Appsflyer"},
                   {Loomkit::APIs::Scripts::MMPType::Adjust, "Adjust"},
                   {Loomkit::APIs::Scripts::MMPType::Singular, "Singular"});
