// The event system: each frame it casts the primary pointer into every canvas, and delivers enter, exit,
// down, up, click and drag events to the handler interfaces of the UI object under it. It also answers
// whether a screen point is over the UI (the holder input and physics picking refuse such points).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventData.h"

/// Finding and calling handlers on objects.
class ExecuteEvents {
public:
    /// The first object from `root` up through its ancestors with an active, enabled component that
    /// implements H; nullptr when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go;
             go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }
    /// Whether `go` has an active, enabled component implementing H.
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (auto& c : go->components())
            if (!c->IsPendingDestroy() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    /// Calls `call(handler)` on every active, enabled component of `target` implementing H, in component
    /// order. A handler that throws is logged and the others still run. True when one was called.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (!c->IsPendingDestroy() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        bool any = false;
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            any = true;
            SafeCall([&] { call(*dynamic_cast<H*>(c)); });
        }
        return any;
    }
    /// Executes on the first handler object from `root` upward; returns that object (nullptr when none).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, call);
        return target;
    }
};

class EventSystem : public Component {
    ORCHARD_TYPE(EventSystem, "UnityEngine.EventSystems.EventSystem")
public:
    /// How far (screen pixels) a held pointer moves before a drag begins.
    static constexpr int DefaultDragThreshold = 10;
    /// Two clicks on one object closer than this (unscaled seconds) count as a double click.
    static constexpr float DoubleClickTime = 0.3f;

    EventSystem();
    ~EventSystem() override;

    /// The event system that processes the pointer: the one enabled last that is still enabled.
    static EventSystem* current();

    /// Whether the pointer is over a raycast target of any canvas now.
    bool IsPointerOverGameObject() const;
    /// Whether this frame's press began over a raycast target of a UI canvas. It is judged when the press is
    /// read, before its events run, so it stays true when a click of this frame closed the screen that was
    /// under the pointer. False in a frame without a press (or when this event system did not process it).
    bool IsPressOverUI() const;
    /// Whether a screen point is over a raycast target of any canvas (no event system object needed).
    static bool IsScreenPointOverUI(Vector2 screenPoint);
    /// Every hit of every enabled raycaster under `eventData.position`, topmost first: overlay canvases
    /// above camera ones (higher sort order first), then higher sorting layer, higher order, later drawn,
    /// nearer.
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    int pixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    /// The pointer's data as of the last processed frame.
    const PointerEventData& pointerEventData() const { return _pointer; }
    /// Reads this frame's pointer from Input and delivers its events (the engine runs it at the start of
    /// every frame while this is the current event system).
    void Process();

    /// Becomes the current event system and starts processing the pointer every frame.
    void OnEnable() override;
    /// Stops processing; a press in progress ends without a click, a drag in progress gets its end, and
    /// hovered objects get their exits.
    void OnDisable() override;

private:
    void Press(GameObject* over, bool overUI);
    void Release(GameObject* over);
    void Drag();
    void EnterExit(GameObject* over);

    PointerEventData _pointer;
    std::vector<Ref<GameObject>> _hovered;  // the entered object and its ancestors, nearest first
    Ref<GameObject> _lastPress;             // the object of the last press (double clicks)
    int _dragThreshold = DefaultDragThreshold;
    int _systemId = 0;
    long long _pressOverUIFrame = -1;  // the frame of the last press that began over the UI
    bool _havePosition = false;
};
