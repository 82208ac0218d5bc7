// The records of the remote configuration. Each is stored as one JSON text value under its key, and its
// field names are the JSON keys; a field the text leaves out keeps the record's default.
//
//   "ApiInfor"          ApiInfor            the hub's switches and intervals
//   "UpdateConfig"      StoreConfig         store links and the version check
//   "GameRemote"        GameRemote          in-game switches
//   "SpinConfig"        SpinConfig          the lucky spin
//   "DailyRewardConfig" DailyRewardConfig   coins per day of the week
//   "SkinConfig"        SkinConfig          skins on sale
//   "DailyRewardData"   DailyRewardData     the daily items
#pragma once

#include <string>
#include <vector>

#include "core/enums/ItemResourceType.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::Scripts::FirebaseServices {

using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

/// The hub's switches ("ApiInfor"). `AdmobInterstitialInterval` is the interval of the first mediation.
struct ApiInfor {
    bool IsEnableDebug = false;
    bool UseGDPR = false;
    float InterstitialInterval = 30;
    int AdmobInterstitialInterval = 30;
    float TimeLoading = 3;
    bool AppOpenAfterAds = false;
    int BannerSizeId = 0;
};
ORCHARD_JSON_RECORD(ApiInfor, IsEnableDebug, UseGDPR, InterstitialInterval, AdmobInterstitialInterval,
                    TimeLoading, AppOpenAfterAds, BannerSizeId)

/// Store links and the versions the store offers ("UpdateConfig").
struct StoreConfig {
    std::string GooglePlayLinkGame;
    std::string AppStoreLinkGame;
    bool ForceUpdate = false;
    std::vector<std::string> ListVersion;
};
ORCHARD_JSON_RECORD(StoreConfig, GooglePlayLinkGame, AppStoreLinkGame, ForceUpdate, ListVersion)

/// In-game switches ("GameRemote").
struct GameRemote {
    bool NoInternetBlock = false;
    bool useAdsIngame = true;
    bool ShowMoregameVictory = false;
    bool useAppopenFloor = false;
    int BonusDiamondRewardAds = 0;
};
ORCHARD_JSON_RECORD(GameRemote, NoInternetBlock, useAdsIngame, ShowMoregameVictory, useAppopenFloor,
                    BonusDiamondRewardAds)

/// The lucky spin ("SpinConfig").
struct SpinConfig {
    int TimeResetSpin = 0;
    std::vector<float> ListPercentageSpin;
    std::vector<int> ListTypeSpinReward;
    std::vector<int> ListTypeSpin;
    std::vector<int> ListValueSpin;
};
ORCHARD_JSON_RECORD(SpinConfig, TimeResetSpin, ListPercentageSpin, ListTypeSpinReward, ListTypeSpin,
                    ListValueSpin)

/// Coins per day of the week ("DailyRewardConfig"; not the daily-reward table of the daily-reward popup).
struct DailyRewardConfig {
    int dailyCoinDay1 = 0;
    int dailyCoinDay2 = 0;
    int dailyCoinDay3 = 0;
    int dailyCoinDay4 = 0;
    int dailyCoinDay5 = 0;
    int dailyCoinDay6 = 0;
    int dailyCoinDay7 = 0;
};
ORCHARD_JSON_RECORD(DailyRewardConfig, dailyCoinDay1, dailyCoinDay2, dailyCoinDay3, dailyCoinDay4,
                    dailyCoinDay5, dailyCoinDay6, dailyCoinDay7)

/// Skins on sale ("SkinConfig").
struct SkinConfig {
    std::vector<int> ListTotalSkin;
    std::vector<int> Cost;
    std::vector<int> TypeSkinResource;
};
ORCHARD_JSON_RECORD(SkinConfig, ListTotalSkin, Cost, TypeSkinResource)

/// One daily item: what and how many.
struct DailyItem {
    ItemResourceType resourceType = ItemResourceType::None;
    int itemCount = 0;
};
ORCHARD_JSON_RECORD(DailyItem, resourceType, itemCount)

/// The daily items ("DailyRewardData").
struct DailyRewardData {
    std::vector<DailyItem> dailyItems;
};
ORCHARD_JSON_RECORD(DailyRewardData, dailyItems)

}  // namespace LoomkitSample::Scripts::FirebaseServices
