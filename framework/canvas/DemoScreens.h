// Two sample screens of the canvas manager: a menu and a popup that close themselves.
#pragma once

#include "framework/canvas/BaseUI.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::UI::Scripts::Menu_Popup {

class DemoMenu : public CanvasPopup::BaseUI {
    ORCHARD_TYPE(DemoMenu, "Loomkit.UI.Scripts.Menu_Popup.DemoMenu")

public:
    /// Closes the menu through its virtual Pop().
    void Close() { Pop(); }
};

class DemoPopup : public CanvasPopup::BaseUI {
    ORCHARD_TYPE(DemoPopup, "Loomkit.UI.Scripts.Menu_Popup.DemoPopup")

public:
    /// Closes the popup through its virtual Pop().
    void Close() { Pop(); }
};

}  // namespace Loomkit::UI::Scripts::Menu_Popup
