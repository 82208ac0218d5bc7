// The screen and popup stack: opens screens by name under the root of their layer, closes them by
// deactivating them and reuses the most recently closed instance of a name at its next push (last closed,
// first reused). Instances are never destroyed. Names come from the optional screen asset set on the
// manager (at its creation; the first row of a name wins) or, on the first use of a name, from the table
// "CanvasPrefTable", which also lists the layer roots made at the creation. Main thread only.
//
//   auto* canvas = CanvasManager::Instance();
//   if (BaseUI* popup = canvas->Push(eUIName::SettingPopup, {true})) { ... }   // none: not openable
//   canvas->Pop(eUIName::SettingPopup);                                        // closes the first open one
//   if (!canvas->IsHavePopupShowing()) { ... }                                 // gameplay input gate
//
// A push of a name that cannot be opened (unlisted, its template missing, its layer without a root) logs
// an error and returns nullptr: callers test the result. A push of a single-instance screen (SingletonUI)
// whose instance is already open shows that instance again instead of a second copy.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/canvas/BaseUI.h"
#include "framework/canvas/CanvasPrefTable.h"
#include "framework/canvas/eUIName.h"
#include "framework/canvas/eUIType.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

class CanvasManager : public SingletonBehaviour<CanvasManager> {
    ORCHARD_TYPE(CanvasManager, "Loomkit.UI.Scripts.CanvasPopup.CanvasManager")

public:
    /// The canvas and its scaler on the manager's object (taken at its creation; none when absent).
    Ref<Canvas> canvas;
    Ref<CanvasScaler> canvasScaler;
    /// The optional screen asset; set it before the manager's creation hook runs (in a scene builder).
    std::optional<CanvasPrefAssets> Serializers;
    /// Names of the screens pushed on the manager's first frame, in order ("None" is skipped).
    std::vector<std::string> startMenu;

    /// The start list (the scene gives it).
    std::vector<std::string>& StartMenus() { return startMenu; }
    /// Screen width divided by screen height, taken at the manager's creation.
    float aspect() const { return _aspect; }


    /// Opens a screen: the most recently closed instance of the name (activated, moved on top of its layer)
    /// or else a new one made from its template under its layer's root, then calls its Init(args). Returns
    /// it; nullptr (with an error log) when the name cannot be opened. The instance belongs to the manager.
    BaseUI* Push(eUIName identifier, const UIArgs& args = {});
    /// Makes an instance of a name ahead of its opening, so that the opening costs no making: it is made
    /// as Push makes a new one (its creation, enable and disable hooks run; Init does not) and waits
    /// closed, where the next Push reopens it. Nothing when an instance of the name is open or closed
    /// already, or when a single-instance screen exists; a name that cannot be opened logs as Push does.
    void Prepare(eUIName identifier);
    /// Closes an instance: deactivates it and puts it once on the closed stack of its name (an instance
    /// already there stays once). It keeps its sibling place. A null or destroyed instance does nothing.
    void Pop(BaseUI* ui);
    /// Calls the virtual Pop() of the first open instance of the name, in creation order; none open: nothing.
    void Pop(eUIName identifier);
    /// For every name, calls the virtual Pop() of its first open instance on that layer.
    void Pop(eUIType identifier);
    /// The first open instance of the name, in creation order; nullptr when none.
    BaseUI* FindEnabling(eUIName identifier);
    /// Whether an instance of the name is open.
    bool IsShowing(eUIName identifier);
    /// Whether any instance the manager made is open on that layer.
    bool IsHaveUIShowing(eUIType identifier) const;
    /// Whether anything directly under the Popup layer's root is active (false before the roots exist).
    bool IsHavePopupShowing() const;

    /// Registers a name from the table when it has no template yet (a name that cannot be used logs an
    /// error and stays unregistered).
    void UpdateUIAsset(eUIName identifier);
    /// Draws an instance above every other child of its parent.
    static void GotoTop(BaseUI* ui);
    /// Makes a rectangle cover its parent: anchors 0 to 1, pivot at the centre, offsets 0.
    static void SetFullRect(RectTransform* rect);

    /// Whether the name has its template, layer, closed stack and instance list.
    bool IsRegistered(eUIName identifier) const;
    /// The template name of a registered name (empty when unregistered).
    std::string TemplateOf(eUIName identifier) const;
    /// The layer of a registered name (nothing when unregistered).
    std::optional<eUIType> LayerOf(eUIName identifier) const;
    /// Every live instance made for the name, in creation order.
    std::vector<BaseUI*> Instances(eUIName identifier) const;
    /// The live instances on the name's closed stack, bottom first (the last one is reused next).
    std::vector<BaseUI*> ClosedStack(eUIName identifier) const;
    /// The root of a layer; nullptr when the layer has none.
    RectTransform* LayerRoot(eUIType identifier) const;

protected:
    /// Reads the screen asset, takes the screen's aspect and makes the layer roots of "CanvasPrefTable".
    void OnAwakeInstance() override;
    /// Pushes the start list, then posts UpdateCanvas.
    void Start() override;

private:
    void UpdateKey();
    void Register(eUIName identifier, std::string templateName, eUIType layer);
    void MakeLayers();
    BaseUI* Reopen(BaseUI* ui, const UIArgs& args);
    BaseUI* FirstOpen(eUIName identifier) const;
    BaseUI* KeepSingleInstance(eUIName identifier, BaseUI* copy, const UIArgs& args);

    float _aspect = 0;
    // Registered together, per name: the template, the layer, the closed stack (top last), every instance.
    std::map<eUIName, std::string> DictUIPref;
    std::map<eUIName, eUIType> DictUIType;
    std::map<eUIName, std::vector<Ref<BaseUI>>> DictUIDisabled;
    std::map<eUIName, std::vector<Ref<BaseUI>>> ListUI;
    std::map<eUIType, Ref<RectTransform>> DictMenu;
};

}  // namespace Loomkit::UI::Scripts::CanvasPopup
