#include "core/utils/UIHelper.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/ui/GraphicRaycaster.h"

namespace QuorrinUlts::Ults {

bool UIHelper::IsPointerOverUIElement(const GameObject* uiEle, GraphicRaycaster* raycaster,
                                      EventSystem* eventSystem) {
    results.clear();
    if (!uiEle || !raycaster) {
        Debug::LogError("UIHelper.IsPointerOverUIElement: the UI element or the raycaster is null");
        return false;
    }
    PointerEventData pointer(eventSystem);
    pointer.position = Input::mousePosition();
    raycaster->Raycast(pointer, results);
    for (const RaycastResult& hit : results)
        if (hit.gameObject.get() == uiEle) return true;
    return false;
}

}  // namespace QuorrinUlts::Ults
