// A list of animations played one after another: in a circle with the defaults, the last one looping for
// ever, stopping after the last, started on creation or on enabling or by hand; nothing without a helper
// or with an empty list.
#include <string>
#include <vector>

#include "core/animation/SpineSequence.h"
#include "tests/core/animation/SpineUtilsTestSupport.h"

namespace spinetest {
namespace {

using Lines = std::vector<std::string>;
using QuorrinUlts::SpineSequence;

// One row of the flag table. Rows are filled by position and the four flags are all bools, so
// changing the order of the fields would change what every row means without a compile error.
struct SequenceCase {
    const char* name;
    bool loopEnd = true;
    bool loopSequence = true;
    bool startOnEnable = true;
    bool startOnAwake = false;
    Lines starts;  // animations started over 130 frames ("*": the entry loops)
};

// GoogleTest finds this overload by argument lookup and prints the row's name when a case fails.
void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

class SpineSequenceTest : public SpineFixture, public ::testing::WithParamInterface<SequenceCase> {
protected:
    /// An object with a world skeleton, the runner-hosted helper and a sequence of [intro, loop], set up
    /// before it is switched on; every start on the skeleton's state is written down.
    SpineSequence* MakeSequence(const SequenceCase& c, std::vector<std::string> names = {"intro", "loop"}) {
        GameObject* go = GameObject::Create("Sequenced");
        // The start flags are acted on by the creation and enable hooks. The object stays inactive
        // until they are set, otherwise the hooks would run with the default flags and no helper.
        go->SetActive(false);
        skeleton = go->AddComponent<Spine::SkeletonAnimation>(hero);
        auto* utils = go->AddComponent<QuorrinUlts::SpineUtils>();
        auto* sequence = go->AddComponent<SpineSequence>();
        sequence->SetSpineUtils(utils);
        sequence->SetSequenceNames(std::move(names));
        sequence->SetLoopEnd(c.loopEnd);
        sequence->SetLoopSequence(c.loopSequence);
        sequence->SetStartOnEnable(c.startOnEnable);
        sequence->SetStartOnAwake(c.startOnAwake);
        go->SetActive(true);  // the creation hooks run now, then the enable hooks
        // Attached only after the hooks have started the list, yet the first "intro" is still
        // expected in the record, because a start is reported later, when frames run.
        skeleton->animationState()->onStart().AddListener([this](Spine::TrackEntry* e) {
            starts.push_back(e->animation()->name + (e->loop() ? "*" : ""));
        });
        return sequence;
    }
    Spine::SkeletonAnimation* skeleton = nullptr;
    Lines starts;
};

TEST_P(SpineSequenceTest, PlaysTheListAsItsFlagsSay) {
    const SequenceCase& c = GetParam();
    MakeSequence(c);
    // One round of intro and loop takes about 47 frames. The third intro therefore starts near
    // frame 95 and the third loop near 125, while a seventh start would come only near 140.
    Engine::Frames(130);  // intro 0.5 s, loop 0.25 s: six starts
    EXPECT_EQ(starts, c.starts);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// With both start flags on, the list is still heard from its top only once. The row names become
// part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Flags, SpineSequenceTest,
    ::testing::Values(
        SequenceCase{
            "Defaults", true, true, true, false, {"intro", "loop*", "intro", "loop*", "intro", "loop*"}},
        SequenceCase{"LastLoopsForEver", true, false, true, false, {"intro", "loop*"}},
        SequenceCase{"StopsAfterTheLast", false, false, true, false, {"intro", "loop"}},
        SequenceCase{"CircleWithoutLoopingTheLast",
                     false,
                     true,
                     true,
                     false,
                     {"intro", "loop", "intro", "loop", "intro", "loop"}},
        SequenceCase{"StartedOnCreationOnly", true, false, false, true, {"intro", "loop*"}},
        SequenceCase{"StartedOnCreationAndEnabling", true, false, true, true, {"intro", "loop*"}},
        SequenceCase{"NotStartedByItself", true, true, false, false, {}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

class SpineSequenceUseTest : public SpineFixture {};

TEST_F(SpineSequenceUseTest, TheLastAnimationLoopingForEverKeepsCompleting) {
    GameObject* go = GameObject::Create("Sequenced");
    go->SetActive(false);
    auto* world = go->AddComponent<Spine::SkeletonAnimation>(hero);
    auto* utils = go->AddComponent<QuorrinUlts::SpineUtils>();
    auto* sequence = go->AddComponent<SpineSequence>();
    sequence->SetSpineUtils(utils);
    sequence->SetSequenceNames({"intro", "loop"});
    sequence->SetLoopSequence(false);
    go->SetActive(true);
    int completions = 0;
    // Counts the end of each cycle, so a looping entry adds one per round although it is started
    // only once.
    world->animationState()->onComplete().AddListener([&](Spine::TrackEntry*) { ++completions; });
    // 144 less 31 leaves 113 frames, which is 7 cycles of 15 frames and 8 more. Stopping in
    // mid-cycle keeps a rounding difference of one frame from changing the count.
    Engine::Frames(144);  // intro once (31 frames), then seven cycles of loop and half of one more
    EXPECT_EQ(utils->CurrentAnimationName(), "loop");
    EXPECT_EQ(completions, 1 + 7);
}

TEST_F(SpineSequenceUseTest, StartingByHandPlaysFromTheFirstAndAnotherProtectedPlayEndsTheSequence) {
    GameObject* go = GameObject::Create("Sequenced");
    go->SetActive(false);
    go->AddComponent<Spine::SkeletonAnimation>(hero);
    auto* utils = go->AddComponent<QuorrinUlts::SpineUtils>();
    auto* sequence = go->AddComponent<SpineSequence>();
    sequence->SetSpineUtils(utils);
    sequence->SetSequenceNames({"intro", "loop"});
    sequence->SetStartOnEnable(false);
    go->SetActive(true);
    EXPECT_EQ(utils->CurrentAnimationName(), "");

    sequence->StartSequence();
    EXPECT_EQ(utils->CurrentAnimationName(), "intro");
    // Intro needs about 31 frames, so by now the sequence has moved on to its second entry by
    // itself.
    Engine::Frames(35);
    EXPECT_EQ(utils->CurrentAnimationName(), "loop");
    utils->SetAnimProtect("idle", true);
    // Sixty frames are four cycles of loop. A sequence still in charge would have gone back to
    // intro within that time, since circling is on by default.
    Engine::Frames(60);
    EXPECT_EQ(utils->CurrentAnimationName(), "idle") << "the sequence's own step does not take it back";
}

TEST_F(SpineSequenceUseTest, WithoutAHelperOrWithAnEmptyListNothingPlays) {
    GameObject* go = GameObject::Create("Sequenced");
    go->SetActive(false);
    auto* world = go->AddComponent<Spine::SkeletonAnimation>(hero);
    auto* utils = go->AddComponent<QuorrinUlts::SpineUtils>();
    // Two components, each lacking one thing: this one has names but no helper, the next has a
    // helper but no names. Both are tried by the enable hook and again by hand.
    auto* bare = go->AddComponent<SpineSequence>();
    bare->SetSequenceNames({"intro"});
    auto* empty = go->AddComponent<SpineSequence>();
    empty->SetSpineUtils(utils);
    go->SetActive(true);
    bare->StartSequence();
    empty->StartSequence();
    // Indexes beyond either end of the list must be ignored without an error. With an empty list,
    // 3 and -1 are both out of range.
    empty->Sequence(3);
    empty->Sequence(-1);
    Engine::Frames(5);
    EXPECT_EQ(world->animationState()->GetCurrent(0), nullptr);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(SpineSequenceUseTest, ADestroyedSequenceStopsAtTheNextCompletion) {
    GameObject* go = GameObject::Create("Sequenced");
    go->SetActive(false);
    go->AddComponent<Spine::SkeletonAnimation>(hero);
    auto* utils = go->AddComponent<QuorrinUlts::SpineUtils>();
    auto* sequence = go->AddComponent<SpineSequence>();
    sequence->SetSpineUtils(utils);
    sequence->SetSequenceNames({"intro", "loop"});
    go->SetActive(true);
    // The enable hook has already asked for intro, and that play belongs to the helper, so it goes
    // on. Sixty frames are about twice its length, enough for the step to loop to have shown.
    Object::Destroy(sequence);
    Engine::Frames(60);
    EXPECT_EQ(utils->CurrentAnimationName(), "intro") << "intro holds its end: nothing follows it";
}

}  // namespace
}  // namespace spinetest
