// Small components of the game's content: a pooled effect that goes back to its pool by itself, a picture
// that pops in (and may fade out) each time it is shown, and a steady spin. Main thread only.
#pragma once

#include "framework/pool/BasePooling.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::Content {

/// A pooled effect that returns to its pool `lifeSeconds` (scaled time) after each time it is switched on.
class PooledEffect : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(PooledEffect, "LoomkitSample.Content.PooledEffect")
public:
    /// Seconds the effect shows; 0 or less: it stays until its user switches it off.
    float lifeSeconds = 0.6f;

protected:
    /// The pool base's step, then the wait that switches the effect off.
    void OnEnable() override;
};

/// Each time its object is shown: the object's scale grows from `fromScale` to 1 over `seconds`, and with a
/// positive `fadeSeconds` the object's sprite renderer or UI graphic fades from opaque to clear over that
/// time. Put it on a child picture so that its user may scale the effect's root freely.
class PopIn : public MonoBehaviour {
    ORCHARD_TYPE(PopIn, "LoomkitSample.Content.PopIn")
public:
    float fromScale = 0.5f;
    float seconds = 0.25f;
    float fadeSeconds = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Turns its object about z at `degreesPerSecond` (scaled time), starting upright each time it is shown.
class Spin : public MonoBehaviour {
    ORCHARD_TYPE(Spin, "LoomkitSample.Content.Spin")
public:
    float degreesPerSecond = 360;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _angle = 0;
};

}  // namespace LoomkitSample::Content
