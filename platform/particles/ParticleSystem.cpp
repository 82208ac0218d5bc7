/*
 * Runs a particle effect step by step and turns its live particles into screen quads. Update
 * passes the frame's time to Simulate, which ages and moves the particles, walks the emission
 * clock through one or more cycles with EmitOver and Spawn, and lets Finish settle the end.
 * `_emitting` says that the clock runs, `_playing` outlasts it while the particles of a finished
 * one-shot system live on, and `_awaitingStopAction` holds the stop action back until the last one
 * is gone. The renderer reads the particle list and changes nothing in it.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {

/// Cycles of a looping system one step runs at most (a huge step skips the ones before).
constexpr int kMaxCyclesPerStep = 100;
constexpr int kMaxInt = std::numeric_limits<int>::max();

bool FiniteRange(float min, float max) {
    return std::isfinite(min) && std::isfinite(max) && min <= max;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Settings

void ParticleSystem::SetDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < MinDuration) {
        Debug::LogError("ParticleSystem: ignored the duration " + std::to_string(seconds) + " of '" + name() +
                        "'");
        return;
    }
    _duration = seconds;
}

void ParticleSystem::SetStartLifetime(float min, float max) {
    if (!FiniteRange(min, max) || min <= 0) {
        Debug::LogError("ParticleSystem: ignored a lifetime that is not finite, ordered and above 0 on '" +
                        name() + "'");
        return;
    }
    // Spawn draws from the bounds once per particle, so a change touches just the particles still
    // to come.
    _lifetime = {min, max};
}

void ParticleSystem::SetStartSpeed(float min, float max) {
    if (!FiniteRange(min, max) || min < 0) {
        Debug::LogError("ParticleSystem: ignored a speed that is not finite, ordered and at least 0 on '" +
                        name() + "'");
        return;
    }
    _speed = {min, max};
}

void ParticleSystem::SetStartSize(float min, float max) {
    if (!FiniteRange(min, max) || min < 0) {
        Debug::LogError("ParticleSystem: ignored a size that is not finite, ordered and at least 0 on '" +
                        name() + "'");
        return;
    }
    _size = {min, max};
}

void ParticleSystem::SetStartColor(Color color) {
    if (!std::isfinite(color.r) || !std::isfinite(color.g) || !std::isfinite(color.b) ||
        !std::isfinite(color.a)) {
        Debug::LogError("ParticleSystem: ignored a non-finite colour on '" + name() + "'");
        return;
    }
    _color = color;
}

void ParticleSystem::SetGravityModifier(float modifier) {
    if (!std::isfinite(modifier)) {
        Debug::LogError("ParticleSystem: ignored a non-finite gravity modifier on '" + name() + "'");
        return;
    }
    // Read at each step, so it also bends the path of particles already out.
    _gravity = modifier;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0) {
        Debug::LogError("ParticleSystem: ignored the particle limit " + std::to_string(count) + " of '" +
                        name() + "'");
        return;
    }
    // Lowering the limit removes nothing: with 500 alive and a limit of 100, Spawn finds no room
    // until fewer than 100 are left.
    _maxParticles = count;
}

void ParticleSystem::SetRateOverTime(float rate) {
    if (!std::isfinite(rate) || rate < 0) {
        Debug::LogError("ParticleSystem: ignored the emission rate " + std::to_string(rate) + " of '" +
                        name() + "'");
        return;
    }
    _rate = rate;
}

// The time is not checked against the duration. EmitOver is not asked past the cycle's end, so in
// a cycle of 5 s a burst at 6 s does not fire, while one at exactly 5 s does.
void ParticleSystem::AddBurst(float time, int count) {
    if (!std::isfinite(time) || time < 0 || count < 0) {
        Debug::LogError("ParticleSystem: ignored a burst of " + std::to_string(count) + " at " +
                        std::to_string(time) + " s on '" + name() + "'");
        return;
    }
    _bursts.push_back({time, count});
}

void ParticleSystem::SetShapeRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        Debug::LogError("ParticleSystem: ignored the shape radius " + std::to_string(radius) + " of '" +
                        name() + "'");
        return;
    }
    _radius = radius;
}

// ---------------------------------------------------------------------------------------------------------
// Playing

void ParticleSystem::Play(bool withChildren) {
    // The systems found get false, so they do not walk their own children again. This comes before
    // the `_emitting` test, so the children start even when this system is already emitting.
    if (withChildren && gameObject()) {
        for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (system != this) system->Play(false);
    }
    if (_emitting) return;
    _playing = true;
    _emitting = true;
    // A stop still waiting for its last particles is called off; those particles live on beside
    // the new ones.
    _awaitingStopAction = false;
    _time = 0;
    _lastTime = -1;
    _rateCarry = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (system != this) system->Stop(false, behavior);
    }
    _emitting = false;
    if (_playing) {
        _playing = false;
        _awaitingStopAction = true;  // runs once the last particle is gone, at a later step
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (system != this) system->Clear(false);
    }
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (count < 0) {
        Debug::LogError("ParticleSystem: ignored a request to emit " + std::to_string(count) +
                        " particles on '" + name() + "'");
        return;
    }
    Spawn(count);
}

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) Play(false);  // the systems below play on their own enable
}

void ParticleSystem::OnDisable() {
    _playing = _emitting = _awaitingStopAction = false;
    _particles.clear();
}

void ParticleSystem::Update() {
    Simulate(_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Spawn(int count) {
    // Particles over the limit are dropped, not queued. The comparison comes first because the
    // sizes are unsigned: 100 - 500 would wrap around to a huge number.
    const size_t room =
        _particles.size() < size_t(_maxParticles) ? size_t(_maxParticles) - _particles.size() : 0;
    const size_t n = std::min(room, size_t(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        Particle p;
        const float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        const Vector3 direction{std::cos(angle), std::sin(angle), 0};
        // The square root spreads the points evenly over the disc's area: half the radius encloses
        // a quarter of the area, and a draw of 0.25 lands at half the radius. Position and
        // velocity share one direction, so the particles fly outwards.
        p.position = direction * (_radius * std::sqrt(Random::value()));
        p.velocity = direction * Random::Range(_speed.min, _speed.max);
        p.lifetime = Random::Range(_lifetime.min, _lifetime.max);
        p.size = Random::Range(_size.min, _size.max);
        p.color = _color;
        _particles.push_back(p);
    }
}

// Emits what falls due after `from`, up to and including `to`. The open start keeps a burst from
// firing twice when one step ends on its time and the next begins there; a `from` of -1 lets the
// bursts at 0 in.
void ParticleSystem::EmitOver(double from, double to, double seconds) {
    int count = 0;
    for (const ParticleBurst& burst : _bursts)
        if (from < burst.time && burst.time <= to)
            count = count > kMaxInt - burst.count ? kMaxInt : count + burst.count;
    // The fraction carries over between steps: at 10 per second and steps of 0.06 s the carry goes
    // to 0.6, then 1.2, which emits one particle and leaves 0.2. SetDuration can put the cycle's
    // end before `_time`, which makes `seconds` negative; that counts as 0.
    _rateCarry += double(_rate) * std::max(0.0, seconds);
    const double whole = std::floor(_rateCarry);
    _rateCarry -= whole;
    const double total = double(count) + whole;
    // Compared as doubles before the cast, since a total beyond the range of int could not be
    // converted.
    Spawn(total >= double(_maxParticles) ? _maxParticles : int(total));
}

void ParticleSystem::Simulate(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Debug::LogError("ParticleSystem: ignored a step of " + std::to_string(seconds) + " seconds on '" +
                        name() + "'");
        return;
    }
    const double dt = seconds;
    // The particles out age and move first; what this step emits starts fresh.
    std::erase_if(_particles, [dt](Particle& p) {
        p.age += float(dt);
        // Reaching the lifetime exactly counts as the end: with a lifetime of 1 and steps of 0.25
        // the particle goes in the fourth step.
        return p.age >= p.lifetime;
    });
    const Vector3 pull{0, -Gravity * _gravity * float(dt), 0};
    for (Particle& p : _particles) {
        // Velocity changes before position, so the pull is felt in the same step: with a modifier
        // of 1 and 0.1 s, a particle gains -0.981 on y and already moves by -0.0981 because of it.
        p.velocity += pull;
        p.position += p.velocity * float(dt);
    }

    if (_emitting) {
        const double duration = _duration;
        double left = dt;
        // Each pass spends the step up to the end of a cycle. With a duration of 5, `_time` at 4.9
        // and a step of 0.3, the first pass covers 4.9 to 5 and leaves 0.2, and the second runs
        // the new cycle from its start to 0.2.
        for (int cycle = 0; cycle <= kMaxCyclesPerStep; ++cycle) {
            const double to = _time + left;
            if (to < duration) {
                EmitOver(_lastTime, to, left);
                _time = to;
                _lastTime = to;
                break;
            }
            EmitOver(_lastTime, duration, duration - _time);
            left = to - duration;
            if (!_loop) {
                _time = duration;
                _lastTime = duration;
                // `_playing` stays true here; Finish clears it when no particle is left.
                _emitting = false;
                break;
            }
            _time = 0;
            _lastTime = -1;  // a new cycle: its bursts at 0 come
        }
    }
    Finish();
}

void ParticleSystem::Finish() {
    // The natural end of a system that does not loop; after Stop, `_playing` is already false and
    // the wait already set.
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
        _awaitingStopAction = true;
    }
    if (!_awaitingStopAction || _playing || !_particles.empty()) return;
    // Cleared before SetActive, so one stop runs the action once.
    _awaitingStopAction = false;
    if (_stopAction == ParticleSystemStopAction::Disable && gameObject()) gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void ParticleSystemRenderer::SetSortingLayerID(int id) {
    if (id < 0 || id >= int(SortingLayers::Names().size())) {
        Debug::LogError("ParticleSystemRenderer: no sorting layer has the id " + std::to_string(id) +
                        "; using 'Default'");
        SetSortingLayerName("Default");
        return;
    }
    SetSortingLayerName(SortingLayers::NameAt(id));
}

void ParticleSystemRenderer::SubmitThrough(const Camera& camera) const {
    if (!isActiveAndEnabled() || IsPendingDestroy()) return;
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    Transform* t = transform();
    SortKey key;
    key.layer = sortingLayerIndex();
    key.order = sortingOrder();
    const Texture* texture = _sprite && _sprite->texture() ? _sprite->texture().get() : nullptr;
    const Rect uv = texture ? _sprite->uv() : Rect{0, 0, 1, 1};
    // A sprite 64 wide and 32 high gives 0.5, so a particle of size 0.2 is drawn 0.2 by 0.1. A
    // width of 0 falls back to a square instead of dividing by it.
    const float aspect =
        texture && _sprite->rect().width > 0 ? _sprite->rect().height / _sprite->rect().width : 1.0f;
    for (const Particle& p : system->particles()) {
        const float hw = p.size * 0.5f, hh = p.size * aspect * 0.5f;
        const Vector3 local[4] = {{p.position.x - hw, p.position.y - hh, p.position.z},
                                  {p.position.x + hw, p.position.y - hh, p.position.z},
                                  {p.position.x + hw, p.position.y + hh, p.position.z},
                                  {p.position.x - hw, p.position.y + hh, p.position.z}};
        DrawQuad quad;
        quad.texture = texture;
        bool drawable = true;
        for (int i = 0; i < 4 && drawable; ++i) {
            const Vector3 screen = camera.WorldToScreenPoint(t->TransformPoint(local[i]));
            if (!screen.IsFinite()) {
                Renderer::Get().WarnOnce(GetInstanceID(), "ParticleSystemRenderer: '" + name() +
                                                              "' has a non-finite position, rotation or "
                                                              "scale and is not drawn");
                // The particles share this transform, so the rest are given up too; quads already
                // submitted in this call stay.
                return;
            }
            // With a perspective camera, one corner nearer than the near plane drops the whole
            // quad; it is not clipped.
            drawable = camera.orthographic() || screen.z >= camera.nearClipPlane();
            quad.corners[i] = {screen.x, screen.y};
        }
        if (!drawable) continue;
        quad.uv = uv;
        quad.color = p.color;
        quad.key = key;
        Renderer::Get().Submit(quad);
    }
}
