// The base of the game's managers: one component per type, reached from anywhere through Instance().
//
//   class GameData : public SingletonBehaviour<GameData> {
//       ORCHARD_TYPE(GameData, "GameData")
//   protected:
//       void OnAwakeInstance() override;   // set-up: runs only in the copy that is the instance
//   };
#pragma once

#include "core/singletons/SingletonAccess.h"
#include "platform/engine/MonoBehaviour.h"

template <class T>
class SingletonBehaviour : public MonoBehaviour {
public:
    /// The current instance: the live one, else the first active copy found, else a new object named after
    /// the full type name (with an error log). While quitting or unloading a scene: nullptr, same log.
    static T* Instance() { return singleton_detail::FindOrCreate(instance); }
    /// True when an instance is set and alive; never searches or creates.
    static bool IsInstanceValid() { return static_cast<bool>(instance); }
    /// The live instance not waiting for its destroy, or nullptr; never searches or creates one (for
    /// hooks and callbacks that must not build a manager).
    static T* Existing() {
        T* current = instance.get();
        return current && !current->IsPendingDestroy() ? current : nullptr;
    }

    /// Creation hook: keeps this copy when it is the instance and runs OnAwakeInstance; removes a duplicate.
    /// Final so that no subclass set-up can run in a duplicate: put set-up in OnAwakeInstance.
    void Awake() final {
        if (CheckInstance()) OnAwakeInstance();
    }

protected:
    /// True when this component is the instance; otherwise switches it off and destroys it (the component
    /// only: its object and the object's other components stay) and returns false.
    bool CheckInstance() {
        if (Instance() == static_cast<T*>(this)) return true;
        // Off at once, so the duplicate runs no enable, start or update hook before its deferred destroy.
        SetEnabled(false);
        Object::Destroy(this);
        return false;
    }
    /// The subclass's own set-up; runs from the creation hook only in the copy that is the instance.
    virtual void OnAwakeInstance() {}

    /// The current instance; reads as none once destroyed and is never cleared.
    static inline Ref<T> instance;
};
