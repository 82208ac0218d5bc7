/*
 * Turns ShowToast events and direct Show calls into visible toasts. The event path filters its
 * arguments down to texts and joins Show, which takes a free item from the pool, activates it and
 * hands it the texts. Items go inactive by themselves, and that state alone tells the pool they
 * can be used again.
 */
#include "framework/popups/ToastMgr.h"

#include <any>

#include "core/events/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace LoomkitSample::Scripts::Toast {

namespace {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::Assistants::DesignPattern::Listener;

}  // namespace

void ToastMgr::OnEnable() {
    EventDispatcher::RegisterListener(EventID::ShowToast, Listener(this, &ToastMgr::OnShowToast));
}

void ToastMgr::OnDisable() {
    EventDispatcher::RemoveListener(EventID::ShowToast, Listener(this, &ToastMgr::OnShowToast));
}

void ToastMgr::OnShowToast(Component*, const EventArgs& args) {
    if (args.empty()) {
        Debug::LogWarning("ToastMgr: a toast without text is not shown");
        return;
    }
    std::vector<std::string> mess;
    for (const std::any& arg : args) {
        // any_cast matches the exact type, so a text must be posted as std::string or const char*;
        // a string_view, for example, is left out.
        if (const auto* s = std::any_cast<std::string>(&arg)) {
            mess.push_back(*s);
        } else if (const auto* c = std::any_cast<const char*>(&arg); c && *c) {
            mess.emplace_back(*c);
        } else {
            Debug::LogWarning("ToastMgr: a toast argument that is not a text is left out");
        }
    }
    // Each argument left out has already been logged.
    if (mess.empty()) return;
    Show(mess);
}

void ToastMgr::Show(const std::vector<std::string>& mess) {
    if (mess.empty()) {
        Debug::LogWarning("ToastMgr: a toast without text is not shown");
        return;
    }
    ToastDisplayItemController* item = GetToastDisplayItem();
    if (!item) return;
    // Has to come before ShowToast, which starts a routine, and an inactive object cannot run one.
    item->gameObject()->SetActive(true);
    item->ShowToast(mess);
}

ToastDisplayItemController* ToastMgr::GetToastDisplayItem() {
    // The list grows only to the largest number of toasts shown at once: three within a second
    // make three items, and a later one reuses the first.
    for (const Ref<ToastDisplayItemController>& entry : listToastDisplayItem) {
        ToastDisplayItemController* item = entry.get();
        if (item && !item->IsPendingDestroy() && !item->gameObject()->activeInHierarchy()) return item;
    }
    GameObject* made = Prefabs::Instantiate(toastDisplayItemTemplate, posSpawnToast.get());
    ToastDisplayItemController* item = made ? made->GetComponent<ToastDisplayItemController>() : nullptr;
    if (!item) {
        Debug::LogError("ToastMgr: the toast template '" + toastDisplayItemTemplate +
                        "' gives no toast item; nothing is shown");
        // Removes an instance without the item component, which would otherwise stay under the
        // spawn point outside the list.
        if (made) Object::Destroy(made);
        return nullptr;
    }
    listToastDisplayItem.emplace_back(item);
    return item;
}

}  // namespace LoomkitSample::Scripts::Toast
