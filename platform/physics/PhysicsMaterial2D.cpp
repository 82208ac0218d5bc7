/*
 * Creates shared materials and checks their values: a setter returns on non-finite input before
 * changing anything, brings an out-of-range value to the nearest limit, then stores it and raises
 * the material's own counter and the one common to all materials.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string name, float friction,
                                                             float bounciness) {
    auto m = std::make_shared<PhysicsMaterial2D>(std::move(name));
    // Through the setters, so a refused argument leaves the field's default in place.
    m->SetFriction(friction);
    m->SetBounciness(bounciness);
    return m;
}

void PhysicsMaterial2D::SetFriction(float friction) {
    if (!std::isfinite(friction)) {
        Debug::LogError("PhysicsMaterial2D '" + _name + "' refused a non-finite friction.");
        return;
    }
    if (friction < 0) {
        Debug::LogWarning("PhysicsMaterial2D '" + _name + "': friction " + std::to_string(friction) +
                          " is below 0; 0 is used.");
        friction = 0;
    }
    _friction = friction;
    // Both counters rise even if the stored value is the same as before; the shared one sends the
    // next sync through all colliders.
    ++_version;
    ++s_changes;
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) {
        Debug::LogError("PhysicsMaterial2D '" + _name + "' refused a non-finite bounciness.");
        return;
    }
    if (bounciness < 0 || bounciness > 1) {
        Debug::LogWarning("PhysicsMaterial2D '" + _name + "': bounciness " + std::to_string(bounciness) +
                          " is outside 0..1; it is clamped.");
        bounciness = Mathf::Clamp01(bounciness);
    }
    _bounciness = bounciness;
    ++_version;
    ++s_changes;
}
