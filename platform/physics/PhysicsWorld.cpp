/*
 * Runs 2D physics for the game objects: it copies changed transforms into Box2D bodies, steps the
 * Box2D world, copies moved bodies back and calls the contact hooks of components. Simulate fixes
 * the order of these stages and is called in the engine's fixed step through a function that Get
 * registers. BeginContact and EndContact count touches and mark pairs; CollectEvents turns the
 * marks into events, and Dispatch delivers them once the transforms are written. Bodies, colliders
 * and pairs sit in dense arrays where a removal moves the last entry into the gap, so their order
 * is not stable.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_detail {

namespace {

// The engine keeps the system's function; when Engine::Init drops it, the token it holds goes with it.
std::weak_ptr<int>& Token() {
    static std::weak_ptr<int> token;
    return token;
}
// Tells the very first registration, when the constructor has just set the defaults, from a later
// one after the engine dropped the function.
bool g_registered = false;

// Gives null for a fixture whose user data was never set; the contact callbacks test for that.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool TearingDown() {
    const World& w = World::Get();
    return w.quitting || w.unloading;
}

// The tolerance grows with the first argument: up to 1 it is 0.00001, at 500 it is 0.005, because
// floats get coarser with size.
bool Differs(float a, float b) {
    return std::fabs(a - b) > 1.0e-5f * std::max(1.0f, std::fabs(a));
}

/// The hook an event of this kind calls.
constexpr uint8_t HookBit(int kind, bool trigger) {
    // Kinds 0 to 2 take bits 0 to 2 for collisions and bits 3 to 5 for triggers, so a trigger exit
    // is 1 << 5 = 32. The assertion below ties this layout to the hook constants.
    return uint8_t(1u << (unsigned(kind) + (trigger ? 3u : 0u)));
}
static_assert(HookBit(0, false) == CollisionEnterHook && HookBit(1, false) == CollisionStayHook &&
              HookBit(2, false) == CollisionExitHook && HookBit(0, true) == TriggerEnterHook &&
              HookBit(1, true) == TriggerStayHook && HookBit(2, true) == TriggerExitHook);

bool Moving(const b2Body* b) {
    return b && b->GetType() != b2_staticBody && b->IsAwake();
}

struct WakeQuery final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        // Static bodies are left out, since they do not simulate. Returning true asks Box2D to go
        // on to the next fixture.
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        return true;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : _world(b2Vec2(Physics2D::DefaultGravity.x, Physics2D::DefaultGravity.y)) {
    _world.SetContactListener(this);
    _world.SetContactFilter(this);
    ResetSettings();
}

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components freed at program exit still reach it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld* world = &Instance();
    if (!g_registered || Token().expired()) {
        if (g_registered) world->ResetSettings();  // a fresh engine: the settings start over
        // After this block the copy captured by the lambda is what keeps the token alive, so the
        // weak pointer expires when the engine lets go of the function.
        auto token = std::make_shared<int>(0);
        Token() = token;
        g_registered = true;
        Engine::AddSystem(EnginePhase::FixedStep,
                          [token] { PhysicsWorld::Get().Simulate(Time::fixedDeltaTime()); });
    }
    return *world;
}

// Resets settings only: registered bodies, colliders and pairs stay. A mask of all ones lets a
// layer collide with all 32 layers.
void PhysicsWorld::ResetSettings() {
    _world.SetGravity(b2Vec2(Physics2D::DefaultGravity.x, Physics2D::DefaultGravity.y));
    _world.SetAllowSleeping(true);
    velocityIterations = 8;
    positionIterations = 3;
    queriesHitTriggers = true;
    for (uint32_t& m : layerMasks)
        m = 0xFFFFFFFFu;
}

// ---- registration -------------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody2D* body) {
    // _bodies, _handles and _stamps run in parallel, and _index is the body's place in all three,
    // so they must grow and shrink together. The stamp is captured now, so the first sync passes
    // the body over unless its chain changes after this.
    body->_index = int(_bodies.size());
    _bodies.push_back(body);
    _handles.push_back(body->_body);
    _stamps.emplace_back().Capture(body->_transform);
}

void PhysicsWorld::QueueMove(Rigidbody2D* body) {
    body->_queued = true;
    _movers.push_back(body);
}

void PhysicsWorld::Remove(Rigidbody2D* body) {
    // The lists of pending moves and teleports hold raw pointers, so the body has to leave them
    // too, even if it is not found in the main arrays below.
    if (body->_queued) {
        _movers.erase(std::remove(_movers.begin(), _movers.end(), body), _movers.end());
        body->_queued = false;
    }
    _teleported.erase(std::remove(_teleported.begin(), _teleported.end(), body), _teleported.end());
    int i = body->_index;
    // Makes a second removal, or one of a body that was not added, do nothing here.
    if (i < 0 || i >= int(_bodies.size()) || _bodies[size_t(i)] != body) return;
    _bodies[size_t(i)] = _bodies.back();
    _handles[size_t(i)] = _handles.back();
    _stamps[size_t(i)] = std::move(_stamps.back());
    _bodies[size_t(i)]->_index = i;
    _bodies.pop_back();
    _handles.pop_back();
    _stamps.pop_back();
    // Must come after the renumbering above: when the body is itself the last entry, that line has
    // just written i back into it.
    body->_index = -1;
}

void PhysicsWorld::Add(Collider2D* collider) {
    collider->_index = int(_colliders.size());
    _colliders.push_back(collider);
    Refile(collider);
}

void PhysicsWorld::Refile(Collider2D* collider) {
    // A free collider is a registered one whose transform is not its body's. The sync has to look
    // at such colliders at each step, because the stamp of the body does not speak for them.
    // Calling this again without a change does nothing.
    bool free = collider->_index >= 0 && !collider->_onBodyTransform;
    if (free == (collider->_freeIndex >= 0)) return;
    if (!free) return Unfile(collider);
    collider->_freeIndex = int(_freeColliders.size());
    _freeColliders.push_back(collider);
}

void PhysicsWorld::Unfile(Collider2D* collider) {
    int i = collider->_freeIndex;
    if (i < 0 || i >= int(_freeColliders.size()) || _freeColliders[size_t(i)] != collider) return;
    _freeColliders[size_t(i)] = _freeColliders.back();
    _freeColliders[size_t(i)]->_freeIndex = i;
    _freeColliders.pop_back();
    collider->_freeIndex = -1;
}

void PhysicsWorld::Remove(Collider2D* collider) {
    // The free list has its own index, so the collider leaves it separately. Pairs are not touched
    // here; DropPairs ends those.
    Unfile(collider);
    int i = collider->_index;
    if (i < 0 || i >= int(_colliders.size()) || _colliders[size_t(i)] != collider) return;
    _colliders[size_t(i)] = _colliders.back();
    _colliders[size_t(i)]->_index = i;
    _colliders.pop_back();
    collider->_index = -1;
}

// ---- pairs --------------------------------------------------------------------------------------------

uint64_t PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
    // The smaller id goes into the upper half, so the argument order does not matter: ids 7 and 3
    // give (3 << 32) | 7 either way. Casting to 32 bits first keeps a negative id from filling the
    // upper half with sign bits.
    auto ia = uint64_t(uint32_t(a->GetInstanceID())), ib = uint64_t(uint32_t(b->GetInstanceID()));
    return ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
}

// The pointer leads into the _pairs vector, so it holds only until a pair is added or erased.
PhysicsWorld::Pair* PhysicsWorld::Find(uint64_t key) {
    auto it = _pairIndex.find(key);
    return it == _pairIndex.end() ? nullptr : &_pairs[it->second];
}

// The key is passed by value on purpose of use: DropPairs hands over the key of the very slot that
// is overwritten here.
void PhysicsWorld::Erase(uint64_t key) {
    auto it = _pairIndex.find(key);
    if (it == _pairIndex.end()) return;
    uint32_t i = it->second;
    _pairIndex.erase(it);
    Pair& p = _pairs[i];
    --p.a->_pairCount;
    --p.b->_pairCount;
    if (p.trigger) --_triggerPairs;
    // With four pairs, erasing slot 1 copies slot 3 into it and points that pair's index entry at
    // 1. The last slot needs no copy.
    if (i + 1 != _pairs.size()) {
        p = _pairs.back();
        _pairIndex[p.key] = i;
    }
    _pairs.pop_back();
    // Dispatch and Deliver compare this counter to learn that a handler ended a pair, and only
    // then pay for a lookup.
    ++_mutations;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // Side a is the collider with the lower id, whatever order Box2D reports. The fixtures are
    // swapped along with the colliders, so the velocity below is always that of b relative to a.
    if (ca->GetInstanceID() > cb->GetInstanceID()) {
        std::swap(ca, cb);
        std::swap(fa, fb);
    }
    uint64_t key = KeyOf(ca, cb);
    Pair* p = Find(key);
    if (!p) {
        Pair fresh;
        fresh.a = ca;
        fresh.b = cb;
        fresh.key = key;
        // The key comes back when the same two colliders meet again; the serial does not, so an
        // event of the earlier meeting cannot pass for one of the new.
        fresh.serial = _nextSerial++;
        fresh.trigger = fa->IsSensor() || fb->IsSensor();
        if (fresh.trigger) ++_triggerPairs;
        _pairIndex[key] = uint32_t(_pairs.size());
        _pairs.push_back(fresh);
        ++ca->_pairCount;
        ++cb->_pairCount;
        p = &_pairs.back();
    }
    // Colliders may have several fixtures, and each touching fixture pair counts once. If two
    // fixtures of one collider touch the other, the count goes 0, 1, 2, and only the first step
    // marks the pair.
    if (p->touching++ == 0) {
        // A pair already reported keeps its first velocity, even if it parts and meets again
        // before the events are collected.
        if (!p->reported) {
            b2Vec2 v = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
            p->relativeVelocity = {v.x, v.y};
        }
        // The flag keeps a pair from being listed twice while its change is waiting.
        if (!p->dirty) {
            p->dirty = true;
            _dirty.push_back(key);
        }
    }
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    uint64_t key = KeyOf(ca, cb);
    Pair* p = Find(key);
    if (!p || p->touching <= 0) return;
    // The pair stays in the table at zero, because CollectEvents still needs it to report the exit
    // and then erases it.
    if (--p->touching == 0 && !p->dirty) {
        p->dirty = true;
        _dirty.push_back(key);
    }
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    // Layers 2 and 5 collide when bit 5 of layerMasks[2] is set. Only the row of the first
    // collider is read, so both argument orders agree only while the masks are symmetric.
    return ((layerMasks[a->_layer] >> b->_layer) & 1u) != 0;
}

// Ends all pairs of a collider at once instead of at the next step. Exits go only to pairs whose
// enter was reported, and none are sent while the world quits or unloads.
void PhysicsWorld::DropPairs(Collider2D* collider, bool report) {
    if (collider->_pairCount <= 0) return;
    std::vector<Event> exits;
    bool send = report && !TearingDown();
    for (size_t i = 0; i < _pairs.size();) {
        Pair& p = _pairs[i];
        if (p.a != collider && p.b != collider) {
            ++i;
            continue;
        }
        if (p.reported && send && Heard(Kind::Exit, p.trigger, p.a, p.b))
            exits.push_back({Kind::Exit, p.trigger, p.key, p.serial, p.a, p.b, p.a, p.b, p.relativeVelocity});
        Erase(p.key);  // the last pair moves into slot i
    }
    ++_mutations;
    // Sent after the loop, because a handler may itself add or drop pairs and so disturb the array
    // being walked.
    if (!exits.empty()) Dispatch(exits);
}

void PhysicsWorld::Refilter(Collider2D* collider) {
    for (b2Fixture* f : collider->_fixtures)
        f->Refilter();
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : _colliders) {
        Refilter(c);
        c->Wake();
    }
}

// Works on bounding boxes, so a body that is merely close may be woken too. A shape can have
// several children, each with its own box.
void PhysicsWorld::WakeOverlapping(Collider2D* collider) {
    WakeQuery query;
    for (b2Fixture* f : collider->_fixtures)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            _world.QueryAABB(&query, f->GetAABB(child));
}

// Fills out with one entry per manifold point between the two colliders, over all their fixture
// pairs. It is cleared first, so a collider without a body, or a pair that does not touch, gives
// an empty list.
void PhysicsWorld::ReadContacts(const Collider2D* own, const Collider2D* incoming,
                                std::vector<ContactPoint2D>& out) {
    out.clear();
    if (!own->_host) return;
    for (b2ContactEdge* edge = own->_host->GetContactList(); edge; edge = edge->next) {
        b2Contact* k = edge->contact;
        if (!k->IsTouching() || k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
        Collider2D* ca = ColliderOf(k->GetFixtureA());
        Collider2D* cb = ColliderOf(k->GetFixtureB());
        // Box2D may hold the receiver on either side of the contact, so both orders are tried.
        bool ownIsA = ca == own && cb == incoming;
        if (!ownIsA && !(cb == own && ca == incoming)) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* m = k->GetManifold();
        for (int i = 0; i < m->pointCount && i < b2_maxManifoldPoints; ++i) {
            ContactPoint2D cp;
            cp.point = {wm.points[i].x, wm.points[i].y};
            // Box2D's normal points from A to B; the receiver wants it from the incoming collider to its own.
            cp.normal = ownIsA ? Vector2{-wm.normal.x, -wm.normal.y} : Vector2{wm.normal.x, wm.normal.y};
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            out.push_back(cp);
        }
    }
}

// ---- the step -----------------------------------------------------------------------------------------

bool PhysicsWorld::Simulate(float step) {
    // The flag stays set until the handlers have run, so a handler that calls Simulate gets false
    // instead of a nested step.
    if (_busy) {
        Debug::LogError("Physics2D.Simulate cannot be called during a physics step or one of its callbacks.");
        return false;
    }
    if (!std::isfinite(step) || step <= 0) {
        Debug::LogError("Physics2D.Simulate needs a positive, finite step; got " + std::to_string(step) +
                        ".");
        return false;
    }
    // Clears the flag on leaving the function, also when an exception passes through.
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(_busy);

    ++_stepsBegun;  // a body held asleep until its first step is held no longer
    // The order matters: queued moves start from the pose the sync has just set, sweeps are
    // finished before the write back so transforms receive the exact targets, and handlers run
    // last, when transforms and bodies agree.
    SyncTransformsToBodies();
    StartMoves(step);
    // Box2D finds pairs for touched proxies (a layer change, a new body type) only at the end of a step,
    // so they would meet one step late; finding them now lets every change take effect at this step.
    const_cast<b2ContactManager&>(_world.GetContactManager()).FindNewContacts();
    _world.Step(step, velocityIterations, positionIterations);
    FinishMoves();
    WriteBack();
    CollectEvents();
    std::vector<Event> events;
    events.swap(_events);
    Dispatch(events);
    events.clear();
    if (_events.empty()) _events.swap(events);  // keep the storage for the next step
    return true;
}

void PhysicsWorld::SyncTransformsToBodies() {
    // A body whose transform chain stands as it was written or read last costs one look at its chain; its
    // own colliders (on the same transform) stood still with it, and are looked at only when it moved, or
    // when some object's layer or some material changed. Colliders elsewhere have chains of their own.
    _changed.clear();
    const size_t count = _bodies.size();
    for (size_t i = 0; i < count; ++i) {
        if (_stamps[i].StillMatches()) continue;  // reads the stamp and the chain, not the component
        Rigidbody2D* rb = _bodies[i];
        Transform* t = rb->_transform;
        _changed.push_back(rb);
        Pose2D pose = WorldPose(t);
        // Captured even if the pose turns out bad, so the body is not computed again until its
        // chain changes.
        _stamps[i].Capture(t);
        if (!PoseIsSane(pose)) {
            if (!rb->_loggedBadPose)
                Debug::LogError(
                    "Physics: '" + rb->name() +
                    "' was given a non-finite or out-of-range position; its body keeps its last good "
                    "pose.");
            rb->_loggedBadPose = true;
            continue;
        }
        rb->_loggedBadPose = false;
        // Box2D has no z; it is kept here so that the write back can return it to the transform.
        rb->_z = pose.position.z;
        b2Body* b = rb->_body;
        b2Vec2 at = b->GetPosition();
        float angle = b->GetAngle();
        // A body's angle may run past a full turn while the pose's lies within one, so the
        // shortest turn is added. A body at 6.3 given a pose of 0.1 turns by about 0.083 to 6.383,
        // not back by 6.2.
        float turn = std::remainder(pose.angle - angle, 2.0f * b2_pi);
        if (!Differs(pose.position.x, at.x) && !Differs(pose.position.y, at.y) && std::fabs(turn) <= 1.0e-5f)
            continue;
        b->SetTransform(b2Vec2(pose.position.x, pose.position.y), angle + turn);
        // Noted as already written, so WriteBack touches the transform only if the step moves the
        // body further.
        rb->_writtenPosition = {pose.position.x, pose.position.y};
        rb->_writtenAngle = angle + turn;
        if (b->GetType() == b2_staticBody) {
            for (Collider2D* c : rb->_colliders)
                WakeOverlapping(c);
        } else {
            b->SetAwake(true);
        }
    }
    // These counters do not say which object changed, so a difference in either one means a pass
    // over all colliders.
    unsigned layers = GameObject::layerChanges(), materials = PhysicsMaterial2D::changes();
    if (layers != _layersSeen || materials != _materialsSeen) {
        _layersSeen = layers;
        _materialsSeen = materials;
        _scratch.assign(_colliders.begin(), _colliders.end());
    } else {
        _scratch.clear();
        for (Rigidbody2D* rb : _changed)
            for (Collider2D* c : rb->_colliders)
                if (c->_onBodyTransform) _scratch.push_back(c);
        _scratch.insert(_scratch.end(), _freeColliders.begin(), _freeColliders.end());
    }
    // A collider moving under another body changes the lists: the step works from its own copy.
    for (Collider2D* c : _scratch)
        SyncCollider(c);
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    Transform* t = c->_transform;
    if (!c->_stamp.Matches(t)) {
        // The body found up the hierarchy is no longer the one in use, or there is none yet, so
        // the shapes have to be built anew on the right host.
        if (c->FindBody() != c->_rigidbody || !c->_host) {
            c->Detach();
            c->Attach();  // moved under another body (or out from under one)
        } else {
            bool moved = false;
            // Only a collider with a body of its own has a pose to move here; one attached to a
            // rigidbody just has its shapes refreshed.
            if (c->_ownBody) {
                Pose2D pose = WorldPose(t);
                if (!PoseIsSane(pose)) {
                    if (!c->_loggedBadPose)
                        Debug::LogError(
                            "Physics: '" + c->name() +
                            "' was given a non-finite or out-of-range position; its collider keeps its "
                            "last good pose.");
                    c->_loggedBadPose = true;
                    // With the stamp taken, the bad pose is not looked at again until the chain
                    // changes.
                    c->_stamp.Capture(t);
                    return;
                }
                c->_loggedBadPose = false;
                b2Vec2 at = c->_ownBody->GetPosition();
                float angle = c->_ownBody->GetAngle();
                float turn = std::remainder(pose.angle - angle, 2.0f * b2_pi);
                if (Differs(pose.position.x, at.x) || Differs(pose.position.y, at.y) ||
                    std::fabs(turn) > 1.0e-5f) {
                    c->_ownBody->SetTransform(b2Vec2(pose.position.x, pose.position.y), angle + turn);
                    moved = true;
                }
            }
            c->_stamp.Capture(t);
            c->RefreshShapes(false);
            if (moved) WakeOverlapping(c);
        }
    }
    int layer = c->gameObject()->layer();
    // The layer serves as an index into layerMasks and as a shift count, so an out-of-range one is
    // treated as layer 0.
    if (layer < 0 || layer >= Physics2D::LayerCount) layer = 0;
    if (layer != c->_layer) {
        // ShouldCollide reads _layer, so it is set before contacts are filtered again.
        c->_layer = layer;
        Refilter(c);
        c->Wake();
    }
    const PhysicsMaterial2D* m = c->_material.get();
    // Catches both another material, null included, and a change inside the same one.
    if (m != c->_materialSeen || (m && m->version() != c->_materialVersion)) c->ApplyMaterial();
}

void PhysicsWorld::StartMoves(float step) {
    for (Rigidbody2D* rb : _movers) {
        if (!rb->_moveQueued && !rb->_moveRotationQueued && !rb->_setRotationQueued) continue;
        b2Body* b = rb->_body;
        // Applied as a jump before anything else, so a sweep queued with it starts from the new
        // angle.
        if (rb->_setRotationQueued) b->SetTransform(b->GetPosition(), rb->_setRotationTarget);
        if (rb->_type == RigidbodyType2D::Kinematic && (rb->_moveQueued || rb->_moveRotationQueued)) {
            // A kinematic body sweeps to its target through velocity, so it pushes what lies on its way.
            rb->_sweeping = rb->_moveQueued;
            rb->_sweepingRotation = rb->_moveRotationQueued;
            b2Vec2 v = b->GetLinearVelocity();
            // The velocity is borrowed for the sweep; FinishMoves gives back what is saved here.
            rb->_sweepRestoreVelocity = {v.x, v.y};
            rb->_sweepRestoreAngular = b->GetAngularVelocity();
            if (rb->_moveQueued) {
                b2Vec2 d = b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) - b->GetPosition();
                // A target 3 units away with a step of 0.02 gives 150 units per second, which
                // covers the distance in one step.
                b->SetLinearVelocity(b2Vec2(d.x / step, d.y / step));
            }
            if (rb->_moveRotationQueued)
                b->SetAngularVelocity((rb->_moveRotationTarget - b->GetAngle()) / step);
        } else if (rb->_moveQueued || rb->_moveRotationQueued) {
            // Bodies that are not kinematic jump to the target, and a part that was not queued
            // keeps its present value.
            b2Vec2 p = rb->_moveQueued ? b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) : b->GetPosition();
            b->SetTransform(p, rb->_moveRotationQueued ? rb->_moveRotationTarget : b->GetAngle());
        }
        if (b->GetType() == b2_staticBody) {
            for (Collider2D* c : rb->_colliders)
                WakeOverlapping(c);
            _teleported.push_back(rb);  // it does not move in the step, yet its pose is new
        } else {
            b->SetAwake(true);
        }
        // The targets themselves stay, since FinishMoves reads them after the step.
        rb->_moveQueued = rb->_moveRotationQueued = rb->_setRotationQueued = false;
    }
}

void PhysicsWorld::FinishMoves() {
    std::vector<Rigidbody2D*> movers;
    // Works on a list taken out of the member, so _movers is empty for new requests.
    movers.swap(_movers);
    for (Rigidbody2D* rb : movers) {
        rb->_queued = false;
        if (!rb->_sweeping && !rb->_sweepingRotation) continue;
        b2Body* b = rb->_body;
        // Arrive exactly: Box2D's per-step limits or rounding must not leave the body short of its target.
        b2Vec2 p = rb->_sweeping ? b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) : b->GetPosition();
        b->SetTransform(p, rb->_sweepingRotation ? rb->_moveRotationTarget : b->GetAngle());
        // Without this a kinematic body would carry on at the sweep's speed in the next step.
        b->SetLinearVelocity(b2Vec2(rb->_sweepRestoreVelocity.x, rb->_sweepRestoreVelocity.y));
        b->SetAngularVelocity(rb->_sweepRestoreAngular);
        rb->_sweeping = rb->_sweepingRotation = false;
    }
    movers.clear();
    if (_movers.empty()) _movers.swap(movers);  // keep the storage
}

void PhysicsWorld::WriteBack() {
    // Only awake bodies move in a step: asleep and static ones are passed over on their Box2D handle
    // alone, and a pose that came out as it was is not written either.
    _moving = 0;
    const size_t count = _handles.size();
    for (size_t i = 0; i < count; ++i) {
        const b2Body* b = _handles[i];
        if (!b->IsAwake() || b->GetType() == b2_staticBody) continue;  // most bodies at rest sleep
        // CollectEvents uses this count to skip the stay events when everything rests.
        ++_moving;
        WriteBack(_bodies[i]);
    }
    for (Rigidbody2D* rb : _teleported)
        WriteBack(rb);
    _teleported.clear();
}

void PhysicsWorld::WriteBack(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    const b2Vec2& p = b->GetPosition();
    float angle = b->GetAngle();
    bool turned = angle != rb->_writtenAngle;
    // Exact comparison fits here: the stored values are copies of the body's own, so a body that
    // did not move gives equal floats.
    if (p.x == rb->_writtenPosition.x && p.y == rb->_writtenPosition.y && !turned) return;
    Transform* t = rb->_transform;
    t->SetPosition(Vector3(p.x, p.y, rb->_z));
    // A turn about z by the angle, as a quaternion of half angles: a quarter turn gives z and w of
    // about 0.707. It is written only when the angle changed, so plain movement leaves a tilt
    // about x or y alone.
    if (turned) t->SetRotation(Quaternion(0, 0, std::sin(angle * 0.5f), std::cos(angle * 0.5f)));
    rb->_writtenPosition = {p.x, p.y};
    rb->_writtenAngle = angle;
    // Nothing else ran since the sync: the chain changed only by this write, which moves no shape.
    _stamps[size_t(rb->_index)].Capture(t);
    for (Collider2D* c : rb->_colliders)
        if (c->_onBodyTransform) c->_stamp.Capture(t);
}

void PhysicsWorld::CollectEvents() {
    ++_step;
    _events.clear();
    for (uint64_t key : _dirty) {
        Pair* p = Find(key);
        // The pair may have been dropped since it was marked, and a key can be listed twice if its
        // pair was dropped and made again.
        if (!p || !p->dirty) continue;
        p->dirty = false;
        // Only the state at the end of the step counts. A new touch gives an enter; a reported
        // pair that parted and met again gives neither event; a touch that began and ended in
        // between is erased without a word.
        if (p->touching > 0 && !p->reported) {
            p->reported = true;
            p->enteredAt = _step;
            if (Heard(Kind::Enter, p->trigger, p->a, p->b))
                _events.push_back(
                    {Kind::Enter, p->trigger, p->key, p->serial, {}, {}, p->a, p->b, p->relativeVelocity});
        } else if (p->touching <= 0) {
            if (p->reported && Heard(Kind::Exit, p->trigger, p->a, p->b))
                _events.push_back(
                    {Kind::Exit, p->trigger, p->key, p->serial, p->a, p->b, p->a, p->b, p->relativeVelocity});
            // Erased after the event is built, since the pointer into the array does not outlast
            // this call.
            Erase(key);
        }
    }
    _dirty.clear();
    if (_moving == 0 && _triggerPairs == 0) return;  // all at rest and no trigger: nothing stays to report
    for (const Pair& p : _pairs) {
        // A pair that entered in this step gets its first stay in the next one.
        if (!p.reported || p.enteredAt == _step) continue;
        if (!Heard(Kind::Stay, p.trigger, p.a, p.b)) continue;  // nobody on either side handles stay
        // Triggers report stay every step; touching bodies only while one of them is awake.
        if (!p.trigger && !Moving(p.a->_host) && !Moving(p.b->_host)) continue;
        Vector2 rel;
        if (!p.trigger && p.a->_host && p.b->_host) {
            b2Vec2 v = p.b->_host->GetLinearVelocity() - p.a->_host->GetLinearVelocity();
            rel = {v.x, v.y};
        }
        _events.push_back({Kind::Stay, p.trigger, p.key, p.serial, {}, {}, p.a, p.b, rel});
    }
}

// Collects the hooks handled on the collider's object and on its rigidbody's object, the same two
// that Deliver calls. The result is cached until the global handler version changes.
uint8_t PhysicsWorld::Listeners(Collider2D* c) {
    unsigned version = Component::contactHandlersVersion();
    if (c->_listenersVersion == version) return c->_listeners;
    unsigned hooks = 0;
    auto gather = [&hooks](const GameObject* go) {
        for (const auto& comp : go->components())
            if (comp.get() != go->transform()) hooks |= comp->contactHooks();
    };
    GameObject* own = c->gameObject();
    if (own) gather(own);
    if (c->_rigidbody && c->_rigidbody->gameObject() != own) gather(c->_rigidbody->gameObject());
    c->_listeners = uint8_t(hooks);
    c->_listenersVersion = version;
    return c->_listeners;
}

bool PhysicsWorld::Heard(Kind kind, bool trigger, Collider2D* a, Collider2D* b) {
    uint8_t bit = HookBit(int(kind), trigger);
    return ((Listeners(a) | Listeners(b)) & bit) != 0;
}

bool PhysicsWorld::StillValid(const Event& e) const {
    // The pair of an exit is already erased, so the test is whether both colliders still exist.
    // Enter and stay events leave these handles empty and are checked against the pair table
    // instead.
    if (e.kind == Kind::Exit) return e.a.get() != nullptr && e.b.get() != nullptr;
    auto it = _pairIndex.find(e.key);
    if (it == _pairIndex.end()) return false;
    const Pair& p = _pairs[it->second];
    return p.serial == e.serial && p.reported;
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
    unsigned built = _mutations;  // every event stood when the list was made
    for (const Event& e : events) {
        // Exits are tested each time, as their pair can no longer vouch for them; the others only
        // after some pair has changed.
        if ((e.kind == Kind::Exit || _mutations != built) && !StillValid(e)) continue;
        unsigned seen = _mutations;
        if (!Deliver(e, e.rawA, e.rawB, e.relativeVelocity)) continue;
        if (_mutations != seen && !StillValid(e)) continue;
        // The velocity is that of the incoming collider relative to the receiver, so the sign
        // flips for the second side.
        Deliver(e, e.rawB, e.rawA, -e.relativeVelocity);
    }
}

bool PhysicsWorld::Deliver(const Event& e, Collider2D* own, Collider2D* incoming, Vector2 relativeVelocity) {
    GameObject* targets[2] = {own->gameObject(), nullptr};
    // A collider on a child object reports to its own object first and then to the rigidbody's; if
    // both are the same, it is called once.
    if (own->_rigidbody && own->_rigidbody->gameObject() != targets[0])
        targets[1] = own->_rigidbody->gameObject();
    Collision2D collision(incoming, own, relativeVelocity);
    uint8_t bit = HookBit(int(e.kind), e.trigger);
    for (GameObject* go : targets) {
        if (!go) continue;
        const auto& list = go->components();
        // The size is read anew on each pass because a handler may add components to this list.
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (!(c->contactHooks() & bit)) continue;  // its type leaves this hook alone
            // Tested just before each call, since an earlier handler may have disabled or
            // destroyed this component.
            if (c == go->transform() || c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
            unsigned seen = _mutations;
            // An exception is logged and goes no further, so the remaining handlers and events
            // still get their turn.
            try {
                if (e.trigger) {
                    if (e.kind == Kind::Enter)
                        c->OnTriggerEnter2D(incoming);
                    else if (e.kind == Kind::Stay)
                        c->OnTriggerStay2D(incoming);
                    else
                        c->OnTriggerExit2D(incoming);
                } else {
                    if (e.kind == Kind::Enter)
                        c->OnCollisionEnter2D(collision);
                    else if (e.kind == Kind::Stay)
                        c->OnCollisionStay2D(collision);
                    else
                        c->OnCollisionExit2D(collision);
                }
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
            // A handler may switch colliders off: what it ended is not reported to anyone after that.
            if (_mutations != seen && !StillValid(e)) return false;
        }
    }
    return true;
}

}  // namespace physics_detail
