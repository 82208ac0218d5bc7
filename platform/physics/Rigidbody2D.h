// A 2D rigid body over Box2D: dynamic, kinematic or static, switched at run time. The body follows its
// transform (moving the transform or an ancestor teleports it at the next step) and a moving body writes
// its pose back to the transform after every step (the turn as a rotation about z). Colliders on its object
// and on descendants without a nearer body are attached to it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsDetail.h"

class b2Body;
class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
/// Whether the body may sleep, and how it starts.
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
/// Force: applied over the step (mass times acceleration). Impulse: an instant change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
    ORCHARD_TYPE(Rigidbody2D, "UnityEngine.Rigidbody2D")
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _type; }
    /// Switches the kind of body at once; touching contacts are found again at the next step.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _type == RigidbodyType2D::Kinematic; }
    /// Kinematic when true, dynamic when false.
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    /// Linear velocity in world units per second.
    Vector2 velocity() const;
    /// Sets the linear velocity now (a non-finite value is logged and ignored); a static body keeps 0.
    void SetVelocity(Vector2 v);
    /// Angular velocity in degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return _freezeRotation; }
    /// A frozen body does not turn from contacts or torque (its angular velocity becomes 0).
    void SetFreezeRotation(bool on);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    /// The body's mass (1 by default). With useAutoMass the mass comes from the colliders' density and area.
    float mass() const;
    /// A mass that is not positive and finite is logged and ignored.
    void SetMass(float mass);
    bool useAutoMass() const { return _autoMass; }
    void SetUseAutoMass(bool on);
    /// Linear damping (0 by default) and angular damping (0.05 by default); negative values are refused.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    /// A body that is not simulated takes no part in the world: its contacts end (exits are reported at
    /// once).
    bool simulated() const { return _simulated; }
    void SetSimulated(bool on);

    RigidbodySleepMode2D sleepMode() const { return _sleepMode; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    /// Whether the world has put the body to sleep (a body not in the world reads as sleeping).
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    /// Puts the body to sleep now (its velocities become 0) / wakes it now.
    void Sleep();
    void WakeUp();

    /// The body's position in the world (its transform's while the body is not in the world).
    Vector2 position() const;
    /// The body's angle in degrees, counter-clockwise, not wrapped.
    float rotation() const;

    /// Moves the body to `position` during the next step. A kinematic body sweeps there (pushing dynamic
    /// bodies on its way) and arrives exactly; a dynamic body is placed there when the step begins.
    void MovePosition(Vector2 position);
    /// Turns the body to `degrees` during the next step, the same way.
    void MoveRotation(float degrees);
    /// The same with the z angle of a rotation.
    void MoveRotation(Quaternion rotation);
    /// Sets the body's angle when the next step begins.
    void SetRotation(float degrees);
    /// The same with the z angle of a rotation.
    void SetRotation(Quaternion rotation);

    /// Adds a force (over the next step) or an impulse (now) at the centre of mass; wakes the body.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    /// How many enabled colliders are attached to this body.
    int attachedColliderCount() const { return int(_colliders.size()); }

    /// Creates the body in the world at the transform's pose and attaches the colliders below it.
    void OnEnable() override;
    /// Removes the body; its colliders that stay enabled become static or move to a body further up.
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class physics_detail::PhysicsWorld;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void ApplySleepMode();
    void KeepState();  // copies the live body's velocities into the fields before the body goes

    void QueueMove();

    b2Body* _body = nullptr;
    Transform* _transform = nullptr;  // its object's transform, kept for the step's loops
    bool _live = false;               // the body exists and colliders may attach to it
    bool _queued = false;             // listed among the bodies with moves for the next step
    int _index = -1;                  // place in the world's list
    std::vector<Collider2D*> _colliders;
    float _z = 0;              // the transform's world z, kept when writing back
    Vector2 _writtenPosition;  // the pose last written to or read from the transform
    float _writtenAngle = 0;   // radians
    bool _loggedBadPose = false;
    bool _holdAsleep = false;  // started asleep: stays so until the next step begins or a wake-up
    uint64_t _holdStep = 0;    // the steps begun when it was held
    bool HeldAsleep() const;

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    RigidbodySleepMode2D _sleepMode = RigidbodySleepMode2D::StartAwake;
    Vector2 _velocity;
    float _angularVelocity = 0;  // radians per second
    float _gravityScale = 1;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _autoMass = false;
    bool _simulated = true;

    // Moves waiting for the next step.
    bool _moveQueued = false, _moveRotationQueued = false, _setRotationQueued = false;
    Vector2 _moveTarget;
    float _moveRotationTarget = 0, _setRotationTarget = 0;  // radians
    // A kinematic sweep in progress inside a step: the velocities to restore and the exact arrival.
    bool _sweeping = false, _sweepingRotation = false;
    Vector2 _sweepRestoreVelocity;
    float _sweepRestoreAngular = 0;
};
