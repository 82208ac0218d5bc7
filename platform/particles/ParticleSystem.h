// The particle system: emits particles (a steady rate and timed bursts) for `duration` seconds, once or in
// a loop, and moves them in its object's local space until their lifetime ends; its ParticleSystemRenderer
// (added when the system is created) draws each one as a sprite quad. Random values come from the engine's
// seeded generator, so a seeded run emits the same particles every time.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMaskInteraction.h"
#include "platform/render/SpriteRenderer.h"

/// What the system does once it has stopped and its last particle is gone.
enum class ParticleSystemStopAction { None = 0, Disable = 1 };
/// How Stop treats the particles already out: they live on, or they go at once.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

/// A number drawn between two bounds for each particle (equal bounds: a constant).
struct ParticleRange {
    float min = 0, max = 0;
};

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

/// One live particle, in the system's local space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::white();
};

class ParticleSystem : public Component {
    ORCHARD_TYPE(ParticleSystem, "UnityEngine.ParticleSystem")
public:
    /// The shortest cycle a system may have, in seconds.
    static constexpr float MinDuration = 0.05f;
    /// World units per second squared that a gravity modifier of 1 pulls down.
    static constexpr float Gravity = 9.81f;

    /// Seconds of one emission cycle (5 by default); below MinDuration or non-finite logs an error.
    float duration() const { return _duration; }
    void SetDuration(float seconds);
    /// Whether emission starts over after each cycle (true by default).
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Whether the system plays from the start each time it is enabled (true by default).
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    /// Seconds each particle lives (1 by default).
    ParticleRange startLifetime() const { return _lifetime; }
    /// Sets the lifetime bounds; they must be finite and above 0 (else logged and ignored).
    void SetStartLifetime(float min, float max);
    void SetStartLifetime(float seconds) { SetStartLifetime(seconds, seconds); }
    /// World units per second each particle starts moving at, away from the centre (1 by default).
    ParticleRange startSpeed() const { return _speed; }
    /// Sets the speed bounds; they must be finite and not negative (else logged and ignored).
    void SetStartSpeed(float min, float max);
    void SetStartSpeed(float speed) { SetStartSpeed(speed, speed); }
    /// The width of each particle in local units (0.2 by default; the height follows the sprite's shape).
    ParticleRange startSize() const { return _size; }
    /// Sets the size bounds; they must be finite and not negative (else logged and ignored).
    void SetStartSize(float min, float max);
    void SetStartSize(float size) { SetStartSize(size, size); }
    /// The tint of each particle (white by default).
    Color startColor() const { return _color; }
    void SetStartColor(Color color);
    /// How much gravity pulls the particles down (0 by default); non-finite logs an error.
    float gravityModifier() const { return _gravity; }
    void SetGravityModifier(float modifier);
    /// The most particles alive at once (1000 by default); negative logs an error.
    int maxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    /// Whether the system runs on unscaled time (false by default).
    bool useUnscaledTime() const { return _unscaledTime; }
    void SetUseUnscaledTime(bool on) { _unscaledTime = on; }
    /// What happens when the system has stopped and its particles are gone (nothing by default).
    ParticleSystemStopAction stopAction() const { return _stopAction; }
    void SetStopAction(ParticleSystemStopAction action) { _stopAction = action; }

    /// Particles per second while emitting (10 by default); negative or non-finite logs an error.
    float rateOverTime() const { return _rate; }
    void SetRateOverTime(float rate);
    /// Adds a burst of `count` particles at `time` seconds into each cycle (bad values are logged).
    void AddBurst(float time, int count);
    void ClearBursts() { _bursts.clear(); }
    const std::vector<ParticleBurst>& bursts() const { return _bursts; }
    /// Particles start at random points of a disc of this radius around the centre (0 by default).
    float shapeRadius() const { return _radius; }
    void SetShapeRadius(float radius);

    /// Starts playing from the beginning when stopped (nothing while it plays); the particle systems below
    /// this object too when `withChildren`.
    void Play(bool withChildren = true);
    /// Stops emitting; with StopEmittingAndClear the particles go too, else they live out their lifetime.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every particle (the system goes on playing if it was).
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not (negative logs an error).
    void Emit(int count);

    /// Playing: emitting, or done emitting with particles still alive.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    /// Whether the system plays or still has particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return int(_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return float(_time); }
    const std::vector<Particle>& particles() const { return _particles; }

    /// Advances the system by `seconds` now (the frame hook does it by the frame time).
    void Simulate(float seconds);

protected:
    /// Adds a ParticleSystemRenderer when the object has none.
    void Awake() override;
    /// Plays from the start when `playOnAwake`.
    void OnEnable() override;
    /// Stops and clears, without the stop action.
    void OnDisable() override;
    void Update() override;

private:
    void Spawn(int count);
    void EmitOver(double from, double to, double seconds);
    void Finish();

    float _duration = 5;
    bool _loop = true;
    bool _playOnAwake = true;
    ParticleRange _lifetime{1, 1}, _speed{1, 1}, _size{0.2f, 0.2f};
    Color _color = Color::white();
    float _gravity = 0;
    int _maxParticles = 1000;
    bool _unscaledTime = false;
    ParticleSystemStopAction _stopAction = ParticleSystemStopAction::None;
    float _rate = 10;
    std::vector<ParticleBurst> _bursts;
    float _radius = 0;

    bool _playing = false, _emitting = false, _awaitingStopAction = false;
    double _time = 0, _lastTime = -1;  // -1: the cycle has not begun (bursts at 0 still to come)
    double _rateCarry = 0;
    std::vector<Particle> _particles;
};

/// Draws the particles of the system on its object through the main camera, at its sorting layer and
/// order, each as its sprite (a solid square of the particle's colour without one).
class ParticleSystemRenderer : public RendererComponent {
    ORCHARD_TYPE(ParticleSystemRenderer, "UnityEngine.ParticleSystemRenderer")
public:

    const SpritePtr& sprite() const { return _sprite; }
    /// The picture of every particle (nullptr: solid squares).
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    /// Looks the sprite up in SpriteRegistry (a missing name logs there and leaves none).
    void SetSpriteByName(std::string_view name) { _sprite = SpriteRegistry::Find(name); }

    /// The id of the sorting layer: its index in SortingLayers.
    int sortingLayerID() const { return sortingLayerIndex(); }
    /// Sets the sorting layer by id; an id that names no layer logs an error and uses "Default".
    void SetSortingLayerID(int id);

    /// How the particles meet sprite masks (none by default). Stored and read back; the game has no
    /// sprite masks, so it changes nothing drawn.
    SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction mode) { _maskInteraction = mode; }

private:
    void SubmitThrough(const Camera& camera) const override;

    SpritePtr _sprite;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
};
