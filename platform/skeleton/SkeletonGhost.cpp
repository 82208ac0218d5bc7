/*
 * Fades the copies already held, then decides whether to add one, so a trail that is switched off
 * still dies out. Whether to add depends on the interval clock and on movement since the previous
 * check, and the copy itself is taken from the skeleton's current draw list. New copies join at
 * the back and the oldest leave from the front, which keeps the list in age order.
 */
#include "platform/skeleton/SkeletonGhost.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace Spine {

namespace {

/// A copy under this opacity no longer shows.
constexpr float kGoneAlpha = 1.0f / 255.0f;

}  // namespace

void SkeletonGhost::SetGhostingEnabled(bool on) {
    if (on && !_enabled) {
        _clock = 0;
        _havePosition = false;  // the trail starts from where the object is when it is switched on
    }
    _enabled = on;
}

void SkeletonGhost::SetSpawnInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Debug::LogError("SkeletonGhost: ignored the spawn interval " + std::to_string(seconds) + " on '" +
                        name() + "'");
        return;
    }
    _interval = seconds;
}

void SkeletonGhost::SetMaximumGhosts(int count) {
    if (count < 0) {
        Debug::LogError("SkeletonGhost: ignored the maximum of " + std::to_string(count) + " copies on '" +
                        name() + "'");
        return;
    }
    _maximum = count;
    // The oldest copies sit at the front, so with 12 held and a new maximum of 10 the first two
    // go.
    if (_copies.size() > size_t(count))
        _copies.erase(_copies.begin(), _copies.begin() + std::ptrdiff_t(_copies.size() - size_t(count)));
}

void SkeletonGhost::SetFadeSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        Debug::LogError("SkeletonGhost: ignored the fade speed " + std::to_string(speed) + " on '" + name() +
                        "'");
        return;
    }
    _fadeSpeed = speed;
}

SkeletonAnimation* SkeletonGhost::Skeleton() const {
    return gameObject() ? GetComponent<SkeletonAnimation>() : nullptr;
}

void SkeletonGhost::LateUpdate() {
    Step(Time::deltaTime());
}

void SkeletonGhost::Step(float delta) {
    if (!std::isfinite(delta) || delta < 0) return;
    // Fade what is there.
    const float keep = 1.0f - std::clamp(_fadeSpeed * delta, 0.0f, 1.0f);
    // At fade speed 10 and a 0.02 s step, keep is 0.8: an alpha of 0.5 becomes 0.4, then 0.32.
    for (GhostCopy& copy : _copies)
        copy.alpha *= keep;
    _copies.erase(std::remove_if(_copies.begin(), _copies.end(),
                                 [](const GhostCopy& c) { return c.alpha < kGoneAlpha; }),
                  _copies.end());
    if (!_enabled || !gameObject()) return;
    const Vector3 position = transform()->position();
    // The first step only records a position, so the first copy needs a full interval and a move
    // after it.
    if (!_havePosition) {
        _havePosition = true;
        _lastPosition = position;
        _clock = 0;
        return;
    }
    _clock += delta;
    if (_clock < _interval) return;
    // Whole missed intervals are dropped and the remainder kept: at interval 0.1, a clock of 0.25
    // leaves one copy at most and carries 0.05 over.
    _clock = std::fmod(_clock, _interval);
    const bool moved = !(position == _lastPosition);
    _lastPosition = position;
    // Spawn relies on a maximum above 0, because it would otherwise erase from an empty list.
    if (!moved || _maximum == 0) return;
    if (const SkeletonAnimation* skeleton = Skeleton()) Spawn(*skeleton);
}

void SkeletonGhost::Spawn(const SkeletonAnimation& skeleton) {
    GhostCopy copy;
    Transform* t = skeleton.transform();
    copy.quads.reserve(skeleton.drawList().size());
    for (const SkeletonDrawItem& item : skeleton.drawList()) {
        if (!item.sprite) continue;
        GhostQuad quad;
        quad.sprite = item.sprite;
        quad.alpha = item.color.a;
        for (int i = 0; i < 4; ++i)
            quad.corners[i] = t->TransformPoint({item.corners[i].x, item.corners[i].y, 0});
        copy.quads.push_back(std::move(quad));
    }
    // Returning before the eviction below keeps a copy that would not show from pushing out one
    // that does.
    if (copy.quads.empty()) return;
    copy.alpha = _color.a / 255.0f;
    if (copy.alpha < kGoneAlpha) return;
    if (_copies.size() >= size_t(_maximum)) _copies.erase(_copies.begin());  // the oldest makes room
    _copies.push_back(std::move(copy));
}

// Disabling removes the trail at once, whereas switching ghosting off lets it fade.
void SkeletonGhost::OnDisable() {
    _copies.clear();
    _havePosition = false;
    _clock = 0;
}

}  // namespace Spine
