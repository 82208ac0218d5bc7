/*
 * Answers a callback's questions about a collision from the two collider pointers it was built
 * with. The body, object and transform getters give nullptr when their collider is null. The three
 * contact getters share one list, which is filled on first use.
 */
#include "platform/physics/Collision2D.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody2D* Collision2D::rigidbody() const {
    return _collider ? _collider->attachedRigidbody() : nullptr;
}

Rigidbody2D* Collision2D::otherRigidbody() const {
    return _otherCollider ? _otherCollider->attachedRigidbody() : nullptr;
}

GameObject* Collision2D::gameObject() const {
    return _collider ? _collider->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    return _collider ? _collider->transform() : nullptr;
}

const std::vector<ContactPoint2D>& Collision2D::contacts() const {
    // The flag is set even when a collider is null, so the world is read at most once and later
    // calls return that same list, empty or not.
    if (!_read) {
        _read = true;
        if (_collider && _otherCollider)
            physics_detail::PhysicsWorld::Instance().ReadContacts(_otherCollider, _collider, _contacts);
    }
    return _contacts;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    const auto& all = contacts();
    if (index < 0 || index >= int(all.size())) {
        Debug::LogError("Collision2D.GetContact: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(all.size()) + " contacts).");
        return {};
    }
    return all[size_t(index)];
}

int Collision2D::GetContacts(std::vector<ContactPoint2D>& out) const {
    // Assignment replaces whatever the caller's vector held before.
    out = contacts();
    return int(out.size());
}
