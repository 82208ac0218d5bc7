// What a collision callback receives: the two colliders as the receiving side sees them, their bodies,
// the relative velocity and the points of contact.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

namespace physics_detail {
class PhysicsWorld;
}

/// One point where two colliders touch.
struct ContactPoint2D {
    Vector2 point;             ///< the world point of contact
    Vector2 normal;            ///< unit normal from the incoming collider toward the receiver's own
    float separation = 0;      ///< distance between the surfaces there, negative while they overlap
    float normalImpulse = 0;   ///< impulse the solver applied along the normal in the last step
    float tangentImpulse = 0;  ///< impulse the solver applied along the surface in the last step
};

/// A collision as one of its two sides receives it. It lives only for the callback it is passed to (it
/// cannot be copied); keep a Ref to a collider or object to hold on to it past the callback.
class Collision2D {
public:
    Collision2D(const Collision2D&) = delete;
    Collision2D& operator=(const Collision2D&) = delete;

    /// The incoming collider: the one on the other object.
    Collider2D* collider() const { return _collider; }
    /// The receiver's own collider.
    Collider2D* otherCollider() const { return _otherCollider; }
    /// The body the incoming collider is attached to (nullptr for a collider without one).
    Rigidbody2D* rigidbody() const;
    /// The body of the receiver's own collider (nullptr when it has none).
    Rigidbody2D* otherRigidbody() const;
    /// The incoming collider's object and transform.
    GameObject* gameObject() const;
    Transform* transform() const;
    /// The incoming body's velocity minus the receiver's (at first touch for an enter event).
    Vector2 relativeVelocity() const { return _relativeVelocity; }

    /// How many points of contact the two colliders have now.
    int contactCount() const { return int(contacts().size()); }
    /// The points of contact now (read from the live contact when first asked).
    const std::vector<ContactPoint2D>& contacts() const;
    /// One point of contact; an index out of range logs an error and gives an empty point.
    ContactPoint2D GetContact(int index) const;
    /// Copies the points of contact into `out` and returns how many there are.
    int GetContacts(std::vector<ContactPoint2D>& out) const;

private:
    friend class physics_detail::PhysicsWorld;
    Collision2D(Collider2D* incoming, Collider2D* own, Vector2 relativeVelocity)
        : _collider(incoming), _otherCollider(own), _relativeVelocity(relativeVelocity) {}

    Collider2D* _collider;
    Collider2D* _otherCollider;
    Vector2 _relativeVelocity;
    mutable bool _read = false;
    mutable std::vector<ContactPoint2D> _contacts;
};
