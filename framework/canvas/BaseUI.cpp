#include "framework/canvas/BaseUI.h"

#include "framework/canvas/CanvasManager.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

void BaseUI::Init(const UIArgs&) {}

void BaseUI::Pop() {
    // In a world that is shutting down the accessor gives none (and logs); the screen then stays as it is.
    if (CanvasManager* manager = CanvasManager::Instance()) manager->Pop(this);
}

}  // namespace Loomkit::UI::Scripts::CanvasPopup
