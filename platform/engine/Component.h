// Components: everything attached to a game object, with the lifecycle hooks the game overrides.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

class GameObject;
class Transform;
class Collider2D;
class Collision2D;

/// The six collision and trigger hooks, one bit each: the physics sends an event only to components whose
/// type overrides its hook.
enum ContactHook : uint8_t {
    CollisionEnterHook = 1 << 0,
    CollisionStayHook = 1 << 1,
    CollisionExitHook = 1 << 2,
    TriggerEnterHook = 1 << 3,
    TriggerStayHook = 1 << 4,
    TriggerExitHook = 1 << 5,
    AllContactHooks = (1 << 6) - 1,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;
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

    /// The contact hooks this component's type overrides (all six for a component whose type was not
    /// seen when it was made, so it misses nothing).
    uint8_t contactHooks() const { return _contactHooks; }
    /// Rises whenever a component that handles a contact hook joins an object or goes: whoever keeps a
    /// summary of an object's handlers compares it.
    static unsigned contactHandlersVersion() { return s_contactHandlersVersion; }

    /// The contact hooks that T overrides, found when it is compiled. A hook T redeclares out of reach
    /// (protected or private) or overloads counts as overridden.
    template <class T>
    static constexpr uint8_t ContactHooksOf();

private:
    template <class C, class M>
    static C* OwnerOf(M C::*);
    /// Stamps a component being added with its type's hooks (GameObject::AddComponent does it).
    void SetContactHooks(uint8_t hooks);

    static inline unsigned s_contactHandlersVersion = 1;

    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _inBatch = false;       // waiting for the end of a template or scene build
    bool _isTransform = false;
    uint8_t _contactHooks = AllContactHooks;
};

// `&T::Hook` names the member of the nearest class that declares it: when that is Component's own, T left
// the hook alone. A hook redeclared out of reach (protected or private) or overloaded cannot be named from
// here, and counts as overridden.
#define ORCHARD_CONTACT_HOOK(Hook, Bit)                                               \
    if constexpr (requires { OwnerOf(&T::Hook); }) {                                  \
        if (!std::is_same_v<decltype(OwnerOf(&T::Hook)), Component*>) hooks |= (Bit); \
    } else {                                                                          \
        hooks |= (Bit);                                                               \
    }

template <class T>
constexpr uint8_t Component::ContactHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    unsigned hooks = 0;
    ORCHARD_CONTACT_HOOK(OnCollisionEnter2D, CollisionEnterHook)
    ORCHARD_CONTACT_HOOK(OnCollisionStay2D, CollisionStayHook)
    ORCHARD_CONTACT_HOOK(OnCollisionExit2D, CollisionExitHook)
    ORCHARD_CONTACT_HOOK(OnTriggerEnter2D, TriggerEnterHook)
    ORCHARD_CONTACT_HOOK(OnTriggerStay2D, TriggerStayHook)
    ORCHARD_CONTACT_HOOK(OnTriggerExit2D, TriggerExitHook)
    return uint8_t(hooks);
}

#undef ORCHARD_CONTACT_HOOK
