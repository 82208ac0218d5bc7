// Sequences: placement of tweens, intervals and callbacks on a timeline, chaining, loops and control.
#include <string>
#include <vector>

#include "platform/anim/TransformTweens.h"
#include "platform/anim/Tween.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks when the parts of a sequence run and what happens when it loops, is killed or refuses an
// item. The fixture's step tweens write their start and end with the frame number into a journal,
// so a whole timeline is compared as one list of strings. At 60 frames a second a time of 0.25 s
// shows up as frame 15. Values are captured by reference, so the variables have to live as long as
// the tweens run.
class SequenceTest : public EngineTest {
protected:
    /// A linear 0-to-1 tween of the float at `slot` that notes its start and end in the journal.
    Tween Step(float& slot, float seconds, const std::string& name) {
        // The end value is fixed at 1 and the start is read through the getter. The linear ease
        // keeps progress proportional to time.
        return DOTween::To([&slot] { return slot; }, [&slot](float v) { slot = v; }, 1.0f, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + ">"); })
            .OnComplete([this, name] { Note(name + "|"); });
    }
    // Gives entries such as a>@1 for a start and a|@30 for an end.
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(SequenceTest, ItemsPlayInTimelineOrder) {
    float a = 0, b = 0, c = 0, d = 0;
    int done = 0;
    // Append places an item at the end of the timeline, Join at the start of the item appended
    // last, Insert at a given time. So a takes 0 to 0.5, b 0.5 to 1, c 0.5 to 0.75 and d 0.25 to
    // 0.75; the interval then runs from 1 to 1.5.
    Sequence s = DOTween::Sequence()
                     .Append(Step(a, 0.5f, "a"))
                     .Append(Step(b, 0.5f, "b"))
                     .Join(Step(c, 0.25f, "c"))
                     .Insert(0.25f, Step(d, 0.5f, "d"))
                     .AppendInterval(0.5f)
                     .AppendCallback([this] { Note("call"); })
                     .OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Engine::Frames(90);
    // 60 frames a second: a 1..30, d from 15 to 45, b 30..60, c 30..45, the call at 90.
    const std::vector<std::string> expected{"a>@1",  "d>@15", "a|@30", "b>@30",  "c>@30",
                                            "c|@45", "d|@45", "b|@60", "call@90"};
    // The order inside one frame counts too: at frame 30 the end of a comes before the starts of b
    // and c.
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a + b + c + d, 4.0f) << "every item ends exactly at its end value";
}

TEST_F(SequenceTest, AppendedMovesStartWhereThePreviousOneEnded) {
    Transform* t = GameObject::Create("mover")->transform();
    DOTween::Sequence()
        .Append(DOLocalMove(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(DOLocalMove(t, {2, 4, 0}, 0.5f).SetEase(Ease::Linear));
    // 45 frames are 0.75 s, halfway through the second move, so y is 2. Its start is read when it
    // begins; one read at build time would pull x back to 0.
    Engine::Frames(45);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 2.0f, 0.01f) << "the second move begins at (2, 0)";
    Engine::Frames(15);
    EXPECT_EQ(t->localPosition(), Vector3(2, 4, 0));
}

TEST_F(SequenceTest, PrependShiftsTheTimelineAndCallbacksCanBeInserted) {
    float a = 0, b = 0;
    Sequence s = DOTween::Sequence().Append(Step(a, 0.5f, "a"));
    // Both prepends push back what is there: b takes 0.25 s, then the interval moves b to 0.25 and
    // a to 0.5. The callback is inserted last and stays at 0.
    s.Prepend(Step(b, 0.25f, "b")).PrependInterval(0.25f).InsertCallback(0.0f, [this] { Note("zero"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Engine::Frames(60);
    const std::vector<std::string> expected{"zero@1", "b>@15", "b|@30", "a>@30", "a|@60"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SequenceTest, LoopsRestartOrComeBackAndCallbacksRunEachLoop) {
    struct Row {
        LoopType type;
        float endValue;
        int calls;  // a call at the turning point of a yoyo runs once
    };
    // Restart ends at 1 after passing the callback in both loops. Yoyo plays the second loop
    // backwards, ends at 0 and meets the callback once, at the turn.
    for (Row r : {Row{LoopType::Restart, 1.0f, 2}, Row{LoopType::Yoyo, 0.0f, 1}}) {
        SCOPED_TRACE(EnumName(r.type));
        float a = 0;
        int calls = 0, steps = 0, done = 0;
        DOTween::Sequence()
            .Append(DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++calls; })
            .SetLoops(2, r.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        Engine::Frames(36);  // 0.1 s into the second loop
        // 36 frames are 0.6 s, so the second loop is 0.1 s in, a fifth of its 0.5 s: 0.2 going up
        // again or 0.8 coming back.
        EXPECT_NEAR(a, r.type == LoopType::Restart ? 0.2f : 0.8f, 0.02f);
        Engine::Frames(30);
        EXPECT_EQ(a, r.endValue);
        EXPECT_EQ(calls, r.calls);
        // The last loop counts as a step as well, beside the single completion.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(SequenceTest, KillingASequenceSkipsItsCallbacksAndKillByTargetReachesInside) {
    GameObject* go = GameObject::Create("box");
    Transform* t = go->transform();
    float other = 0;
    int done = 0;
    Sequence s = DOTween::Sequence()
                     .Append(DOScale(t, 2.0f, 1.0f))
                     .Join(DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f))
                     .OnComplete([&] { ++done; });
    Engine::Frames(6);
    EXPECT_TRUE(DOTween::IsTweening(t));
    // Kill returns how many tweens it stopped. The joined float tween has no link to the transform
    // and goes on, so the sequence still completes.
    EXPECT_EQ(DOTween::Kill(t), 1) << "the scale inside the sequence is bound to the transform";
    EXPECT_FALSE(DOTween::IsTweening(t));
    Vector3 held = t->localScale();
    Engine::Frames(60);
    EXPECT_EQ(t->localScale(), held);
    EXPECT_EQ(other, 1.0f) << "the rest of the sequence plays on";
    EXPECT_EQ(done, 1);

    float x = 0;
    Sequence killed = DOTween::Sequence()
                          .Append(DOTween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f))
                          .OnComplete([&] { ++done; });
    Engine::Frames(3);
    killed.Kill();
    Engine::Frames(60);
    // Still 1 from the first half: the killed sequence did not add a completion.
    EXPECT_EQ(done, 1);
    EXPECT_LT(x, 1.0f);
}

TEST_F(SequenceTest, RefusedItemsWarnAndUnscaledSequencesRunAtTimeScaleZero) {
    float a = 0, b = 0;
    Tween running = DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    // Lets the tween start, which makes it unfit for a sequence.
    Engine::Frame();
    // Passing true makes the sequence follow unscaled time, so it advances while the time scale is
    // 0.
    Sequence s = DOTween::Sequence().SetUpdate(true);
    s.Append(running);  // already started
    s.Append(DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f));
    Time::SetTimeScale(0);
    Engine::Frame();
    s.AppendInterval(1.0f);  // the sequence started
    EXPECT_EQ(log.Count(LogLevel::Warning, "cannot join"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "already started"), 1);
    Engine::Frames(30);
    EXPECT_EQ(a, 1.0f);
    // Neither refused item left a gap: the 1 s tween and the 1 s interval are missing from the
    // length, and the 0.5 s tween remains.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}

TEST_F(SequenceTest, NestedSequencesAndDelayedItemsKeepTheirPlaces) {
    float a = 0, b = 0;
    // The inner sequence is 0.5 s long and a starts 0.25 s into it, at frame 15. The outer one
    // then adds b at 0.5 s, and its delay moves the start to 0.75 s, frame 45.
    Sequence inner = DOTween::Sequence().AppendInterval(0.25f).Append(Step(a, 0.25f, "a"));
    DOTween::Sequence().Append(inner).Append(
        Step(b, 0.25f, "b").SetDelay(0.25f));  // a delay inside a sequence is an offset
    Engine::Frames(60);
    const std::vector<std::string> expected{"a>@15", "a|@30", "b>@45", "b|@60"};
    EXPECT_EQ(journal, expected);
}
