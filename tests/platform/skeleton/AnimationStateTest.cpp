// The animation state on its own: entries that start, fire their keyed events, complete once per cycle and
// end; mixing out; the three time scales; the queue of AddAnimation; empty animations and clearing; and
// listeners that change the state while it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"

namespace {

using namespace Spine;
using Lines = std::vector<std::string>;

// Moves an AnimationState forward by hand in fixed steps and checks which reports its entries make
// and in what order. SetAnimation or AddAnimation puts an entry on a track, Update advances it,
// and the recorder gathers start, event, complete and end as lines until Take hands them over and
// empties the list. Some tests call Take just to drop earlier lines, so removing such a call
// changes what the next check sees. The expected lines follow from the lengths and event times
// given here, so changing this data changes the results across the tests.
constexpr const char* kData = R"({
  "skins": [{"name": "default", "sprite": "body"}],
  "animations": [
    {"name": "idle", "duration": 1,
     "events": [{"name": "step", "time": 0.25, "int": 7}, {"name": "lift", "time": 0.75, "float": 0.5, "string": "b"}]},
    {"name": "jump", "duration": 0.5},
    {"name": "hit", "duration": 0.5, "events": [{"name": "impact", "time": 0}]},
    {"name": "pose", "duration": 0}
  ]
})";

class AnimationStateTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // data.
    void SetUp() override { ASSERT_NE(data, nullptr); }
    /// Updates `n` times by `step` seconds.
    void Run(int n, float step = 0.25f) {
        // The default step of 0.25 is exact in a float, so repeated steps land on event times and
        // cycle ends without rounding errors.
        for (int i = 0; i < n; ++i)
            state->Update(step);
    }
    LogCapture log;
    // Members are initialised in the order they are declared. The state needs data and the
    // recorder needs the state, so these three lines must keep their order.
    SkeletonDataPtr data = DataFrom(kData);
    std::shared_ptr<AnimationState> state = std::make_shared<AnimationState>(data);
    StateRecorder rec{*state};
};

TEST_F(AnimationStateTest, ALoopingEntryCompletesOncePerCycleWithItsEventsInOrder) {
    TrackEntryPtr idle = state->SetAnimation(0, "idle", true);
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(rec.Take().empty());  // nothing is reported before the entry first plays
    Run(10);                          // 2.5 s in quarter seconds
    // The 2.5 s hold two full cycles and half a third: events at 0.25 and 0.75, a completion at 1,
    // the same again up to 2, then the event at 2.25.
    EXPECT_EQ(rec.Take(), (Lines{"start idle", "event idle step", "event idle lift", "complete idle",
                                 "event idle step", "event idle lift", "complete idle", "event idle step"}));
    EXPECT_FLOAT_EQ(idle->trackTime(), 2.5f);
    // Track time keeps growing over the cycles, while animation time is the place within the
    // current one: 2.5 on a loop of 1 s gives 0.5.
    EXPECT_FLOAT_EQ(idle->animationTime(), 0.5f);

    // One long step over two cycle ends reports both, each after the events of its own cycle.
    state->Update(2.0f);
    // From 2.5 to 4.5 the entry passes 2.75, the cycle end at 3, then 3.25, 3.75, the cycle end at
    // 4, and 4.25.
    EXPECT_EQ(rec.Take(), (Lines{"event idle lift", "complete idle", "event idle step", "event idle lift",
                                 "complete idle", "event idle step"}));
    EXPECT_EQ(state->GetCurrent(0), idle);
}

TEST_F(AnimationStateTest, KeyedEventsCarryTheirPayloadAndFireWhenTheirTimeIsPassed) {
    state->SetAnimation(0, "idle", false);
    Run(1, 0.2f);
    EXPECT_TRUE(rec.events.empty());  // 0.2: the event at 0.25 has not come yet
    Run(1, 0.2f);
    // The second step runs from 0.2 to 0.4 and so passes 0.25.
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].name, "step");
    EXPECT_EQ(rec.events[0].intValue, 7);
    EXPECT_FLOAT_EQ(rec.events[0].time, 0.25f);
    // The event keeps its keyed time of 0.25, but the entry has already moved to the end of the
    // step when the listener runs.
    EXPECT_FLOAT_EQ(rec.eventTrackTimes[0], 0.4f);
    Run(2, 0.2f);
    // rec.events is not emptied in between, so the second event joins the first; the steps from
    // 0.4 to 0.8 passed 0.75.
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[1].name, "lift");
    EXPECT_FLOAT_EQ(rec.events[1].floatValue, 0.5f);
    EXPECT_EQ(rec.events[1].stringValue, "b");
}

TEST_F(AnimationStateTest, AOneShotEntryCompletesOnceAndHoldsItsEnd) {
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    // Listeners added right after the call hear the entry start and complete.
    int starts = 0, completes = 0;
    jump->onStart().AddListener([&](TrackEntry*) { ++starts; });
    jump->onComplete().AddListener([&](TrackEntry*) { ++completes; });
    Run(8);  // 2 s
    // Two seconds are four times the length of jump, yet there is one completion. No end is
    // reported while the entry stays on its track.
    EXPECT_EQ(rec.Take(), (Lines{"start jump", "complete jump"}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(jump->isComplete());
    EXPECT_FLOAT_EQ(jump->animationTime(), 0.5f);
    EXPECT_EQ(state->GetCurrent(0), jump);  // it stays current, holding its last pose
}

TEST_F(AnimationStateTest, AnEventAtTimeZeroFiresOnTheFirstUpdateEvenOfZeroSeconds) {
    state->SetAnimation(0, "hit", true);
    // A step of zero seconds is enough, because an event at time 0 counts as passed as soon as the
    // entry first plays.
    state->Update(0);
    EXPECT_EQ(rec.Take(), (Lines{"start hit", "event hit impact"}));
    // Neither another zero step nor the move to 0.25 may repeat the event at 0.
    state->Update(0);
    Run(1);
    EXPECT_TRUE(rec.Take().empty());
    Run(1);  // 0.5: the cycle ends and the next begins with its event at 0
    // The completion comes before the event of the new cycle, although both fall at 0.5 s.
    EXPECT_EQ(rec.Take(), (Lines{"complete hit", "event hit impact"}));
}

TEST_F(AnimationStateTest, AZeroLengthAnimationCompletesAtOnceAndEachUpdateWhileLooping) {
    state->SetAnimation(0, "pose", false);
    Run(3);
    EXPECT_EQ(rec.Take(), (Lines{"start pose", "complete pose"}));
    // Track 1 is used so that the pose on track 0 is not replaced and adds no end to the lines.
    state->SetAnimation(1, "pose", true);
    Run(3);
    // An animation without length has no cycles to count, so a looping entry completes once for
    // each Update: three updates, three completions.
    EXPECT_EQ(rec.Take(), (Lines{"start pose", "complete pose", "complete pose", "complete pose"}));
}

TEST_F(AnimationStateTest, AReplacedEntryMixesOutOverTheNewEntrysMixDurationThenEnds) {
    TrackEntryPtr idle = state->SetAnimation(0, "idle", true);
    // Two steps bring idle to 0.5, past its event at 0.25 and short of the one at 0.75.
    Run(2);
    rec.Take();
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    EXPECT_FLOAT_EQ(jump->mixDuration(), 0.0f);  // the data's default mix
    // Set before the next Update, so idle fades over 0.5 s instead of ending at that update.
    jump->SetMixDuration(0.5f);
    EXPECT_EQ(jump->mixingFrom(), idle);
    Run(1);
    // Mixing out, idle passes 0.75 without firing its event, and does not end yet.
    EXPECT_EQ(rec.Take(), (Lines{"start jump"}));
    EXPECT_FLOAT_EQ(jump->mixTime(), 0.25f);
    // An entry that is mixing out still moves on: 0.5 + 0.25.
    EXPECT_FLOAT_EQ(idle->trackTime(), 0.75f);
    Run(1);
    // The mix and jump both finish at 0.5 s; the old entry's end is reported before the new one's
    // completion.
    EXPECT_EQ(rec.Take(), (Lines{"end idle", "complete jump"}));
    EXPECT_EQ(jump->mixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, WithoutAMixTheReplacedEntryEndsAtTheNextUpdateAndOneThatNeverPlayedAtOnce) {
    state->SetAnimation(0, "idle", true);
    Run(1);
    rec.Take();
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    // idle has already played, so its end waits for the next Update and the call itself reports
    // nothing.
    EXPECT_TRUE(rec.Take().empty());
    TrackEntryPtr hit = state->SetAnimation(0, "hit", false);
    // jump never played: it ends at once, and hit mixes from what jump mixed from.
    EXPECT_EQ(rec.Take(), (Lines{"end jump"}));
    ASSERT_NE(hit->mixingFrom(), nullptr);
    EXPECT_EQ(hit->mixingFrom()->animation()->name, "idle");
    Run(1);
    // Within one update the new entry starts first, then the old one ends, and the keyed events
    // follow.
    EXPECT_EQ(rec.Take(), (Lines{"start hit", "end idle", "event hit impact"}));
}

TEST_F(AnimationStateTest, TheDataDefaultMixAppliesUnlessTheEntrySaysOtherwise) {
    auto mixed = std::make_shared<AnimationState>(DataFrom(
        R"({"defaultMix": 0.25, "animations": [{"name": "a", "duration": 1}, {"name": "b", "duration": 1}]})"));
    mixed->SetAnimation(0, "a", true);
    mixed->Update(0.125f);
    TrackEntryPtr b = mixed->SetAnimation(0, "b", true);
    // Nothing set a mix on this entry, so the 0.25 comes from defaultMix in the data.
    EXPECT_FLOAT_EQ(b->mixDuration(), 0.25f);
    // Two steps of 0.125 fill the mix of 0.25: after the first the old entry is still mixing out,
    // after the second it is gone.
    mixed->Update(0.125f);
    EXPECT_NE(b->mixingFrom(), nullptr);
    mixed->Update(0.125f);
    EXPECT_EQ(b->mixingFrom(), nullptr);

    // The negative and the NaN duration are each logged and leave the earlier value in place.
    b->SetMixDuration(-1);
    b->SetMixDuration(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(b->mixDuration(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error, "ignored the mix duration"), 2);
}

// The number of steps is 0.5 / (0.125 * stateScale * entryScale): scales of 0.5 and 1 give 8, and
// 2 with 2 gives 1.
struct ScaleCase {
    float stateScale, entryScale;
    int stepsToComplete;  // of 0.125 s each, for the 0.5 s animation
};

/// "State0_5xEntry2x" for a state at half speed playing an entry at double speed.
std::string ScaleName(const ScaleCase& c) {
    auto scale = [](float f) {
        // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and is cut to "0.5",
        // while 2 arrives as "2.000000", is cut to "2." and then loses its point. The point stops
        // the cut, so zeros of the whole number survive.
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so the point
        // has to go.
        for (char& ch : s)
            if (ch == '.') ch = '_';
        return s + "x";
    };
    return "State" + scale(c.stateScale) + "Entry" + scale(c.entryScale);
}

// GoogleTest finds this by name and argument type and uses it to print the parameter in words
// instead of raw bytes. It has to stay in the namespace of ScaleCase to be found.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << ScaleName(c) << ", done in " << c.stepsToComplete << " steps";
}

class TimeScaleTest : public AnimationStateTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, StateAndEntryScalesMultiply) {
    state->SetTimeScale(GetParam().stateScale);
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    jump->SetTimeScale(GetParam().entryScale);
    int steps = 0;
    // The limit of 100 ends the loop if the entry never completes; the count below then fails
    // instead of the test hanging.
    while (!jump->isComplete() && steps < 100) {
        state->Update(0.125f);
        ++steps;
    }
    EXPECT_EQ(steps, GetParam().stepsToComplete);
    EXPECT_EQ(rec.Take(), (Lines{"start jump", "complete jump"}));
}

// Scales of 0.5 and 2 cancel out and need the same 4 steps as the unscaled case, which shows that
// the two are multiplied.
INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleTest,
                         ::testing::Values(ScaleCase{1, 1, 4}, ScaleCase{1, 2, 2}, ScaleCase{0.5f, 1, 8},
                                           ScaleCase{0.5f, 2, 4}, ScaleCase{2, 2, 1}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return ScaleName(info.param); });

TEST_F(AnimationStateTest, ATimeScaleOfZeroHoldsTheEntryAndBadScalesAreRefused) {
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    jump->SetTimeScale(0);
    Run(10);
    EXPECT_EQ(jump->trackTime(), 0.0f);
    // The start is reported even at a scale of zero: the entry has begun to play, and its time
    // alone stands still.
    EXPECT_EQ(rec.Take(), (Lines{"start jump"}));
    jump->SetTimeScale(-1);
    state->SetTimeScale(std::numeric_limits<float>::infinity());
    // A refused scale leaves what was there: the 0 set above for the entry and the initial 1 for
    // the state.
    EXPECT_EQ(jump->timeScale(), 0.0f);
    EXPECT_EQ(state->timeScale(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "ignored the time scale"), 2);
}

TEST_F(AnimationStateTest, AQueuedEntryFollowsWhenThePreviousCompletesWithTheTimeItOverran) {
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    TrackEntryPtr idle = state->AddAnimation(0, "idle", true, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(jump->next(), idle);
    // A delay of 0 is turned into the time at which the previous entry completes, here the 0.5 s
    // length of jump.
    EXPECT_FLOAT_EQ(idle->delay(), 0.5f);
    state->Update(0.375f);
    EXPECT_EQ(state->GetCurrent(0), jump);
    state->Update(0.25f);  // 0.625: jump completes at 0.5, idle takes over 0.125 in
    EXPECT_EQ(state->GetCurrent(0), idle);
    EXPECT_FLOAT_EQ(idle->trackTime(), 0.125f);
    EXPECT_EQ(rec.Take(), (Lines{"start jump", "complete jump", "start idle"}));
    state->Update(0.25f);
    // idle moves from 0.125 to 0.375 and passes its event at 0.25. With no mix, jump ends at this
    // first update after the change.
    EXPECT_EQ(rec.Take(), (Lines{"end jump", "event idle step"}));
}

TEST_F(AnimationStateTest, AddAnimationDelaysCountFromThePreviousEntry) {
    // A positive delay counts from the previous entry's start.
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    TrackEntryPtr hit = state->AddAnimation(0, "hit", false, 0.25f);
    Run(1);
    EXPECT_EQ(state->GetCurrent(0), hit);
    // hit takes over at 0.25, before jump reaches its end at 0.5, so jump reports no completion.
    EXPECT_EQ(rec.Take(), (Lines{"start jump", "start hit", "event hit impact"}));

    // Behind a looping entry, a delay of 0 waits for the end of the cycle in progress.
    TrackEntryPtr idle = state->SetAnimation(1, "idle", true);
    Run(6);  // 1.5 s
    TrackEntryPtr next = state->AddAnimation(1, "jump", false, 0);
    // At 1.5 s the second cycle of idle is in progress and ends at 2, and the delay is counted
    // from idle's start.
    EXPECT_FLOAT_EQ(next->delay(), 2.0f);
    Run(1);
    EXPECT_EQ(state->GetCurrent(1), idle);
    Run(1);
    EXPECT_EQ(state->GetCurrent(1), next);

    // Behind a queued entry, its full length counts; a negative delay starts that much sooner.
    state->SetAnimation(2, "jump", false);
    state->AddAnimation(2, "idle", false, 0);
    TrackEntryPtr third = state->AddAnimation(2, "jump", false, -0.25f);
    // The previous entry is the queued idle, 1 s long, not the jump that is playing: 1 - 0.25 =
    // 0.75.
    EXPECT_FLOAT_EQ(third->delay(), 0.75f);
}

TEST_F(AnimationStateTest, OnAnEmptyTrackAddAnimationPlaysAfterItsDelay) {
    TrackEntryPtr jump = state->AddAnimation(0, "jump", false, 0.5f);
    // The entry is current from the start, even while it waits.
    EXPECT_EQ(state->GetCurrent(0), jump);
    Run(1);
    EXPECT_TRUE(rec.Take().empty());
    // Waiting does not count as playing, so track time stays at 0 until the delay has passed.
    EXPECT_EQ(jump->trackTime(), 0.0f);
    Run(2);  // 0.75: 0.25 s past the delay
    EXPECT_EQ(rec.Take(), (Lines{"start jump"}));
    EXPECT_FLOAT_EQ(jump->trackTime(), 0.25f);
}

TEST_F(AnimationStateTest, SetAnimationDropsWhatWasQueued) {
    state->SetAnimation(0, "jump", false);
    TrackEntryPtr queued = state->AddAnimation(0, "idle", true, 0);
    // These listeners fail the test if they are ever called. A queued entry is dropped in silence,
    // unlike a current one that never played, which still reports its end.
    queued->onStart().AddListener([](TrackEntry*) { FAIL() << "a dropped entry started"; });
    queued->onEnd().AddListener([](TrackEntry*) { FAIL() << "a dropped entry ended"; });
    Run(1);
    TrackEntryPtr hit = state->SetAnimation(0, "hit", false);
    EXPECT_EQ(hit->next(), nullptr);
    // Two more seconds go well past the point where the queued idle would have taken over.
    Run(8);
    EXPECT_EQ(state->GetCurrent(0), hit);
}

TEST_F(AnimationStateTest, AnEmptyAnimationMixesOutThenLeavesTheTrack) {
    state->SetAnimation(0, "idle", true);
    Run(1);
    rec.Take();
    TrackEntryPtr empty = state->SetEmptyAnimation(0, 0.5f);
    EXPECT_EQ(empty->animation()->name, "<empty>");
    EXPECT_FLOAT_EQ(empty->mixDuration(), 0.5f);
    Run(1);
    EXPECT_EQ(state->GetCurrent(0), empty);
    Run(1);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    // When the mix of 0.5 s is over, idle ends first and the empty entry after it, which leaves
    // the track without a current entry.
    EXPECT_EQ(rec.Take(), (Lines{"start <empty>", "complete <empty>", "end idle", "end <empty>"}));
}

TEST_F(AnimationStateTest, ClearingEndsWhatPlaysAndWhatMixesOut) {
    state->SetAnimation(0, "idle", true);
    state->SetAnimation(1, "jump", false);
    Run(1);
    TrackEntryPtr hit = state->SetAnimation(1, "hit", false);
    hit->SetMixDuration(1);
    // hit has now started, but its mix takes 1 s, so jump is still mixing out when the track is
    // cleared.
    Run(1);
    rec.Take();
    state->ClearTrack(1);
    // Clearing reports without waiting for an Update: the current entry first, then the one it was
    // mixing from.
    EXPECT_EQ(rec.Take(), (Lines{"end hit", "end jump"}));
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    // Clearing one track does not lower the count; ClearTracks below brings it to 0.
    EXPECT_EQ(state->trackCount(), 2);
    state->ClearTrack(7);  // nothing there
    state->ClearTracks();
    // Track 1 was emptied before, so idle is the one entry left to end.
    EXPECT_EQ(rec.Take(), (Lines{"end idle"}));
    EXPECT_EQ(state->trackCount(), 0);
}

TEST_F(AnimationStateTest, ListenersOfTheEntryRunBeforeTheStates) {
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    std::vector<std::string> order;
    jump->onComplete().AddListener([&](TrackEntry*) { order.push_back("entry"); });
    state->onComplete().AddListener([&](TrackEntry*) { order.push_back("state"); });
    // Two steps reach the end of jump at 0.5, and that one completion goes to both listeners.
    Run(2);
    EXPECT_EQ(order, (Lines{"entry", "state"}));
}

TEST_F(AnimationStateTest, AListenerMayPlayClearOrDropTheStateWhileItReports) {
    // A completion that plays the next animation: what that causes is reported in the same pass.
    TrackEntryPtr jump = state->SetAnimation(0, "jump", false);
    jump->onComplete().AddListener([this](TrackEntry*) { state->SetAnimation(0, "idle", true); });
    Run(2);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->animation()->name, "idle");
    Run(1);
    // idle begins at 0 when jump completes, so one more quarter step reaches its event at 0.25.
    EXPECT_EQ(rec.Take(),
              (Lines{"start jump", "complete jump", "start idle", "end jump", "event idle step"}));

    // An event that clears every track.
    state->onEvent().AddListener([this](TrackEntry*, const Event&) { state->ClearTracks(); });
    // idle goes from 0.25 to 0.75, where its second event clears the tracks, so it ends without
    // completing a cycle.
    Run(2);
    EXPECT_EQ(state->trackCount(), 0);
    EXPECT_EQ(rec.Take(), (Lines{"event idle lift", "end idle"}));

    // A listener that lets go of the state's last owner: the report still finishes safely.
    auto doomed = std::make_shared<AnimationState>(data);
    int ends = 0;
    TrackEntryPtr entry = doomed->SetAnimation(0, "jump", false);
    // The lambda lets go of the state while the state's own Update is running. The entry is held
    // separately and outlives it.
    entry->onComplete().AddListener([&](TrackEntry*) { doomed.reset(); });
    entry->onEnd().AddListener([&](TrackEntry*) { ++ends; });
    // One second passes jump's end at 0.5, so the completion runs inside this call.
    doomed->Update(1);
    EXPECT_EQ(doomed, nullptr);
    // Dropping the state is not the same as clearing it: the entry gets no end report.
    EXPECT_EQ(ends, 0);
}

TEST_F(AnimationStateTest, BadRequestsAreLoggedAndChangeNothing) {
    TrackEntryPtr idle = state->SetAnimation(0, "idle", true);
    EXPECT_EQ(state->SetAnimation(0, "run", true), nullptr);
    EXPECT_EQ(state->AddAnimation(0, "run", true, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no animation 'run'"), 2);
    EXPECT_EQ(state->SetAnimation(-1, "idle", true), nullptr);
    // MaxTracks is itself one past the last valid index, which the message gives as 255.
    EXPECT_EQ(state->SetAnimation(AnimationState::MaxTracks, "idle", true), nullptr);
    EXPECT_EQ(state->AddAnimation(-3, "idle", true, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "outside 0..255"), 3);
    EXPECT_EQ(state->SetAnimation(0, std::shared_ptr<const Animation>(), true), nullptr);
    // idle stayed current through all the refused requests above.
    EXPECT_EQ(state->GetCurrent(0), idle);
    EXPECT_EQ(state->GetCurrent(-1), nullptr);
    EXPECT_EQ(state->GetCurrent(1000), nullptr);

    state->Update(-0.5f);
    state->Update(std::numeric_limits<float>::quiet_NaN());
    // Both updates were refused whole, so time has not moved, and the empty list at the end shows
    // that not even the start was reported.
    EXPECT_EQ(idle->trackTime(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "ignored an update"), 2);
    idle->SetTrackTime(std::numeric_limits<float>::infinity());
    EXPECT_EQ(idle->trackTime(), 0.0f);
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(AnimationStateTest, MovingTheTrackTimeFiresWhatWasPassedAndARewindLetsEventsFireAgain) {
    TrackEntryPtr idle = state->SetAnimation(0, "idle", false);
    state->Update(0.125f);
    rec.Take();
    // The jump from 0.125 to 0.875 passes both events, and an update of zero seconds is enough to
    // have them reported.
    idle->SetTrackTime(0.875f);
    state->Update(0);
    EXPECT_EQ(rec.Take(), (Lines{"event idle step", "event idle lift"}));
    // Going back to 0.5 puts the event at 0.75 ahead again, so it fires a second time; the one at
    // 0.25 stays behind and does not.
    idle->SetTrackTime(0.5f);
    state->Update(0.5f);
    EXPECT_EQ(rec.Take(), (Lines{"event idle lift", "complete idle"}));
    idle->SetTrackTime(-2);  // clamped to the start
    EXPECT_EQ(idle->trackTime(), 0.0f);
}

TEST_F(AnimationStateTest, AHugeStepOnAShortLoopReportsAtMostTheCap) {
    state->SetAnimation(0, "jump", true);
    int completes = 0;
    state->onComplete().AddListener([&](TrackEntry*) { ++completes; });
    // A billion seconds on a loop of 0.5 s would be two billion cycles, and the cap keeps a single
    // Update from reporting them all.
    state->Update(1e9f);
    EXPECT_EQ(completes, AnimationState::MaxCyclesPerUpdate);
}

}  // namespace
