// The theme and background picker. The theme decides the fruit pictures and voices of the board, the
// background the scene behind the box. Every theme is free; only the first background can be chosen, the
// others show as coming soon (a dimmed icon and a mark) and ignore taps. A choice is saved at once and
// announced with EventID::ChangeSkin: the board restarts (a new game when the HUD shows), the home screen
// forgets its saved board and the picker moves its selection frame.
//
// It exists twice with the same behaviour: ShopSkinPopup, a page of the home screen, and
// ShopSkinPopupGameplay, opened from the HUD, with a close button. Single-instance screens; each cell is
// an ItemSkinShop. Main thread only.
//
//   canvas->Push(eUIName::ShopSkinPopupGameplay);
#pragma once

#include <vector>

#include "core/events/Listener.h"
#include "framework/canvas/SingletonUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

/// One cell of the picker: a theme or a background, chosen by a tap.
class ItemSkinShop : public MonoBehaviour {
    ORCHARD_TYPE(ItemSkinShop, "LoomkitSample.GamePlay.UI.ItemSkinShop")
public:
    // Set by the picker's template.
    int32_t idItem = 0;
    bool isTheme = false;
    Ref<Image> iconItem;
    Ref<Button> itemBtn;
    Ref<GameObject> commingSoon;
    Color colorCommingSoon = Color(0.45f, 0.45f, 0.5f, 1.0f);

    /// A choosable cell: its id and kind, its icon at full colour, no coming-soon mark.
    void InitItem(int id, bool isTheme);
    /// A coming-soon cell: with id -1 it shows the first background's icon and keeps its id and kind,
    /// otherwise it takes `id` and `isTheme`'s icon; the icon dimmed, the mark shown. Its taps do nothing.
    void InitItemCommingSoon(int id, bool isTheme);
    /// Chooses this cell's theme or background: saved and announced with ChangeSkin; nothing when it is
    /// already the chosen one or the cell is coming soon.
    void ItemClick();

    /// True after InitItemCommingSoon, until InitItem.
    bool IsComingSoon() const { return _comingSoon; }

protected:
    void Awake() override;

private:
    bool _comingSoon = false;
};

/// The picker's behaviour, shared by the home page and the in-game popup (T is the concrete screen).
template <class T>
class SkinPickerBase : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<T> {
public:
    /// Anchored x of the two sliding lists on each tab: the shown list at 0, the other a page aside.
    static constexpr float kPageWidth = 936.0f;
    /// Seconds the lists slide and the tab texts change colour.
    static constexpr float kTabSeconds = 0.1f;

    // Set by the screen's template (closeBtn only on the in-game popup).
    Ref<Button> themeTab, bgTab, closeBtn;
    /// Per tab (0 themes, 1 backgrounds).
    std::vector<Ref<Text>> _textTabs;
    std::vector<Ref<Image>> _imgTabs;
    /// [0] the selected tab, [1] the other one.
    std::vector<SpritePtr> _spriteTabs;
    std::vector<Color> _colorTxtTabs;
    /// The lists' holders; not used by the code.
    Ref<RectTransform> themeParent, bgParent;
    /// The two sliding lists.
    Ref<RectTransform> themeMove, bgMove;
    /// The selection frame, moved under the chosen cell.
    Ref<RectTransform> selectedItem;
    /// The cells, index = id.
    std::vector<Ref<ItemSkinShop>> themeItems, bgItems;
    /// -1 until the first tab is shown; 0 themes, 1 backgrounds.
    int32_t currentTab = -1;
    /// Not used.
    bool canSpawnFullTheme = false;

    /// Theme cell i gets theme i, background cell 0 the first background, the other background cells are
    /// coming soon.
    void InitShop();
    /// Shows tab `tab` (0 themes, 1 backgrounds): the lists slide, the tab looks change and the selection
    /// frame moves. Nothing when it already shows.
    void MoveTab(int tab);
    void ThemeClick() { MoveTab(0); }
    void BGClick() { MoveTab(1); }
    /// Puts the selection frame on the chosen cell of the shown tab (a saved id past the cells: cell 0,
    /// logged).
    void CheckItemSelected();
    /// Closes the screen.
    void CloseClick();
    /// The ChangeSkin listener: moves the selection frame.
    void HandleChageSkin(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);

protected:
    /// Registers the single instance and binds the tabs and the close button.
    void Awake() override;
    /// Fills the cells, shows the theme tab and listens for ChangeSkin.
    void OnEnable() override;
    /// Stops listening for ChangeSkin.
    void OnDisable() override;

private:
    bool _listening = false;
};

/// The picker as a page of the home screen.
class ShopSkinPopup : public SkinPickerBase<ShopSkinPopup> {
    ORCHARD_TYPE(ShopSkinPopup, "LoomkitSample.GamePlay.UI.ShopSkinPopup")
};

/// The picker as a popup in a game.
class ShopSkinPopupGameplay : public SkinPickerBase<ShopSkinPopupGameplay> {
    ORCHARD_TYPE(ShopSkinPopupGameplay, "LoomkitSample.GamePlay.UI.ShopSkinPopupGameplay")
};

}  // namespace LoomkitSample::GamePlay::UI
