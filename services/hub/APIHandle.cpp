/*
 * Answers whether each advertisement format may show, and counts earned rewards. Three gates go
 * through LevelReached, which compares the unlocked level with a remote value picked by member
 * pointer; nothing is cached between calls.
 */
#include "services/hub/APIHandle.h"

#include <optional>
#include <string>

#include "core/utils/Utility.h"
#include "framework/data/GameData.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"
#include "services/remote_config/FirebaseRemote.h"

namespace LoomkitSample::APIs {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::APIs::Scripts::API;
using Loomkit::Assistants::Helper::Utility;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

namespace {

/// Whether the level unlocked has reached the level that a remote value names (0 when it does not parse).
bool LevelReached(std::string (FirebaseRemote::*remoteLevel)() const) {
    GameData* data = GameData::Instance();
    if (data == nullptr) return false;
    std::optional<std::string> text;
    // Without a remote instance the text stays empty and GetInt still decides the threshold.
    if (FirebaseRemote* remote = FirebaseRemote::Instance()) text = (remote->*remoteLevel)();
    // The threshold itself passes: with a remote "5", level 5 opens the gate and level 4 does not.
    return data->LevelUnlocked() >= Utility::GetInt(text);
}

}  // namespace

bool APIHandle::CanShowInter() {
    return LevelReached(&FirebaseRemote::start_show_inter);
}

bool APIHandle::CanShowBanner() {
    return LevelReached(&FirebaseRemote::banner_level_start);
}

bool APIHandle::CanShowNative() {
    GameData* data = GameData::Instance();
    return data != nullptr && data->LevelUnlocked() >= 0;
}

bool APIHandle::CanShowAOA() {
    // The purchase is checked first, and only when a hub exists, so the gate can be asked before
    // there is one.
    if (API::IsInstanceValid() && API::Instance()->IsRemoveAds()) return false;
    return LevelReached(&FirebaseRemote::aoa_level_start);
}

void APIHandle::RewardAdRewardedEvent() {
    GameData* data = GameData::Instance();
    if (data == nullptr) return;
    const int count = data->rv_count() + 1;
    // Stored before the analytics call, so the count advances even when there is no tracking
    // manager.
    data->Setrv_count(count);
    if (TrackingManager* tracking = TrackingManager::Instance())
        tracking->SetUserProperty("rv_count", std::to_string(count));
}

}  // namespace LoomkitSample::APIs
