// Inside platform/physics: the Box2D world behind the components, the engine system that steps it, the
// two-way sync between transforms and bodies, and the contact pairs that become enter, stay and exit.
//
// Contacts are tracked per pair of colliders, not per Box2D contact: a collider's shapes are rebuilt when
// its scale changes, and Box2D then ends and begins its contacts, but a pair that touches again by the end
// of the step simply stands. So scaling never reports spurious exit/enter pairs.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/PhysicsDetail.h"

class Collider2D;
class Collision2D;
class Rigidbody2D;
struct ContactPoint2D;

namespace physics_detail {

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
    /// The world; registers the engine system again after Engine::Init (and restores default settings).
    static PhysicsWorld& Get();
    /// The world without touching the engine (for teardown paths: disable hooks and destructors).
    static PhysicsWorld& Instance();

    b2World& world() { return _world; }

    // Settings (defaults restored for every fresh engine).
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    uint32_t layerMasks[32];

    bool Simulate(float step);
    bool busy() const { return _busy; }

    /// Lists a body whose move or rotation waits for the next step.
    void QueueMove(Rigidbody2D* body);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    /// Files a collider among those with a transform chain of their own, or out of them, after it attached
    /// or detached.
    void Refile(Collider2D* collider);
    /// How many steps have begun: a body started asleep is held so until the next one begins.
    uint64_t stepsBegun() const { return _stepsBegun; }
    void Unfile(Collider2D* collider);

    /// Ends every pair of the collider; those that stood report their exit at once (unless `report` is
    /// false or the world is being torn down).
    void DropPairs(Collider2D* collider, bool report);
    /// Flags a collider's fixtures for filtering again (a layer or the matrix changed).
    void Refilter(Collider2D* collider);
    void RefilterAll();
    /// Wakes every moving body whose shapes overlap the collider's (a static shape appeared or moved).
    void WakeOverlapping(Collider2D* collider);
    /// The points of contact between two colliders now, normals from `incoming` toward `own`.
    void ReadContacts(const Collider2D* own, const Collider2D* incoming, std::vector<ContactPoint2D>& out);

    // b2ContactListener / b2ContactFilter.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };

    struct Pair {
        Collider2D* a = nullptr;  // the collider made first
        Collider2D* b = nullptr;
        uint64_t key = 0;
        uint64_t serial = 0;    // tells a pair from a later one of the same colliders
        int touching = 0;       // touching Box2D contacts between the two
        bool reported = false;  // its enter was sent and its exit not yet
        bool trigger = false;
        bool dirty = false;        // touching changed since the last step ended
        uint64_t enteredAt = 0;    // the step whose end reported its enter
        Vector2 relativeVelocity;  // b's velocity minus a's at first touch
    };

    struct Event {
        Kind kind;
        bool trigger;
        uint64_t key;
        uint64_t serial;
        Ref<Collider2D> a, b;  // held only for exits (a pair that ended no longer vouches for them)
        Collider2D* rawA;
        Collider2D* rawB;
        Vector2 relativeVelocity;
    };

    PhysicsWorld();
    void ResetSettings();
    static uint64_t KeyOf(const Collider2D* a, const Collider2D* b);
    Pair* Find(uint64_t key);
    void Erase(uint64_t key);

    void SyncTransformsToBodies();
    void SyncCollider(Collider2D* c);
    void StartMoves(float step);
    void FinishMoves();
    void WriteBack();
    void WriteBack(Rigidbody2D* body);
    void CollectEvents();
    void Dispatch(std::vector<Event>& events);
    /// Sends one event to the components of one side; false when the pair fell apart meanwhile.
    bool Deliver(const Event& e, Collider2D* own, Collider2D* incoming, Vector2 relativeVelocity);
    bool StillValid(const Event& e) const;
    /// The contact hooks handled by the components an event of the collider reaches (its object's and its
    /// body's object's), kept until a handler joins or goes.
    static uint8_t Listeners(Collider2D* c);
    /// Whether anyone on either side handles the event's hook.
    static bool Heard(Kind kind, bool trigger, Collider2D* a, Collider2D* b);

    b2World _world;
    bool _busy = false;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<b2Body*> _handles;          // each body's Box2D body, at the same index
    std::vector<ChainStamp> _stamps;        // each body's transform chain as last written or read
    std::vector<Rigidbody2D*> _changed;     // bodies whose transform chain changed since the last step
    std::vector<Rigidbody2D*> _teleported;  // static bodies moved at this step's start
    std::vector<Rigidbody2D*> _movers;      // bodies with moves for the next step
    int _moving = 0;                        // bodies awake after the last step
    int _triggerPairs = 0;
    std::vector<Collider2D*> _colliders;
    std::vector<Collider2D*> _freeColliders;  // colliders not on their body's own transform
    std::vector<Collider2D*> _scratch;        // the colliders this step looks at
    unsigned _layersSeen = 0, _materialsSeen = 0;
    uint64_t _stepsBegun = 0;
    std::vector<Pair> _pairs;
    std::unordered_map<uint64_t, uint32_t> _pairIndex;
    std::vector<uint64_t> _dirty;
    std::vector<Event> _events;
    uint64_t _nextSerial = 1;
    uint64_t _step = 0;
    unsigned _mutations = 0;  // rises whenever a pair ends or a collider leaves: dispatch revalidates
};

}  // namespace physics_detail
