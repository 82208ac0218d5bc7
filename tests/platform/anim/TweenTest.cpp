// Tweens over the headless engine: timing, easing, delay, loops, time modes, kills and their targets.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "tests/support/EngineTest.h"

namespace {

/// A component to bind tweens to (a tween's target).
class TweenTarget : public Component {
    ORCHARD_TYPE(TweenTarget, "Tests.TweenTarget")
};

// Most tests tween the fixture's `value` through Linear and compare it with hand-computed
// positions after a number of frames, at 60 frames per second. `target` sits on `holder`, so
// destroying or deactivating `holder` affects the component that tweens are bound to.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        holder = GameObject::Create("holder");
        target = holder->AddComponent<TweenTarget>();
    }
    /// A linear float tween of `value` to `to` over `seconds`, counting the setter's calls.
    Tween Linear(float to, float seconds, Object* bound = nullptr) {
        // The getter and setter work on the fixture itself, so tweens made here share one `value`.
        // A test that makes several in turn lets the earlier one finish or kills it before it
        // resets `value`. Linear easing keeps mid-way values simple proportions.
        return DOTween::To(
                   bound, [this] { return value; },
                   [this](float v) {
                       value = v;
                       ++sets;
                   },
                   to, seconds)
            .SetEase(Ease::Linear);
    }
    float value = 0;
    int sets = 0;
    GameObject* holder = nullptr;
    TweenTarget* target = nullptr;
};

}  // namespace

TEST_F(TweenTest, ArrivesExactlyAtTheEndAndRunsOnCompleteOnce) {
    int completed = 0;
    Tween t =
        DOTween::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f).OnComplete([&] {
            ++completed;
        });
    Engine::Frames(30);
    // OutQuad is 1 - (1 - t)^2, which gives 1 - 0.25 = 0.75 at t = 0.5.
    EXPECT_NEAR(value, 7.5f, 0.01f) << "the default shape is OutQuad: 0.75 at half time";
    EXPECT_TRUE(t.IsPlaying());
    Engine::Frames(30);
    EXPECT_EQ(value, 10.0f) << "the last step lands exactly on the end value";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive()) << "a finished tween is dropped";
    // The extra frames would reveal a second call of the callback.
    Engine::Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Tween t = Linear(10.0f, 1.0f).SetDelay(0.5f);
    Engine::Frames(10);
    EXPECT_EQ(sets, 0) << "nothing is written during the delay";
    value = 4;           // moved by someone else during the delay
    Engine::Frames(50);  // half way through the tween
    // Of the 60 frames so far, 30 were delay and 30 were half of the tween: 4 + 6 * 0.5 = 7. A
    // start value read at creation would give 5 instead.
    EXPECT_NEAR(value, 4 + 6 * 0.5f, 0.02f);
    Engine::Frames(30);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopTypesRestartComeBackOrAddUp) {
    struct Row {
        LoopType type;
        int loops;
        float atOneAndAQuarter;  // seconds 1.25 of a 1 s, 0 to 10 linear tween
        float atEnd;
        int steps;
    };
    // A quarter into the second loop, Restart is at 2.5 again, Yoyo is on its way back at 10 - 2.5
    // = 7.5, and Incremental has added a whole loop, 10 + 2.5 = 12.5. An even number of Yoyo loops
    // ends at the start value, an odd number at the end value.
    const Row rows[] = {
        {LoopType::Restart, 3, 2.5f, 10.0f, 3},
        {LoopType::Yoyo, 2, 7.5f, 0.0f, 2},
        {LoopType::Yoyo, 3, 7.5f, 10.0f, 3},
        {LoopType::Incremental, 2, 12.5f, 20.0f, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(EnumName(r.type) + " x" + std::to_string(r.loops));
        // The tween reads its start from `value`, so without the reset the second row would start
        // at the first row's end.
        value = 0;
        int steps = 0, completes = 0;
        Linear(10.0f, 1.0f).SetLoops(r.loops, r.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        Engine::Frames(75);
        EXPECT_NEAR(value, r.atOneAndAQuarter, 0.02f);
        // Together with the 75 frames before, this runs 1.25 s past the end of the last loop. The
        // tween is finished before its callbacks' counters go out of scope, and a repeated
        // completion would show.
        Engine::Frames(60 * r.loops);
        EXPECT_EQ(value, r.atEnd);
        EXPECT_EQ(steps, r.steps);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Tween t = Linear(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Engine::Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 20);  // 10 s of 0.5 s loops
    // An endless tween has no last loop to jump to, so only Kill can end it.
    t.Complete();
    EXPECT_TRUE(t.IsActive()) << "Complete has no effect on an endless tween";
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    DOTween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    DOTween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    // The scale is set before the first frame, so the scaled tween makes no progress at all during
    // the next second.
    Time::SetTimeScale(0);
    Engine::Frames(60);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetTimeScale(2);
    // 15 frames are 0.25 s of real time, doubled to the 0.5 s that the tween needs.
    Engine::Frames(15);
    EXPECT_EQ(scaled, 1.0f) << "at time scale 2 a 0.5 s tween takes 15 frames";
}

TEST_F(TweenTest, KillSkipsOnCompleteUnlessAskedToComplete) {
    int completed = 0;
    Tween a = Linear(10.0f, 1.0f).OnComplete([&] { ++completed; });
    Engine::Frames(6);
    a.Kill();
    float stopped = value;
    Engine::Frames(60);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completed, 0);

    // The killed tween no longer writes, so `value` can be reused for the second case.
    value = 0;
    Tween b = Linear(10.0f, 1.0f).OnComplete([&] { ++completed; });
    Engine::Frames(6);
    // The jump to the end and the callback both happen inside this call; no frame runs before the
    // checks.
    b.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, KillByTargetIsOneCallAndLeavesOtherTargetsRunning) {
    TweenTarget* other = GameObject::Create("other")->AddComponent<TweenTarget>();
    float a = 0, b = 0, c = 0;
    int completed = 0;
    DOTween::To(
        target, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)
        .OnComplete([&] { ++completed; });
    DOTween::To(
        target, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    DOTween::To(
        other, [&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f);
    Engine::Frames(6);
    EXPECT_TRUE(DOTween::IsTweening(target));
    // The result is the number of tweens killed: the two bound to `target`, but not the one bound
    // to `other`.
    EXPECT_EQ(DOTween::Kill(target), 2);
    EXPECT_FALSE(DOTween::IsTweening(target));
    EXPECT_TRUE(DOTween::IsTweening(other));
    float a0 = a;
    // With the 6 frames before, this is more than the 1 s that the remaining tween needs, so `c`
    // arrives while `a` stays at its last value.
    Engine::Frames(60);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(DOTween::Kill(nullptr), 0) << "no target names no tween";
}

TEST_F(TweenTest, KillByTargetWithCompleteJumpsToTheEnd) {
    int completed = 0;
    Linear(10.0f, 1.0f, target).OnComplete([&] { ++completed; });
    Engine::Frames(3);
    EXPECT_EQ(DOTween::Kill(target, true), 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, AnInactiveTargetKeepsTweening) {
    // Deactivating the holder does not pause or end the tweens of its components, in contrast to
    // destroying it.
    holder->SetActive(false);
    int completed = 0;
    Linear(5.0f, 0.5f, target).OnComplete([&] { ++completed; });
    Engine::Frames(30);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensSilently) {
    int completed = 0;
    Tween t = Linear(10.0f, 1.0f, target).OnComplete([&] { ++completed; });
    Engine::Frames(6);
    Object::Destroy(holder);
    Engine::Frame();  // the destroy happens at the end of this frame; the tween still stepped in it
    // The count is taken after the frame that carries out the destroy, because the setter may
    // still be called during that frame.
    int setsBefore = sets;
    Engine::Frames(60);
    EXPECT_EQ(sets, setsBefore) << "the setter is never called once the target is gone";
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0) << "killed silently";
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndThrowingSettersKillTheirTween) {
    int laterCompleted = 0;
    // This tween and the next have the same length and end in the same update, so the exception is
    // thrown while there is still other work to be done.
    Linear(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("complete failed"); });
    float other = 0;
    DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f).OnComplete([&] {
        ++laterCompleted;
    });
    Tween bad =
        DOTween::To([] { return 0.0f; }, [](float) { throw std::logic_error("setter failed"); }, 1.0f, 1.0f);
    Engine::Frames(20);
    // The end value is written although the completion callback throws.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(laterCompleted, 1) << "one tween's throw does not stop the others";
    EXPECT_EQ(log.Count(LogLevel::Exception, "complete failed"), 1);
    // A tween that stayed alive would throw again in each of the 20 frames and log a line every
    // time.
    EXPECT_EQ(log.Count(LogLevel::Exception, "setter failed"), 1) << "logged once, then the tween is gone";
    EXPECT_FALSE(bad.IsActive());
}

TEST_F(TweenTest, IntColorAndVectorTweensInterpolateTheirKind) {
    int count = 0;
    Color color = Color::clear();
    Vector3 point{};
    // The int tween takes 2 s, twice as long as the other two, so after 30 frames it is at a
    // quarter, 25 of 100, while they are half way.
    DOTween::To([&] { return count; }, [&](int v) { count = v; }, 100, 2.0f).SetEase(Ease::Linear);
    DOTween::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 1), 1.0f)
        .SetEase(Ease::Linear);
    DOTween::To([&] { return point; }, [&](Vector3 p) { point = p; }, Vector3(2, 4, 6), 1.0f)
        .SetEase(Ease::Linear);
    Engine::Frames(30);
    EXPECT_EQ(count, 25);
    EXPECT_NEAR(color.g, 0.25f, 0.01f);
    // Alpha is interpolated like the other channels, from 0 in the clear color to 1.
    EXPECT_NEAR(color.a, 0.5f, 0.01f);
    EXPECT_NEAR(point.y, 2.0f, 0.02f);
    Engine::Frames(90);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(point, Vector3(2, 4, 6));
}

TEST_F(TweenTest, RelativeSpeedBasedAndCurveEasedTweens) {
    value = 3;
    // The end is 3 + 2 = 5; without SetRelative the tween would run down to 2.
    Linear(2.0f, 1.0f).SetRelative();
    Engine::Frames(60);
    EXPECT_EQ(value, 5.0f) << "relative: the end is the start plus the given offset";

    value = 0;
    Tween speed = Linear(10.0f, 4.0f).SetSpeedBased();  // 10 units at 4 units per second
    Engine::Frames(1);
    EXPECT_FLOAT_EQ(speed.Duration(), 2.5f);
    Engine::Frames(150);
    EXPECT_EQ(value, 10.0f);

    value = 0;
    AnimationCurve curve({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 1)});
    // A custom curve takes the place of the linear ease that the helper sets, which would be at
    // only 4 at half time.
    Linear(8.0f, 1.0f).SetEase(curve);
    Engine::Frames(30);
    EXPECT_NEAR(value, 8.0f, 0.01f) << "the curve reaches 1 at half time";
}

TEST_F(TweenTest, BadArgumentsLogAndGiveSafeTweens) {
    // The getter is an empty std::function, so there is no start value to read, and the call
    // returns an empty handle although the setter is usable.
    Tween none = DOTween::To(
        std::function<float()>(), [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "getter and a setter"), 1);

    Tween negative = Linear(4.0f, -2.0f);
    Engine::Frame();
    EXPECT_EQ(value, 4.0f) << "a negative duration arrives at once";
    EXPECT_EQ(log.Count(LogLevel::Warning, "duration"), 1);

    value = 0;
    // A NaN delay counts as no delay: the 60 frames below are just enough for the 1 s tween, and
    // any wait would leave it short of 4.
    Linear(4.0f, 1.0f).SetDelay(std::numeric_limits<float>::quiet_NaN());
    Engine::Frames(60);
    EXPECT_EQ(value, 4.0f);
    none.SetEase(Ease::InBack).Kill();  // an empty handle ignores everything
}

TEST_F(TweenTest, PauseRestartAndKeptFinishedTweens) {
    Tween t = Linear(10.0f, 1.0f).SetAutoKill(false);
    Engine::Frames(30);
    t.Pause();
    float paused = value;
    // Time spent paused does not count, so after Play the second half still takes its full 30
    // frames.
    Engine::Frames(30);
    EXPECT_EQ(value, paused);
    t.Play();
    Engine::Frames(30);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t.IsActive()) << "auto-kill off keeps the finished tween";
    EXPECT_TRUE(t.IsComplete());
    // The start value is written during the call, before any frame. It is the 0 read when the
    // tween first started, not the 10 that `value` holds now.
    t.Restart();
    EXPECT_EQ(value, 0.0f) << "restart shows the start value again";
    Engine::Frames(60);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextUpdateAndResetWorldsDropTweens) {
    float second = 0;
    Linear(1.0f, 0.1f).OnComplete([&] {
        // With a duration of zero this tween would finish in the very update that creates it if it
        // were stepped there, so an unchanged `second` proves that it waits.
        DOTween::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.0f);
        EXPECT_EQ(second, 0.0f);
    });
    Engine::Frames(6);
    EXPECT_EQ(second, 0.0f) << "made during the update: it waits for the next one";
    Engine::Frame();
    EXPECT_EQ(second, 1.0f);

    Tween old = Linear(100.0f, 1.0f);
    // The two earlier tweens have finished and been dropped, so only `old` is counted.
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
    Engine::Init({});                                       // a fresh world
    GameObject::Create("first")->AddComponent<Animator>();  // registers the anim system before any tween
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    // A handle from before Init must report inactive in the new world, and its tween must no
    // longer write to `value`.
    EXPECT_FALSE(old.IsActive());
    float v = value;
    Engine::Frames(10);
    EXPECT_EQ(value, v);
    float fresh = 0;
    DOTween::To([&] { return fresh; }, [&](float x) { fresh = x; }, 1.0f, 0.1f);
    Engine::Frames(6);
    EXPECT_EQ(fresh, 1.0f) << "the new world runs tweens again";
}
