// The template of the coin flight popup: an empty full-screen rectangle with a canvas group. The coins and
// their landing sparkles are pooled objects it takes while a flight runs; nothing in it stops the pointer.
#include "game/ui/AddItemEffectPopup.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/ui/CanvasGroup.h"

namespace LoomkitSample::GamePlay::UI::Templates {

void BuildAddItemEffectPopup(GameObject& root) {
    RectTransform* rect = Kit::Fill(RectTransform::Of(&root));
    auto* group = root.AddComponent<CanvasGroup>();
    auto* popup = root.AddComponent<AddItemEffectPopup>();
    popup->rectTransform = rect;
    popup->canvasGroup = group;
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
