/*
 * Turns a screen name into a live instance under its layer's root and keeps closed instances for
 * reuse. A name is first registered, which fills four maps together; an opening then takes the top
 * of the closed stack or instantiates the template, and ends with the screen's Init. Closing
 * deactivates the object and puts it on that stack, while the instance list keeps open and closed
 * ones alike. The layer roots are made in the creation hook, because no new instance can be placed
 * without one. Screen code runs inside many of these calls and may call back into the manager, so
 * state is updated before such calls and checked after them.
 */
#include "framework/canvas/CanvasManager.h"

#include <algorithm>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIObject.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

namespace {

using Loomkit::Assistants::DesignPattern::EventDispatcherExtension;
using Loomkit::Assistants::DesignPattern::EventID;

void CanvasError(const std::string& text) {
    Debug::LogError("CanvasManager: " + text);
}

// An object marked for destruction can still be reached through its pointer, so a null test alone
// is not enough; the component and its object are both asked.
bool Gone(const BaseUI* ui) {
    return !ui || ui->IsPendingDestroy() || !ui->gameObject() || ui->gameObject()->IsPendingDestroy();
}

bool IsOpen(const BaseUI* ui) {
    return !Gone(ui) && ui->gameObject()->activeSelf();
}

/// Whether a value read from a table is one of the named layers.
bool IsNamedLayer(eUIType layer) {
    // Layers are stored in the table as plain numbers, so a value outside the enumeration can
    // arrive here.
    for (eUIType named : EnumValues<eUIType>())
        if (named == layer) return true;
    return false;
}

/// The name of the start list's text: exact enumeration names only.
bool ParseName(const std::string& text, eUIName& out) {
    // The comparison is case-sensitive, and `out` keeps its value when nothing matches.
    for (const auto& [value, name] : EnumTable<eUIName>::Entries())
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

const char* TableName() {
    return CanvasPrefTable::ResourceName;
}

}  // namespace


void CanvasManager::OnAwakeInstance() {
    canvas = GetComponent<Canvas>();
    canvasScaler = GetComponent<CanvasScaler>();
    UpdateKey();
    // A screen without height gives an aspect of 0 instead of a division by zero.
    _aspect = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 0.0f;
    MakeLayers();
}

void CanvasManager::UpdateKey() {
    // Clearing the template map alone is enough to unregister the names: IsRegistered and LayerOf
    // both require a template entry, and Register resets the other three maps for a name it adds.
    DictUIPref.clear();
    if (!Serializers) return;
    for (const CanvasPrefAssetItem& row : Serializers->uiAsset) {
        if (DictUIPref.contains(row.key)) continue;  // the first row of a name wins
        // A skipped row does not claim its name. If the first row of a name has a missing template
        // and the second a good one, the second is registered; if none is usable, UpdateUIAsset
        // can still find the name in the table.
        if (!Prefabs::Has(row.ui)) {
            CanvasError("the screen asset row of " + EnumName(row.key) + " names the missing template '" +
                        row.ui + "'; the row is skipped");
            continue;
        }
        Register(row.key, row.ui, row.type);
    }
}

// Fills all four maps in one place, so that IsRegistered holds for the name afterwards. It also
// empties the closed stack and the instance list, which would lose track of existing screens; both
// callers therefore check first that the name has no template.
void CanvasManager::Register(eUIName identifier, std::string templateName, eUIType layer) {
    DictUIPref[identifier] = std::move(templateName);
    DictUIType[identifier] = layer;
    DictUIDisabled[identifier].clear();
    ListUI[identifier].clear();
}

void CanvasManager::MakeLayers() {
    CanvasPrefTable table;
    Resources::Load(TableName(), table);  // a missing or damaged table logs its own error: default layers
    for (eUIType layer : table.ListLayer) {
        if (!IsNamedLayer(layer)) {
            CanvasError("\"" + std::string(TableName()) + "\" lists the unknown layer " + EnumName(layer) +
                        "; it is skipped");
            continue;
        }
        // A second root would replace the first in the map, and screens of one layer could end up
        // under two parents.
        if (DictMenu.contains(layer)) {
            Debug::LogWarning("CanvasManager: \"" + std::string(TableName()) + "\" lists the layer " +
                              EnumName(layer) + " twice; its first root is kept");
            continue;
        }
        // Roots are made in table order and later siblings draw on top, so with the default list
        // the Popup root covers Menu and AlwaysOnTop covers both.
        RectTransform* root = UIObject::CreateRect(EnumName(layer), transform());
        root->SetPosition(transform()->position());
        root->SetLocalScale({1, 1, 1});
        root->SetLocalRotation(Quaternion::identity());
        SetFullRect(root);
        DictMenu[layer] = root;
    }
}

void CanvasManager::Start() {
    // Works on a copy, because a pushed screen's code may change the public start list during the
    // loop.
    const std::vector<std::string> names = startMenu;
    for (const std::string& text : names) {
        eUIName identifier = eUIName::None;
        if (!ParseName(text, identifier)) {
            Debug::LogError("Menu " + text + " is not any eUIName");
            continue;
        }
        if (identifier != eUIName::None) Push(identifier, {});
    }
    // Posted after the pushes, so listeners find the start screens already made.
    EventDispatcherExtension::PostEvent(this, EventID::UpdateCanvas);
}

void CanvasManager::UpdateUIAsset(eUIName identifier) {
    // A registered name returns here without touching the table. A name that stays unregistered
    // loads it again, and logs again, on each call.
    if (DictUIPref.contains(identifier)) return;
    const std::string name = EnumName(identifier);
    CanvasPrefTable table;
    Resources::Load(TableName(), table);  // a missing or damaged table logs its own error
    for (const UISerializer& row : table.Serializers) {
        if (row.key != name) continue;
        // The search goes on after an unusable row, so a later row of the same name can still
        // serve.
        if (!Prefabs::Has(row.settingUI.resourcePath)) {
            CanvasError("the row of " + name + " in \"" + TableName() + "\" names the missing template '" +
                        row.settingUI.resourcePath + "'; the row is skipped");
            continue;
        }
        Register(identifier, row.settingUI.resourcePath, row.settingUI.UIType);
        return;
    }
    CanvasError("the screen " + name + " is listed neither in the screen asset nor in \"" + TableName() +
                "\"; it cannot be opened");
}

BaseUI* CanvasManager::Push(eUIName identifier, const UIArgs& args) {
    UpdateUIAsset(identifier);
    if (!IsRegistered(identifier)) return nullptr;
    const std::string name = EnumName(identifier);

    std::vector<Ref<BaseUI>>& closed = DictUIDisabled[identifier];
    if (!closed.empty()) {
        // Taken off the stack before it is shown. If its Init pushes the same name, that push
        // finds another instance and not the one being opened.
        Ref<BaseUI> last = closed.back();
        closed.pop_back();
        if (!Gone(last.get())) return Reopen(last.get(), args);
        // Destroyed by other code meanwhile: dropped, and a new instance is made.
    }

    const eUIType layer = DictUIType[identifier];
    RectTransform* root = LayerRoot(layer);
    if (!root) {
        CanvasError("the layer " + EnumName(layer) + " of " + name +
                    " has no root; the screen cannot be opened");
        return nullptr;
    }
    // The reference stays valid even if the creation hooks register more names, since inserting
    // into a std::map does not move its existing entries.
    const std::string& templateName = DictUIPref[identifier];
    GameObject* go = Prefabs::Instantiate(templateName, root);
    if (!go) {
        CanvasError("the template '" + templateName + "' of " + name +
                    " made nothing; the screen cannot be opened");
        return nullptr;
    }
    if (go->IsPendingDestroy()) {
        // The copy removed itself at its creation: find its screen component among the doomed ones.
        BaseUI* copy = nullptr;
        for (const auto& c : go->components())
            if (auto* ui = dynamic_cast<BaseUI*>(c.get())) {
                copy = ui;
                break;
            }
        // The copy is null when no screen component was found; KeepSingleInstance then logs the
        // failure and returns nullptr.
        return KeepSingleInstance(identifier, copy, args);
    }
    BaseUI* ui = go->GetComponent<BaseUI>();
    if (!ui) {
        CanvasError("the template '" + templateName + "' of " + name +
                    " has no BaseUI at its root; the screen cannot be opened");
        Object::Destroy(go);
        return nullptr;
    }
    // Listed and named before Init runs, so a screen that closes itself there is found by
    // FirstOpen, and Pop knows which stack it belongs to.
    ListUI[identifier].emplace_back(ui);
    ui->uiName = identifier;
    ui->uiType = layer;
    GotoTop(ui);
    SafeCall([&] { ui->Init(args); });
    return ui;
}

void CanvasManager::Prepare(eUIName identifier) {
    UpdateUIAsset(identifier);
    if (!IsRegistered(identifier) || FirstOpen(identifier)) return;
    // One live closed instance is enough, wherever it is on the stack; destroyed entries do not
    // count.
    for (const Ref<BaseUI>& closed : DictUIDisabled[identifier])
        if (!Gone(closed.get())) return;
    const std::string name = EnumName(identifier);
    const eUIType layer = DictUIType[identifier];
    RectTransform* root = LayerRoot(layer);
    if (!root) {
        CanvasError("the layer " + EnumName(layer) + " of " + name +
                    " has no root; the screen cannot be made");
        return;
    }
    const std::string& templateName = DictUIPref[identifier];
    GameObject* go = Prefabs::Instantiate(templateName, root);
    if (!go) {
        CanvasError("the template '" + templateName + "' of " + name +
                    " made nothing; the screen cannot be made");
        return;
    }
    if (go->IsPendingDestroy()) return;  // a single-instance screen that exists already
    BaseUI* ui = go->GetComponent<BaseUI>();
    if (!ui) {
        CanvasError("the template '" + templateName + "' of " + name +
                    " has no BaseUI at its root; the screen cannot be made");
        Object::Destroy(go);
        return;
    }
    // The name has to be set before the Pop below, which does not keep a screen named None for
    // reuse.
    ListUI[identifier].emplace_back(ui);
    ui->uiName = identifier;
    ui->uiType = layer;
    // Deactivates the new instance and stacks it, so the next Push takes it through Reopen. Moving
    // it to the top and calling Init are left to that moment.
    Pop(ui);
}

BaseUI* CanvasManager::Reopen(BaseUI* ui, const UIArgs& args) {
    // Activation and Init run the screen's own code, which may destroy it. The Ref is what gets
    // checked and returned afterwards, because the plain pointer could be stale by then.
    Ref<BaseUI> held = ui;
    ui->gameObject()->SetActive(true);
    if (Gone(held.get())) return nullptr;  // its enable hooks destroyed it
    GotoTop(ui);
    SafeCall([&] { ui->Init(args); });
    return held.get();
}

BaseUI* CanvasManager::KeepSingleInstance(eUIName identifier, BaseUI* copy, const UIArgs& args) {
    const std::string name = EnumName(identifier);
    // The doomed copy knows which instance it gave way to. Without a copy, or if that instance is
    // gone as well, there is nothing to show.
    BaseUI* kept = copy ? copy->YieldedTo() : nullptr;
    if (Gone(kept)) {
        CanvasError("the new instance of " + name +
                    " removed itself at its creation; the screen cannot be opened");
        return nullptr;
    }
    Debug::LogWarning("CanvasManager: " + name +
                      " is a single-instance screen that already exists; that instance is shown again");
    std::vector<Ref<BaseUI>>& list = ListUI[identifier];
    // The kept instance may have been made outside this manager. It is then listed and given its
    // name and layer, so that later lookups and Pop treat it like a pushed one.
    if (std::none_of(list.begin(), list.end(), [kept](const Ref<BaseUI>& r) { return r.get() == kept; })) {
        list.emplace_back(kept);
        kept->uiName = identifier;
        kept->uiType = DictUIType[identifier];
    }
    // It is about to be open, so it must leave the closed stack; otherwise a later Push would take
    // it from there as if it were free.
    std::erase_if(DictUIDisabled[identifier], [kept](const Ref<BaseUI>& r) { return r.get() == kept; });
    return Reopen(kept, args);
}

void CanvasManager::Pop(BaseUI* ui) {
    if (Gone(ui)) {
        Debug::LogWarning("CanvasManager: Pop was given no screen; nothing is closed");
        return;
    }
    Ref<BaseUI> held = ui;
    // Deactivation comes before any bookkeeping, because its hooks may destroy the screen, and a
    // destroyed screen must not be stacked.
    ui->gameObject()->SetActive(false);
    if (Gone(held.get())) return;
    // A screen its builder left without a name is closed but not kept for reuse.
    if (ui->uiName == eUIName::None) return;
    // A screen that carries a name but was not opened through Push may be unregistered until now;
    // its closed stack exists only after this.
    UpdateUIAsset(ui->uiName);
    if (!IsRegistered(ui->uiName)) return;
    std::vector<Ref<BaseUI>>& closed = DictUIDisabled[ui->uiName];
    // With two entries for one instance, two pushes in a row would both return it, the second
    // taking it away from the first caller.
    if (std::any_of(closed.begin(), closed.end(), [ui](const Ref<BaseUI>& r) { return r.get() == ui; }))
        return;  // already closed: it stays on the stack once
    closed.emplace_back(ui);
}

void CanvasManager::Pop(eUIName identifier) {
    UpdateUIAsset(identifier);
    // Goes through the screen's virtual Pop, not straight to Pop(BaseUI*), so that an override
    // takes part in the closing.
    if (BaseUI* ui = FirstOpen(identifier)) SafeCall([&] { ui->Pop(); });
}

void CanvasManager::Pop(eUIType identifier) {
    // The names are gathered first, so a name that gets registered by a screen's Pop is not
    // visited in this pass.
    std::vector<eUIName> names;
    for (const auto& [name, list] : ListUI)
        names.push_back(name);
    for (eUIName name : names) {
        auto it = ListUI.find(name);
        if (it == ListUI.end()) continue;
        // Copied because a screen's Pop may push the same name, which appends to the list and
        // could invalidate an iteration over it.
        const std::vector<Ref<BaseUI>> snapshot = it->second;
        for (const Ref<BaseUI>& ref : snapshot) {
            BaseUI* ui = ref.get();
            if (!IsOpen(ui) || ui->uiType != identifier) continue;
            SafeCall([&] { ui->Pop(); });
            // One instance per name: with two open copies of one popup and a single copy of
            // another on this layer, the call closes one of the pair and the other popup.
            break;
        }
    }
}

BaseUI* CanvasManager::FindEnabling(eUIName identifier) {
    // A mere query can therefore load the table, and an unlisted name logs an error; IsShowing
    // shares this, while FirstOpen only reads.
    UpdateUIAsset(identifier);
    return FirstOpen(identifier);
}

BaseUI* CanvasManager::FirstOpen(eUIName identifier) const {
    auto it = ListUI.find(identifier);
    if (it == ListUI.end()) return nullptr;
    for (const Ref<BaseUI>& ref : it->second)
        if (IsOpen(ref.get())) return ref.get();
    return nullptr;
}

bool CanvasManager::IsShowing(eUIName identifier) {
    return FindEnabling(identifier) != nullptr;
}

bool CanvasManager::IsHaveUIShowing(eUIType identifier) const {
    for (const auto& [name, list] : ListUI)
        for (const Ref<BaseUI>& ref : list)
            if (IsOpen(ref.get()) && ref->uiType == identifier) return true;
    return false;
}

bool CanvasManager::IsHavePopupShowing() const {
    RectTransform* root = LayerRoot(eUIType::Popup);
    if (!root) return false;
    // Counts the root's children themselves, not the instance list, so an active object that other
    // code placed there also reads as a popup.
    for (Transform* child : root->children())
        if (child->gameObject()->activeSelf() && !child->gameObject()->IsPendingDestroy()) return true;
    return false;
}

void CanvasManager::GotoTop(BaseUI* ui) {
    // The order changes among siblings only: a Menu screen moved to the top still lies below
    // everything under the Popup root.
    if (!Gone(ui)) ui->transform()->SetAsLastSibling();
}

void CanvasManager::SetFullRect(RectTransform* rect) {
    UIObject::Stretch(rect);
}

bool CanvasManager::IsRegistered(eUIName identifier) const {
    // Push and Prepare index the maps with [] after this check, so they read existing entries and
    // do not create empty ones.
    return DictUIPref.contains(identifier) && DictUIType.contains(identifier) &&
           DictUIDisabled.contains(identifier) && ListUI.contains(identifier);
}

std::string CanvasManager::TemplateOf(eUIName identifier) const {
    auto it = DictUIPref.find(identifier);
    return it == DictUIPref.end() ? std::string() : it->second;
}

std::optional<eUIType> CanvasManager::LayerOf(eUIName identifier) const {
    auto it = DictUIType.find(identifier);
    if (it == DictUIType.end() || !DictUIPref.contains(identifier)) return std::nullopt;
    return it->second;
}

std::vector<BaseUI*> CanvasManager::Instances(eUIName identifier) const {
    std::vector<BaseUI*> out;
    auto it = ListUI.find(identifier);
    if (it == ListUI.end()) return out;
    // Destroyed instances are filtered out of the result but their entries stay in the list.
    for (const Ref<BaseUI>& ref : it->second)
        if (!Gone(ref.get())) out.push_back(ref.get());
    return out;
}

std::vector<BaseUI*> CanvasManager::ClosedStack(eUIName identifier) const {
    std::vector<BaseUI*> out;
    auto it = DictUIDisabled.find(identifier);
    if (it == DictUIDisabled.end()) return out;
    for (const Ref<BaseUI>& ref : it->second)
        if (!Gone(ref.get())) out.push_back(ref.get());
    return out;
}

RectTransform* CanvasManager::LayerRoot(eUIType identifier) const {
    // A layer absent from the table's list has no root. The default list leaves out BgBanner, so a
    // screen on that layer opens only when the table names it.
    auto it = DictMenu.find(identifier);
    if (it == DictMenu.end()) return nullptr;
    RectTransform* root = it->second.get();
    return root && !root->IsPendingDestroy() ? root : nullptr;
}

}  // namespace Loomkit::UI::Scripts::CanvasPopup
