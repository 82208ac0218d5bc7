// The position, rotation and scale of a game object, and its place among its parent's children.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Transform : public Component {
    ORCHARD_TYPE(Transform, "UnityEngine.Transform")
public:
    Transform();
    ~Transform() override = default;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    /// World-space pose, following the whole parent chain (rotation and scale included).
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// The product of the scales up the chain (exact without rotated non-uniform scales).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    /// Local point to world point, and back. A zero scale maps back to 0 on that axis.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    void Translate(Vector3 d) { SetPosition(position() + d); }

    Transform* parent() const { return _parent; }
    /// Re-parents; keeps the world pose when `worldPositionStays`. Refuses a parent inside its own subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return int(_children.size()); }
    /// The child at an index; nullptr and an error log when out of range.
    Transform* GetChild(int index) const;
    /// A direct child by name, or a path "a/b/c" of names; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();
    const std::vector<Transform*>& children() const { return _children; }

    /// Raised by every change of this transform's pose (physics and layout compare it).
    unsigned version() const { return _version; }

private:
    friend class GameObject;
    friend class World;
    void Touch() { ++_version; }

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    unsigned _version = 0;
};
