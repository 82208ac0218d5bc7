// The toast spawner: shows short messages posted as ShowToast (the texts are the event's arguments) or
// asked for directly with Show. Items are made from a template under `posSpawnToast` only when every item
// made so far is showing, and are never destroyed. Main thread only.
//
//   EventDispatcher::PostEvent(EventID::ShowToast, this, {std::string("Success Reward")});
//   ToastMgr::Instance()->Show({"Video Ads is unavailable at the moment"});
#pragma once

#include <string>
#include <vector>

#include "core/events/Listener.h"
#include "core/singletons/SingletonBehaviour.h"
#include "framework/popups/ToastDisplayItemController.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::Scripts::Toast {

class ToastMgr : public SingletonBehaviour<ToastMgr> {
    ORCHARD_TYPE(ToastMgr, "LoomkitSample.Scripts.Toast.ToastMgr")

public:
    /// Where new toasts are made.
    Ref<RectTransform> posSpawnToast;
    /// The name of the item template (a Prefabs name whose root carries a ToastDisplayItemController).
    std::string toastDisplayItemTemplate;
    /// Every item made so far, in the order they were made.
    std::vector<Ref<ToastDisplayItemController>> listToastDisplayItem;

    /// Shows the first text of `mess` on a free item. Without any text it logs and shows nothing.
    void Show(const std::vector<std::string>& mess);
    /// The first item not showing, else a new one from the template (nullptr, logged, when none can be
    /// made).
    ToastDisplayItemController* GetToastDisplayItem();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowToast(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
};

}  // namespace LoomkitSample::Scripts::Toast
