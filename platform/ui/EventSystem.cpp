/*
 * Turns the mouse state of a frame into hover, press, click and drag events for the object under
 * the cursor. OnEnable appends the component to a shared list and registers a frame-start
 * callback, which runs Process while current() still picks this one. Process refreshes the single
 * _pointer record, sorts the raycast hits, then runs hover, press, drag and release in that order,
 * each step relying on what the earlier ones left in _pointer. Handlers may destroy objects, so
 * the press and drag targets are kept as Ref handles and read again before use. OnDisable ends
 * whatever is in progress.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/GraphicRaycaster.h"

namespace {

// Never destroyed: objects still alive at program exit unregister from it in their destructors.
std::vector<Ref<EventSystem>>& Enabled() {
    static auto* systems = new std::vector<Ref<EventSystem>>();
    return *systems;
}

/// Topmost first: raycaster priorities, then sorting layer, order, canvas, later drawn, nearer, found first.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    // Priorities are compared only between different raycasters, since hits of one raycaster share
    // them; a missing module counts as 0. A raycaster of priority 5 therefore beats one of 0
    // however near the other's hit is. Larger values win down to depth, while for distance and
    // index the smaller wins.
    if (a.module != b.module) {
        int pa = a.module ? a.module->sortOrderPriority() : 0,
            pb = b.module ? b.module->sortOrderPriority() : 0;
        if (pa != pb) return pa > pb;
        int ra = a.module ? a.module->renderOrderPriority() : 0,
            rb = b.module ? b.module->renderOrderPriority() : 0;
        if (ra != rb) return ra > rb;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.sortingGroupID != b.sortingGroupID) return a.sortingGroupID > b.sortingGroupID;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

// Lists the leaf first and the root last. A null leaf gives an empty chain, which EnterExit relies
// on to mean that nothing is hovered.
std::vector<GameObject*> Chain(GameObject* leaf) {
    std::vector<GameObject*> out;
    for (Transform* t = leaf ? leaf->transform() : nullptr; t; t = t->parent())
        out.push_back(t->gameObject());
    return out;
}

}  // namespace

EventSystem::EventSystem() : _pointer(this) {}

EventSystem::~EventSystem() {
    // The frame system went with OnDisable; one left over (an object freed at program exit) holds a handle
    // that reads as none and does nothing.
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
}

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    // The newest entry is last, so the search runs backwards, passing over systems that are listed
    // but not active at the moment.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return it->get();
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& list = Enabled();
    // Removing an older entry before appending keeps the component listed once and moves it to the
    // end, where current() looks first.
    std::erase_if(list, [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
    if (!_systemId) {
        Ref<EventSystem> self(this);
        // The callback holds a Ref instead of this, so it does nothing once the component is gone.
        // Asking current() on each run leaves one of several enabled systems to process the
        // pointer.
        _systemId = Engine::AddSystem(EnginePhase::FrameStart, [self] {
            if (EventSystem* es = self.get(); es && EventSystem::current() == es) es->Process();
        });
    }
    // The next Process then reports a zero delta instead of a jump from wherever the pointer was
    // before the component was disabled.
    _havePosition = false;
}

void EventSystem::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    if (_systemId) Engine::RemoveSystem(_systemId);
    _systemId = 0;
    const bool tearingDown = World::Get().quitting || World::Get().unloading;
    // A drag in progress ends, so that its handler does not stay in the middle of a drag (a scroll view
    // would never come to rest).
    if (GameObject* drag = _pointer.pointerDrag.get(); drag && _pointer.dragging && !tearingDown)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    // A press in progress ends without a click; hovered objects are left (not while the world is torn down).
    _pointer.pointerPress.reset();
    _pointer.pointerClick.reset();
    _pointer.rawPointerPress.reset();
    _pointer.pointerDrag.reset();
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
    if (tearingDown) {
        _hovered.clear();
        // Cleared together with _hovered: a leftover pointerEnter would make EnterExit take the
        // same object as already entered and send it no enter event.
        _pointer.pointerEnter.reset();
        return;
    }
    EnterExit(nullptr);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    for (BaseRaycaster* r : BaseRaycaster::All()) {
        // A raycaster that ran earlier in the loop may have destroyed this one, so it is checked
        // through a handle. Hits added before a raycaster throws stay in the results.
        Ref<BaseRaycaster> alive(r);
        SafeCall([&] {
            if (alive) alive->Raycast(eventData, results);
        });
    }
    std::stable_sort(results.begin(), results.end(), Above);
}

// Works on its own event data, so _pointer is left alone, and stops at the first UI raycaster that
// reports a hit.
bool EventSystem::IsScreenPointOverUI(Vector2 screenPoint) {
    PointerEventData data(current());
    data.position = screenPoint;
    for (BaseRaycaster* r : BaseRaycaster::All()) {
        if (!r->isUIRaycaster()) continue;
        std::vector<RaycastResult> hits;
        Ref<BaseRaycaster> alive(r);
        SafeCall([&] {
            if (alive) alive->Raycast(data, hits);
        });
        if (!hits.empty()) return true;
    }
    return false;
}

bool EventSystem::IsPressOverUI() const {
    // The stored frame number expires by itself when the frame count moves on; the first test
    // rules out -1, the mark for no press over the UI.
    return _pressOverUIFrame >= 0 && _pressOverUIFrame == Time::frameCount();
}

// Casts again at the present mouse position instead of reusing the hits of Process, so UI opened
// or closed since then is taken into account.
bool EventSystem::IsPointerOverGameObject() const {
    Vector3 p = Input::mousePosition();
    return IsScreenPointOverUI({p.x, p.y});
}

void EventSystem::Process() {
    Vector3 p3 = Input::mousePosition();
    Vector2 position{p3.x, p3.y};
    _pointer.delta = _havePosition ? position - _pointer.position : Vector2{};
    _pointer.position = position;
    _havePosition = true;
    _pointer.button = PointerEventData::InputButton::Left;

    std::vector<RaycastResult> hits;
    RaycastAll(_pointer, hits);
    _pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // Held as a handle because the enter and exit handlers below may destroy the object; Press and
    // Release then get null.
    Ref<GameObject> over = _pointer.pointerCurrentRaycast.gameObject;

    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    EnterExit(over.get());
    if (down) {
        // Any UI hit counts, not just the topmost, so UI lying behind another hit object still
        // marks the press.
        const bool overUI = std::any_of(hits.begin(), hits.end(), [](const RaycastResult& hit) {
            return hit.module && hit.module->isUIRaycaster();
        });
        Press(over.get(), overUI);
    }
    // Testing down as well as the held state, and up last, lets a press and release within one
    // frame run through all three steps in order.
    if (down || Input::GetMouseButton(0)) Drag();
    if (up) Release(over.get());
}

void EventSystem::Press(GameObject* over, bool overUI) {
    PointerEventData& e = _pointer;
    _pressOverUIFrame = overUI ? Time::frameCount() : -1;
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    // Restored for each press, because a handler of the previous press may have turned the
    // threshold off.
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;

    // OnPointerDown runs before the click count and the press fields below are updated, so it
    // still sees their earlier values.
    Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    Ref<GameObject> click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // An object that handles clicks but not presses still counts as pressed, so it gets its
    // pointer-up and can collect double clicks.
    if (!pressed) pressed = click;

    float now = Time::unscaledTime();
    // The gap is measured from the previous press, not the first: presses on one object at 1.0,
    // 1.2 and 1.4 seconds count 1, 2 and 3.
    if (pressed && pressed == _lastPress && now - e.clickTime < DoubleClickTime)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;

    e.pointerPress = pressed;
    e.rawPointerPress = over;
    e.pointerClick = click;
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Told at the press, before any movement, so the handler can still clear useDragThreshold for
    // this drag.
    if (GameObject* drag = e.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Drag() {
    PointerEventData& e = _pointer;
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    if (!e.dragging) {
        float threshold = float(_dragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if (e.useDragThreshold && (e.pressPosition - e.position).sqrMagnitude() < threshold * threshold)
            return;
        if (GameObject* drag = e.pointerDrag.get())
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    // Once dragging, the pressed object (when it is not the dragged one) is released without a click.
    if (e.pointerPress && e.pointerPress != e.pointerDrag) {
        if (GameObject* pressed = e.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
    }
    // Read again because OnBeginDrag or OnPointerUp may have destroyed the object or changed the
    // event data.
    if (GameObject* drag = e.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(GameObject* over) {
    PointerEventData& e = _pointer;
    Ref<GameObject> overRef(over);
    if (GameObject* pressed = e.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click handler is looked up afresh at release and must match the one found at the press.
    // Pressing a button's label and releasing on its icon still clicks, as both lead up to the
    // same button.
    Ref<GameObject> upClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(overRef.get());
    if (GameObject* click = e.pointerClick.get(); click && click == upClick.get() && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(click,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    e.eligibleForClick = false;
    // Saved before the reset. A drag that took over the press has already emptied pointerPress, so
    // the next press starts again at a count of 1.
    _lastPress = e.pointerPress;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    e.pointerClick.reset();
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag.reset();
}

void EventSystem::EnterExit(GameObject* over) {
    PointerEventData& e = _pointer;
    // A null object does not return here: the hovered object may have been destroyed, and its
    // surviving ancestors still need their exits.
    if (over && over == e.pointerEnter.get()) return;
    std::vector<GameObject*> next = Chain(over);
    // Exits go to the previously hovered objects that are not above the new one, nearest first.
    std::vector<Ref<GameObject>> previous = _hovered;
    for (auto& ref : previous) {
        GameObject* go = ref.get();
        if (!go || std::find(next.begin(), next.end(), go) != next.end()) continue;
        ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    e.pointerEnter = over;
    std::vector<Ref<GameObject>> hovered;
    for (GameObject* go : next) {
        Ref<GameObject> ref(go);
        // Objects in both chains get neither event. Moving from A to its sibling B under panel P
        // changes the chain from A, P to B, P, so A exits, B enters and P hears nothing.
        bool was = std::any_of(previous.begin(), previous.end(),
                               [&](const Ref<GameObject>& r) { return r.get() == go; });
        if (!was && ref)
            ExecuteEvents::Execute<IPointerEnterHandler>(
                go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        hovered.push_back(ref);
    }
    _hovered = std::move(hovered);
}
