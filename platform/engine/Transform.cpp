/*
 * Poses are stored relative to the parent, and world-space values are computed on demand by
 * walking up `_parent`, so moving a parent needs no update of its children. The world setters
 * convert their argument into the parent's space and hand it to the local setters, which raise the
 * version. Each link is held twice, as `_parent` here and as an entry in the parent's `_children`,
 * so SetParent has to change both. Re-parenting ends in World::RefreshActive, because the active
 * state depends on the ancestors.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
// An axis scaled to exactly zero gives 0 instead of infinity; a scale of 4 gives 0.25.
float SafeInverse(float s) {
    return s == 0.0f ? 0.0f : 1.0f / s;
}
}  // namespace

Transform::Transform() = default;

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.normalized();
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // The order is scale, rotate, translate. With position (10,0,0), no rotation and scale 2,
    // local (1,0,0) becomes (12,0,0) in the parent's space, and the parent maps it further up.
    Vector3 p = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The recursion undoes the outermost ancestor first, then this pose in reverse order: (12,0,0)
    // less position 10 is 2, and times 1/2 is 1.
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    Vector3 r = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    return {r.x * SafeInverse(_localScale.x), r.y * SafeInverse(_localScale.y),
            r.z * SafeInverse(_localScale.z)};
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation).normalized() : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    // The world rotation is parent * local, so the parent's inverse has to multiply from the left.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent)
        s = Vector3::Scale(s, p->_localScale);
    return s;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would make every walk up `_parent` endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Debug::LogError("Cannot make '" + name() + "' a child of its own subtree.");
        return;
    }
    // Read before the links change, since these values come from the old chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (_parent) {
        auto& s = _parent->_children;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 needs a local scale of 3.
        _localScale = {ws.x * SafeInverse(ps.x), ws.y * SafeInverse(ps.y), ws.z * SafeInverse(ps.z)};
    }
    Touch();
    // Comes last because it can run component hooks, which should find the new links and pose in
    // place.
    World::Get().RefreshActive(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index) + " of " +
                        std::to_string(_children.size()) + " on '" + name() + "'");
        return nullptr;
    }
    return _children[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Each round consumes one name, and the first match in sibling order wins. A trailing slash is
    // ignored, so "a/" finds "a".
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The clamp follows the removal, so the index is a position in the final list: moving A to 3
    // in [A,B,C] leaves [B,C], clamps to 2 and gives [B,C,A].
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(int(_parent->_children.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy, because each SetParent erases the child from `_children`.
    auto kids = _children;
    for (Transform* c : kids)
        c->SetParent(nullptr, true);
}
