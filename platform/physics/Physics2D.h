// The 2D physics world's settings and queries. The engine steps the world once per fixed step (after
// FixedUpdate): transforms that moved push their bodies, the world steps, moving bodies write their pose
// back, then the contact and trigger events collected in the step are sent to both objects: enters and
// exits first, then stays, the collider made first hearing first. Triggers report stay every step while
// they overlap (asleep too); touching bodies report stay while one of them is awake. Switching a collider
// or its object off reports its exits at once; switching one on over an overlap reports the enter after
// the next step. A kinematic body meets only dynamic ones (not static shapes nor other kinematic ones).
#pragma once

#include <vector>

#include "platform/engine/Math.h"

class Collider2D;

class Physics2D {
public:
    static constexpr int LayerCount = 32;
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr Vector2 DefaultGravity{0.0f, -9.81f};

    /// The world's gravity, (0, -9.81) by default; a non-finite value is logged and ignored.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    /// The step the engine simulates with: the engine's fixed step, 0.02 s unless a setting says otherwise.
    static float fixedStep();
    /// Solver iterations per step (8 and 3 by default); a value below 1 is logged and ignored.
    static int velocityIterations();
    static void SetVelocityIterations(int iterations);
    static int positionIterations();
    static void SetPositionIterations(int iterations);
    /// Whether bodies at rest may sleep (true by default; each body's sleep mode applies as well).
    static bool allowSleeping();
    static void SetAllowSleeping(bool on);
    /// Whether the point and circle queries find triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    /// Whether colliders on two layers ignore each other (both ways). A layer outside 0..31 is logged and
    /// refused. Contacts standing between them end at the next step (their exits are reported then).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that colliders on `layer` collide with, one bit per layer.
    static int GetLayerCollisionMask(int layer);

    /// Runs one step of `step` seconds, as the engine does each fixed step. Cannot be called from a
    /// physics callback (it logs an error and returns false); a step that is not positive is refused too.
    static bool Simulate(float step);

    /// The enabled collider under a world point on the given layers (lowest z first, then the one made
    /// first); nullptr when none.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    /// Every such collider, in the same order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    /// The enabled collider overlapping a circle (same order); a negative or non-finite radius is refused.
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);

    /// The collider under a screen point, seen through the main camera; nullptr when a UI raycast target
    /// covers the point, when there is no camera, or when nothing is there.
    static Collider2D* PickAtScreenPoint(Vector2 screenPoint, int layerMask = DefaultRaycastLayers);
};
