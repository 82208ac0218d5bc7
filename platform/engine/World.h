// The engine's world: every live object and component, the lifecycle rules, deferred destroys and
// routines. Internal to the platform layer; game code reaches it through GameObject, Object and Engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

struct RoutineState {
    MonoBehaviour* host = nullptr;
    Routine::Handle top;
    Routine::Handle leaf;
    RoutineWait wait;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool faulted = false;

    bool Ready() const;
    void Resume();
    void Stop();
    void Finish();
};

class World {
public:
    static World& Get();

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; nulls are compacted away
    std::vector<Component*> components;                // dispatch order (creation); nulls compacted
    std::vector<Object*> destroyQueue;
    std::vector<std::shared_ptr<RoutineState>> routines;  // start order
    int buildDepth = 0;
    int immediateDepth = 0;
    std::vector<Component*> buildQueue;
    bool unloading = false;
    int sceneForNewObjects = 0;  // the scene being built, else the active one
    bool quitting = false;
    size_t nullObjects = 0, nullComponents = 0;

    GameObject* NewObject(std::string name, Transform* parent,
                          std::unique_ptr<Transform> transform = nullptr);
    void Attach(GameObject& go, std::unique_ptr<Component> c);
    /// Runs the creation hook and, on an active object, the enable hook.
    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    /// Recomputes active-in-hierarchy below `go` and runs the hooks of every component whose state changed.
    void RefreshActive(GameObject* go);
    void QueueDestroy(Object* o);
    void FlushDestroys();
    void DestroyAllNow(bool includePersistent);
    void EndBuild();
    bool Building() const { return buildDepth > 0 && immediateDepth == 0; }

    void RunRoutines();
    /// Runs Start on every active, enabled component that has not started yet.
    void StartPass();
    enum class Hook { FixedUpdate, Update, LateUpdate };
    /// Runs one per-frame hook on every started, active and enabled component, over a snapshot.
    void HookPass(Hook hook);
    void Reset();

private:
    void DestroyComponentNow(Component* c);
    void DestroyObjectNow(GameObject* go);
    void Compact();
};
