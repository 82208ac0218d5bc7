// A singleton component whose instance follows enabling: a newer copy stands in for the older one
// while it is enabled, and hands back when it is disabled.
#pragma once

#include "core/singletons/SingletonAccess.h"
#include "platform/engine/MonoBehaviour.h"

template <class T>
class SingletonMono : public MonoBehaviour {
public:
    /// The current instance, by the same find-or-create rule (and log) as SingletonBehaviour.
    static T* Instance() { return singleton_detail::FindOrCreate(instance); }
    /// True when an instance is set and alive; never searches or creates.
    static bool IsInstanceValid() { return static_cast<bool>(instance); }

    /// Creation hook: adopts an instance when none is set. Overrides call the base first.
    void Awake() override { CheckInstance(); }
    /// Overrides call the base first: an enabled copy takes over as the instance.
    void OnEnable() override { HandleEnabled(); }
    /// Overrides call the base first: a disabled instance hands back to the one it replaced.
    void OnDisable() override { HandleDisabled(); }

protected:
    /// True when this component is the instance; destroys nothing.
    bool CheckInstance() { return Instance() == static_cast<T*>(this); }

    /// The current instance, and the one that was current before the last takeover (never cleared).
    static inline Ref<T> instance;
    static inline Ref<T> instancePrevious;

private:
    void HandleEnabled() {
        T* self = static_cast<T*>(this);
        if (Instance() == self) return;
        instancePrevious = instance;
        instance = self;
    }
    // Only the current instance hands back; disabling any other copy leaves the instance alone.
    void HandleDisabled() {
        T* self = static_cast<T*>(this);
        if (instance.get() != self) return;
        T* previous = instancePrevious.get();
        if (previous && previous != self) instance = previous;
    }
};
