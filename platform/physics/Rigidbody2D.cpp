/*
 * Keeps the settings of a 2D body in fields and mirrors them onto a Box2D body that is made on
 * enable and destroyed on disable. Setters check and store their value first and then forward it
 * if a body exists, so what is set while disabled takes effect when CreateBody fills the
 * definition. Velocities flow back as well: the live body owns them, and DestroyBody copies them
 * out so that they survive a disable and enable. Moves and turns are only recorded here and listed
 * with PhysicsWorld, which carries them out in its next step. Stored angles are radians, while
 * plain numbers in the public calls are degrees.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

using physics_detail::PhysicsWorld;

namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool InRange(Vector2 v) {
    return Finite(v) && std::fabs(v.x) <= physics_detail::MaxCoordinate &&
           std::fabs(v.y) <= physics_detail::MaxCoordinate;
}

/// The angle of a rotation's x axis about z, in radians.
float ZAngle(Quaternion q) {
    // The turn is read from where the x axis lands in the xy plane, so a tilt about x or y has no
    // angle of its own: half a turn about y sends x to -x and reads as half a turn about z.
    Vector3 right = q.normalized() * Vector3::right();
    return std::atan2(right.y, right.x);
}

// Returns void so that a setter can log and leave in one statement, with its field and the live
// body unchanged.
void Refuse(const Rigidbody2D* body, const std::string& call, const std::string& why) {
    Debug::LogError("Rigidbody2D." + call + " on '" + body->name() + "' refused " + why + ".");
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (_body) DestroyBody();
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get();
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    if (_body) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    Transform* t = transform();
    physics_detail::Pose2D pose = physics_detail::WorldPose(t);
    // Box2D asserts on a non-finite position or angle, so a bad pose must be replaced before the
    // definition is filled. DestroyBody leaves the written pose alone, which lets a body enabled
    // again at a bad transform return to where it last stood.
    if (!physics_detail::PoseIsSane(pose)) {
        Debug::LogError(
            "Physics: '" + name() +
            "' was given a non-finite or out-of-range position; its body keeps its last good pose.");
        _loggedBadPose = true;
        pose.position = Vector3(_writtenPosition.x, _writtenPosition.y, std::isfinite(_z) ? _z : 0.0f);
        pose.angle = _writtenAngle;
    }
    b2BodyDef def;
    def.type = ToBox2D(_type);
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    if (_type != RigidbodyType2D::Static) {
        def.linearVelocity.Set(_velocity.x, _velocity.y);
        // Fixed rotation in Box2D stops torques but not a spin the body starts with, so a frozen
        // body has to start at zero.
        def.angularVelocity = _freezeRotation ? 0.0f : _angularVelocity;
    }
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.allowSleep = _sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = true;
    def.fixedRotation = _freezeRotation;
    def.gravityScale = _gravityScale;
    def.enabled = _simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = w.world().CreateBody(&def);
    _transform = t;
    _z = pose.position.z;
    _writtenPosition = {pose.position.x, pose.position.y};
    _writtenAngle = pose.angle;
    // A move requested while there was no body only set these flags and was never listed with the
    // world; it is dropped here.
    _moveQueued = _moveRotationQueued = _setRotationQueued = false;
    w.Add(this);
    // Must precede the loop below, because colliders attach only to a live body.
    _live = true;
    // Colliders at or below this object whose nearest body is now this one move onto it.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        // Skips colliders outside the world, those already attached here and those with a nearer
        // body. The rest leave the static shape or the higher body they were on.
        if (!c->_inWorld || c->_rigidbody == this || c->FindBody() != this) continue;
        c->Detach();
        c->Attach();
    }
    // Runs after the colliders have moved over, since the centre and spread of the mass come from
    // their shapes.
    ApplyMass();
    if (_sleepMode == RigidbodySleepMode2D::StartAsleep) {
        _body->SetAwake(false);
        _holdAsleep = true;  // colliders attaching before the first step must not wake it
        _holdStep = w.stepsBegun();
    }
}

// The order matters: velocities are saved while the body exists, colliders detach before it goes,
// and they attach elsewhere only once this body is no longer live.
void Rigidbody2D::DestroyBody() {
    if (!_body) return;
    PhysicsWorld& w = PhysicsWorld::Instance();
    KeepState();
    _live = false;
    // A copy, because the list is emptied below while the same colliders are still needed for the
    // last loop.
    std::vector<Collider2D*> attached = _colliders;
    for (Collider2D* c : attached)
        c->Detach();
    _colliders.clear();
    // The world's lists hold raw pointers to this component and its Box2D body, so they let go
    // before Box2D frees it.
    w.Remove(this);
    w.world().DestroyBody(_body);
    _body = nullptr;
    // Colliders that stay switched on stand as static shapes or move to a body further up.
    for (Collider2D* c : attached)
        if (c->_inWorld && !c->_host && !c->IsPendingDestroy() && c->isActiveAndEnabled()) c->Attach();
}

// Steps change the velocities inside Box2D without touching the fields, which are stale until this
// copy. CreateBody hands them to the next body.
void Rigidbody2D::KeepState() {
    if (!_body) return;
    b2Vec2 v = _body->GetLinearVelocity();
    _velocity = {v.x, v.y};
    _angularVelocity = _body->GetAngularVelocity();
}

void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Recomputes mass, centre and inertia from the fixtures, undoing an earlier override. With
    // auto mass that is already the result.
    _body->ResetMassData();
    if (_autoMass) return;
    // The colliders give the shape of the mass (its centre and spread); the body's own mass sets its size.
    b2MassData data;
    _body->GetMassData(&data);
    float centre2 = b2Dot(data.center, data.center);
    float computed = data.mass;
    // Box2D gives the inertia about the body's origin; taking off mass times squared centre
    // distance leaves the part about the centre. That part scales with the mass and is then
    // shifted back. With computed mass 2, squared distance 1 and I = 5 the spread is 3, so a mass
    // of 4 gives 3 * 2 + 4 * 1 = 10.
    float spread = data.I - computed * centre2;
    float inertia = 0;
    if (computed > 0 && spread > 0 && !_freezeRotation) {
        inertia = spread * (_mass / computed) + _mass * centre2;
        // With a centre far from the origin, float rounding can swallow the spread. Zero inertia
        // means that torques do not turn the body.
        if (!(inertia - _mass * centre2 > 0)) inertia = 0;  // Box2D insists on a positive remainder
    }
    data.mass = _mass;
    data.I = inertia;
    _body->SetMassData(&data);
}

// ---- properties ---------------------------------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic &&
        type != RigidbodyType2D::Static) {
        Refuse(this, "bodyType", "an unknown body type");
        return;
    }
    if (type == _type) return;
    _type = type;
    if (type == RigidbodyType2D::Static) {
        // The fields are cleared too, or a later switch back to dynamic while disabled would bring
        // the old speed back.
        _velocity = {};
        _angularVelocity = 0;
    }
    if (!_body) return;
    _body->SetType(ToBox2D(type));
    // SetType resets the mass to what the fixtures give, so the body's own mass has to be applied
    // again.
    ApplyMass();
    // Box2D ends the body's contacts and finds them again; resting neighbours must wake to see them.
    for (Collider2D* c : _colliders)
        PhysicsWorld::Instance().WakeOverlapping(c);
}

Vector2 Rigidbody2D::velocity() const {
    if (!_body) return _velocity;
    const b2Vec2& v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) return Refuse(this, "velocity", "a non-finite velocity");
    if (_type == RigidbodyType2D::Static) return;
    _velocity = v;
    if (_body) _body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return (_body ? _body->GetAngularVelocity() : _angularVelocity) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        return Refuse(this, "angularVelocity", "a non-finite angular velocity");
    if (_type == RigidbodyType2D::Static || _freezeRotation) return;  // a frozen body does not turn
    _angularVelocity = degreesPerSecond * Mathf::Deg2Rad;
    if (_body) _body->SetAngularVelocity(_angularVelocity);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    if (on == _freezeRotation) return;
    _freezeRotation = on;
    if (on) _angularVelocity = 0;
    if (!_body) return;
    _body->SetFixedRotation(on);
    // SetFixedRotation also resets the mass data, in both directions.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return Refuse(this, "gravityScale", "a non-finite gravity scale");
    _gravityScale = scale;
    if (!_body) return;
    _body->SetGravityScale(scale);
    // A new gravity scale does not wake a body by itself, and a sleeping one would go on hanging
    // where it is.
    _body->SetAwake(true);
}

// With auto mass on but no live dynamic body there is nothing computed to read, so the stored mass
// is returned.
float Rigidbody2D::mass() const {
    if (_body && _autoMass && _body->GetType() == b2_dynamicBody) return _body->GetMass();
    return _mass;
}

// While auto mass is on the value is only stored; it takes hold once auto mass is switched off.
void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0)
        return Refuse(this, "mass", "a mass that is not positive and finite");
    _mass = mass;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    _autoMass = on;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) return Refuse(this, "drag", "a negative or non-finite drag");
    _drag = drag;
    if (_body) _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) return Refuse(this, "angularDrag", "a negative or non-finite drag");
    _angularDrag = drag;
    if (_body) _body->SetAngularDamping(drag);
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == _simulated) return;
    _simulated = on;
    if (!_body) return;
    if (on) {
        _body->SetEnabled(true);
        _body->SetAwake(true);
        return;
    }
    _body->SetEnabled(false);  // Box2D ends the body's contacts
    // DropPairs reports exits at once, and their handlers may destroy colliders or change the
    // list. The loop therefore walks a copy of references and tests each one.
    std::vector<Ref<Collider2D>> attached(_colliders.begin(), _colliders.end());
    for (auto& c : attached)
        if (c) PhysicsWorld::Instance().DropPairs(c.get(), true);
}

// On a live body only NeverSleep against the other two makes a difference; StartAsleep acts when
// the body is next created.
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    _sleepMode = mode;
    if (_body) _body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

bool Rigidbody2D::IsSleeping() const {
    return !_body || !_body->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (_body) _body->SetAwake(false);
}

// The hold lapses by itself: once another step begins the counts differ, with no flag to clear.
bool Rigidbody2D::HeldAsleep() const {
    return _holdAsleep && _holdStep == PhysicsWorld::Instance().stepsBegun();
}

void Rigidbody2D::WakeUp() {
    _holdAsleep = false;
    if (_body) _body->SetAwake(true);
}

Vector2 Rigidbody2D::position() const {
    if (_body) return {_body->GetPosition().x, _body->GetPosition().y};
    Vector3 p = transform() ? transform()->position() : Vector3{};
    return {p.x, p.y};
}

// The live angle keeps whole turns, while the transform's reading stays within half a turn of
// zero, so the two can differ by multiples of 360.
float Rigidbody2D::rotation() const {
    if (_body) return _body->GetAngle() * Mathf::Rad2Deg;
    return transform() ? ZAngle(transform()->rotation()) * Mathf::Rad2Deg : 0.0f;
}

// ---- moves at the next step ---------------------------------------------------------------------------

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!InRange(position)) return Refuse(this, "MovePosition", "a non-finite or out-of-range position");
    _moveTarget = position;
    _moveQueued = true;
    QueueMove();
}

// The angle is taken as given, not by the shortest way: from 10 to 350 degrees is a turn of +340.
void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return Refuse(this, "MoveRotation", "a non-finite angle");
    _moveRotationTarget = degrees * Mathf::Deg2Rad;
    _moveRotationQueued = true;
    QueueMove();
}

void Rigidbody2D::MoveRotation(Quaternion rotation) {
    if (!rotation.IsFinite()) return Refuse(this, "MoveRotation", "a non-finite rotation");
    // Keep the turn short: the target angle is taken nearest to the body's current angle.
    float now = _body ? _body->GetAngle() : 0.0f;
    // With the body at 350 degrees and a rotation of 10, the difference of -340 becomes +20 and
    // the target 370, a short turn forward instead of a long one back.
    _moveRotationTarget = now + std::remainder(ZAngle(rotation) - now, 2.0f * b2_pi);
    _moveRotationQueued = true;
    QueueMove();
}

// Has its own target and flag apart from MoveRotation's, so one of each can wait for the same
// step. A repeated call replaces the earlier target.
void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return Refuse(this, "SetRotation", "a non-finite angle");
    _setRotationTarget = degrees * Mathf::Deg2Rad;
    _setRotationQueued = true;
    QueueMove();
}

void Rigidbody2D::SetRotation(Quaternion rotation) {
    if (!rotation.IsFinite()) return Refuse(this, "SetRotation", "a non-finite rotation");
    float now = _body ? _body->GetAngle() : 0.0f;
    _setRotationTarget = now + std::remainder(ZAngle(rotation) - now, 2.0f * b2_pi);
    _setRotationQueued = true;
    QueueMove();
}

// Several moves before one step list the body once.
void Rigidbody2D::QueueMove() {
    if (_body && !_queued) PhysicsWorld::Instance().QueueMove(this);
}

// Unlike a velocity, a force given while there is no body is not kept.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) return Refuse(this, "AddForce", "a non-finite force");
    if (!_body) return;
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        _body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}
