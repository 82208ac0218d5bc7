// The base of every 2D collider: a shape in the collider's own space (offset and the transform's scale
// applied), attached to the nearest body up the hierarchy or, without one, standing as a static shape.
// Each collider is switched on and off on its own; a trigger reports overlaps instead of colliding.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsDetail.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;
    std::string_view TypeName() const override { return "UnityEngine.Collider2D"; }

    /// A trigger reports enter, stay and exit to both objects and does not push anything.
    bool isTrigger() const { return _isTrigger; }
    /// Switching it on an enabled collider ends its contacts (exits at once) and finds them again.
    void SetIsTrigger(bool on);
    /// Where the shape sits in the collider's local space.
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    /// The surface material (none: friction 0.4, bounciness 0).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;
    /// Density (1 by default), used for the mass of a body that has useAutoMass.
    float density() const { return _density; }
    /// A negative or non-finite density is logged and ignored.
    void SetDensity(float density);

    /// The body this collider is attached to, or nullptr while it stands as a static shape or is off.
    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    /// The world box around the shape (centred on the transform with no size while the collider is off
    /// or has no shape).
    Bounds bounds() const;
    /// Whether a world point lies inside the shape (never for edges, nor while the collider is off).
    bool OverlapPoint(Vector2 point) const;
    /// How many Box2D shapes stand for this collider now (0 while off or while its size or scale is 0).
    int shapeCount() const { return int(_fixtures.size()); }

    /// Puts the shape into the world; if it overlaps others, the enter is reported after the next step.
    void OnEnable() override;
    /// Takes the shape out; every touch or overlap it had reports its exit at once.
    void OnDisable() override;

protected:
    Collider2D();
    /// Writes the collider's shapes, in its own local space with the offset applied, through the sink.
    virtual void BuildShapes(physics_detail::ShapeSink& sink) const = 0;
    /// Subclasses call this when their geometry (radius, size, points) changes.
    void ShapeChanged();

private:
    friend class Rigidbody2D;
    friend class physics_detail::PhysicsWorld;

    Rigidbody2D* FindBody() const;
    void Attach();
    void Detach();
    void DestroyFixtures();
    /// Recomputes the shapes; rebuilds the fixtures when they differ (always when `force`).
    void RefreshShapes(bool force);
    void ApplyMaterial();
    void Wake();

    bool _isTrigger = false;
    Vector2 _offset;
    std::shared_ptr<PhysicsMaterial2D> _material;
    unsigned _materialVersion = 0;
    const PhysicsMaterial2D* _materialSeen = nullptr;
    float _density = 1;

    bool _inWorld = false;              // between OnEnable and OnDisable
    Transform* _transform = nullptr;    // its object's transform, kept for the step's loops
    bool _onBodyTransform = false;      // attached to a body on its own object
    Rigidbody2D* _rigidbody = nullptr;  // the body it is attached to
    b2Body* _host = nullptr;            // the Box2D body its fixtures are on
    b2Body* _ownBody = nullptr;         // its own static body when no Rigidbody2D holds it
    std::vector<b2Fixture*> _fixtures;
    std::unique_ptr<physics_detail::ShapeSet> _shapes;  // the shapes the fixtures were built from
    physics_detail::ChainStamp _stamp;
    int _layer = 0;                  // the layer the contact filter uses
    int _index = -1;                 // place in the world's list
    int _freeIndex = -1;             // place in the world's list of colliders off their body's transform
    int _pairCount = 0;              // standing or pending contact pairs
    uint8_t _listeners = 0;          // the hooks handled where its events go (see PhysicsWorld)
    unsigned _listenersVersion = 0;  // the handlers' version they were gathered at; 0: gather again
    bool _loggedBadShape = false;
    bool _loggedBadPose = false;
};
