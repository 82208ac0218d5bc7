// The records of the remote configuration. Each is stored as one JSON text value under its key, and its
// field names are the JSON keys; a field the text leaves out keeps the record's default. `ApiInfor`'s
// `AdmobInterstitialInterval` is the interstitial interval of the first mediation.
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

// The record types below are written by the remote-configuration generator (tools/remote-config) from its
// rows file, with the defaults asset's values as their built-in defaults; edit the rows, not this region.
//CreateClassStart
/// The record of the remote key "ApiInfor".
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

/// The record of the remote key "UpdateConfig".
struct StoreConfig {
    std::string GooglePlayLinkGame;
    std::string AppStoreLinkGame;
    bool ForceUpdate = false;
    std::vector<std::string> ListVersion;
};
ORCHARD_JSON_RECORD(StoreConfig, GooglePlayLinkGame, AppStoreLinkGame, ForceUpdate, ListVersion)

/// The record of the remote key "GameRemote".
struct GameRemote {
    bool NoInternetBlock = false;
    bool useAdsIngame = true;
    bool ShowMoregameVictory = false;
    bool useAppopenFloor = false;
    int BonusDiamondRewardAds = 0;
};
ORCHARD_JSON_RECORD(GameRemote, NoInternetBlock, useAdsIngame, ShowMoregameVictory, useAppopenFloor,
                    BonusDiamondRewardAds)

/// The record of the remote key "SpinConfig".
struct SpinConfig {
    int TimeResetSpin = 86400;
    std::vector<float> ListPercentageSpin = {30, 25, 20, 12, 8, 5};
    std::vector<int> ListTypeSpinReward = {1, 1, 2, 1, 2, 6};
    std::vector<int> ListTypeSpin = {0, 0, 0, 0, 0, 0};
    std::vector<int> ListValueSpin = {50, 100, 5, 200, 10, 1};
};
ORCHARD_JSON_RECORD(SpinConfig, TimeResetSpin, ListPercentageSpin, ListTypeSpinReward, ListTypeSpin,
                    ListValueSpin)

/// The record of the remote key "DailyRewardConfig".
struct DailyRewardConfig {
    int dailyCoinDay1 = 50;
    int dailyCoinDay2 = 100;
    int dailyCoinDay3 = 150;
    int dailyCoinDay4 = 200;
    int dailyCoinDay5 = 250;
    int dailyCoinDay6 = 300;
    int dailyCoinDay7 = 500;
};
ORCHARD_JSON_RECORD(DailyRewardConfig, dailyCoinDay1, dailyCoinDay2, dailyCoinDay3, dailyCoinDay4,
                    dailyCoinDay5, dailyCoinDay6, dailyCoinDay7)

/// The record of the remote key "SkinConfig".
struct SkinConfig {
    std::vector<int> ListTotalSkin = {6, 6, 6};
    std::vector<int> Cost = {0, 500, 1000};
    std::vector<int> TypeSkinResource = {1, 1, 2};
};
ORCHARD_JSON_RECORD(SkinConfig, ListTotalSkin, Cost, TypeSkinResource)

//CreateClassEnd

// Written by hand: the daily items carry an item kind, which the generator's field types cannot describe.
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
