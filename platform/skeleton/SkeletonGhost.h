// The ghost trail of a world skeleton: while it is on and its object moves, every spawn interval it leaves
// a copy of what the skeleton draws at that moment, where it was drawn. Copies are tinted in the ghost
// colour and fade at the fade speed; at most the maximum exist at once (a new one reuses the oldest). The
// skeleton's mesh renderer draws them just behind the skeleton, oldest first. Switched off, no new copies
// come and the ones left fade out.
//
// Timing (scaled frame time, in the late-update step so a copy takes the pose drawn that frame): the
// interval clock runs while the trail is on; each time it reaches the interval, a copy is left if the object
// has moved since the last check. Fading: each frame a copy's alpha loses the fraction fade speed x frame
// time of itself (all of it once that reaches 1); a copy under 1/255 is gone.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/Color32.h"

namespace Spine {

class SkeletonAnimation;

/// One sprite of a trail copy, in world space (corners bottom-left, bottom-right, top-right, top-left).
struct GhostQuad {
    SpritePtr sprite;
    Vector3 corners[4];
    float alpha = 1;  ///< the drawn sprite's own opacity when the copy was taken
};

/// A copy the trail left: its sprites and its opacity now (the ghost colour's alpha at first).
struct GhostCopy {
    std::vector<GhostQuad> quads;
    float alpha = 0;
};

class SkeletonGhost : public Component {
    ORCHARD_TYPE(SkeletonGhost, "Spine.Unity.SkeletonGhost")
public:
    /// Whether new copies are left (on by default).
    bool ghostingEnabled() const { return _enabled; }
    void SetGhostingEnabled(bool on);
    /// Seconds between copies (1/30 by default); a value not above 0 or non-finite logs an error and is
    /// ignored.
    float spawnInterval() const { return _interval; }
    void SetSpawnInterval(float seconds);
    /// The most copies at once (10 by default); a negative value logs an error and is ignored.
    int maximumGhosts() const { return _maximum; }
    void SetMaximumGhosts(int count);
    /// How fast copies fade (10 by default); a negative or non-finite value logs an error and is ignored.
    float fadeSpeed() const { return _fadeSpeed; }
    void SetFadeSpeed(float speed);
    /// The tint of the copies; its alpha is a new copy's opacity (white at half opacity by default).
    Color32 color() const { return _color; }
    void SetColor(Color32 color) { _color = color; }

    /// The copies that still show, oldest first.
    const std::vector<GhostCopy>& copies() const { return _copies; }

    /// Runs one late-update step of `delta` seconds now (tests and the frame hook).
    void Step(float delta);
    /// The frame hook: Step by the scaled frame time.
    void LateUpdate() override;

protected:
    void OnDisable() override;

private:
    SkeletonAnimation* Skeleton() const;
    void Spawn(const SkeletonAnimation& skeleton);

    bool _enabled = true;
    float _interval = 1.0f / 30.0f;
    int _maximum = 10;
    float _fadeSpeed = 10;
    Color32 _color{255, 255, 255, 128};
    float _clock = 0;
    bool _havePosition = false;
    Vector3 _lastPosition;
    std::vector<GhostCopy> _copies;
};

}  // namespace Spine
