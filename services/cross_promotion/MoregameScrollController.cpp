/*
 * Fills an icon strip from the manager's usable list when the screen starts, if the remote switch
 * allows it. Fill replaces the earlier slots, skips games whose icon is not in memory yet, then
 * shifts the content so that the first slot sits where the content began. Icons that arrive later
 * show up only when Fill runs again.
 */
#include "services/cross_promotion/MoregameScrollController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/cross_promotion/MoregameScrollSlotController.h"
#include "services/cross_promotion/MoregameTemplates.h"
#include "services/remote_config/FirebaseRemote.h"

using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;
using LoomkitSample::Scripts::FirebaseServices::GameRemote;

void MoregameScrollController::Start() {
    const FirebaseRemote* remote = FirebaseRemote::Existing();
    // Without a remote object the default value in GameRemote decides.
    const bool show = remote ? remote->GetGameRemote().ShowMoregameVictory : GameRemote{}.ShowMoregameVictory;
    if (show) Fill();
}

void MoregameScrollController::Fill() {
    for (const Ref<MoregameScrollSlotController>& slot : listMoregameScrollSlotControl)
        if (MoregameScrollSlotController* live = slot.get()) Object::Destroy(live->gameObject());
    // The references go too, so that front() below means a slot made by this call.
    listMoregameScrollSlotControl.clear();
    MoregameManager* manager = MoregameManager::Instance.get();
    RectTransform* content = contentRect.get();
    if (manager == nullptr || content == nullptr) return;
    MoregameTemplates::Register();
    if (moreGameSlotTemplate.empty()) moreGameSlotTemplate = MoregameTemplates::kSlot;

    moregameInfos = manager->MoregameCanUse();
    for (const MoregameInfor& entry : moregameInfos) {
        TexturePtr icon = manager->GetTextureWithMoreGameInfor(entry);
        if (!icon) continue;
        GameObject* object = Prefabs::Instantiate(moreGameSlotTemplate, content);
        auto* slot = object ? object->GetComponent<MoregameScrollSlotController>() : nullptr;
        if (slot == nullptr) {
            Debug::LogError("Moregame: the template \"" + moreGameSlotTemplate + "\" makes no strip slot");
            if (object) Object::Destroy(object);
            return;
        }
        slot->StoreLinkPrefix = manager->StoreLinkPrefix;
        slot->Init(entry, icon);
        listMoregameScrollSlotControl.push_back(slot);
    }
    ScrollRect* scroll = scrollRect.get();
    if (listMoregameScrollSlotControl.empty() || scroll == nullptr) return;
    // The slots were only just made, so the layout has to be computed before their positions are
    // read.
    Canvas::ForceUpdateCanvases();
    const Transform* view = scroll->transform();
    const Vector3 origin = view->InverseTransformPoint(content->position());
    const Vector3 first = view->InverseTransformPoint(listMoregameScrollSlotControl.front()->transform()->position());
    // With the content at (50, 0) and the first slot at (120, -40) in the scroll view's space, the
    // anchored position becomes (-70, 40).
    content->SetAnchoredPosition({origin.x - first.x, origin.y - first.y});
}
