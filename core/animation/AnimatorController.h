// Puts an animator under explicit control: the animator's own playback is switched off and this component
// advances it by hand every frame, so the animation can pause, run at its own time scale or in real time,
// report the end of every cycle of a looping state and the end of a one-shot state exactly once, and hold
// a finished one-shot state just before its last frame.
//
//   controller->SetAnimation("Open", false, 1, -1, nullptr, [this] { OnOpened(); });   // one-shot
//   controller->SetAnimation("Idle");                                                  // keeps Loop
//
// A clip switches states through its text keys on "AnimatorController._animName"; its animation events
// "PostEvent" are relayed to the subscribers of RegistEvent. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "core/animation/AnimatorEvent.h"
#include "platform/anim/Animator.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts::AnimationUtils {

class AnimatorController : public MonoBehaviour {
    ORCHARD_TYPE(AnimatorController, "QuorrinUlts.AnimationUtils.AnimatorController")

public:
    using Callback = std::function<void()>;

    /// How far before its end a finished one-shot state is held, in seconds.
    static constexpr float OffsetEnd = 0.0001f;

    /// Plays a state. `timeScale` multiplies the frame time from now on; `mixDuration` is the cross-fade
    /// in seconds (-0.5 or less: the default mix); `onStart` runs at every cycle start of a looping state,
    /// `onEnd` at every cycle end of a looping state (held back during the protection time when
    /// `protectEnd`) and once at the end of a one-shot state. Without `quiet`, a state the animator lacks
    /// stops the call (logged when EnableLog is on). Without `forceCrossFade`, the fade is cut short to end
    /// before the playing cycle does. The playing state's name on layer 0 changes only the settings unless
    /// `forceReplay` (an animator switched on again is back at its default state: replaying the name it
    /// played before needs `forceReplay`). Layers other than 0 keep the name, loop and callbacks of layer 0
    /// and start a state only with `forceReplay`. A time scale below 0 or not a number is taken as 1, a mix
    /// that is not a number as the default mix, each with a warning.
    void SetAnimation(const std::string& animationName, bool loop, float timeScale = 1,
                      float mixDuration = -1, Callback onStart = nullptr, Callback onEnd = nullptr,
                      int layer = 0, bool quiet = true, bool protectEnd = true, bool forceCrossFade = true,
                      bool forceReplay = false);
    /// The full form with the current Loop and the defaults.
    void SetAnimation(const std::string& animName);
    /// The same for the state being played.
    void SetAnimation();

    /// Advances the animator by `deltaTime` seconds (0 applies its current pose); nothing without one.
    void AdvanceBy(float deltaTime);

    /// Called by the "PostEvent" animation events placed in the clips: relays the name to the subscribers.
    void PostEvent(const std::string& eventName);
    /// Subscribes to the relayed event names; returns an id for RemoveEvent.
    int RegistEvent(AnimationUtils::AnimatorEvent::Callback callback);
    /// Subscribes a member function of `target`; the same pair can be removed again.
    template <class T>
    int RegistEvent(T* target, void (T::*method)(const std::string&)) {
        AnimationUtils::AnimatorEvent* relay = AnimatorEvent();
        return relay ? relay->InvokeRegistEvent(target, method) : 0;
    }
    /// Unsubscribes the callback with this id.
    void RemoveEvent(int id);
    /// Unsubscribes this target and method.
    template <class T>
    void RemoveEvent(T* target, void (T::*method)(const std::string&)) {
        if (AnimationUtils::AnimatorEvent* relay = AnimatorEvent()) relay->InvokeRemoveEvent(target, method);
    }

    /// The state being played (empty before the first).
    const std::string& AnimName() const { return m_animName; }
    /// Requests a state: the next frame plays it with the current Loop and the defaults.
    void SetAnimName(std::string animName) { _animName = std::move(animName); }

    /// Whether the state plays as a loop.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Paused: nothing advances, not even the protection time.
    bool Pause() const { return _pausing; }
    void SetPause(bool pause) { _pausing = pause; }
    /// The factor on the frame time (default 1). A negative or non-finite value is refused with a warning.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float timeScale);
    /// Advance by real frame time instead of game frame time (keeps running at game time scale 0).
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    /// Whether a missing state is logged (by calls that test for it).
    bool EnableLog() const { return _enableLog; }
    void SetEnableLog(bool enable) { _enableLog = enable; }

    /// The cross-fade used when a call gives none (default 0.25 s). A negative or non-finite value is
    /// refused with a warning.
    float DefaultMixDuration() const { return _defaultMixDuration; }
    void SetDefaultMixDuration(float seconds);
    /// Whether a held one-shot state is refreshed every frame with a zero-time step.
    bool KeepUpdate() const { return _keepUpdate; }
    void SetKeepUpdate(bool keep) { _keepUpdate = keep; }

    /// The controlled animator: the one set, else the first in this object and its children (its own
    /// playback is switched off when it is taken). nullptr when there is none.
    ::Animator* Animator();
    /// Takes control of this animator (nullptr: search again when needed).
    void SetAnimator(::Animator* animator);
    /// The relay of animation events on this object, added when missing.
    AnimationUtils::AnimatorEvent* AnimatorEvent();

    /// A one-shot state has ended and is held.
    bool PausingLoop() const { return _pausingLoop; }
    void SetPausingLoop(bool held) { _pausingLoop = held; }
    /// True from one frame after the first enable on.
    bool Settled() const { return _settled; }

    /// The callback run at every cycle start of a looping state.
    const Callback& OnStartAnim() const { return _onStartAnim; }
    void SetOnStartAnim(Callback callback) { _onStartAnim = std::move(callback); }
    /// The callback run at every cycle end (looping) or at the end (one-shot).
    const Callback& OnEndAnim() const { return _onEndAnim; }
    void SetOnEndAnim(Callback callback) { _onEndAnim = std::move(callback); }

    /// Makes "AnimatorController._animName" animatable by text keys and "PostEvent" callable from
    /// animation events (every controller does it when made; registering again changes nothing).
    static void RegisterAnimationBindings();

protected:
    /// Finds the animator and switches its own playback off.
    void Awake() override;
    /// Applies the animator's current pose; until settled, waits a frame and then marks it settled.
    void OnEnable() override;
    /// A deactivation stops the wait for settling; the next enable waits again.
    void OnDisable() override;
    /// The frame step (see the source for its order).
    void Update() override;

private:
    Routine SettleAfterFrame();
    /// The time left in the playing cycle of a state (from its normalized time alone).
    static float RemainingOf(const AnimatorStateInfo& info);
    /// The time left until the layer-0 state reaches the cycle end due next. The end is kept as a whole
    /// number of cycles, so float rounding of the normalized time can neither skip an end nor report one
    /// twice; it is taken afresh when the state changes or its time jumps.
    float RemainingToCycleEnd(const AnimatorStateInfo& info);
    /// Whether the layer-0 state, still the one counted, has reached the cycle end due.
    bool ReachedCycleEnd();
    /// A looping cycle ended: the next end is due, and the callbacks run.
    void EndCycle();
    /// Runs a callback held by this component; a copy is called, so the callback may replace it.
    static void Run(const Callback& callback);
    bool TakeAnimator(::Animator* animator);

    std::string _animName;
    std::string m_animName;
    bool _loop = false;
    bool _pausing = false;
    float _timeScale = 1;
    bool _ignoreTimeScale = false;
    float _defaultMixDuration = 0.25f;
    bool _keepUpdate = false;
    bool _enableLog = false;
    Ref<::Animator> _animator;
    Ref<AnimationUtils::AnimatorEvent> _animatorEvent;
    bool _pausingLoop = false;
    bool _settled = false;
    bool _settling = false;  // the routine that settles it is waiting
    bool _warnedNoAnimator = false;
    bool _protectEnd = false;
    float _allowEndTime = 0;
    std::string _cycleState;  // the layer-0 state whose cycle ends are counted
    double _nextEnd = 0;      // the normalized time of its next cycle end
    Callback _onStartAnim;
    Callback _onEndAnim;
};

}  // namespace QuorrinUlts::AnimationUtils
