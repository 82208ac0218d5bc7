// The one owner of the game's time scale. Components ask for a scale and the lowest request wins; with no
// request the game runs at 1. A popup or an advertisement that pauses the game adds a 0 request while it
// shows and removes the same value when it goes:
//
//   TimeManager::Instance()->Add(0);      // the game stands still (game-time waits hold)
//   ...
//   TimeManager::Instance()->Remove(0);   // back to the lowest remaining request, or 1
//
// Two pauses from two owners hold the game until both are removed. Removing a value that is not asked for
// is ignored. The requests live with the services object for the whole run. Main thread only.
#pragma once

#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

class TimeManager : public SingletonBehaviour<TimeManager> {
    ORCHARD_TYPE(TimeManager, "Loomkit.APIs.Scripts.TimeManager")

public:
    /// Asks for a time scale; the engine's scale becomes the lowest request. A negative or non-finite
    /// value is refused with an error log.
    void Add(float value);
    /// Takes back the first request approximately equal to `value`; none: nothing is removed. The scale is
    /// checked again either way.
    void Remove(float value);
    /// The requests, in the order they were made.
    const std::vector<float>& ListTime() const { return _listTime; }

    /// Whether two scales count as the same request: |a - b| < max(1e-6 x max(|a|, |b|), 8 x the
    /// smallest positive float).
    static bool Approximately(float a, float b);

private:
    /// No requests: 1; else the lowest request.
    void CheckTimeScale();

    std::vector<float> _listTime;
};

}  // namespace Loomkit::APIs::Scripts
