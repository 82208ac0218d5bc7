// Components: everything attached to a game object, with the lifecycle hooks the game overrides.
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

class GameObject;
class Transform;
class Collider2D;
class Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;
    std::string_view TypeName() const override { return "Component"; }

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The component's own switch; hooks run only while it is on and its object is active.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    /// Enabled, on an object that is active in the hierarchy, and awake.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks. Every hook that throws is logged and skipped.
    /// Runs once, when the component is added to an active object (or when its object first becomes active).
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Runs once, before the component's first update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Runs when the component (or its object) is really destroyed, at the end of the frame.
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    /// Called by the object when its active-in-hierarchy state changes (routine hosts stop theirs).
    virtual void OnHierarchyDeactivated() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _inBatch = false;       // waiting for the end of a template or scene build
    bool _isTransform = false;
};
