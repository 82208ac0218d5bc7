#include "game/scene/GameHooks.h"

#include <memory>
#include <string>

#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "services/hub/RoundManagerHook.h"

namespace LoomkitSample::GamePlay {

namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Manager::GameManager;

/// The services hub reads the live round manager through this; it never creates one.
class RoundManagerBridge : public Loomkit::APIs::Scripts::RoundManagerHook {
public:
    bool Exists() const override { return GameManager::IsInstanceValid(); }
    AnalyticID::GamePlayState GameplayStatus() const override {
        return Exists() ? GameManager::Instance()->GameplayStatus() : AnalyticID::GamePlayState::none;
    }
    AnalyticID::GameModeName GameMode() const override {
        return Exists() ? GameManager::Instance()->GameMode() : AnalyticID::GameModeName{};
    }
    std::string ReasonLoseName() const override {
        return Exists() ? std::string(EnumName(GameManager::Instance()->GetReasonLose())) : "None";
    }
    void AddRewardedAdCount() override {
        if (Exists()) ++GameManager::Instance()->countAds;
    }
};

}  // namespace

void InstallGameHooks() {
    Loomkit::APIs::Scripts::RoundManagerHooks::Set(std::make_shared<RoundManagerBridge>());
    GameConfig::GameConfig::InstallHooks();
}

}  // namespace LoomkitSample::GamePlay
