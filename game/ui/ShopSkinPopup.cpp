/*
 * Lets the player choose a theme or a background and keeps a frame on the chosen cell. A cell does
 * not call the picker: it saves the choice in GameData and posts ChangeSkin, and the picker, which
 * listens while it is shown, reads the saved choice back and moves the frame. A cell's place in
 * its list doubles as the saved id, so filling the cells and marking one have to agree on that
 * order.
 */
#include "game/ui/ShopSkinPopup.h"

#include <string>

#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "framework/data/GameData.h"
#include "game/gameplay/FruitCollection.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::Assistants::DesignPattern::Listener;
using LoomkitSample::Scripts::Enum::EventID;

}  // namespace

// ---- Cell ------------------------------------------------------------------------------------------------

void ItemSkinShop::Awake() {
    if (Button* button = itemBtn.get()) button->onClick().AddListener([this] { ItemClick(); });
}

void ItemSkinShop::InitItem(int id, bool theme) {
    idItem = id;
    isTheme = theme;
    // This and the white tint and hidden mark below undo an earlier coming-soon look, so a cell
    // can be filled again either way.
    _comingSoon = false;
    if (Image* icon = iconItem.get()) {
        icon->SetSprite(ThemeCollection::GetIcon(id, theme));
        icon->SetColor(Color::white());
    }
    if (GameObject* mark = commingSoon.get()) mark->SetActive(false);
}

void ItemSkinShop::InitItemCommingSoon(int id, bool theme) {
    _comingSoon = true;
    SpritePtr sprite;
    // An id of -1 stands for a cell without an item: it borrows the icon of background 0, ignores
    // `theme` and leaves idItem and isTheme as they were. Other ids are stored, but ItemClick
    // ignores the cell in both cases.
    if (id == -1) {
        sprite = ThemeCollection::GetIcon(0, false);
    } else {
        idItem = id;
        isTheme = theme;
        sprite = ThemeCollection::GetIcon(id, theme);
    }
    if (Image* icon = iconItem.get()) {
        icon->SetSprite(sprite);
        icon->SetColor(colorCommingSoon);
    }
    if (GameObject* mark = commingSoon.get()) mark->SetActive(true);
}

void ItemSkinShop::ItemClick() {
    // A coming-soon cell keeps whatever id it had: choosing it would select a background nobody can have.
    if (_comingSoon) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    if (isTheme) {
        // Tapping the current choice neither saves nor posts. With theme 2 saved, a tap on cell 2
        // ends here, while a tap on cell 3 saves 3 and posts.
        if (idItem == data->ThemeSelected()) return;
        data->SetThemeSelected(idItem);
    } else {
        if (idItem == data->BGSelectedID()) return;
        data->SetBGSelectedID(idItem);
    }
    // The post comes after the save because the event carries no id: the picker reads the choice
    // back from GameData.
    EventDispatcherExtension::PostEvent(this, EventID::ChangeSkin);
}

// ---- Picker ----------------------------------------------------------------------------------------------

template <class T>
void SkinPickerBase<T>::Awake() {
    Loomkit::UI::Scripts::CanvasPopup::SingletonUI<T>::Awake();
    // A removed copy binds no buttons here, and OnEnable leaves it unfilled and not listening.
    if (this->IsRemovedCopy()) return;
    if (Button* tab = themeTab.get()) tab->onClick().AddListener([this] { ThemeClick(); });
    if (Button* tab = bgTab.get()) tab->onClick().AddListener([this] { BGClick(); });
    if (Button* close = closeBtn.get()) close->onClick().AddListener([this] { CloseClick(); });
}

template <class T>
void SkinPickerBase<T>::OnEnable() {
    if (this->IsRemovedCopy()) return;
    InitShop();
    // A choice made while the picker was hidden (it does not listen then): the frame catches up even when
    // the theme tab already showed, which MoveTab leaves as it is.
    const bool themesShowing = currentTab == 0;
    // If the backgrounds were showing, this call marks the cell itself. The flag had to be read
    // first, since MoveTab changes currentTab.
    MoveTab(0);
    if (themesShowing) CheckItemSelected();
    // Registered once per showing and removed on hiding, so a post reaches the picker once.
    if (!_listening) {
        EventDispatcherExtension::RegisterListener(this, EventID::ChangeSkin,
                                                   Listener(this, &SkinPickerBase<T>::HandleChageSkin));
        _listening = true;
    }
}

template <class T>
void SkinPickerBase<T>::OnDisable() {
    // A removed copy never registered, so it leaves here.
    if (!_listening) return;
    _listening = false;
    // The removal builds a second Listener, so its object and method have to stay the same as in
    // OnEnable for the two to match.
    EventDispatcherExtension::RemoveListener(this, EventID::ChangeSkin,
                                             Listener(this, &SkinPickerBase<T>::HandleChageSkin));
}

template <class T>
void SkinPickerBase<T>::HandleChageSkin(Component*, const EventArgs&) {
    CheckItemSelected();
}

template <class T>
void SkinPickerBase<T>::InitShop() {
    // The index becomes the theme id, and CheckItemSelected uses the saved id as an index again.
    // Reordering the cells in the template would change what a saved number means.
    for (size_t i = 0; i < themeItems.size(); ++i)
        if (ItemSkinShop* cell = themeItems[i].get()) cell->InitItem(int(i), true);
    for (size_t i = 0; i < bgItems.size(); ++i) {
        ItemSkinShop* cell = bgItems[i].get();
        if (!cell) continue;
        // Background 0 is the one that can be chosen: of four cells, 0 is normal and 1 to 3 are
        // coming soon.
        if (i == 0)
            cell->InitItem(0, false);
        else
            cell->InitItemCommingSoon(-1, false);
    }
}

template <class T>
void SkinPickerBase<T>::MoveTab(int tab) {
    if (tab == currentTab) return;
    if (tab != 0 && tab != 1) {
        Debug::LogWarning(std::string(this->TypeName()) + ": no tab " + std::to_string(tab) +
                          "; the themes are shown");
        // An unknown tab falls back to the themes: MoveTab(5) slides back from the backgrounds,
        // but stops at the next line if the themes already show.
        tab = 0;
        if (tab == currentTab) return;
    }
    currentTab = tab;
    if (RectTransform* list = themeMove.get()) {
        // A slide still running from a quick earlier switch is stopped first, or two tweens would
        // pull the list to different places.
        DOTween::Kill(list);
        DOAnchorPosX(list, tab == 0 ? 0.0f : -kPageWidth, kTabSeconds);
    }
    if (RectTransform* list = bgMove.get()) {
        DOTween::Kill(list);
        // The two lists stay one page width apart: tab 0 puts them at 0 and +kPageWidth, tab 1 at
        // -kPageWidth and 0.
        DOAnchorPosX(list, tab == 0 ? kPageWidth : 0.0f, kTabSeconds);
    }
    for (size_t k = 0; k < _imgTabs.size(); ++k) {
        // Look 0 is the active tab and 1 the inactive one. For tab 1, image 0 gets sprite 1 and
        // image 1 gets sprite 0; a sprite list that is too short leaves the image unchanged.
        const size_t look = int(k) == tab ? 0 : 1;
        if (Image* image = _imgTabs[k].get(); image && look < _spriteTabs.size())
            image->SetSprite(_spriteTabs[look]);
    }
    for (size_t k = 0; k < _textTabs.size(); ++k) {
        const size_t look = int(k) == tab ? 0 : 1;
        if (Text* text = _textTabs[k].get(); text && look < _colorTxtTabs.size()) {
            DOTween::Kill(text);
            DOColor(text, _colorTxtTabs[look], kTabSeconds);
        }
    }
    // This has to follow the change of currentTab, which decides whose cells and saved id are
    // used.
    CheckItemSelected();
}

template <class T>
void SkinPickerBase<T>::CheckItemSelected() {
    GameData* data = GameData::Instance();
    RectTransform* frame = selectedItem.get();
    if (!data || !frame) return;
    const bool themes = currentTab != 1;
    const std::vector<Ref<ItemSkinShop>>& cells = themes ? themeItems : bgItems;
    if (cells.empty()) return;
    const int saved = themes ? data->ThemeSelected() : data->BGSelectedID();
    // A negative id turns into a huge index here, but the test below checks the sign and the size
    // before it touches the list.
    size_t index = size_t(saved);
    if (saved < 0 || index >= cells.size() || !cells[index].get()) {
        Debug::LogWarning(std::string(this->TypeName()) + ": the saved " +
                          (themes ? "theme " : "background ") + std::to_string(saved) +
                          " has no cell; the first cell is marked");
        // Just the mark falls back to cell 0; the saved choice is not rewritten.
        index = 0;
    }
    ItemSkinShop* cell = cells[index].get();
    if (!cell) return;
    // There is one frame, so moving it to a new parent also unmarks the old cell, and as a child
    // it slides along with the list. The zero position then sets it on the cell's anchor.
    frame->SetParent(cell->transform(), false);
    frame->SetAnchoredPosition3D({0, 0, 0});
}

template <class T>
void SkinPickerBase<T>::CloseClick() {
    // The picker has no closing clip and pops at once.
    this->Pop();
}

// Both pickers are instantiated here because the template's bodies are visible in this .cpp alone.
template class SkinPickerBase<ShopSkinPopup>;
template class SkinPickerBase<ShopSkinPopupGameplay>;

}  // namespace LoomkitSample::GamePlay::UI
