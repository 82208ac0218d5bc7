#include "services/remote_config/FirebaseRemote.h"

namespace LoomkitSample::Scripts::FirebaseServices {

namespace {
enum SingleIndex {
    kStartShowInter,
    kInterCappingTime,
    kInterRefreshCappingAfterReward,
    kBannerLevelStart,
    kFirstBlindBoxWithAds,
    kFreeCoinShop,
    kTimeShowAdsbreak,
    kResumeInter,
    kShowAdsResume,
    kAoaLevelStart,
    kSingleCount
};
}  // namespace

const std::vector<std::string>& FirebaseRemote::RecordKeys() {
    static const std::vector<std::string> keys = {"ApiInfor",          "UpdateConfig", "GameRemote",     "SpinConfig",
                                                  "DailyRewardConfig", "SkinConfig",   "DailyRewardData"};
    return keys;
}

const std::vector<std::string>& FirebaseRemote::SingleKeys() {
    static const std::vector<std::string> keys = {
        "start_show_inter", "inter_capping_time", "inter_refresh_capping_after_reward",
        "banner_level_start", "first_blind_box_with_ads", "free_coin_shop", "time_show_adsbreak",
        "resume_inter", "show_ads_resume", "aoa_level_start"};
    return keys;
}

FirebaseRemote::Values FirebaseRemote::CodeDefaults() {
    Values v;
    v.texts = {"1", "30", "1", "1", "0", "0", "90", "true", "true", "0"};
    return v;
}

FirebaseRemote::Values FirebaseRemote::ParseDefaults(const std::string&) {
    return CodeDefaults();
}

void FirebaseRemote::OnAwakeInstance() {
    _defaults = CodeDefaults();
    std::lock_guard<std::mutex> lock(_valuesLock);
    _live = _defaults;
}

void FirebaseRemote::OnDestroy() {
    _alive->store(false);
}

#define ORCHARD_REMOTE_RECORD_GETTER(Type, Getter, member) \
    Type FirebaseRemote::Getter() const {                  \
        std::lock_guard<std::mutex> lock(_valuesLock);     \
        return _live.member;                               \
    }
ORCHARD_REMOTE_RECORD_GETTER(ApiInfor, GetApiInfor, apiInfor)
ORCHARD_REMOTE_RECORD_GETTER(StoreConfig, GetStoreConfig, storeConfig)
ORCHARD_REMOTE_RECORD_GETTER(GameRemote, GetGameRemote, gameRemote)
ORCHARD_REMOTE_RECORD_GETTER(SpinConfig, GetSpinConfig, spinConfig)
ORCHARD_REMOTE_RECORD_GETTER(DailyRewardConfig, GetDailyRewardConfig, dailyRewardConfig)
ORCHARD_REMOTE_RECORD_GETTER(SkinConfig, GetSkinConfig, skinConfig)
ORCHARD_REMOTE_RECORD_GETTER(DailyRewardData, GetDailyRewardData, dailyRewarddata)
#undef ORCHARD_REMOTE_RECORD_GETTER

std::string FirebaseRemote::SingleValue(const std::string& key) const {
    const std::vector<std::string>& keys = SingleKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) {
            std::lock_guard<std::mutex> lock(_valuesLock);
            return i < _live.texts.size() ? _live.texts[i] : std::string();
        }
    return std::string();
}

#define ORCHARD_REMOTE_TEXT_GETTER(name, index)                              \
    std::string FirebaseRemote::name() const {                              \
        std::lock_guard<std::mutex> lock(_valuesLock);                      \
        return index < _live.texts.size() ? _live.texts[index] : std::string(); \
    }
ORCHARD_REMOTE_TEXT_GETTER(start_show_inter, kStartShowInter)
ORCHARD_REMOTE_TEXT_GETTER(inter_capping_time, kInterCappingTime)
ORCHARD_REMOTE_TEXT_GETTER(inter_refresh_capping_after_reward, kInterRefreshCappingAfterReward)
ORCHARD_REMOTE_TEXT_GETTER(banner_level_start, kBannerLevelStart)
ORCHARD_REMOTE_TEXT_GETTER(first_blind_box_with_ads, kFirstBlindBoxWithAds)
ORCHARD_REMOTE_TEXT_GETTER(free_coin_shop, kFreeCoinShop)
ORCHARD_REMOTE_TEXT_GETTER(time_show_adsbreak, kTimeShowAdsbreak)
ORCHARD_REMOTE_TEXT_GETTER(resume_inter, kResumeInter)
ORCHARD_REMOTE_TEXT_GETTER(show_ads_resume, kShowAdsResume)
ORCHARD_REMOTE_TEXT_GETTER(aoa_level_start, kAoaLevelStart)
#undef ORCHARD_REMOTE_TEXT_GETTER

RemoteDefaults FirebaseRemote::BuildDefaults() const {
    RemoteDefaults d;
    return d;
}

}  // namespace LoomkitSample::Scripts::FirebaseServices
