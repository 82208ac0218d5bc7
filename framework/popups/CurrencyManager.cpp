/*
 * Clicks on the currency bar are turned into screen changes, and an installable hook is asked
 * whether a game is showing. Start connects the buttons; a coin click then leads either to the
 * hook's shop tab or to a popup pushed on the screen stack. When a popup is wanted but no screen
 * manager exists, the click is logged and has no other effect.
 */
#include "framework/popups/CurrencyManager.h"

#include <any>
#include <exception>
#include <string>

#include "framework/canvas/CanvasManager.h"
#include "framework/canvas/eUIName.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;

// Lives apart from g_hook so that Get has an object to return even when nothing, or nullptr, was
// installed.
CurrencyBarHook g_defaultHook;
std::shared_ptr<CurrencyBarHook> g_hook;

}  // namespace

bool CurrencyBarHook::IsGameplayMenuShowing() const {
    return false;
}

void CurrencyBarHook::SelectShopTab() {}

void CurrencyHooks::Set(std::shared_ptr<CurrencyBarHook> hook) {
    g_hook = std::move(hook);
}

CurrencyBarHook& CurrencyHooks::Get() {
    return g_hook ? *g_hook : g_defaultHook;
}

void CurrencyManager::Start() {
    if (Button* b = coinButton.get()) b->onClick().AddListener(this, &CurrencyManager::ClickCoin);
    if (Button* b = diamondButton.get()) b->onClick().AddListener(this, &CurrencyManager::ClickDiamond);
    if (Button* b = heartButton.get()) b->onClick().AddListener(this, &CurrencyManager::ClickHeart);
    if (Button* b = settingButton.get()) b->onClick().AddListener(this, &CurrencyManager::OpenSettingPopup);
}

void CurrencyManager::ClickCoin() {
    CurrencyBarHook& hook = CurrencyHooks::Get();
    bool inGame = false;
    try {
        inGame = hook.IsGameplayMenuShowing();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("CurrencyManager.ClickCoin: the game's answer failed: ") + e.what());
        // Without an answer neither shop is opened, since either could be the wrong one for the
        // current screen.
        return;
    }
    if (!inGame) {
        try {
            hook.SelectShopTab();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("CurrencyManager.ClickCoin: the shop tab failed: ") + e.what());
        }
        // The home path ends here whether or not the tab could be selected; the popup below is for
        // a running game only.
        return;
    }
    CanvasManager* screens = CanvasManager::Existing();
    if (!screens) {
        Debug::LogWarning("CurrencyManager.ClickCoin: no screen manager, the coin shop stays closed");
        return;
    }
    // A second click while the shop is up would otherwise push it again.
    if (screens->IsShowing(eUIName::ShopPopupGameplay)) return;
    screens->Push(eUIName::ShopPopupGameplay);
}

void CurrencyManager::ClickDiamond() {}

void CurrencyManager::ClickHeart() {}

void CurrencyManager::OpenSettingPopup() {
    CanvasManager* screens = CanvasManager::Existing();
    if (!screens) {
        Debug::LogWarning("CurrencyManager.OpenSettingPopup: no screen manager, the settings stay closed");
        return;
    }
    screens->Push(eUIName::SettingPopup, {std::any(true)});
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
