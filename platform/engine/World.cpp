/*
 * Owns the game objects and takes their components through creation, enabling, start, per-frame
 * hooks and destruction. `objects` owns each GameObject, which in turn owns its components, while
 * `components` holds raw pointers in dispatch order and leaves transforms out. Destruction has two
 * steps: QueueDestroy only marks and queues, and FlushDestroys runs the final hooks and deletes.
 * Deleted entries become null slots until Compact removes them. Components attached inside a
 * BuildScope wait in `buildQueue` until the outermost scope closes.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Build.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->_sceneHandle = sceneForNewObjects;
    objects.push_back(std::move(owned));
    if (!transform) transform = std::make_unique<Transform>();
    transform->_gameObject = go;
    transform->_isTransform = true;
    // Marked awake by hand and never put in `components`, so a transform takes no part in the hook
    // passes.
    transform->_awake = true;
    go->_transform = transform.get();
    go->_components.push_back(std::move(transform));
    if (parent) {
        // Passing false keeps the local pose of a supplied transform. SetParent also refreshes the
        // active state, so an object made under an inactive parent becomes inactive.
        go->_transform->SetParent(parent, false);
    }
    return go;
}

void World::Attach(GameObject& go, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = &go;
    go._components.push_back(std::move(c));
    components.push_back(raw);
    // A component added to an object already due for destruction goes with it, so it carries the
    // same mark.
    if (go.IsPendingDestroy()) raw->_pendingDestroy = true;
    if (Building()) {
        // Tells RefreshActive to leave this component alone, so that it wakes in EndBuild, after
        // the batch is assembled.
        raw->_inBatch = true;
        buildQueue.push_back(raw);
        return;
    }
    if (go.activeInHierarchy()) Awaken(raw);
}

void World::Awaken(Component* c) {
    if (c->_awake) return;
    // Set before the call, so that an activation triggered from inside Awake cannot run Awake
    // again.
    c->_awake = true;
    SafeCall([&] { c->Awake(); });
    Enable(c);
}

void World::Enable(Component* c) {
    // `_enableCalled` pairs the hooks: OnEnable runs once, then not again until Disable has
    // cleared the flag. The conditions are checked here because Awake may have just disabled the
    // component or its object.
    if (!c->_awake || c->_enableCalled || !c->_enabled || !c->_gameObject->activeInHierarchy()) return;
    c->_enableCalled = true;
    SafeCall([&] { c->OnEnable(); });
}

void World::Disable(Component* c) {
    if (!c->_enableCalled) return;
    c->_enableCalled = false;
    SafeCall([&] { c->OnDisable(); });
}

void World::RefreshActive(GameObject* root) {
    // First settle the state of the whole subtree, then run hooks, so a hook sees the final picture.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        Transform* p = go->_transform->parent();
        // A parent is popped before its children are pushed, so its state is already settled when
        // they read it.
        bool now = go->_activeSelf && (!p || p->gameObject()->_activeInHierarchy);
        // An unchanged object ends the descent, since its children depend only on their own flag
        // and on this state.
        if (now == go->_activeInHierarchy) continue;
        go->_activeInHierarchy = now;
        changed.push_back(go);
        auto& kids = go->_transform->children();
        // Pushed in reverse so that the stack yields the children in sibling order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    for (GameObject* go : changed) {
        std::vector<Component*> comps;
        for (auto& c : go->_components)
            if (!c->_isTransform) comps.push_back(c.get());
        for (Component* c : comps) {
            Ref<Component> alive(c);
            if (!alive) continue;
            // Read afresh for each component, because an earlier hook may have switched the object
            // again.
            if (go->_activeInHierarchy) {
                if (!c->_awake) {
                    if (!c->_inBatch) Awaken(c);
                } else {
                    Enable(c);
                }
            } else {
                Disable(c);
                c->OnHierarchyDeactivated();
            }
        }
    }
}

void World::EndBuild() {
    std::vector<Component*> queue;
    // The queue is emptied first, so a build scope opened by a hook below fills and drains its own
    // queue without disturbing this loop.
    queue.swap(buildQueue);
    // All flags are cleared before the first Awake. If that Awake activates another queued
    // component's object, RefreshActive can wake the component at once, and `_awake` keeps the
    // loop below from repeating it.
    for (Component* c : queue)
        c->_inBatch = false;
    for (Component* c : queue) {
        // A component destroyed for good during the build has left the world; its slot was nulled.
        if (std::find(components.begin(), components.end(), c) == components.end()) continue;
        // A component on an inactive object stays asleep until RefreshActive sees the object
        // become active.
        if (c->_gameObject->activeInHierarchy()) Awaken(c);
    }
}

void World::QueueDestroy(Object* o) {
    if (!o || o->_pendingDestroy) return;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->_isTransform) {
            Debug::LogError(
                "Destroying the transform component is not permitted. Destroy the game object instead.");
            return;
        }
        c->_pendingDestroy = true;
    } else if (auto* go = dynamic_cast<GameObject*>(o)) {
        // The whole subtree is marked at once, but only the top object is queued, because deleting
        // it takes the descendants along.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_pendingDestroy = true;
            for (auto& c : g->_components)
                c->_pendingDestroy = true;
            for (Transform* t : g->_transform->children())
                stack.push_back(t->gameObject());
        }
    }
    destroyQueue.push_back(o);
}

void World::FlushDestroys() {
    // Repeats because the destroy hooks may queue further objects, which then go in the same
    // flush.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        for (Object* o : destroyQueue)
            queue.emplace_back(o);
        destroyQueue.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            if (!o) continue;  // went with an object destroyed earlier in this pass
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else
                DestroyComponentNow(static_cast<Component*>(o));
        }
    }
    Compact();
}

void World::DestroyComponentNow(Component* c) {
    Ref<Component> alive(c);
    Disable(c);
    c->OnHierarchyDeactivated();
    // OnDestroy runs only for a component that had its Awake; one whose object was never active
    // goes without it.
    if (c->_awake && alive) SafeCall([&] { c->OnDestroy(); });
    if (!alive) return;
    auto it = std::find(components.begin(), components.end(), c);
    if (it != components.end()) {
        *it = nullptr;
        ++nullComponents;
    }
    auto& list = c->_gameObject->_components;
    for (auto i = list.begin(); i != list.end(); ++i)
        if (i->get() == c) {
            auto owned = std::move(*i);  // deleted after it has left the list
            list.erase(i);
            break;
        }
}

// Works in phases over the whole subtree: collect it parents first, disable every component, run
// OnDestroy, cut the link to the outer parent, then delete. Disabling everything first means that
// no OnDestroy runs while components collected later are still enabled.
void World::DestroyObjectNow(GameObject* root) {
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.emplace_back(g);
        auto& kids = g->_transform->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    auto eachComponent = [&](auto&& f) {
        for (auto& ref : subtree) {
            if (!ref) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : ref->_components)
                if (!c->_isTransform) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (c) f(c.get());
        }
    };
    eachComponent([&](Component* c) {
        Disable(c);
        c->OnHierarchyDeactivated();
    });
    eachComponent([&](Component* c) {
        if (c->_awake) SafeCall([&] { c->OnDestroy(); });
    });
    if (GameObject* r = subtree.front().get()) {
        if (Transform* p = r->_transform->_parent) {
            auto& siblings = p->_children;
            // The outer parent survives, so its child list must not keep a pointer to the deleted
            // transform.
            siblings.erase(std::remove(siblings.begin(), siblings.end(), r->_transform), siblings.end());
            r->_transform->_parent = nullptr;
        }
    }
    // Walks the parents-first list backwards, so children are deleted before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = it->get();
        if (!g) continue;
        for (auto& c : g->_components) {
            auto ci = std::find(components.begin(), components.end(), c.get());
            if (ci != components.end()) {
                *ci = nullptr;
                ++nullComponents;
            }
        }
        // The children are gone by now, so these pointers are dropped before the transform itself
        // goes.
        g->_transform->_children.clear();
        g->_transform->_parent = nullptr;
        for (auto& slot : objects)
            if (slot.get() == g) {
                auto owned = std::move(slot);  // slot becomes null, compacted later
                ++nullObjects;
                break;
            }
    }
}

void World::Compact() {
    // The counters spare a scan of the list when nothing was removed.
    if (nullComponents) {
        components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
        nullComponents = 0;
    }
    if (nullObjects) {
        objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
        nullObjects = 0;
    }
}

void World::DestroyAllNow(bool includePersistent) {
    // `_persistent` is tested on roots alone, so a persistent root keeps its whole subtree.
    std::vector<GameObject*> roots;
    for (auto& o : objects)
        if (o && !o->_transform->parent() && (includePersistent || !o->_persistent)) roots.push_back(o.get());
    for (GameObject* r : roots)
        QueueDestroy(r);
    FlushDestroys();
}

void World::RunRoutines() {
    size_t n = routines.size();
    // Routines added during the pass wait for the next call: with n = 3, a fourth at index 3 is
    // not reached. The second bound covers a list that shrinks while a routine runs.
    for (size_t i = 0; i < n && i < routines.size(); ++i) {
        // A shared copy keeps the state alive through Resume even if the list changes.
        std::shared_ptr<RoutineState> st = routines[i];
        if (st->finished || st->stopRequested) continue;
        bool ready = false;
        try {
            ready = st->Ready();
        } catch (...) {
            Debug::LogException(std::current_exception());
            st->Stop();
            continue;
        }
        if (ready) st->Resume();
    }
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](auto& s) { return s->finished; }),
                   routines.end());
}

// Destroys wait for the frame's end, so every pointer of a snapshot stays valid through a pass.
void World::StartPass() {
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot) {
        // An inactive component stays unstarted and is picked up by a later pass once it is
        // active.
        if (!c || c->_started || !c->isActiveAndEnabled()) continue;
        c->_started = true;
        SafeCall([&] { c->Start(); });
    }
}

void World::HookPass(Hook hook) {
    std::vector<Component*> snapshot = components;
    for (Component* c : snapshot) {
        // Requiring `_started` keeps the per-frame hooks from running before Start. Activity is
        // tested on reaching each component, so one disabled by an earlier hook is skipped in the
        // same pass.
        if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
        // Caught per component, so one that throws does not keep the rest from their turn.
        try {
            switch (hook) {
                case Hook::FixedUpdate:
                    c->FixedUpdate();
                    break;
                case Hook::Update:
                    c->Update();
                    break;
                case Hook::LateUpdate:
                    c->LateUpdate();
                    break;
            }
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void World::Reset() {
    // Stays true while the destroy hooks run, so code they reach can tell a shutdown from an
    // ordinary destroy.
    quitting = true;
    DestroyAllNow(true);
    for (auto& r : routines)
        r->Stop();
    routines.clear();
    objects.clear();
    components.clear();
    destroyQueue.clear();
    buildQueue.clear();
    buildDepth = immediateDepth = 0;
    nullObjects = nullComponents = 0;
    unloading = false;
    quitting = false;
}

BuildScope::BuildScope() {
    ++World::Get().buildDepth;
}
BuildScope::~BuildScope() {
    World& w = World::Get();
    // The depth is already 0 when EndBuild runs, so components attached by the waking hooks wake
    // at once instead of being queued. Inner scopes only lower the count.
    if (--w.buildDepth == 0) w.EndBuild();
}
ImmediateScope::ImmediateScope() {
    // Suspends batching inside an open build: with both depths at 1, Building() is false and
    // Attach wakes components immediately.
    ++World::Get().immediateDepth;
}
ImmediateScope::~ImmediateScope() {
    --World::Get().immediateDepth;
}
