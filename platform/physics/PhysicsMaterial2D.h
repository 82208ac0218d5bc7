// Surface materials: the friction and bounciness shared by the colliders that use them.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/TypeName.h"

class PhysicsMaterial2D {
    ORCHARD_PLAIN_TYPE(PhysicsMaterial2D, "UnityEngine.PhysicsMaterial2D")
public:
    static constexpr float DefaultFriction = 0.4f;
    static constexpr float DefaultBounciness = 0.0f;

    explicit PhysicsMaterial2D(std::string name = "New Physics Material 2D") : _name(std::move(name)) {}
    /// A material to share between colliders (they hold it by shared pointer).
    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction = DefaultFriction,
                                                     float bounciness = DefaultBounciness);

    const std::string& name() const { return _name; }
    float friction() const { return _friction; }
    /// Friction is at least 0: a negative value is logged and set to 0, a non-finite one logged and ignored.
    void SetFriction(float friction);
    float bounciness() const { return _bounciness; }
    /// Bounciness lies in 0..1: a value outside is logged and clamped, a non-finite one logged and ignored.
    void SetBounciness(float bounciness);

    /// Rises on every change; colliders using the material take the change at the next step.
    unsigned version() const { return _version; }
    /// Rises on every change of any material (the physics looks at its colliders' materials only then).
    static unsigned changes() { return s_changes; }

private:
    static inline unsigned s_changes = 0;
    std::string _name;
    float _friction = DefaultFriction;
    float _bounciness = DefaultBounciness;
    unsigned _version = 0;
};
