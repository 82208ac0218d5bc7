// Plays a list of animations one after another through a QuorrinUlts::SpineUtils: each plays once (the
// last one loops when `loopEnd`), and the last one's first completion starts the list again when
// `loopSequence`. With the defaults the list plays in a circle; with `loopSequence` off and `loopEnd` on
// the last animation loops for ever. Each step is a protected play, so a newer protected play on the same
// helper stops the sequence. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/animation/SpineUtils.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts {

class SpineSequence : public MonoBehaviour {
    ORCHARD_TYPE(SpineSequence, "QuorrinUlts.SpineSequence")

public:
    /// Plays the list from its first animation; nothing without a helper.
    void StartSequence();
    /// Plays the animation at `index` (nothing past the end), then what follows it.
    void Sequence(int index);

    // Set up as a scene or template places the component (before it is switched on).
    void SetSpineUtils(QuorrinUlts::SpineUtils* utils) { _spineUtils = utils; }
    void SetSequenceNames(std::vector<std::string> names) { _sequence = std::move(names); }
    void SetLoopEnd(bool on) { _loopEnd = on; }
    void SetLoopSequence(bool on) { _loopSequence = on; }
    void SetStartOnEnable(bool on) { _startOnEnable = on; }
    void SetStartOnAwake(bool on) { _startOnAwake = on; }

protected:
    /// Starts the list when `startOnAwake`.
    void Awake() override;
    /// Starts the list when `startOnEnable`.
    void OnEnable() override;

private:
    Ref<QuorrinUlts::SpineUtils> _spineUtils;
    std::vector<std::string> _sequence;
    bool _loopEnd = true;
    bool _loopSequence = true;
    bool _startOnEnable = true;
    bool _startOnAwake = false;
};

}  // namespace QuorrinUlts
