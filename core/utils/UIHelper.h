// UI pointer helper of the toolbox: whether the mouse (the primary pointer) is over a given UI object.
//
//   if (QuorrinUlts::Ults::UIHelper::IsPointerOverUIElement(button, raycaster, EventSystem::current())) ...
#pragma once

#include <vector>

#include "platform/ui/EventData.h"

class EventSystem;
class GameObject;
class GraphicRaycaster;

namespace QuorrinUlts::Ults {

class UIHelper {
public:
    /// Raycasts `raycaster` at the current mouse position with a pointer event of `eventSystem` (which may
    /// be null) into `results` (emptied first) and tells whether one of the hits is `uiEle` itself. A null
    /// element or raycaster logs an error and gives false. Main thread only.
    static bool IsPointerOverUIElement(const GameObject* uiEle, GraphicRaycaster* raycaster,
                                       EventSystem* eventSystem);

    /// The hits of the last call, shared by every caller.
    static inline std::vector<RaycastResult> results;
};

}  // namespace QuorrinUlts::Ults
