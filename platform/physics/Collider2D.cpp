/*
 * Keeps a collider's Box2D fixtures in step with its transform, shape and material. Enabling files
 * it with the PhysicsWorld and attaches it to a host: the body of the nearest live Rigidbody2D on
 * its object or above, or else a static body of its own. RefreshShapes then builds the shapes in
 * the host's frame and replaces the fixtures; Detach takes all this down again. `_host` is set
 * just while the collider is attached, and the fixtures must go before it does, since they are
 * destroyed through it.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

using physics_detail::PhysicsWorld;
using physics_detail::ShapePiece;

namespace {

// Reads back the pointer that RefreshShapes stores in each fixture it makes.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

int PhysicsLayer(const Collider2D* c) {
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < Physics2D::LayerCount ? layer : 0;
}

}  // namespace

Collider2D::Collider2D() : _shapes(std::make_unique<physics_detail::ShapeSet>()) {}

Collider2D::~Collider2D() {
    // After OnDisable both are clear and nothing is left to do; this serves a collider destroyed
    // while still in the world.
    if (_inWorld || _host) {
        _inWorld = false;
        Detach();
        PhysicsWorld::Instance().Remove(this);
        PhysicsWorld::Instance().DropPairs(this, false);
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (_inWorld) return;
    _inWorld = true;
    w.Add(this);
    Attach();
}

void Collider2D::OnDisable() {
    if (!_inWorld) return;
    // Cleared first, so an exit listener that changes the shape or the trigger flag just stores
    // the value and builds no fixtures.
    _inWorld = false;
    PhysicsWorld& w = PhysicsWorld::Instance();
    Detach();
    w.Remove(this);
    w.DropPairs(this, true);  // the exits go out now, to whoever is still listening
}

Rigidbody2D* Collider2D::FindBody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent; bodies that
    // are not live are passed over.
    for (Transform* t = transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->_live) return body;
    return nullptr;
}

void Collider2D::Attach() {
    if (_host || !_inWorld) return;
    PhysicsWorld& w = PhysicsWorld::Instance();
    Transform* t = transform();
    if (gameObject()->layer() != PhysicsLayer(this))
        Debug::LogWarning("Physics: '" + name() + "' is on layer " + std::to_string(gameObject()->layer()) +
                          ", outside 0..31; its collider uses layer 0.");
    _layer = PhysicsLayer(this);
    if (Rigidbody2D* body = FindBody()) {
        _rigidbody = body;
        body->_colliders.push_back(this);
        _host = body->_body;
    } else {
        physics_detail::Pose2D pose = physics_detail::WorldPose(t);
        if (!physics_detail::PoseIsSane(pose)) {
            Debug::LogError(
                "Physics: '" + name() +
                "' was given a non-finite or out-of-range position; its collider stays at the origin.");
            _loggedBadPose = true;
            pose = {};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        _ownBody = w.world().CreateBody(&def);
        _host = _ownBody;
    }
    _transform = t;
    _onBodyTransform = _rigidbody && _rigidbody->_transform == t;
    _listenersVersion = 0;  // its events may reach another object now
    w.Refile(this);
    _stamp.Capture(t);
    _materialSeen = _material.get();
    _materialVersion = _material ? _material->version() : 0;
    // Forced because `_shapes` outlives Detach: after a disable and enable the new shapes may
    // match the old ones, yet there are no fixtures.
    RefreshShapes(true);
}

void Collider2D::Detach() {
    // Done while `_host` still points at the body. Both the fixtures and the entry in the body's
    // list are gone before ApplyMass runs.
    DestroyFixtures();
    if (Rigidbody2D* body = _rigidbody) {
        _rigidbody = nullptr;
        auto& list = body->_colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (body->_live) body->ApplyMass();
    }
    if (_ownBody) {
        PhysicsWorld::Instance().world().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    _host = nullptr;
    _onBodyTransform = false;
    _stamp.Clear();
    PhysicsWorld::Instance().Refile(this);
}

void Collider2D::DestroyFixtures() {
    // Box2D ends the fixture's contacts (waking what rested on it); the pairs wait for the step's end.
    for (b2Fixture* f : _fixtures)
        _host->DestroyFixture(f);
    _fixtures.clear();
}

void Collider2D::RefreshShapes(bool force) {
    if (!_host) return;
    Transform* t = transform();
    Transform* hostTransform = _rigidbody ? _rigidbody->transform() : t;
    physics_detail::Pose2D host = physics_detail::WorldPose(hostTransform);
    if (!physics_detail::PoseIsSane(host)) return;  // the body keeps its pose and its shapes (logged there)

    // The collider's local space, through the whole chain, seen from the host body's frame.
    Vector3 o = t->TransformPoint(Vector3::zero());
    Vector3 ex = t->TransformPoint(Vector3::right()) - o;
    Vector3 ey = t->TransformPoint(Vector3::up()) - o;
    float cs = std::cos(host.angle), sn = std::sin(host.angle);
    // Turns a world direction back by the host's angle: for a host at 90 degrees, world (0, 1)
    // becomes (1, 0). Just the host's angle and position are taken out; scale stays in the map,
    // since a Box2D body has none.
    auto toHost = [&](float x, float y) { return Vector2(cs * x + sn * y, -sn * x + cs * y); };
    Vector2 ax = toHost(ex.x, ex.y), ay = toHost(ey.x, ey.y);
    Vector2 at = toHost(o.x - host.position.x, o.y - host.position.y);
    physics_detail::Affine2 map{ax.x, ax.y, ay.x, ay.y, at.x, at.y};

    // One buffer serves all colliders and keeps its memory between calls. BuildShapes must
    // therefore not lead into another RefreshShapes, which would clear it midway.
    static physics_detail::ShapeSet scratch;
    scratch.pieces.clear();
    bool bad = !map.IsFinite();
    bool usedHull = false;
    if (!bad) {
        physics_detail::ShapeSink sink(scratch, map);
        BuildShapes(sink);
        bad = sink.bad();
        usedHull = sink.usedHull();
    }
    if (bad) {
        if (!_loggedBadShape)
            Debug::LogError(
                "Physics: '" + name() +
                "' was given a non-finite or out-of-range scale or shape; its collider keeps its last "
                "good shape.");
        _loggedBadShape = true;
        return;
    }
    // A good shape arms the error again, so each run of bad ones is logged once.
    _loggedBadShape = false;
    if (usedHull)
        Debug::LogWarning("Physics: '" + name() +
                          "' has a polygon path that crosses itself; its convex hull stands in.");
    // A shape close to the current one keeps its fixtures, and with them their contacts, which a
    // rebuild would end.
    if (!force && scratch.Near(*_shapes)) return;
    // From here `_shapes` describes the new fixtures, which bounds() relies on; the old list
    // becomes the scratch buffer.
    std::swap(_shapes->pieces, scratch.pieces);

    DestroyFixtures();
    b2FixtureDef def;
    def.density = _density;
    def.friction = friction();
    def.restitution = bounciness();
    def.isSensor = _isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ShapePiece& piece : _shapes->pieces) {
        // CreateFixture copies the shape, so these locals may end with each pass.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ShapePiece::Kind::Circle:
                circle.m_p = piece.points[0];
                circle.m_radius = piece.radius;
                def.shape = &circle;
                break;
            case ShapePiece::Kind::Polygon:
                polygon.Set(piece.points, piece.count);
                def.shape = &polygon;
                break;
            case ShapePiece::Kind::Edge:
                edge.SetTwoSided(piece.points[0], piece.points[1]);
                def.shape = &edge;
                break;
        }
        _fixtures.push_back(_host->CreateFixture(&def));
    }
    // Creating a fixture that has density resets the body's mass data, so ApplyMass comes after
    // the last one.
    if (_rigidbody) _rigidbody->ApplyMass();
    Wake();
}

void Collider2D::ShapeChanged() {
    if (_inWorld && _host) RefreshShapes(false);
}

void Collider2D::ApplyMaterial() {
    _materialSeen = _material.get();
    _materialVersion = _material ? _material->version() : 0;
    for (b2Fixture* f : _fixtures) {
        f->SetFriction(friction());
        f->SetRestitution(bounciness());
    }
    if (!_host) return;
    // Standing contacts mixed the old values when they began.
    for (b2ContactEdge* e = _host->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // The list belongs to the host body, so it also holds contacts of other colliders on that
        // body.
        if (ColliderOf(k->GetFixtureA()) == this || ColliderOf(k->GetFixtureB()) == this) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

void Collider2D::Wake() {
    if (!_host) return;
    if (_host->GetType() != b2_staticBody) {
        if (!_rigidbody || !_rigidbody->HeldAsleep()) _host->SetAwake(true);
    } else {
        // A static body does not sleep or wake, so the world is asked to wake what overlaps this
        // collider instead.
        PhysicsWorld::Instance().WakeOverlapping(this);
    }
}

// ---- properties ---------------------------------------------------------------------------------------

void Collider2D::SetIsTrigger(bool on) {
    if (on == _isTrigger) return;
    _isTrigger = on;
    if (!_inWorld || !_host) return;
    // A touch becomes an overlap (or back): the old contacts end now and the new ones begin at the step.
    DestroyFixtures();
    PhysicsWorld::Instance().DropPairs(this, true);
    // Exit listeners may have disabled or detached the collider during DropPairs, hence the second
    // test. The rebuild is forced, as the shapes are unchanged and just the fixtures are gone.
    if (_inWorld && _host) RefreshShapes(true);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!offset.IsFinite()) {
        Debug::LogError("Collider2D.offset on '" + name() + "' refused a non-finite offset.");
        return;
    }
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    _material = std::move(material);
    ApplyMaterial();
}

float Collider2D::friction() const {
    return _material ? _material->friction() : PhysicsMaterial2D::DefaultFriction;
}

float Collider2D::bounciness() const {
    return _material ? _material->bounciness() : PhysicsMaterial2D::DefaultBounciness;
}

void Collider2D::SetDensity(float density) {
    if (!std::isfinite(density) || density < 0) {
        Debug::LogError("Collider2D.density on '" + name() + "' refused a negative or non-finite density.");
        return;
    }
    _density = density;
    for (b2Fixture* f : _fixtures)
        f->SetDensity(density);
    // Box2D's SetDensity leaves the body's mass as it was until the mass is worked out again.
    if (_rigidbody) _rigidbody->ApplyMass();
}

// Measures the shapes where the host body is, which can differ from where the transform is.
// Without fixtures it gives an empty box at the transform. The depth is 0, which makes
// Bounds::Contains skip z.
Bounds Collider2D::bounds() const {
    Vector3 at = transform()->position();
    if (_fixtures.empty() || !_host) return Bounds(at, Vector3::zero());
    const b2Transform& xf = _host->GetTransform();
    // Inside out at first, so the first point sets both corners. A circle of radius 0.5 at (2, 3)
    // gives (1.5, 2.5) and (2.5, 3.5), hence centre (2, 3) and size (1, 1).
    b2Vec2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    auto take = [&](b2Vec2 p, float r) {
        lo = b2Min(lo, b2Vec2(p.x - r, p.y - r));
        hi = b2Max(hi, b2Vec2(p.x + r, p.y + r));
    };
    for (const ShapePiece& piece : _shapes->pieces) {
        float r = piece.kind == ShapePiece::Kind::Circle ? piece.radius : 0.0f;
        for (int i = 0; i < piece.count; ++i)
            take(b2Mul(xf, piece.points[i]), r);
    }
    return Bounds(Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, at.z),
                  Vector3(hi.x - lo.x, hi.y - lo.y, 0));
}

// Edge shapes contain no point in Box2D, so a collider made of edges alone gives false everywhere;
// triggers count like solid colliders.
bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!point.IsFinite()) return false;
    for (const b2Fixture* f : _fixtures)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}
