#include "game/scene/GameHooks.h"

#include <memory>
#include <string>

#include "framework/popups/BasicPopupHooks.h"
#include "framework/popups/CurrencyManager.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/HomeGroupButton.h"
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

/// The currency bar asks the game's screens: is a game on screen, and which shop opens at home.
class CurrencyBarBridge : public LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyBarHook {
public:
    bool IsGameplayMenuShowing() const override {
        if (!UI::GameplayMenu::IsInstanceValid()) return false;
        UI::GameplayMenu* menu = UI::GameplayMenu::Instance();
        return menu && menu->isActiveAndEnabled();
    }
    void SelectShopTab() override {
        // Only a tab bar that exists turns to its shop page; none is ever made for the click.
        if (UI::HomeGroupButton* tabs = UI::HomeGroupButton::Existing()) tabs->ShopClick();
    }
};

/// The basic popups reach the live round manager through this; it never creates one.
class PopupGameBridge : public UIFeature::BasicPopup::Scripts::PopupGameHook {
public:
    void ReplayLevel(AnalyticID::LocationTracking location) override {
        if (GameManager* game = GameManager::Existing()) game->ReplayLevel(location);
    }
    void DenyRevive() override {
        if (GameManager* game = GameManager::Existing()) game->DenyRevive();
    }
    void GoHome() override {
        if (GameManager* game = GameManager::Existing()) game->GoHome();
    }
    AnalyticID::GameModeName GameMode() const override {
        GameManager* game = GameManager::Existing();
        return game ? game->GameMode() : AnalyticID::GameModeName::none;
    }
    int32_t GetCatRemain() const override { return GameManager::GetCatRemain(); }
};

}  // namespace

void InstallGameHooks() {
    LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyHooks::Set(std::make_shared<CurrencyBarBridge>());
    Loomkit::APIs::Scripts::RoundManagerHooks::Set(std::make_shared<RoundManagerBridge>());
    UIFeature::BasicPopup::Scripts::BasicPopupHooks::SetGame(std::make_shared<PopupGameBridge>());
    GameConfig::GameConfig::InstallHooks();
}

}  // namespace LoomkitSample::GamePlay
