/*
 * Keeps the tab look and the scroll view's page in step from both sides. A tap runs SelectPage,
 * which restyles the tabs and then turns the view, while ChangeGroupState reads the page the view
 * is on and only restyles, so a swipe sends no second turn back to the view. Both paths meet in
 * AnimEnableTab, whose currentTab check absorbs the repeat when the view reports a page that a tap
 * has already selected.
 */
#include "game/ui/HomeGroupButton.h"

#include <string>

#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::GamePlay::UI {

void HomeGroupButton::Start() {
    if (Button* home = _homeButton.get()) home->onClick().AddListener([this] { HomeClick(); });
    if (Button* theme = _themeButton.get()) theme->onClick().AddListener([this] { ThemeClick(); });
    if (Button* shop = _shopButton.get()) shop->onClick().AddListener([this] { ShopClick(); });
}

void HomeGroupButton::OnEnable() {
    AnimEnableTab(kHomeTab);
    // Home shows again after a game left on the shop or theme page: the view follows the tab. Before the
    // view's first frame it lays itself out on its starting page.
    ScrollSnapRect2* scroll = _scroll.get();
    if (scroll && scroll->PageCount() > 0 && scroll->CurrentPageIndex() != kHomeTab)
        scroll->LerpToPage(kHomeTab);
}

void HomeGroupButton::AnimEnableTab(int tabIndex) {
    // currentTab starts at -1, so the first real tab gets past this check and styles the whole
    // bar.
    if (tabIndex == currentTab) return;
    currentTab = tabIndex;
    for (size_t k = 0; k < _iconBtn.size(); ++k) {
        Image* icon = _iconBtn[k].get();
        if (!icon) continue;
        const bool selected = int(k) == tabIndex;
        RectTransform* rect = icon->rectTransform();
        // A quick second tap would otherwise leave the old tween pulling the same icon towards its
        // earlier target.
        DOTween::Kill(rect);
        DOAnchorPosY(rect, selected ? kSelectedIconY : 0.0f, kIconSeconds);
        DOScale(rect, selected ? kSelectedIconScale : kIconScale, kIconSeconds);
    }
    for (size_t k = 0; k < _txtBtn.size(); ++k)
        if (Text* label = _txtBtn[k].get()) label->gameObject()->SetActive(int(k) == tabIndex);
}

void HomeGroupButton::SelectPage(int tab) {
    AnimEnableTab(tab);
    if (ScrollSnapRect2* scroll = _scroll.get())
        scroll->LerpToPage(tab);
    else
        Debug::LogError("HomeGroupButton: no paged view; tab " + std::to_string(tab) + " turns no page");
}

void HomeGroupButton::ShopClick() {
    SelectPage(kShopTab);
}

void HomeGroupButton::HomeClick() {
    SelectPage(kHomeTab);
}

void HomeGroupButton::ThemeClick() {
    SelectPage(kThemeTab);
}

void HomeGroupButton::ChangeGroupState() {
    if (ScrollSnapRect2* scroll = _scroll.get()) AnimEnableTab(scroll->CurrentPageIndex());
}

}  // namespace LoomkitSample::GamePlay::UI
