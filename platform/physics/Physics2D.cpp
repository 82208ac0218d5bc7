/*
 * Puts a static interface over the one PhysicsWorld: settings are checked and then written to it
 * or to its Box2D world, and queries read from it. A query runs in two stages: QueryAABB offers
 * the fixtures near a box to a Gather, which filters them by trigger, layer and exact shape test,
 * then sorts the colliders it kept. The single-result queries take the front of that sorted list,
 * and screen picking ends in the point query.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

using physics_detail::PhysicsWorld;

namespace {

// Callers shift by the layer and index layerMasks with it, so this check has to come before
// either.
bool ValidLayer(int layer, const char* call) {
    if (layer >= 0 && layer < Physics2D::LayerCount) return true;
    Debug::LogError(std::string("Physics2D.") + call + ": layer " + std::to_string(layer) +
                    " is outside 0..31.");
    return false;
}

// A layer outside 0..31 counts as layer 0, which keeps the shift in ReportFixture within the 32
// bits of the mask.
int LayerOf(const Collider2D* c) {
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < Physics2D::LayerCount ? layer : 0;
}

/// Gathers the colliders whose fixtures pass a test, once each, then orders them lowest z first.
struct Gather final : b2QueryCallback {
    int layerMask = Physics2D::AllLayers;
    bool triggers = true;
    std::function<bool(const b2Fixture*)> test;
    std::vector<Collider2D*> found;

    // Every path returns true because Box2D stops the query at the first false, and later
    // colliders would be missed.
    bool ReportFixture(b2Fixture* f) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c || (!triggers && f->IsSensor())) return true;
        // The mask is shifted as unsigned to read one bit. With DefaultRaycastLayers (only bit 2
        // clear), a collider on layer 2 gives 0 and is skipped, while one on layer 3 gives 1 and
        // goes on.
        if (((unsigned(layerMask) >> LayerOf(c)) & 1u) == 0) return true;
        // One collider can own several fixtures, so a collider already found is skipped before the
        // costlier shape test runs again.
        if (std::find(found.begin(), found.end(), c) != found.end() || !test(f)) return true;
        found.push_back(c);
        return true;
    }
    std::vector<Collider2D*> Sorted() {
        std::vector<std::pair<float, Collider2D*>> keyed;
        for (Collider2D* c : found)
            keyed.emplace_back(c->transform()->position().z, c);
        // Equal depths fall back to the instance ID, so the order doesn't depend on how Box2D
        // walks its tree.
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first
                                      : a.second->GetInstanceID() < b.second->GetInstanceID();
        });
        std::vector<Collider2D*> out;
        for (auto& k : keyed)
            out.push_back(k.second);
        return out;
    }
};

}  // namespace

Vector2 Physics2D::gravity() {
    b2Vec2 g = PhysicsWorld::Get().world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
    // The limit applies to each component on its own, not to the length of the vector.
    if (!gravity.IsFinite() || std::fabs(gravity.x) > physics_detail::MaxCoordinate ||
        std::fabs(gravity.y) > physics_detail::MaxCoordinate) {
        Debug::LogError("Physics2D.gravity refused a non-finite or out-of-range gravity.");
        return;
    }
    b2World& world = PhysicsWorld::Get().world();
    world.SetGravity(b2Vec2(gravity.x, gravity.y));
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);  // resting bodies feel the new pull
}

float Physics2D::fixedStep() {
    return Time::fixedDeltaTime();
}

int Physics2D::velocityIterations() {
    return PhysicsWorld::Get().velocityIterations;
}

void Physics2D::SetVelocityIterations(int iterations) {
    if (iterations < 1) {
        Debug::LogError("Physics2D.velocityIterations refused " + std::to_string(iterations) + ".");
        return;
    }
    PhysicsWorld::Get().velocityIterations = iterations;
}

int Physics2D::positionIterations() {
    return PhysicsWorld::Get().positionIterations;
}

void Physics2D::SetPositionIterations(int iterations) {
    if (iterations < 1) {
        Debug::LogError("Physics2D.positionIterations refused " + std::to_string(iterations) + ".");
        return;
    }
    PhysicsWorld::Get().positionIterations = iterations;
}

bool Physics2D::allowSleeping() {
    return PhysicsWorld::Get().world().GetAllowSleeping();
}

void Physics2D::SetAllowSleeping(bool on) {
    // Box2D wakes every body when sleeping is switched off.
    PhysicsWorld::Get().world().SetAllowSleeping(on);
}

bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool on) {
    PhysicsWorld::Get().queriesHitTriggers = on;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    // Both masks change together to keep the relation symmetric. For layers 3 and 5, bit1 is 8 and
    // bit2 is 32: ignoring clears 32 in layer 3's mask and 8 in layer 5's. With the same layer
    // twice, both lines touch the same bit.
    uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        w.layerMasks[layer1] &= ~bit2;
        w.layerMasks[layer2] &= ~bit1;
    } else {
        w.layerMasks[layer1] |= bit2;
        w.layerMasks[layer2] |= bit1;
    }
    // Contacts that already stand were accepted under the old masks, so they have to be filtered
    // again.
    w.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    // One direction is enough to read, since IgnoreLayerCollision writes both. A refused layer
    // also answers false, the same as a pair that collides.
    return ((PhysicsWorld::Get().layerMasks[layer1] >> layer2) & 1u) == 0;
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    // The bits are kept as they are, so a layer that collides with all 32 reads as -1, equal to
    // AllLayers.
    return int(PhysicsWorld::Get().layerMasks[layer]);
}

bool Physics2D::Simulate(float step) {
    return PhysicsWorld::Get().Simulate(step);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    if (!point.IsFinite()) {
        Debug::LogError("Physics2D.OverlapPoint refused a non-finite point.");
        return {};
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    Gather q;
    q.layerMask = layerMask;
    q.triggers = w.queriesHitTriggers;
    b2Vec2 p(point.x, point.y);
    // The box query only finds candidates by their bounding boxes; this test decides whether the
    // point is really inside. Edge chains never pass it, as they have no interior.
    q.test = [p](const b2Fixture* f) { return f->TestPoint(p); };
    b2AABB box;
    // The point is widened by Box2D's small tolerance on each side to give the query a box with
    // some area.
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    w.world().QueryAABB(&q, box);
    return q.Sorted();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    // A radius of 0 is allowed, but one above MaxCoordinate is refused.
    if (!center.IsFinite() || !std::isfinite(radius) || radius < 0 ||
        radius > physics_detail::MaxCoordinate) {
        Debug::LogError(
            "Physics2D.OverlapCircle refused a non-finite centre or a negative or non-finite radius.");
        return {};
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    Gather q;
    q.layerMask = layerMask;
    q.triggers = w.queriesHitTriggers;
    b2CircleShape circle;
    circle.m_radius = radius;
    // The circle shape keeps its own centre at the origin, so this transform alone places it in
    // the world.
    b2Transform at(b2Vec2(center.x, center.y), b2Rot(0));
    // The circle is captured by reference, which holds because QueryAABB calls the test before
    // this function returns.
    q.test = [&circle, at](const b2Fixture* f) {
        // b2TestOverlap compares one child at a time, and a chain has one child per segment: an
        // open chain of 3 points has 2. Testing only child 0 would miss the rest.
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform()))
                return true;
        return false;
    };
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    w.world().QueryAABB(&q, box);
    return q.Sorted();
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::PickAtScreenPoint(Vector2 screenPoint, int layerMask) {
    if (!screenPoint.IsFinite()) {
        Debug::LogError("Physics2D.PickAtScreenPoint refused a non-finite point.");
        return nullptr;
    }
    if (EventSystem::IsScreenPointOverUI(screenPoint)) return nullptr;  // the UI takes the pointer first
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Vector3 world =
        camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, camera->nearClipPlane()));
    // Checked here so that a failed conversion quietly finds nothing instead of logging an error
    // in OverlapPoint.
    if (!world.IsFinite()) return nullptr;
    // The world z is dropped, so depth plays no part in what is hit, only in the order among
    // overlapping colliders.
    return OverlapPoint({world.x, world.y}, layerMask);
}
