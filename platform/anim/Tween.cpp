/*
 * Advances tweens over time and groups them into timelines. Factory calls build a core, put it in
 * one shared list through Adopt and hand back a light handle to the same core. Each frame Update
 * walks that list, and Step takes a core through its delay, its startup and then Goto, which shows
 * the value for the played time. A sequence drives its own items instead: once a tween joins one,
 * the list skips it and Render moves it. Killing just sets a flag, and Compact removes the flagged
 * cores when no update is walking the list. Settings that shape the motion must come before the
 * first step, because startup fixes them.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/AnimSystem.h"
#include "platform/anim/TweenCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace anim_detail {

namespace {

// State shared by the whole library. While `updating` is set, nested updates return at once and
// neither CheckWorld nor Compact may shrink `active`, because Update is indexing it.
struct Library {
    std::vector<std::shared_ptr<TweenCore>> active;  // top-level tweens and sequences, in creation order
    bool dirty = false;                              // something was killed: compact after the update
    bool updating = false;
    unsigned generation = 0;  // the engine registration the tweens were made under
};

// A function-local static is built on first use, so a tween made during another file's static
// initialization still finds a constructed list.
Library& Lib() {
    static Library lib;
    return lib;
}

/// Drops (and marks killed) the tweens of a world the engine has reset.
void CheckWorld() {
    // During an update this must not clear the list, so a reset noticed then is handled by the
    // first call after the update. The cores are flagged before the list is cleared because
    // handles held elsewhere share them and would otherwise still report an active tween.
    Library& lib = Lib();
    if (lib.updating || (!AnimWorldReset() && lib.generation == AnimGeneration())) return;
    for (auto& t : lib.active)
        t->killed = true;
    lib.active.clear();
    lib.generation = AnimGeneration();
}

// Besides killed cores this drops those that joined a sequence: the sequence's item holds its own
// pointer, so they live on without their place in the list.
void Compact() {
    auto& a = Lib().active;
    a.erase(std::remove_if(a.begin(), a.end(),
                           [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; }),
            a.end());
    Lib().dirty = false;
}

/// Jumps a top-level tween to its end; false when it cannot complete (endless, nested or killed).
bool CompleteCore(TweenCore& t) {
    // An endless tween has no end to jump to, and a nested one gets its position from its
    // sequence, so both are refused.
    if (t.killed || t.inSequence || t.loops < 0) return false;
    // Already at the end: report success without running the callbacks a second time.
    if (t.complete) return true;
    // Jumping to the end also skips any delay still to run.
    t.delayDone = true;
    // Startup must come before FullDuration is read, since it can still change the duration and
    // the loop count.
    if (!EnsureStarted(t)) return false;
    t.elapsed = t.FullDuration();
    GotoAndNotify(t, t.elapsed, true);
    if (t.complete && t.autoKill) MarkKilled(t);
    return true;
}

// Moves one top-level tween by a frame: target check, delay, startup, then the new position.
// Nested tweens return at once, or they would advance twice, here and through their sequence.
void Step(TweenCore& t, float scaled, float unscaled) {
    if (t.killed || t.paused || t.complete || t.inSequence) return;
    // A tween whose target has gone ends without onComplete and without another setter call.
    if (t.TargetGone()) {
        MarkKilled(t);
        return;
    }
    float dt = t.unscaled ? unscaled : scaled;
    if (!t.delayDone) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        // The part of the frame beyond the delay counts as play time. With a delay of 0.5 and 0.48
        // already waited, a frame of 0.05 reaches 0.53 and the tween starts with 0.03 played.
        dt = t.delayElapsed - t.delay;
        t.delayDone = true;
    }
    if (!t.started && !EnsureStarted(t)) return;
    t.elapsed += dt;
    // Read after EnsureStarted, which may have changed the length. The elapsed time is then held
    // at the end, so a long frame cannot overshoot.
    double full = t.FullDuration();
    bool final = t.elapsed >= full;
    if (final) t.elapsed = full;
    if (t.extras) {
        GotoAndNotify(t, t.elapsed, final);
    } else {  // no callbacks: the short way
        try {
            t.Goto(t.elapsed, final);
        } catch (...) {
            // A getter or setter that throws kills its tween, so the same error is not logged
            // every frame.
            Debug::LogException(std::current_exception());
            MarkKilled(t);
            return;
        }
        // Keeps the same bookkeeping as GotoAndNotify, so a callback added later does not fire for
        // loops already done.
        t.completedLoops = final ? std::max(t.loops, 1) : t.loopIndex;
        t.complete = final;
    }
    if (t.complete && t.autoKill) MarkKilled(t);
}

}  // namespace

// Flags the core and leaves it in the list, so this may be called from inside a callback while the
// list is being walked.
void MarkKilled(TweenCore& t) {
    t.killed = true;
    Lib().dirty = true;
}

// Runs a user callback. An exception is logged and goes no further, so the tween that called it
// carries on and the other tweens still get their step.
void SafeInvoke(const TweenCallback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

// Needs `extras` and its curve to be set; neither is checked here. The share is clamped, so the
// curve is read within 0 to 1.
float TweenCore::CurveShare(float share) const {
    return extras->curve->Evaluate(std::clamp(share, 0.0f, 1.0f));
}

// Splits played time into a loop index and the share of that loop. With a duration of 2 and 3
// loops, 5 seconds are 2.5 cycles: loop 2, share 0.5. At 6 seconds the whole count reaches 3, so
// the result is the end of loop 2 and not the start of a fourth loop.
void TweenCore::LoopAtSlow(double played, bool final, int& loop, double& share) const {
    int count = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
    if (final) {
        loop = count - 1;
        share = 1.0f;
        return;
    }
    // Written as a negated comparison so that NaN also lands here, ahead of the division. A
    // zero-length tween shows its end.
    if (!(duration > 0.0f)) {
        loop = 0;
        share = 1.0f;
        return;
    }
    double cycles = std::max(played, 0.0) / double(duration);
    double whole = std::floor(cycles);
    if (whole >= double(count)) {
        loop = count - 1;
        share = 1.0f;
        return;
    }
    loop = int(whole);
    share = cycles - whole;
}

// Runs startup once, right before the first value is shown, so start values are read at that
// moment and not when the tween was made. Returns false when startup threw or onStart killed the
// tween; callers must then leave it alone.
bool EnsureStarted(TweenCore& t) {
    if (t.started) return !t.killed;
    // Set before Startup and onStart run, so setters called from inside them are already refused
    // and a nested call does not start the tween twice.
    t.started = true;
    try {
        t.Startup();
    } catch (...) {
        Debug::LogException(std::current_exception());
        MarkKilled(t);
        return false;
    }
    // The negated test also catches NaN; a negative or infinite length becomes 0 too.
    if (!(t.duration >= 0.0f) || !std::isfinite(t.duration)) t.duration = 0.0f;
    if (t.duration == 0.0f && t.loops < 0) t.loops = 1;  // an endless loop of nothing would never end
    if (t.extras) SafeInvoke(t.extras->onStart);
    return !t.killed;
}

// Shows the tween at a played time and then runs onUpdate, onStepComplete and onComplete, in that
// order. Any of them may kill the tween, so the flag is checked again between them. Returns
// whether the tween is still alive.
bool GotoAndNotify(TweenCore& t, double played, bool final) {
    if (t.killed) return false;
    if (!t.started && !EnsureStarted(t)) return false;
    try {
        t.Goto(played, final);
    } catch (...) {
        Debug::LogException(std::current_exception());
        MarkKilled(t);
        return false;
    }
    // Loops finished: all of them at the end, else the index of the loop shown (Goto's LoopAt), or the
    // loop the played time reaches when a loop boundary was shown as the previous loop's end.
    int done = final ? std::max(t.loops, 1) : t.loopIndex;
    if (!t.extras) {
        t.completedLoops = done;
        t.complete = final;
        return true;
    }
    TweenExtras& cb = *t.extras;
    if (cb.onUpdate) {
        SafeInvoke(cb.onUpdate);
        if (t.killed) return false;
    }
    // One call for each loop finished since the last step: going from 1 completed loop to 3 in a
    // single long frame calls it twice.
    if (done > t.completedLoops && cb.onStepComplete) {
        int times = std::min(done - t.completedLoops, 1000);  // a huge jump does not hang the frame
        for (int i = 0; i < times && !t.killed; ++i)
            SafeInvoke(cb.onStepComplete);
    }
    t.completedLoops = done;
    // `complete` is set before the callback, so the callback already sees a finished tween, and a
    // second final step does not call it again. Moving back from the end clears it, which lets a
    // nested tween complete anew in the sequence's next loop.
    if (final && !t.complete) {
        t.complete = true;
        SafeInvoke(cb.onComplete);
    } else if (!final) {
        t.complete = false;
    }
    return !t.killed;
}

// For a speed-based tween `duration` holds units per second until startup: a distance of 10 at
// speed 4 gives 2.5 seconds. A speed that is zero, negative or not finite gives 0, so the tween
// jumps to its end.
template <class P, class V>
float ValueTween<P, V>::SpeedToDuration(float distance) const {
    float speed = duration;
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        Debug::LogWarning("DOTween: a speed-based tween needs a positive speed; it arrives at once");
        return 0.0f;
    }
    return distance / speed;
}

// The member above is defined in this source file, so each value type used elsewhere needs its
// instantiation here or linking fails.
template struct ValueTween<float>;
template struct ValueTween<int, float>;
template struct ValueTween<Vector2>;
template struct ValueTween<Vector3>;
template struct ValueTween<Color>;

// A timeline of tweens and callbacks.
struct SeqItem {
    // Seconds from the start of the timeline. A nested tween's own delay comes on top of this and
    // is part of Span.
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // none: a callback (or an interval, with no callback)
    TweenCallback callback;
    float Span() const { return tween ? tween->delay + float(tween->FullDuration()) : 0.0f; }
};

/// Shows a started tween at its beginning again (a sequence rewinds its items, last first).
void RewindCore(TweenCore& t) {
    // A sequence's Rewind already takes its items back, so it returns early; a plain tween must
    // also show its first value again.
    t.Rewind();
    if (t.isSequence) return;
    try {
        t.Goto(0, false);
    } catch (...) {
        Debug::LogException(std::current_exception());
        MarkKilled(t);
    }
}

// Plays its items from one timeline position. Goto turns played time into a loop and a position,
// and Render moves the items from the last position to the new one.
struct SequenceCore : TweenCore {
    SequenceCore() : TweenCore(true) {}
    std::vector<SeqItem> items;
    float lastAt = 0;     // where the last item was placed (for Join)
    // Starting below 0 lets a callback placed at exactly 0 fire, because Render asks for a place
    // strictly after the previous position.
    double prevPos = -1;  // the timeline position last shown in this loop (-1: nothing yet)
    int renderedLoop = 0;

    void Startup() override {
        prevPos = -1;
        renderedLoop = 0;
        Recompute();  // items' settings may have changed since they were added
    }
    // The length is the latest end among the items, so an empty sequence has length 0. Loops are
    // checked again because SetLoops still works on a nested tween that has not started.
    void Recompute() {
        float d = 0;
        for (auto& i : items) {
            if (i.tween && i.tween->loops < 0) {
                Debug::LogWarning("DOTween: an endless tween inside a sequence plays one loop");
                i.tween->loops = 1;
            }
            d = std::max(d, i.at + i.Span());
        }
        duration = d;
    }

    // Moves the items from the previous position to `to`. Forwards, a callback fires when its
    // place is in (from, to]; backwards, when it is in [to, from). For a callback at 1.0, the step
    // 0.9 to 1.0 fires it and the step 1.0 to 1.1 does not, so it runs once per pass.
    void Render(double to) {
        double from = prevPos;
        if (to >= from) {
            for (size_t n = 0; n < items.size() && !killed; ++n) {
                SeqItem& item = items[n];
                if (!item.tween) {
                    if (item.callback && from < item.at && item.at <= to) SafeInvoke(item.callback);
                    continue;
                }
                TweenCore& c = *item.tween;
                if (c.killed) continue;
                if (c.TargetGone()) {
                    MarkKilled(c);
                    continue;
                }
                double played = to - item.at - c.delay;
                // An item not yet reached stays unstarted, so it reads its start value only when
                // its turn comes. A completed one is skipped once the previous position was
                // already past its end, which leaves the value free for later items.
                if (played < 0 || (c.complete && from >= item.at + item.Span())) continue;
                double full = c.FullDuration();
                bool final = played >= full;
                GotoAndNotify(c, final ? full : played, final);
            }
        } else {
            // Backwards the items run last first, so where several drive the same value the
            // earliest one has the final word.
            for (size_t n = items.size(); n-- > 0 && !killed;) {
                SeqItem& item = items[n];
                if (!item.tween) {
                    if (item.callback && to <= item.at && item.at < from) SafeInvoke(item.callback);
                    continue;
                }
                TweenCore& c = *item.tween;
                if (c.killed || !c.started) continue;
                if (c.TargetGone()) {
                    MarkKilled(c);
                    continue;
                }
                // The previous position was before this item, so it has nothing to undo.
                if (from < item.at) continue;
                double played = std::clamp(to - item.at - c.delay, 0.0, c.FullDuration());
                // Passing false clears `complete`, so the item can finish again on the next
                // forward pass.
                GotoAndNotify(c, played, false);
            }
        }
        prevPos = to;
    }

    void Rewind() override {
        // Last first again: after moves 0 to 5 and 5 to 9 of the same value, rewinding in reverse
        // leaves it at 0, while forward order would leave it at 5.
        for (size_t n = items.size(); n-- > 0;) {
            auto& c = items[n].tween;
            if (!c || c->killed || !c->started) continue;
            RewindCore(*c);
            c->complete = false;
            c->completedLoops = 0;
        }
        prevPos = -1;
        renderedLoop = 0;
    }

    void Goto(double played, bool final) override {
        int loop = 0;
        double share = 0;
        LoopAt(played, final, loop, share);
        loopIndex = loop;
        if (loop < renderedLoop) {  // moved back past a loop (a nested sequence in a yoyo): start over
            Rewind();
        }
        int guard = 0;
        // Plays each skipped loop to its end first, so late items and callbacks are not lost in a
        // long frame. With length 1, going from 0.9 to 1.2 renders 1.0 first. A restarting loop
        // then rewinds and renders 0.2, while a yoyo keeps its position and goes back to 0.8.
        while (renderedLoop < loop && !killed) {
            bool backNow = loopType == LoopType::Yoyo && renderedLoop % 2 == 1;
            Render(backNow ? 0.0 : double(duration));
            ++renderedLoop;
            if (loopType != LoopType::Yoyo) {
                // Rewind resets the loop counter too, so it is saved and put back; otherwise this
                // loop would not move on.
                int keep = renderedLoop;
                Rewind();
                renderedLoop = keep;
            }
            if (++guard > 1000) renderedLoop = loop;  // a huge jump shows the last loops only
        }
        if (killed) return;
        // In a yoyo the odd loops run backwards, so one with two loops ends at position 0.
        bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
        double pos;
        if (final) {
            pos = back ? 0.0 : double(duration);
        } else {
            double s = back ? 1.0 - share : share;
            // EaseShare takes a float, so the linear case goes round it and keeps the full
            // precision of the position.
            bool linear = ease == Ease::Linear && !(extras && extras->curve);
            double eased = linear ? s : double(EaseShare(float(s)));
            // An ease that overshoots must not push the timeline outside its own length.
            pos = std::clamp(eased * double(duration), 0.0, double(duration));
        }
        Render(pos);
    }

    // Kills the items bound to `target` and returns how many. A matching item counts once and its
    // own children are not searched; the others are searched in depth. With `complete`, just the
    // items that have started jump to their end first.
    int KillChildren(const Object* target, bool complete) override {
        int n = 0;
        for (auto& i : items) {
            if (!i.tween || i.tween->killed) continue;
            if (i.tween->hasTarget && i.tween->target.get() == target) {
                if (complete && i.tween->started && !i.tween->complete)
                    GotoAndNotify(*i.tween, i.tween->FullDuration(), true);
                MarkKilled(*i.tween);
                ++n;
            } else {
                n += i.tween->KillChildren(target, complete);
            }
        }
        return n;
    }
    bool ChildTweening(const Object* target) const override {
        for (auto& i : items) {
            if (!i.tween || i.tween->killed || i.tween->complete) continue;
            if (i.tween->hasTarget && i.tween->target.get() == target) return true;
            if (i.tween->ChildTweening(target)) return true;
        }
        return false;
    }
};

/// Waits, then calls.
struct DelayCore : TweenCore {
    void Startup() override {}
    void Goto(double played, bool final) override {
        double share = 0;
        LoopAt(played, final, loopIndex, share);
    }
};

/// A 2D shake: moves of alternating direction around the start, back to the start at the end.
struct ShakeCore : ValueTween<Vector2> {
    ShakeCore() { customValue = true; }
    Vector2 strength;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false, fadeOut = true;
    std::vector<Vector2> offsets;  // the moves' end points relative to the start; the last is zero

    // Picks the random end points at startup, when the duration is final. The count is vibrato
    // times seconds, from 2 to 10000: 10 over 0.5 seconds gives 5 moves, which with fade-out have
    // sizes 1, 0.8, 0.6 and 0.4 and then the return to zero.
    void AfterStartup() override {
        end = start;
        change = Vector2::zero();
        int moves = std::max(2, int(std::lround(std::max(vibrato, 1) * std::max(duration, 0.0f))));
        moves = std::min(moves, 10000);
        float r = std::clamp(randomness, 0.0f, 180.0f);
        float angle = Random::Range(0.0f, 360.0f);
        offsets.clear();
        for (int i = 0; i < moves - 1; ++i) {
            float size = fadeOut ? 1.0f - float(i) / float(moves) : 1.0f;
            float rad = angle * Mathf::Deg2Rad;
            offsets.push_back({std::cos(rad) * strength.x * size, std::sin(rad) * strength.y * size});
            // Half a turn plus up to `randomness` degrees either way, so each move swings to
            // roughly the opposite side of the start.
            angle = angle + 180.0f + Random::Range(-r, r);
        }
        offsets.push_back(Vector2::zero());
    }
    float Distance() const override { return 0.0f; }
    // Finds the current move and blends between its two end points. With 5 moves, an eased share
    // of 0.5 gives position 2.5, halfway from offset 1 to offset 2. At 1 the index is held at the
    // last move and the blend is full, which lands on the base. AfterStartup must have filled
    // `offsets`.
    Vector2 Value(Vector2 base, float eased) const override {
        float pos = std::clamp(eased, 0.0f, 1.0f) * float(offsets.size());
        int i = std::min(int(pos), int(offsets.size()) - 1);
        float f = pos - float(i);
        Vector2 a = i == 0 ? Vector2::zero() : offsets[size_t(i - 1)];
        Vector2 b = offsets[size_t(i)];
        Vector2 v = base + a + (b - a) * f;
        // Rounds the final value, not the offset, so the target sits on whole units even if its
        // start did not.
        if (snapping) v = {std::round(v.x), std::round(v.y)};
        return v;
    }
};

// Every new core enters the list here. CheckWorld must run before the push, or the new tween would
// be dropped together with the old world's.
Tween Adopt(std::shared_ptr<TweenCore> core) {
    EnsureAnimSystem();
    CheckWorld();  // a fresh world drops the old one's tweens
    Lib().active.push_back(core);
    return Tween(std::move(core));
}

}  // namespace anim_detail

using namespace anim_detail;

// ---- handles ----------------------------------------------------------------------------------------------

namespace {

/// The core when it may still be set up; warns about setters on a started tween.
TweenCore* Settable(const std::shared_ptr<TweenCore>& core, const char* what) {
    // Setters on an empty or killed handle do nothing and give no warning, so a call chain on a
    // failed tween needs no checks.
    if (!core || core->killed) return nullptr;
    if (core->started) {
        Debug::LogWarning(std::string("DOTween: ") + what + " on a tween that already started is ignored");
        return nullptr;
    }
    return core.get();
}

}  // namespace

Tween Tween::SetEase(Ease ease) {
    if (auto* c = Settable(_core, "SetEase")) {
        c->ease = ease == Ease::Unset ? c->DefaultEase() : ease;
        // Drops a curve set earlier, so that it does not compete with the ease just chosen.
        if (c->extras) c->extras->curve.reset();
    }
    return *this;
}
Tween Tween::SetEase(const AnimationCurve& curve) {
    if (auto* c = Settable(_core, "SetEase"))
        c->Extras().curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}
Tween Tween::SetDelay(float seconds) {
    if (auto* c = Settable(_core, "SetDelay")) {
        if (!std::isfinite(seconds) || seconds < 0) {
            Debug::LogWarning("DOTween: SetDelay needs a finite delay of 0 or more; no delay");
            seconds = 0;
        }
        c->delay = seconds;  // inside a sequence: an offset from the item's place
        // Render subtracts a nested tween's delay itself, so Step's own wait is marked as done
        // there.
        c->delayDone = c->inSequence;
    }
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = Settable(_core, "SetLoops")) {
        // Zero loops mean one play, and every negative count is stored as -1.
        c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        c->loopType = type;
    }
    return *this;
}
Tween Tween::SetUpdate(bool unscaledTime) {
    if (_core && !_core->killed) _core->unscaled = unscaledTime;
    return *this;
}
Tween Tween::SetSpeedBased(bool speedBased) {
    if (auto* c = Settable(_core, "SetSpeedBased")) {
        // A sequence's length comes from its items, so there is no distance to divide by a speed.
        if (speedBased && c->isSequence) {
            Debug::LogWarning("DOTween: a sequence cannot be speed-based");
        } else {
            c->speedBased = speedBased;
        }
    }
    return *this;
}
Tween Tween::SetRelative(bool relative) {
    if (auto* c = Settable(_core, "SetRelative")) c->relative = relative;
    return *this;
}
Tween Tween::SetTarget(Object* target) {
    if (_core && !_core->killed) {
        _core->target = target;
        // Kept apart from the pointer so that a tween made without a target can be told from one
        // whose target has gone.
        _core->hasTarget = target != nullptr;
    }
    return *this;
}
Tween Tween::SetAutoKill(bool autoKill) {
    if (_core && !_core->killed) _core->autoKill = autoKill;
    return *this;
}
Tween Tween::OnStart(TweenCallback callback) {
    if (_core && !_core->killed) _core->Extras().onStart = std::move(callback);
    return *this;
}
Tween Tween::OnUpdate(TweenCallback callback) {
    if (_core && !_core->killed) _core->Extras().onUpdate = std::move(callback);
    return *this;
}
Tween Tween::OnComplete(TweenCallback callback) {
    if (_core && !_core->killed) _core->Extras().onComplete = std::move(callback);
    return *this;
}
Tween Tween::OnStepComplete(TweenCallback callback) {
    if (_core && !_core->killed) _core->Extras().onStepComplete = std::move(callback);
    return *this;
}

// Completing may already have killed the core through auto-kill; flagging it again does no harm. A
// nested tween is killed where it stands, and its sequence skips it from then on.
void Tween::Kill(bool complete) {
    if (!_core || _core->killed) return;
    if (complete && !_core->inSequence) CompleteCore(*_core);
    MarkKilled(*_core);
}

void Tween::Complete() {
    if (!_core) return;
    if (_core->inSequence) {
        Debug::LogWarning(
            "DOTween: Complete on a tween inside a sequence is ignored (the sequence drives it)");
        return;
    }
    CompleteCore(*_core);
}

// Step is what honours this flag. Render does not look at it, so a tween inside a sequence keeps
// moving with the sequence.
void Tween::Pause() {
    if (_core) _core->paused = true;
}
void Tween::Play() {
    if (_core) _core->paused = false;
}

// Works on a tween that is not killed, so one that finished with auto-kill on cannot be replayed.
// The delay runs again, and a paused tween resumes.
void Tween::Restart() {
    if (!_core || _core->killed) return;
    if (_core->inSequence) {
        Debug::LogWarning(
            "DOTween: Restart on a tween inside a sequence is ignored (the sequence drives it)");
        return;
    }
    TweenCore& t = *_core;
    if (t.started) {
        RewindCore(t);
        if (t.killed) return;
    }
    t.elapsed = 0;
    t.delayElapsed = 0;
    t.delayDone = t.delay <= 0;
    t.completedLoops = 0;
    t.complete = false;
    t.paused = false;
}

bool Tween::IsActive() const {
    return _core && !_core->killed;
}
bool Tween::IsPlaying() const {
    return IsActive() && !_core->paused && !_core->complete;
}
// Still true after auto-kill, because the flag stays on the core that the handle keeps alive.
bool Tween::IsComplete() const {
    return _core && _core->complete;
}
// Until a speed-based tween starts, this returns the speed it was given, since both share one
// field.
float Tween::Duration() const {
    return _core ? _core->duration : 0.0f;
}
float Tween::Elapsed() const {
    return _core ? float(_core->elapsed) : 0.0f;
}
int Tween::CompletedLoops() const {
    return _core ? _core->completedLoops : 0;
}
Object* Tween::target() const {
    return _core ? _core->target.get() : nullptr;
}

// ---- sequences
// ---------------------------------------------------------------------------------------------

SequenceCore* Sequence::seq() const {
    return static_cast<SequenceCore*>(_core.get());
}

namespace {

/// The sequence when items may still be added to it.
SequenceCore* Open(SequenceCore* s) {
    if (!s || s->killed) return nullptr;
    if (s->started) {
        Debug::LogWarning("DOTween: items cannot be added to a sequence that already started");
        return nullptr;
    }
    return s;
}

/// Whether the tween may join the sequence; an endless one is cut to one loop.
bool Nestable(SequenceCore* s, const std::shared_ptr<TweenCore>& t) {
    if (!t || t->killed) {
        Debug::LogWarning("DOTween: a killed or empty tween cannot join a sequence");
        return false;
    }
    if (t.get() == s || t->inSequence || t->started) {
        Debug::LogWarning("DOTween: a tween that started or already is in a sequence cannot join one");
        return false;
    }
    if (t->loops < 0) {
        Debug::LogWarning("DOTween: an endless tween inside a sequence plays one loop");
        t->loops = 1;
    }
    // A speed becomes a duration only at startup, but the sequence needs the length now to place
    // the items that follow.
    if (t->speedBased) {
        Debug::LogWarning("DOTween: a speed-based tween inside a sequence takes its speed as a duration");
        t->speedBased = false;
    }
    // Takes effect at once, since Step and the list loops skip nested cores; the dirty flag has
    // the entry removed later.
    t->inSequence = true;
    Lib().dirty = true;
    return true;
}

}  // namespace

// Places the tween at the current end and remembers that place for Join. After appending 1 second
// and joining 3 seconds, the next append starts at 3, the end of the longest item.
Sequence Sequence::Append(const Tween& tween) {
    if (auto* s = Open(seq()); s && Nestable(s, tween._core)) {
        s->lastAt = s->duration;
        s->items.push_back({s->duration, tween._core, {}});
        s->Recompute();
    }
    return *this;
}
// Starts together with the item placed last and leaves `lastAt` alone, so several joins in a row
// share one start.
Sequence Sequence::Join(const Tween& tween) {
    if (auto* s = Open(seq()); s && Nestable(s, tween._core)) {
        s->items.push_back({s->lastAt, tween._core, {}});
        s->Recompute();
    }
    return *this;
}
Sequence Sequence::Insert(float atSeconds, const Tween& tween) {
    if (!std::isfinite(atSeconds) || atSeconds < 0) {
        Debug::LogWarning("DOTween: Insert needs a time of 0 or more; the tween goes at 0");
        atSeconds = 0;
    }
    if (auto* s = Open(seq()); s && Nestable(s, tween._core)) {
        s->lastAt = atSeconds;
        s->items.push_back({atSeconds, tween._core, {}});
        s->Recompute();
    }
    return *this;
}
Sequence Sequence::Prepend(const Tween& tween) {
    if (auto* s = Open(seq()); s && Nestable(s, tween._core)) {
        SeqItem item{0, tween._core, {}};
        // The shift covers the new tween's delay as well: a tween of 0.5 seconds with a delay of
        // 0.25 moves the other items by 0.75.
        float shift = item.Span();
        for (auto& i : s->items)
            i.at += shift;
        s->items.insert(s->items.begin(), item);
        s->lastAt = 0;
        s->Recompute();
    }
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) {
    if (auto* s = Open(seq())) {
        if (!std::isfinite(seconds) || seconds < 0) {
            Debug::LogWarning("DOTween: an interval needs a finite length of 0 or more");
            return *this;
        }
        // The remembered place is the start of the gap, so a Join after an interval runs during
        // it, not after it.
        s->lastAt = s->duration;
        s->duration += seconds;
        s->items.push_back({s->duration, nullptr, {}});  // keeps the length when recomputed
    }
    return *this;
}
Sequence Sequence::PrependInterval(float seconds) {
    if (auto* s = Open(seq())) {
        if (!std::isfinite(seconds) || seconds < 0) {
            Debug::LogWarning("DOTween: an interval needs a finite length of 0 or more");
            return *this;
        }
        for (auto& i : s->items)
            i.at += seconds;
        // The empty item marks the end of the gap, so the length holds even when the sequence has
        // no other items.
        s->items.insert(s->items.begin(), SeqItem{seconds, nullptr, {}});
        s->lastAt = 0;
        s->Recompute();
    }
    return *this;
}
Sequence Sequence::AppendCallback(TweenCallback callback) {
    if (auto* s = Open(seq())) {
        // A callback has no span and sits at the current end, so the length stays as it is and
        // needs no recomputing.
        s->lastAt = s->duration;
        s->items.push_back({s->duration, nullptr, std::move(callback)});
    }
    return *this;
}
Sequence Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (!std::isfinite(atSeconds) || atSeconds < 0) {
        Debug::LogWarning("DOTween: InsertCallback needs a time of 0 or more; the call goes at 0");
        atSeconds = 0;
    }
    if (auto* s = Open(seq())) {
        s->lastAt = atSeconds;
        s->items.push_back({atSeconds, nullptr, std::move(callback)});
        s->Recompute();
    }
    return *this;
}

// The Tween setters return a Tween, which would end a chain of sequence calls. These versions do
// the same work and return the Sequence.
#define ORCHARD_SEQ_FORWARD(Call, Params, Args) \
    Sequence Sequence::Call Params {            \
        Tween::Call Args;                       \
        return *this;                           \
    }
ORCHARD_SEQ_FORWARD(SetEase, (Ease ease), (ease))
ORCHARD_SEQ_FORWARD(SetEase, (const AnimationCurve& curve), (curve))
ORCHARD_SEQ_FORWARD(SetDelay, (float seconds), (seconds))
ORCHARD_SEQ_FORWARD(SetLoops, (int loops, LoopType type), (loops, type))
ORCHARD_SEQ_FORWARD(SetUpdate, (bool unscaledTime), (unscaledTime))
ORCHARD_SEQ_FORWARD(SetTarget, (Object * target), (target))
ORCHARD_SEQ_FORWARD(SetAutoKill, (bool autoKill), (autoKill))
ORCHARD_SEQ_FORWARD(OnStart, (TweenCallback callback), (std::move(callback)))
ORCHARD_SEQ_FORWARD(OnUpdate, (TweenCallback callback), (std::move(callback)))
ORCHARD_SEQ_FORWARD(OnComplete, (TweenCallback callback), (std::move(callback)))
ORCHARD_SEQ_FORWARD(OnStepComplete, (TweenCallback callback), (std::move(callback)))
#undef ORCHARD_SEQ_FORWARD

// ---- the library
// ---------------------------------------------------------------------------------------------

namespace {

// A bad duration becomes 0 with a warning, so the tween still arrives at its end value and still
// calls its callbacks.
void SetDuration(TweenCore& t, float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        Debug::LogWarning("DOTween: a tween needs a finite duration of 0 or more; it arrives at once");
        duration = 0;
    }
    t.duration = duration;
}

void Bind(TweenCore& t, Object* target) {
    t.target = target;
    t.hasTarget = target != nullptr;
}

}  // namespace

// Builds a tween from a getter and a setter. Integers are animated as floats, so small steps per
// frame add up instead of being cut off. A missing getter or setter gives an empty handle, on
// which the setters do nothing.
template <class T>
Tween DOTween::MakeTo(Object* target, std::function<T()> getter, std::function<void(T)> setter, T endValue,
                      float duration) {
    using V = std::conditional_t<std::is_same_v<T, int>, float, T>;
    if (!getter || !setter) {
        Debug::LogError("DOTween: To needs a getter and a setter; no tween was made");
        return Tween();
    }
    auto core = std::make_shared<ValueTween<T, V>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = V(endValue);
    SetDuration(*core, duration);
    Bind(*core, target);
    return Adopt(std::move(core));
}

// The template body is in this source file, so these are the value types other files can link
// against.
template Tween DOTween::MakeTo<float>(Object*, std::function<float()>, std::function<void(float)>, float,
                                      float);
template Tween DOTween::MakeTo<int>(Object*, std::function<int()>, std::function<void(int)>, int, float);
template Tween DOTween::MakeTo<Vector2>(Object*, std::function<Vector2()>, std::function<void(Vector2)>,
                                        Vector2, float);
template Tween DOTween::MakeTo<Vector3>(Object*, std::function<Vector3()>, std::function<void(Vector3)>,
                                        Vector3, float);
template Tween DOTween::MakeTo<Color>(Object*, std::function<Color()>, std::function<void(Color)>, Color,
                                      float);

Tween DOTween::Shake(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                     float duration, Vector2 strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    if (!getter || !setter) {
        Debug::LogError("DOTween: Shake needs a getter and a setter; no tween was made");
        return Tween();
    }
    auto core = std::make_shared<ShakeCore>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    // Strength and randomness that are not finite are replaced here, so they cannot turn the
    // offsets into NaN.
    core->strength = strength.IsFinite() ? strength : Vector2::zero();
    core->vibrato = vibrato;
    core->randomness = std::isfinite(randomness) ? randomness : 90.0f;
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    SetDuration(*core, duration);
    Bind(*core, target);
    return Adopt(std::move(core));
}

// The callback is stored as onComplete of a tween without a value. Even with 0 seconds it runs in
// a later Update, not inside this call.
Tween DOTween::DelayedCall(float seconds, TweenCallback callback, bool unscaledTime) {
    auto core = std::make_shared<DelayCore>();
    SetDuration(*core, seconds);
    core->unscaled = unscaledTime;
    core->Extras().onComplete = std::move(callback);
    return Adopt(std::move(core));
}

::Sequence DOTween::Sequence() {
    Tween t = Adopt(std::make_shared<SequenceCore>());
    return ::Sequence(t._core);
}

// Returns how many tweens were killed. A top-level match counts as one, whatever it contains; in
// sequences that do not match, the matching items are counted.
int DOTween::Kill(const Object* target, bool complete) {
    CheckWorld();
    if (!target) return 0;
    int n = 0;
    // Index loop: completing may run callbacks that make new tweens.
    for (size_t i = 0; i < Lib().active.size(); ++i) {
        // A copy of the pointer, because callbacks may grow the list and move its storage while
        // this tween is still in use.
        std::shared_ptr<TweenCore> t = Lib().active[i];
        if (t->killed || t->inSequence) continue;
        if (t->hasTarget && t->target.get() == target) {
            if (complete) CompleteCore(*t);
            MarkKilled(*t);
            ++n;
        } else {
            n += t->KillChildren(target, complete);
        }
    }
    // During an update the entries must stay in place; Update compacts at its end.
    if (!Lib().updating) Compact();
    return n;
}

// Nested tweens are not counted, as their sequence stands for them. The size is read again on
// every pass, so tweens made by completion callbacks are killed too.
int DOTween::KillAll(bool complete) {
    CheckWorld();
    int n = 0;
    for (size_t i = 0; i < Lib().active.size(); ++i) {
        std::shared_ptr<TweenCore> t = Lib().active[i];
        if (t->killed || t->inSequence) continue;
        if (complete) CompleteCore(*t);
        MarkKilled(*t);
        ++n;
    }
    if (!Lib().updating) Compact();
    return n;
}

// Looks at top-level tweens only and does not search sequences. Endless tweens are not counted,
// while one that was already complete is.
int DOTween::Complete(const Object* target) {
    CheckWorld();
    if (!target) return 0;
    int n = 0;
    for (size_t i = 0; i < Lib().active.size(); ++i) {
        std::shared_ptr<TweenCore> t = Lib().active[i];
        if (t->killed || t->inSequence || !t->hasTarget || t->target.get() != target) continue;
        if (CompleteCore(*t)) ++n;
    }
    return n;
}

bool DOTween::IsTweening(const Object* target) {
    CheckWorld();
    if (!target) return false;
    for (auto& t : Lib().active) {
        // Finished tweens kept alive without auto-kill do not count as tweening, but paused ones
        // do.
        if (t->killed || t->inSequence || t->complete) continue;
        if (t->hasTarget && t->target.get() == target) return true;
        if (t->ChildTweening(target)) return true;
    }
    return false;
}

// Includes paused tweens and finished ones that were kept; a sequence counts as one.
int DOTween::TotalActiveTweens() {
    CheckWorld();
    int n = 0;
    for (auto& t : Lib().active)
        if (!t->killed && !t->inSequence) ++n;
    return n;
}

void DOTween::Update(float scaledDelta, float unscaledDelta) {
    CheckWorld();
    Library& lib = Lib();
    if (lib.updating) return;  // a callback asked for a nested update
    // A negative or non-finite delta counts as no time passing, so one bad frame cannot corrupt
    // the elapsed times.
    if (!std::isfinite(scaledDelta) || scaledDelta < 0) scaledDelta = 0;
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    // From here to the reset the list can grow but not shrink, which keeps every index below the
    // count valid.
    lib.updating = true;
    // Tweens made during the update wait for the next one; the vector may grow, so index it.
    const size_t count = lib.active.size();
    for (size_t i = 0; i < count; ++i)
        Step(*lib.active[i], scaledDelta, unscaledDelta);
    lib.updating = false;
    if (lib.dirty) Compact();
}
