// Keyed slot timelines posing a skeleton: offset, scale and tint between keys, before the first and after
// the last, over a loop; attachment keys resolved through a mix of piece skins; a mix halfway through; and
// higher tracks over lower ones.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"

namespace {

using namespace Spine;

/// A skeleton and its state from JSON, posed by `Pose` at chosen times.
class Posed {
public:
    // The members are built in the order they are declared below, so `data` has to stay the first
    // of them: the skeleton and the state are both made from it.
    explicit Posed(const char* json)
        : data(DataFrom(json)), skeleton(data), state(std::make_shared<AnimationState>(data)) {}
    /// Applies what plays now to the skeleton.
    void Pose() {
        // An update by 0 lets no time pass, so a track time set by hand just before is exactly the
        // time that Apply poses.
        state->Update(0);
        state->Apply(skeleton);
    }
    // The name has to be one of the slots in the JSON, because the found pointer is dereferenced
    // as it is.
    const Slot& slot(const char* name) const { return *skeleton.FindSlot(name); }

    SkeletonDataPtr data;
    Skeleton skeleton;
    std::shared_ptr<AnimationState> state;
};

// ---------------------------------------------------------------------------------------------------------
// Interpolation

constexpr const char* kPulse = R"({
  "slots": [{"name": "body", "x": 0.5, "y": 0, "color": [1, 1, 1, 0.5]}],
  "skins": [{"name": "default", "sprite": "body"}],
  "animations": [
    {"name": "pulse", "duration": 1,
     "timelines": [{"slot": "body",
       "offset": [{"time": 0.25, "x": 0, "y": 0}, {"time": 0.75, "x": 1, "y": 2}],
       "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 0}],
       "color": [{"time": 0.5, "color": [1, 1, 1, 1]}, {"time": 1, "color": [0, 0.5, 1, 0]}]}]}
  ]
})";

// One moment of the "pulse" animation and the slot values expected then. The values are absolute,
// not changes against the setup pose.
struct PoseCase {
    const char* what;
    bool loop;
    // Time since the entry began, not time within the animation: with `loop` it may run past the
    // duration of 1 and wraps, so 2.5 samples at 0.5.
    float trackTime;
    Vector2 offset;
    Vector2 scale;
    // Only green and alpha are compared with the posed slot.
    Color color;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PoseCase. A failing case is then printed by its label instead of its raw bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.what;
}

class TimelineInterpolationTest : public ::testing::TestWithParam<PoseCase> {};

// Plays "pulse" alone on track 0, jumps to the wanted time and poses once, so a row depends on the
// sampled time alone and not on how many updates led there.
TEST_P(TimelineInterpolationTest, PosesTheSlot) {
    const PoseCase& c = GetParam();
    Posed p(kPulse);
    ASSERT_NE(p.data, nullptr);
    TrackEntryPtr entry = p.state->SetAnimation(0, "pulse", c.loop);
    // Must come before Pose, which adds no time of its own.
    entry->SetTrackTime(c.trackTime);
    p.Pose();
    const Slot& body = p.slot("body");
    EXPECT_NEAR(body.offset.x, c.offset.x, 1e-4f);
    EXPECT_NEAR(body.offset.y, c.offset.y, 1e-4f);
    EXPECT_NEAR(body.scale.x, c.scale.x, 1e-4f);
    EXPECT_NEAR(body.scale.y, c.scale.y, 1e-4f);
    EXPECT_NEAR(body.color.g, c.color.g, 1e-4f);
    EXPECT_NEAR(body.color.a, c.color.a, 1e-4f);
}

// The row at 0.625 shows the arithmetic, as each list of keys has its own span. The offset is
// (0.625 - 0.25) / 0.5 = 0.75 of the way, giving (0.75, 1.5). The scale is 0.625 of the way,
// giving 1 + 2 * 0.625 = 2.25 and 1 - 0.625 = 0.375. The tint is only 0.25 of the way from its key
// at 0.5, giving green 1 - 0.5 * 0.25 = 0.875 and alpha 0.75.
INSTANTIATE_TEST_SUITE_P(
    Keys, TimelineInterpolationTest,
    ::testing::Values(
        // Before the offset's first key the setup offset stands; the tint keeps its setup value too.
        PoseCase{"before_the_first_key", false, 0.1f, {0.5f, 0}, {1.2f, 0.9f}, {1, 1, 1, 0.5f}},
        PoseCase{"on_the_first_key", false, 0.25f, {0, 0}, {1.5f, 0.75f}, {1, 1, 1, 0.5f}},
        PoseCase{"between_keys", false, 0.5f, {0.5f, 1}, {2, 0.5f}, {1, 1, 1, 1}},
        PoseCase{
            "three_quarters_between", false, 0.625f, {0.75f, 1.5f}, {2.25f, 0.375f}, {1, 0.875f, 1, 0.75f}},
        PoseCase{"after_the_last_offset_key", false, 0.9f, {1, 2}, {2.8f, 0.1f}, {1, 0.6f, 1, 0.2f}},
        PoseCase{"one_shot_held_after_its_end", false, 3.0f, {1, 2}, {3, 0}, {0, 0.5f, 1, 0}},
        PoseCase{"loop_between_keys_again", true, 2.5f, {0.5f, 1}, {2, 0.5f}, {1, 1, 1, 1}},
        PoseCase{"loop_back_before_the_first_key", true, 1.1f, {0.5f, 0}, {1.2f, 0.9f}, {1, 1, 1, 0.5f}}));

// Calls the sampling functions directly, without a skeleton. They return false and leave the
// output alone when no key applies yet, so a caller can put its fallback there beforehand.
TEST(SkeletonTimelineTest, SamplingAnEmptyListOrBeforeItsFirstKeyGivesNothing) {
    SlotTimeline timeline;
    // Neither 7, 7 nor "kept" occurs in a key, so a sample that wrote to its output without a key
    // would show up below.
    Vector2 v{7, 7};
    std::string name = "kept";
    EXPECT_FALSE(timeline.SampleOffset(0.5f, v));
    timeline.offsets = {{0.2f, {1, 1}}};
    // Two keys share the time 0.2 and the last one has an empty name, which covers both the tie
    // and the key that shows nothing.
    timeline.attachments = {{0.2f, "a"}, {0.2f, "b"}, {0.6f, ""}};
    EXPECT_FALSE(timeline.SampleOffset(0.1f, v));
    EXPECT_FALSE(timeline.SampleAttachment(0.1f, name));
    EXPECT_EQ(v, Vector2(7, 7));
    EXPECT_EQ(name, "kept");
    // Keys at one time: the later one counts from that time on.
    ASSERT_TRUE(timeline.SampleAttachment(0.2f, name));
    EXPECT_EQ(name, "b");
    ASSERT_TRUE(timeline.SampleAttachment(0.7f, name));
    // An empty name is still a key: the sample returns true, which tells "show nothing from here
    // on" apart from "no key yet".
    EXPECT_EQ(name, "");
}

// At 0.9 the offset is (1, 2), the scale (2.8, 0.1) and the alpha 0.2. All three differ from the
// setup pose, so a value left over after clearing would fail one of the last checks.
TEST(SkeletonTimelineTest, ClearingTheTrackPutsTheSlotBackInItsSetupPose) {
    Posed p(kPulse);
    TrackEntryPtr entry = p.state->SetAnimation(0, "pulse", false);
    entry->SetTrackTime(0.9f);
    p.Pose();
    // Makes sure the animation really moved the slot; otherwise the return to the setup pose would
    // prove nothing.
    ASSERT_EQ(p.slot("body").offset, Vector2(1, 2));
    p.state->ClearTracks();
    p.Pose();
    EXPECT_EQ(p.slot("body").offset, Vector2(0.5f, 0));
    EXPECT_EQ(p.slot("body").scale, Vector2(1, 1));
    EXPECT_FLOAT_EQ(p.slot("body").color.a, 0.5f);
}

// ---------------------------------------------------------------------------------------------------------
// Attachment keys through mixed piece skins

constexpr const char* kBomb = R"({
  "slots": [{"name": "body"}, {"name": "fuse"}, {"name": "glow", "attachment": null}],
  "skins": [
    {"name": "default", "attachments": [{"slot": "glow", "name": "flash", "sprite": "flash_plain"}]},
    {"name": "body_skin", "attachments": [{"slot": "body", "sprite": "body_plain"},
                                          {"slot": "body", "name": "big", "sprite": "body_swell"}]},
    {"name": "fuse_skin", "attachments": [{"slot": "fuse", "sprite": "fuse_off"},
                                          {"slot": "fuse", "name": "spark", "sprite": "fuse_spark"}]},
    {"name": "gold", "attachments": [{"slot": "body", "name": "big", "sprite": "gold_swell"},
                                     {"slot": "glow", "name": "flash", "sprite": "flash_gold"}]}
  ],
  "animations": [
    {"name": "fly", "duration": 1, "timelines": [
      {"slot": "body", "attachment": [{"time": 0.5, "name": "big"}]},
      {"slot": "fuse", "attachment": [{"time": 0.2, "name": "spark"}, {"time": 0.8, "name": null}]},
      {"slot": "glow", "attachment": [{"time": 0.4, "name": "flash"}, {"time": 0.6, "name": "missing"}]}]}
  ]
})";

// A mix of skins, a time in "fly" and the sprite each slot should then show. An empty string means
// the slot shows nothing.
struct AttachmentCase {
    const char* what;
    // In the order they are added, which decides who wins when two skins have an entry for the
    // same slot and name. The list must not be empty.
    std::vector<const char*> skins;
    float time;
    const char* body;
    const char* fuse;
    const char* glow;
};

void PrintTo(const AttachmentCase& c, std::ostream* os) {
    *os << c.what;
}

class AttachmentKeyTest : public ::testing::TestWithParam<AttachmentCase> {};

// An attachment key holds only a name, and the skin turns that name into a sprite. The test mixes
// the skins of the case into one, puts it on the skeleton, poses "fly" at the wanted time and
// reads the sprite names.
TEST_P(AttachmentKeyTest, ShowsTheSpriteTheMixedSkinGivesTheKey) {
    const AttachmentCase& c = GetParam();
    Posed p(kBomb);
    ASSERT_NE(p.data, nullptr);
    // Only the name of the first skin is used here; its entries come in with the others in the
    // loop.
    Skin mixed(c.skins.front());
    // A later skin replaces an entry with the same slot and name and leaves the rest. With "gold"
    // last, "big" on the body becomes gold_swell; with "body_skin" last it is body_swell, while
    // the glow keeps flash_gold because "body_skin" has no entry for it.
    for (const char* name : c.skins)
        mixed.AddSkin(*p.data->FindSkin(name));
    p.skeleton.SetSkin(mixed);
    // Comes after SetSkin, so that the setup attachments are looked up with the mixed skin in
    // place.
    p.skeleton.SetSlotsToSetupPose();
    p.state->SetAnimation(0, "fly", false)->SetTrackTime(c.time);
    p.Pose();
    EXPECT_EQ(p.slot("body").spriteName, c.body);
    EXPECT_EQ(p.slot("fuse").spriteName, c.fuse);
    EXPECT_EQ(p.slot("glow").spriteName, c.glow);
}

// At 0.55 the keys in force are "big" (from 0.5), "spark" (from 0.2) and "flash" (from 0.4).
// Without "gold" the mix has no "flash", yet flash_plain shows: the lookup falls back to the
// default skin. Without "fuse_skin" no skin knows "spark", so the fuse is empty. At 0.9 the fuse
// has passed its null key at 0.8 and the glow its unknown name at 0.6, while the body still holds
// "big".
INSTANTIATE_TEST_SUITE_P(Skins, AttachmentKeyTest,
                         ::testing::Values(AttachmentCase{"setup_attachments_before_any_key",
                                                          {"body_skin", "fuse_skin"},
                                                          0.1f,
                                                          "body_plain",
                                                          "fuse_off",
                                                          ""},
                                           AttachmentCase{"each_piece_switches_in_its_own_skin",
                                                          {"body_skin", "fuse_skin"},
                                                          0.55f,
                                                          "body_swell",
                                                          "fuse_spark",
                                                          "flash_plain"},
                                           AttachmentCase{"the_later_skin_keeps_its_entry",
                                                          {"body_skin", "fuse_skin", "gold"},
                                                          0.55f,
                                                          "gold_swell",
                                                          "fuse_spark",
                                                          "flash_gold"},
                                           AttachmentCase{
                                               "an_earlier_skin_is_overridden_only_where_it_overlaps",
                                               {"gold", "body_skin"},
                                               0.55f,
                                               "body_swell",
                                               "",
                                               "flash_gold"},
                                           AttachmentCase{"a_null_key_and_a_name_no_skin_has_show_nothing",
                                                          {"body_skin", "fuse_skin"},
                                                          0.9f,
                                                          "body_swell",
                                                          "",
                                                          ""}));

// ---------------------------------------------------------------------------------------------------------
// Mixing and tracks

constexpr const char* kMoves = R"({
  "slots": [{"name": "body"}, {"name": "hat", "y": 1}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "body", "name": "a", "sprite": "body_a"}, {"slot": "body", "name": "b", "sprite": "body_b"},
    {"slot": "body", "sprite": "body_plain"}, {"slot": "hat", "sprite": "hat"}]}],
  "animations": [
    {"name": "left", "duration": 1, "timelines": [
      {"slot": "body", "attachment": [{"time": 0, "name": "a"}], "offset": [{"time": 0, "x": 2, "y": 0}],
       "color": [{"time": 0, "color": [1, 0, 0, 1]}]},
      {"slot": "hat", "offset": [{"time": 0, "x": 0, "y": 3}]}]},
    {"name": "right", "duration": 1, "timelines": [
      {"slot": "body", "attachment": [{"time": 0, "name": "b"}], "offset": [{"time": 0, "x": 4, "y": 0}],
       "color": [{"time": 0, "color": [0, 0, 1, 1]}]}]},
    {"name": "lift", "duration": 1, "timelines": [
      {"slot": "body", "offset": [{"time": 0, "x": 0, "y": 5}]}]}
  ]
})";

// Offsets and tints can be blended, but a sprite name cannot, so the attachment has already
// switched to the incoming one at half of the mix. Halfway, x lies between 2 and 4 at 3, red has
// fallen from 1 to 0.5, and the hat lies between its keyed 3 and its setup 1 at 2.
TEST(SkeletonMixTest, HalfwayThroughTheMixTheValuesLieHalfwayAndTheAttachmentIsTheIncomingOnes) {
    Posed p(kMoves);
    ASSERT_NE(p.data, nullptr);
    p.state->SetAnimation(0, "left", true);
    p.state->Update(0.2f);
    p.state->Apply(p.skeleton);
    ASSERT_EQ(p.slot("body").offset, Vector2(2, 0));
    ASSERT_EQ(p.slot("body").spriteName, "body_a");

    // The mix duration has to be set on the new entry before the next Update, since the default of
    // the data is 0 and would end the mix at once.
    p.state->SetAnimation(0, "right", true)->SetMixDuration(0.4f);
    // 0.2 of the 0.4 seconds of the mix, so both animations weigh one half.
    p.state->Update(0.2f);
    p.state->Apply(p.skeleton);
    const Slot& body = p.slot("body");
    EXPECT_NEAR(body.offset.x, 3, 1e-4f);
    EXPECT_NEAR(body.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(body.color.b, 0.5f, 1e-4f);
    EXPECT_EQ(body.spriteName, "body_b");
    // The hat is keyed only by the outgoing animation: it goes back halfway to its setup offset.
    EXPECT_NEAR(p.slot("hat").offset.y, 2, 1e-4f);

    // The second 0.2 completes the mix. The outgoing entry no longer has a share in the pose, and
    // the current one lets go of it.
    p.state->Update(0.2f);
    p.state->Apply(p.skeleton);
    EXPECT_EQ(p.slot("body").offset, Vector2(4, 0));
    EXPECT_EQ(p.slot("hat").offset, Vector2(0, 1));
    EXPECT_EQ(p.state->GetCurrent(0)->mixingFrom(), nullptr);
}

// The empty animation keys nothing, so mixing towards it pulls each value to its setup value:
// after 0.25 of 0.5 seconds the x of 2 is down to 1. The sprite is back to the setup one from the
// start of the mix.
TEST(SkeletonMixTest, MixingOutToTheEmptyAnimationReturnsToTheSetupPose) {
    Posed p(kMoves);
    p.state->SetAnimation(0, "left", true);
    p.Pose();
    p.state->SetEmptyAnimation(0, 0.5f);
    p.state->Update(0.25f);
    p.state->Apply(p.skeleton);
    EXPECT_NEAR(p.slot("body").offset.x, 1, 1e-4f);
    EXPECT_EQ(p.slot("body").spriteName, "body_plain");
    // 0.75 seconds in all, past the end of the mix, after which the track is freed and has no
    // current entry.
    p.state->Update(0.5f);
    p.state->Apply(p.skeleton);
    EXPECT_EQ(p.slot("body").offset, Vector2(0, 0));
    EXPECT_EQ(p.state->GetCurrent(0), nullptr);
}

// With no mix the pose is the new animation's (4, 0) straight away, even though Pose lets no time
// pass, and not some value between 2 and 4.
TEST(SkeletonMixTest, AnEntryWithoutAMixDurationTakesOverAtOnce) {
    Posed p(kMoves);
    p.state->SetAnimation(0, "left", true);
    p.Pose();
    p.state->SetAnimation(0, "right", true);  // the data's default mix is 0
    p.Pose();
    EXPECT_EQ(p.slot("body").offset, Vector2(4, 0));
}

// Animations on several tracks and the pose they should give together. They are posed at time 0,
// where each of their keys already applies.
struct TrackCase {
    const char* what;
    std::vector<std::pair<int, const char*>> plays;  // in the order they are set
    Vector2 body;
    // The hat rests at 1 and only "left" moves it, to 3, so this tells whether "left" still counts
    // under or over another track.
    float hatY;
    const char* sprite;
};

void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << c.what;
}

class TrackOrderTest : public ::testing::TestWithParam<TrackCase> {};

// Tracks are applied from the lowest index up, and a higher one overwrites just the values it
// keys.
TEST_P(TrackOrderTest, TheHigherTrackWinsWhatBothKey) {
    const TrackCase& c = GetParam();
    Posed p(kMoves);
    // Set in the order of the case, so that a row can fill track 1 before track 0 and show that
    // the index decides.
    for (const auto& play : c.plays)
        p.state->SetAnimation(play.first, play.second, true);
    p.Pose();
    EXPECT_EQ(p.slot("body").offset, c.body);
    EXPECT_FLOAT_EQ(p.slot("hat").offset.y, c.hatY);
    EXPECT_EQ(p.slot("body").spriteName, c.sprite);
}

// In the third row "lift" keys only the offset, and it replaces the (2, 0) of "left" instead of
// adding to it: the result is (0, 5), while body_a and the hat at 3 still come from "left". In the
// last row tracks 1 and 2 hold nothing, and track 3 is applied all the same.
INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackOrderTest,
    ::testing::Values(
        TrackCase{"higher_over_lower", {{0, "left"}, {1, "right"}}, {4, 0}, 3, "body_b"},
        TrackCase{"by_index_not_by_call_order", {{1, "right"}, {0, "left"}}, {4, 0}, 3, "body_b"},
        TrackCase{"lower_shows_where_higher_keys_nothing", {{0, "left"}, {1, "lift"}}, {0, 5}, 3, "body_a"},
        TrackCase{"a_gap_between_tracks", {{0, "right"}, {3, "left"}}, {2, 0}, 3, "body_a"}));

TEST(SkeletonMixTest, AnEntryWaitingOutItsDelayDoesNotPose) {
    Posed p(kMoves);
    p.state->AddAnimation(1, "right", false, 0.5f);
    p.state->SetAnimation(0, "left", true);
    p.state->Update(0.25f);
    p.state->Apply(p.skeleton);
    EXPECT_EQ(p.slot("body").offset, Vector2(2, 0));
    p.state->Update(0.5f);
    p.state->Apply(p.skeleton);
    EXPECT_EQ(p.slot("body").offset, Vector2(4, 0));
}

}  // namespace
