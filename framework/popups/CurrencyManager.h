// The currency bar: coin, diamond and heart buttons, the setting button and the avatar. Its coin button
// opens the coin shop (the home screen's shop tab, or the in-game shop popup during a game) and its
// `posCoin` / `posDiamond` rectangles are where flying coins and diamonds land. The most recently enabled
// bar is the instance; disabling it hands back to the one it replaced. Main thread only.
//
//   CurrencyHooks::Set(std::make_shared<MyGameBridge>());   // the game answers "is a game showing?"
//   CurrencyManager::Instance()->ClickCoin();
#pragma once

#include <memory>

#include "core/singletons/SingletonMono.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

/// The currency bar's calls into the game's screens above the framework (the in-game HUD and the home
/// screen's tab bar). The defaults answer "no game is showing" and select nothing.
class CurrencyBarHook {
public:
    virtual ~CurrencyBarHook() = default;
    /// True when the in-game HUD exists and is active and enabled. Default: false.
    virtual bool IsGameplayMenuShowing() const;
    /// Selects the home tab bar's shop tab when a tab bar exists (never creates one). Default: nothing.
    virtual void SelectShopTab();
};

/// Where the currency bar's hook is installed.
class CurrencyHooks {
public:
    /// Installs the hook; nullptr goes back to the default.
    static void Set(std::shared_ptr<CurrencyBarHook> hook);
    /// The installed hook (the default one when none is installed).
    static CurrencyBarHook& Get();
};

class CurrencyManager : public SingletonMono<CurrencyManager> {
    ORCHARD_TYPE(CurrencyManager, "LoomkitSample.UIFeature.BasicPopup.Scripts.CurrencyManager")

public:
    Ref<Button> coinButton;
    Ref<Button> diamondButton;  ///< may be absent
    Ref<Button> heartButton;
    Ref<Button> settingButton;  ///< may be absent
    Ref<Button> _btnAvatar;
    /// The screen target of the coin counter: flying coins land here.
    Ref<RectTransform> posCoin;
    /// The screen target of the diamond counter.
    Ref<RectTransform> posDiamond;

    /// The home screen: selects the shop tab. During a game: pushes the in-game coin shop unless it is
    /// already showing.
    void ClickCoin();
    /// Does nothing.
    void ClickDiamond();
    /// Does nothing.
    void ClickHeart();
    /// Pushes the setting popup with the single argument true (opened from home).
    void OpenSettingPopup();

protected:
    /// Wires the buttons that are present.
    void Start() override;
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
