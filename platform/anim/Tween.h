// Tweens: values driven from where they are to an end value over time, with easing, delay, loops,
// sequences and callbacks. Every tween may be bound to a target object: killing "all tweens of a target"
// is one call, and a tween whose target was destroyed is killed silently (no callback runs). A tween keeps
// running while its target is inactive. Tweens run once per frame in EnginePhase::AfterUpdate, on scaled
// time unless SetUpdate(true) asks for unscaled time, and always arrive exactly at their end value.
//
// Other modules add typed shortcuts as one-liners over DOTween::To, e.g.
//     Tween DOFade(CanvasGroup* g, float to, float d) {
//         return DOTween::To(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, d);
//     }
// The getter and setter run only while the target is alive, so they may hold its raw pointer.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Ease.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

/// What a tween does when a loop ends: start again, come back, or go on from where it ended.
enum class LoopType : unsigned char { Restart, Yoyo, Incremental };
ORCHARD_ENUM_NAMES(LoopType, {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"},
                   {LoopType::Incremental, "Incremental"});

using TweenCallback = std::function<void()>;

class Tween;
namespace anim_detail {
struct TweenCore;
struct SequenceCore;
Tween Adopt(std::shared_ptr<TweenCore> core);
}  // namespace anim_detail

/// A handle to a tween (or a sequence). Copies share the tween; a default handle refers to none.
/// Every setter returns the handle, so calls chain: DOTween::To(...).SetEase(Ease::OutBack).SetDelay(0.2f).
/// Setters take effect before the tween starts (SetEase, SetDelay, SetLoops, SetSpeedBased and SetRelative on
/// a started tween are ignored with a warning); a setter on a killed or empty handle does nothing.
class Tween {
public:
    Tween() = default;

    /// The easing shape (default OutQuad; Linear for sequences).
    Tween SetEase(Ease ease);
    /// Eases by a keyframed curve read over [0, 1] (its value at time t is the eased t).
    Tween SetEase(const AnimationCurve& curve);
    /// Waits this many seconds before starting (the start value is read when the delay is over).
    Tween SetDelay(float seconds);
    /// Plays `loops` times (-1: for ever) with the loop type. A count of 0 reads as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: runs on unscaled time (independent of the time scale); false (default): scaled time.
    Tween SetUpdate(bool unscaledTime);
    /// Reads the duration as a speed in units (degrees for rotations) per second. Not inside sequences.
    Tween SetSpeedBased(bool speedBased = true);
    /// Reads the end value as an offset from the start value.
    Tween SetRelative(bool relative = true);
    /// Binds the tween to a target for DOTween::Kill and IsTweening (and for the destroyed-target check).
    Tween SetTarget(Object* target);
    /// Whether a finished tween is dropped (default true). A kept one can be restarted with Restart().
    Tween SetAutoKill(bool autoKill);
    /// Runs once when the tween starts (after its delay).
    Tween OnStart(TweenCallback callback);
    /// Runs after every update that changed the value.
    Tween OnUpdate(TweenCallback callback);
    /// Runs once when the last loop ends (not when the tween is killed).
    Tween OnComplete(TweenCallback callback);
    /// Runs at the end of each loop.
    Tween OnStepComplete(TweenCallback callback);

    /// Stops the tween. With `complete`, it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop (starting it first when it waits), runs the callbacks passed on the
    /// way and OnComplete, then is killed unless auto-kill is off. No effect on endless loops or on a tween
    /// inside a sequence (the sequence drives it).
    void Complete();
    /// Stops advancing until Play; Play resumes.
    void Pause();
    /// Resumes a paused tween.
    void Play();
    /// Plays again from the beginning with the start values already read, delay included (a finished tween
    /// with auto-kill off, or a running one).
    void Restart();

    /// Not killed (a finished tween with auto-kill off stays active).
    bool IsActive() const;
    /// Active, not paused and not finished.
    bool IsPlaying() const;
    /// The last loop has ended (a kept tween stays complete until Restart).
    bool IsComplete() const;
    /// Seconds of one loop (0 for an empty handle); for a sequence, its whole timeline.
    float Duration() const;
    /// Seconds played so far, delay excluded, loops included.
    float Elapsed() const;
    /// The number of finished loops.
    int CompletedLoops() const;
    /// The bound target (none when unbound or destroyed).
    Object* target() const;
    /// Same as IsActive.
    explicit operator bool() const { return IsActive(); }
    /// Two handles of the same tween.
    bool operator==(const Tween& o) const { return _core == o._core; }

protected:
    friend class DOTween;
    friend class Sequence;
    friend Tween anim_detail::Adopt(std::shared_ptr<anim_detail::TweenCore> core);
    explicit Tween(std::shared_ptr<anim_detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<anim_detail::TweenCore> _core;
};

/// A timeline of tweens, intervals and callbacks that plays as one tween. A tween placed in a sequence is
/// driven by it (its own loops must be finite; an infinite count plays once, with a warning). Items are
/// placed before the sequence starts; adding to a started sequence is refused with a warning.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// Adds a tween at the end of the timeline.
    Sequence Append(const Tween& tween);
    /// Adds a tween starting with the last appended item (or at 0 when none).
    Sequence Join(const Tween& tween);
    /// Adds a tween at a time of the timeline.
    Sequence Insert(float atSeconds, const Tween& tween);
    /// Adds a tween at the start, moving everything else later by its length.
    Sequence Prepend(const Tween& tween);
    /// Adds an empty wait at the end.
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    /// Adds a call at the end of the timeline (at the time reached so far).
    Sequence AppendCallback(TweenCallback callback);
    Sequence InsertCallback(float atSeconds, TweenCallback callback);

    // The settings of Tween, returning the sequence so that Append and the others chain after them.
    /// Eases the timeline (default Linear).
    Sequence SetEase(Ease ease);
    /// Eases the timeline by a curve.
    Sequence SetEase(const AnimationCurve& curve);
    /// Waits before the timeline starts.
    Sequence SetDelay(float seconds);
    /// Plays the timeline `loops` times (-1: for ever); Incremental plays as Restart.
    Sequence SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs the timeline on unscaled time.
    Sequence SetUpdate(bool unscaledTime);
    /// Binds the sequence itself to a target.
    Sequence SetTarget(Object* target);
    /// Keeps the finished sequence when false.
    Sequence SetAutoKill(bool autoKill);
    /// Runs when the timeline starts.
    Sequence OnStart(TweenCallback callback);
    /// Runs after every update of the timeline.
    Sequence OnUpdate(TweenCallback callback);
    /// Runs when the last loop ends (not on Kill).
    Sequence OnComplete(TweenCallback callback);
    /// Runs at the end of each loop.
    Sequence OnStepComplete(TweenCallback callback);

private:
    friend class DOTween;
    explicit Sequence(std::shared_ptr<anim_detail::TweenCore> core) : Tween(std::move(core)) {}
    anim_detail::SequenceCore* seq() const;
};

/// The value kinds a tween can drive.
template <class T>
inline constexpr bool IsTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

/// The tween library: making tweens and controlling them by target.
class DOTween {
public:
    /// A tween of a value through its getter and setter, from its value at start to `endValue` over
    /// `duration` seconds. T (taken from the end value, which must match the getter's type): float, int
    /// (rounded to nearest), Vector2, Vector3 or Color.
    template <class G, class S, class T>
    static Tween To(G&& getter, S&& setter, T endValue, float duration) {
        CheckTo<G, S, T>();
        return MakeTo<T>(nullptr, std::function<T()>(std::forward<G>(getter)),
                         std::function<void(T)>(std::forward<S>(setter)), endValue, duration);
    }
    /// The same, bound to a target (killed with it, and silently once the target is destroyed).
    template <class G, class S, class T>
    static Tween To(Object* target, G&& getter, S&& setter, T endValue, float duration) {
        CheckTo<G, S, T>();
        return MakeTo<T>(target, std::function<T()>(std::forward<G>(getter)),
                         std::function<void(T)>(std::forward<S>(setter)), endValue, duration);
    }
    /// A shake of a 2D value around where it is: `vibrato` moves per second of random direction (each turned
    /// about 180 degrees plus or minus `randomness` degrees from the last) and size up to `strength` per
    /// axis, shrinking to nothing over the duration when `fadeOut`; rounded to whole units when `snapping`.
    /// The last step returns to the start value. Ease (default OutQuad) maps time over the moves.
    static Tween Shake(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       float duration, Vector2 strength, int vibrato = 10, float randomness = 90,
                       bool snapping = false, bool fadeOut = true);
    /// A tween that only waits (for OnComplete, or as a timed callback).
    static Tween DelayedCall(float seconds, TweenCallback callback, bool unscaledTime = false);
    /// An empty sequence; it starts on the next tween update.
    static ::Sequence Sequence();

    /// Kills every tween bound to the target (those inside sequences too); returns how many. With
    /// `complete`, each first jumps to its end and runs OnComplete.
    static int Kill(const Object* target, bool complete = false);
    /// Kills every tween; returns how many.
    static int KillAll(bool complete = false);
    /// Completes every top-level tween bound to the target (not endless ones); returns how many.
    static int Complete(const Object* target);
    /// True when an active, unfinished tween (or one inside a running sequence) is bound to the target.
    static bool IsTweening(const Object* target);
    /// Active top-level tweens and sequences.
    static int TotalActiveTweens();
    /// Runs one tween update now with explicit steps (the engine system calls it every frame with the
    /// frame's scaled and unscaled seconds; tools and benchmarks call it directly).
    static void Update(float scaledDelta, float unscaledDelta);

private:
    template <class G, class S, class T>
    static constexpr void CheckTo() {
        static_assert(IsTweenable<T>, "tweens drive float, int, Vector2, Vector3 or Color");
        static_assert(std::is_same_v<std::remove_cvref_t<std::invoke_result_t<G&>>, T>,
                      "the end value must have the getter's type (write 1.0f for a float, not 1)");
        static_assert(std::is_invocable_v<S&, T>, "the setter must take the tweened type");
    }
    template <class T>
    static Tween MakeTo(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                        float duration);
};

extern template Tween DOTween::MakeTo<float>(Object*, std::function<float()>, std::function<void(float)>,
                                             float, float);
extern template Tween DOTween::MakeTo<int>(Object*, std::function<int()>, std::function<void(int)>, int,
                                           float);
extern template Tween DOTween::MakeTo<Vector2>(Object*, std::function<Vector2()>,
                                               std::function<void(Vector2)>, Vector2, float);
extern template Tween DOTween::MakeTo<Vector3>(Object*, std::function<Vector3()>,
                                               std::function<void(Vector3)>, Vector3, float);
extern template Tween DOTween::MakeTo<Color>(Object*, std::function<Color()>, std::function<void(Color)>,
                                             Color, float);
