/*
 * Plays named states on an animator that it steps by hand, and reports the start and end of their
 * cycles through callbacks. SetAnimation records a request with its callbacks and time scale, then
 * switches the animator at once or by a cross-fade. Update compares _animName, which clips may
 * write, with m_animName, the name last taken up, and otherwise moves time on through AdvanceBy.
 * Cycle ends are tracked in _nextEnd: RemainingToCycleEnd must run before a step, ReachedCycleEnd
 * and EndCycle after it. Events go through a relay component on the same object.
 */
#include "core/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace QuorrinUlts::AnimationUtils {

namespace {

constexpr const char* kAnimNameProperty = "AnimatorController._animName";

bool ValidScale(float value) {
    return std::isfinite(value) && value >= 0;
}

}  // namespace

void AnimatorController::RegisterAnimationBindings() {
    if (!AnimatorBindings::IsKnownText(kAnimNameProperty))
        AnimatorBindings::RegisterText<AnimatorController>(
            kAnimNameProperty, [](AnimatorController& c, const std::string& name) { c._animName = name; });
    AnimationEvents::Register<AnimatorController>("PostEvent", &AnimatorController::PostEvent);
}

void AnimatorController::Awake() {
    RegisterAnimationBindings();
    Animator();
}

void AnimatorController::OnEnable() {
    // A zero step evaluates the animator's pose now instead of at the next Update.
    AdvanceBy(0);
    if (_settled || _settling) return;
    _settling = true;
    StartRoutine(SettleAfterFrame());
}

void AnimatorController::OnDisable() {
    // Lets the next OnEnable start the wait again if this one was cut short before _settled was
    // set.
    _settling = false;
}

Routine AnimatorController::SettleAfterFrame() {
    co_await NextFrame();
    _settling = false;
    _settled = true;
}

bool AnimatorController::TakeAnimator(::Animator* animator) {
    if (!animator) return false;
    // In manual mode time moves only through explicit Update calls, so Update below can stop
    // exactly at a cycle end.
    animator->SetUpdateMode(AnimatorUpdateMode::Manual);
    _animator = Ref<::Animator>(animator);
    return true;
}

::Animator* AnimatorController::Animator() {
    if (::Animator* animator = _animator.get()) return animator;
    GameObject* go = gameObject();
    if (go && TakeAnimator(go->GetComponentInChildren<::Animator>(true))) return _animator.get();
    if (!_warnedNoAnimator) {
        _warnedNoAnimator = true;
        Debug::LogWarning("AnimatorController: '" + name() + "' has no animator on its object or below it");
    }
    return nullptr;
}

void AnimatorController::SetAnimator(::Animator* animator) {
    // Dropping the old reference first means that a null argument makes the next Animator() call
    // search the object and its children again.
    _animator = Ref<::Animator>();
    _warnedNoAnimator = false;
    TakeAnimator(animator);
}

AnimatorEvent* AnimatorController::AnimatorEvent() {
    if (AnimationUtils::AnimatorEvent* relay = _animatorEvent.get()) return relay;
    GameObject* go = gameObject();
    if (!go) return nullptr;
    AnimationUtils::AnimatorEvent* relay = go->GetComponent<AnimationUtils::AnimatorEvent>();
    // The relay is added on first use, so posting or registering an event works without one having
    // been set up.
    if (!relay) relay = go->AddComponent<AnimationUtils::AnimatorEvent>();
    _animatorEvent = Ref<AnimationUtils::AnimatorEvent>(relay);
    return relay;
}

void AnimatorController::SetTimeScale(float timeScale) {
    if (!ValidScale(timeScale)) {
        Debug::LogWarning("AnimatorController: the time scale of '" + name() +
                          "' must be 0 or more; it was not changed");
        return;
    }
    _timeScale = timeScale;
}

void AnimatorController::SetDefaultMixDuration(float seconds) {
    if (!ValidScale(seconds)) {
        Debug::LogWarning("AnimatorController: the default mix of '" + name() +
                          "' must be 0 s or more; it was not changed");
        return;
    }
    _defaultMixDuration = seconds;
}

float AnimatorController::RemainingOf(const AnimatorStateInfo& info) {
    const float t = info.normalizedTime;
    // Uses the fraction of the current cycle: length 2 s at normalized time 1.25 leaves 1.5 s.
    // Exactly on an end, at 1.0, it gives the full 2 s and not 0, which is why the frame step uses
    // RemainingToCycleEnd instead.
    return info.length * (1.0f - (t - std::floor(t)));
}

float AnimatorController::RemainingToCycleEnd(const AnimatorStateInfo& info) {
    // How far the time may stray from the cycle counted before it counts as a jump (a restart, a seek).
    constexpr double kSlack = 1e-3;
    const double t = info.normalizedTime;
    // A new state, or a time outside the counted cycle, restarts the count from the current time.
    // With _nextEnd at 1, a time of 0.9995 or 1.0005 still belongs to that cycle, while 1.3 moves
    // _nextEnd to 2.
    if (info.name != _cycleState || t < _nextEnd - 1 - kSlack || t > _nextEnd + kSlack) {
        _cycleState = info.name;
        _nextEnd = std::floor(t) + 1;
    }
    // Length 2 s at time 0.75 with _nextEnd 1 gives 0.5 s; a slight overshoot gives 0, never a
    // negative step.
    return info.length * float(std::max(_nextEnd - t, 0.0));
}

bool AnimatorController::ReachedCycleEnd() {
    ::Animator* animator = _animator.get();
    if (!animator) return false;
    const AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
    // The name is compared too, because the step may have moved the animator into another state,
    // to which _nextEnd does not apply.
    return now.name == _cycleState && double(now.normalizedTime) >= _nextEnd;
}

void AnimatorController::EndCycle() {
    // Counted before the callbacks run, so the end just reached is not reported again on the next
    // frame.
    _nextEnd += 1;
    // A protected end stays silent until _allowEndTime has run below 0. The start callback runs
    // either way, and is the new one if the end callback has just called SetAnimation.
    if (!(_protectEnd && _allowEndTime >= 0)) Run(_onEndAnim);
    Run(_onStartAnim);
}

void AnimatorController::Run(const Callback& callback) {
    if (!callback) return;
    // The callback may call SetAnimation, which replaces the stored member; the copy keeps the
    // running function alive.
    Callback call = callback;
    SafeCall(call);
}

void AnimatorController::AdvanceBy(float deltaTime) {
    if (::Animator* animator = Animator()) animator->Update(deltaTime);
}

void AnimatorController::SetAnimation(const std::string& animationName, bool loop, float timeScale,
                                      float mixDuration, Callback onStart, Callback onEnd, int layer,
                                      bool quiet, bool protectEnd, bool forceCrossFade, bool forceReplay) {
    ::Animator* animator = Animator();
    // A quiet request skips this check and is recorded even with no animator; otherwise an unknown
    // state returns here with every field unchanged.
    if (!quiet && !(animator && animator->HasState(layer, animationName))) {
        if (_enableLog)
            Debug::LogError("State " + LogEscape(animationName) + " of layer " + std::to_string(layer) +
                            " is NULL");
        return;
    }
    if (!ValidScale(timeScale)) {
        Debug::LogWarning("AnimatorController: '" + name() + "' was given a time scale below 0 or not a " +
                          "number for '" + LogEscape(animationName) + "'; 1 is used");
        timeScale = 1;
    }
    if (std::isnan(mixDuration) || std::isinf(mixDuration)) {
        Debug::LogWarning("AnimatorController: '" + name() +
                          "' was given a mix that is not a finite number for '" + LogEscape(animationName) +
                          "'; the default mix is used");
        mixDuration = -1;
    }
    // Values of -0.5 or less ask for the default mix.
    float mix = mixDuration <= -0.5f ? _defaultMixDuration : mixDuration;
    if (layer == 0) {
        _onStartAnim = std::move(onStart);
        // Left empty during the switch; the new end callback is stored once the switch is done.
        _onEndAnim = nullptr;
        _loop = loop;
    }
    const float remaining = animator ? RemainingOf(animator->GetCurrentAnimatorStateInfo(layer)) : 0.0f;
    _protectEnd = protectEnd;
    if (protectEnd) _allowEndTime = mix;
    // Unless forced, the fade must finish before the outgoing state does: a 0.2 s mix with 0.1 s
    // left becomes 0.1 s less twice OffsetEnd. If that leaves OffsetEnd or less, the state is
    // played without a fade.
    if (!forceCrossFade && mix > remaining - OffsetEnd) mix = remaining - 2 * OffsetEnd;
    const std::string previous = m_animName;
    if (layer == 0) {
        _pausingLoop = false;
        m_animName = animationName;
        _animName = animationName;
    }
    if ((forceReplay || previous != m_animName) && animator) {
        if (mix <= OffsetEnd) {
            animator->Play(animationName, layer, forceReplay ? 0.0f : ::Animator::Continue);
        } else {
            animator->CrossFadeInFixedTime(animationName, mix, layer, 0);
            // Applies the fade's first pose at once, but not before the first frame has passed or
            // while paused.
            if (_settled && !_pausing) animator->Update(0);
        }
    }
    if (layer == 0) {
        _onEndAnim = std::move(onEnd);
        _timeScale = timeScale;
    }
}

void AnimatorController::SetAnimation(const std::string& animName) {
    SetAnimation(animName, _loop);
}

void AnimatorController::SetAnimation() {
    // Copied because the call assigns m_animName while still reading the name it was given.
    const std::string playing = m_animName;
    SetAnimation(playing, _loop);
}

// The frame step: a changed request is played (and nothing else happens this frame); paused, nothing moves;
// otherwise the animator advances by the frame time times the time scale, never past the end of the
// playing cycle: a looping state stops at its cycle end (the rest of the frame is dropped) and reports it,
// a one-shot state stops OffsetEnd before its end, reports it once and is held there. A step that lands
// exactly on an end reports it at once.
void AnimatorController::Update() {
    ::Animator* animator = Animator();
    const AnimatorStateInfo info = animator ? animator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    if (_animName != m_animName) {
        const std::string requested = _animName;
        SetAnimation(requested, _loop);
        return;
    }
    if (_pausing || !animator) return;
    const float frame = _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float dt = frame * _timeScale;
    float step = dt;
    if (_loop) {
        const float remaining = RemainingToCycleEnd(info);
        // With 0.25 s left and a step of 0.4 s, the animator moves 0.25 s and the other 0.15 s is
        // not carried over.
        if (dt > remaining) {
            AdvanceBy(remaining);
            step = remaining;
            EndCycle();
        } else {
            AdvanceBy(dt);
            if (ReachedCycleEnd()) EndCycle();
        }
    } else if (_pausingLoop) {
        if (_keepUpdate) AdvanceBy(0);
    } else {
        const float remaining = RemainingToCycleEnd(info);
        if (dt <= remaining) {
            AdvanceBy(dt);
            // During a fade the current state can still be the outgoing one, whose end must not
            // count as the end of the requested state.
            if (info.IsName(m_animName) && ReachedCycleEnd()) {
                _pausingLoop = true;
                Run(_onEndAnim);
            }
        } else if (info.IsName(m_animName)) {
            // Held OffsetEnd before the end; with less than that left it stays where it is.
            step = std::max(remaining - OffsetEnd, 0.0f);
            AdvanceBy(step);
            // Set before the callback: if that starts another animation, SetAnimation clears the
            // flag, and setting it afterwards would hold the new state.
            _pausingLoop = true;
            Run(_onEndAnim);
        } else {
            AdvanceBy(dt);  // still fading into the requested state
        }
    }
    // Runs down by the time stepped, so a loop cut at its end subtracts only what was played.
    // Paused frames and frames that take up a new name return earlier and subtract nothing.
    _allowEndTime -= step;
}

void AnimatorController::PostEvent(const std::string& eventName) {
    if (AnimationUtils::AnimatorEvent* relay = AnimatorEvent()) relay->InvokePostEvent(eventName);
}

int AnimatorController::RegistEvent(AnimationUtils::AnimatorEvent::Callback callback) {
    AnimationUtils::AnimatorEvent* relay = AnimatorEvent();
    // An id of 0 means that no relay could be had and nothing was registered.
    return relay ? relay->InvokeRegistEvent(std::move(callback)) : 0;
}

void AnimatorController::RemoveEvent(int id) {
    if (AnimationUtils::AnimatorEvent* relay = AnimatorEvent()) relay->InvokeRemoveEvent(id);
}

}  // namespace QuorrinUlts::AnimationUtils
