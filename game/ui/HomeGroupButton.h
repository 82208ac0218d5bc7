// The home screen's tab bar (shop, home, theme) under its paged scroll view: a tap on a tab turns the view to
// its page, a swipe that reaches a page selects its tab. The selected tab's icon rises and grows and its
// label shows. One per home screen. Main thread only.
#pragma once

#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/canvas/ScrollSnapRect2.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class HomeGroupButton : public SingletonBehaviour<HomeGroupButton> {
    ORCHARD_TYPE(HomeGroupButton, "LoomkitSample.GamePlay.UI.HomeGroupButton")
public:
    /// The tabs, which are also the pages of the scroll view.
    static constexpr int kShopTab = 0;
    static constexpr int kHomeTab = 1;
    static constexpr int kThemeTab = 2;
    /// The selected icon's rise and size, the others' size, and how long the change takes (seconds).
    static constexpr float kSelectedIconY = 50;
    static constexpr float kSelectedIconScale = 1.0f;
    static constexpr float kIconScale = 0.8f;
    static constexpr float kIconSeconds = 0.1f;

    // Set by the home screen's template.
    Ref<Button> _homeButton, _themeButton, _shopButton;
    /// One icon and one label per tab, indexed by tab.
    std::vector<Ref<Image>> _iconBtn;
    std::vector<Ref<Text>> _txtBtn;
    /// The paged scroll view the tabs turn.
    Ref<ScrollSnapRect2> _scroll;
    /// The selected tab; -1 until one is.
    int currentTab = -1;

    /// Selects a tab's look: its icon rises to 50 and grows to full size, the others sink to 0 and shrink to
    /// 0.8 (0.1 s each), and only its label shows. The selected tab again does nothing.
    void AnimEnableTab(int tabIndex);
    /// Selects the tab and turns the view to its page.
    void HomeClick();
    void ThemeClick();
    void ShopClick();
    /// Selects the tab of the page the view turned to (the view's page-change event calls it).
    void ChangeGroupState();

protected:
    /// Binds the three tabs.
    void Start() override;
    /// Selects the home tab and turns a view left on another page back to it.
    void OnEnable() override;

private:
    void SelectPage(int tab);
};

}  // namespace LoomkitSample::GamePlay::UI
