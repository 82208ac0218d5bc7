// The skin manager's operations on both kinds of skeleton (world and UI): every deferred step runs at the
// call on a ready skeleton, after the build on an unready one, and never on one destroyed while it waits;
// the skin mix and its log; counted loops, queued animations and keyed events; the track clearing; the data
// swap and the bad inputs that leave a skeleton as it was; fades; StopRoutine.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "game/skins/MixSkinManager.h"
#include "tests/game/skins/SkinsFixture.h"

namespace {

using LoomkitSample::GamePlay::MixSkinManager;
using namespace skins_test;

// Each test runs once per Kind, which supplies the skeleton type S and a Make function for it.
// Members of the fixture are reached through this-> in the tests, because the base class depends
// on the template parameter.
template <class Kind>
class MixSkinVariantsTest : public SkinsTest {
protected:
    using S = typename Kind::S;
    void SetUp() override {
        SkinsTest::SetUp();
        manager = GameObject::Create("Managers")->AddComponent<MixSkinManager>();
        Engine::Frame();  // a frame has passed, so frame times are the fixed step
    }
    // A ready skeleton is built from the pieces data and already plays idle on track 0, so
    // "unchanged" in the tests below means that idle still plays.
    S* Ready(const std::string& name = "Skeleton") { return Kind::Make(pieces, canvas, name); }
    // Without an asset the skeleton and its animation state stay null until BuildLate supplies the
    // data. Steps asked for before that have to wait.
    S* Unready(const std::string& name = "Late") { return Kind::Make(nullptr, canvas, name); }

    MixSkinManager* manager = nullptr;
};

using Kinds = ::testing::Types<WorldKind, UiKind>;
// KindNames labels the two instances in the test output, in place of bare indices.
TYPED_TEST_SUITE(MixSkinVariantsTest, Kinds, KindNames);

/// One deferred operation: what to set up once the skeleton is built, the call, and what it must show.
template <class S>
struct DeferredCase {
    // Shown in failure traces, and also compared by the inactive-object test to pick out the two
    // exceptions, so renaming a case can change what that test expects.
    const char* name;
    // Needs a built skeleton. For a ready one it runs before the call; for an unready one it runs
    // after the build but before the frame in which the waiting step goes off. In both orders the
    // step finds the prepared state.
    std::function<void(S&)> prepare;
    // Makes one manager call, so each case leaves at most one wait behind.
    std::function<void(MixSkinManager&, S*)> call;
    // Has to hold right after the call and also one frame later, as the ready test runs no frame
    // before it and the unready test runs one.
    std::function<void(S&)> check;
};

// The shared operations come first, then those that only one kind of skeleton has. The functions
// capture the assets by value, so the cases hold shared ownership of what they use.
template <class S>
std::vector<DeferredCase<S>> DeferredCases(const Spine::SkeletonDataAssetPtr& pieces,
                                           const Spine::SkeletonDataAssetPtr& other) {
    using M = MixSkinManager;
    auto none = [](S&) {};
    // The cases capture this helper by copy, not by reference, because the returned functions are
    // called after this function has ended.
    auto current = [](S& s, int track) { return s.animationState()->GetCurrent(track); };
    // A reference asset names an animation within a given data asset. The AddAnimation case takes
    // it in place of a plain name.
    auto popRef = std::make_shared<Spine::AnimationReferenceAsset>(pieces, "pop");
    std::vector<DeferredCase<S>> cases{
        {"SetSkinSkeleton", none,
         [](M& m, S* s) {
             m.SetSkinSkeleton(s, {"base", "hat"});
         },
         [](S& s) {
             // The mix takes the name of the first skin in the list, so the name alone would not
             // prove that "hat" was added. The two sprites below do: the body comes from base and
             // the hat from hat.
             EXPECT_EQ(s.skeleton()->skinName(), "base");
             EXPECT_EQ(SpriteOf(s, "body"), "Mix/BaseBody");
             EXPECT_EQ(SpriteOf(s, "hat"), "Mix/Hat");
         }},
        {"SetTimeScaleMain", none, [](M& m, S* s) { m.SetTimeScaleMain(s, 0.5f); },
         [](S& s) { EXPECT_FLOAT_EQ(s.timeScale(), 0.5f); }},
        {"SetTimeScaleCurrentAnim", none, [](M& m, S* s) { m.SetTimeScaleCurrentAnim(s, 2.0f); },
         [current](S& s) { EXPECT_FLOAT_EQ(current(s, 0)->timeScale(), 2.0f); }},
        {"SetAnimation", none, [](M& m, S* s) { m.SetAnimation(s, "pop", false, 1.5f, nullptr, nullptr); },
         [current](S& s) {
             // The animation, the loop flag and the speed are read back from the entry. The speed
             // of 1.5 belongs to this entry, unlike SetTimeScaleMain, which sets the skeleton's
             // own time scale.
             EXPECT_EQ(current(s, 0)->animation()->name, "pop");
             EXPECT_FALSE(current(s, 0)->loop());
             EXPECT_FLOAT_EQ(current(s, 0)->timeScale(), 1.5f);
         }},
        {"SetAnimationWithMixDuration", [](S& s) { s.animationState()->Update(0.1f); },  // idle has started
         [](M& m, S* s) { m.SetAnimationWithMixDuration(s, "pop", true, 1, 0.3f, nullptr, nullptr); },
         [current](S& s) {
             EXPECT_EQ(current(s, 0)->animation()->name, "pop");
             EXPECT_TRUE(current(s, 0)->loop());
             // The fourth and fifth arguments are the time scale 1 and the mix duration 0.3. The
             // mix still runs one frame (1/60 s) after the step, so idle can be found as the entry
             // mixed from in both orders of the tests.
             EXPECT_FLOAT_EQ(current(s, 0)->mixDuration(), 0.3f);
             ASSERT_NE(current(s, 0)->mixingFrom(), nullptr) << "it mixes in from idle";
         }},
        {"SetAnimationLoopCount", none,
         [](M& m, S* s) { m.SetAnimationLoopCount(s, "pop", 2, 1, nullptr, nullptr); },
         [current](S& s) {
             // The entry itself loops without limit although the count is 2; the count only
             // decides when the completion is called.
             EXPECT_EQ(current(s, 0)->animation()->name, "pop");
             EXPECT_TRUE(current(s, 0)->loop());
         }},
        {"AddAnimation", none,
         [popRef](M& m, S* s) { m.AddAnimation(s, popRef, false, 1, 0.5f, nullptr, nullptr); },
         [current](S& s) {
             // The arguments after the loop flag are the track (1) and the time scale (0.5). Idle
             // plays on track 0, so track 1 has nothing to queue behind.
             ASSERT_NE(current(s, 1), nullptr) << "an empty track plays it at once";
             EXPECT_EQ(current(s, 1)->animation()->name, "pop");
             EXPECT_FLOAT_EQ(current(s, 1)->timeScale(), 0.5f);
         }},
        {"SetAnimationStateEvent", none,
         [](M& m, S* s) { m.SetAnimationStateEvent(s, [](Spine::TrackEntry*, const Spine::Event&) {}); },
         [](S& s) { EXPECT_EQ(s.animationState()->onEvent().listenerCount(), 1); }},
        {"ClearAllTrack", [](S& s) { s.animationState()->SetAnimation(2, "pop", true); },
         [](M& m, S* s) { m.ClearAllTrack(s); },
         [current](S& s) {
             // Track 0 is emptied too, which sets this step apart from ClearTrackAdd. Track 2 is
             // filled in the preparation and track 1 skipped, so the clear has to get past a gap.
             EXPECT_EQ(current(s, 0), nullptr);
             EXPECT_EQ(current(s, 2), nullptr);
         }},
        {"ClearTrack", [](S& s) { s.animationState()->SetAnimation(1, "pop", true); },
         [](M& m, S* s) { m.ClearTrack(s, 1); },
         [current](S& s) {
             // Only the track given goes; idle on track 0 shows that its neighbour was left alone.
             EXPECT_EQ(current(s, 1), nullptr);
             EXPECT_NE(current(s, 0), nullptr);
         }},
        {"ClearTrackAdd",
         [](S& s) {
             // Fills three tracks above idle, so that clearing only the first additional track
             // would be noticed.
             for (int track = 1; track <= 3; ++track)
                 s.animationState()->SetAnimation(track, "pop", true);
         },
         [](M& m, S* s) { m.ClearTrackAdd(s); },
         [current](S& s) {
             EXPECT_NE(current(s, 0), nullptr) << "track 0 keeps playing";
             for (int track = 1; track <= 3; ++track)
                 EXPECT_EQ(current(s, track), nullptr) << track;
         }},
        {"SetOpacity", none, [](M& m, S* s) { m.SetOpacity(s, 0.25f); },
         [](S& s) { EXPECT_FLOAT_EQ(s.skeleton()->color().a, 0.25f); }},
        {"SetScaleSkeleton", none,
         [](M& m, S* s) {
             m.SetScaleSkeleton(s, {2, 3});
         },
         [](S& s) {
             // The two factors differ, so swapped axes would fail.
             EXPECT_FLOAT_EQ(s.skeleton()->scaleX(), 2);
             EXPECT_FLOAT_EQ(s.skeleton()->scaleY(), 3);
         }},
        {"SetScaleSkeletonX", none, [](M& m, S* s) { m.SetScaleSkeletonX(s, -1); },
         [](S& s) {
             // A negative factor mirrors the skeleton and is kept as given. The other axis has to
             // stay at its 1, here and in the Y case below.
             EXPECT_FLOAT_EQ(s.skeleton()->scaleX(), -1);
             EXPECT_FLOAT_EQ(s.skeleton()->scaleY(), 1);
         }},
        {"SetScaleSkeletonY", none, [](M& m, S* s) { m.SetScaleSkeletonY(s, 4); },
         [](S& s) {
             EXPECT_FLOAT_EQ(s.skeleton()->scaleX(), 1);
             EXPECT_FLOAT_EQ(s.skeleton()->scaleY(), 4);
         }},
        {"SetSkeletonDataAsset", none, [other](M& m, S* s) { m.SetSkeletonDataAsset(s, other, {"silver"}); },
         [other](S& s) {
             // One call swaps the data and applies the skin: "coin" and "silver" are looked up in
             // the other asset, not in the one the skeleton was built from.
             EXPECT_EQ(s.skeletonDataAsset(), other);
             EXPECT_EQ(s.skeleton()->skinName(), "silver");
             EXPECT_EQ(SpriteOf(s, "coin"), "Mix/Silver");
         }},
    };
    // Masks and sorting are checked on world skeletons and maskable on UI ones. The choice has to
    // be made at compile time, because the branch for the other kind would call members that S
    // does not have.
    if constexpr (std::is_same_v<S, Spine::SkeletonAnimation>) {
        cases.push_back(
            {"SetMaskInteraction", none,
             [](M& m, S* s) { m.SetMaskInteraction(s, SpriteMaskInteraction::VisibleInsideMask); },
             [](S& s) { EXPECT_EQ(s.maskInteraction(), SpriteMaskInteraction::VisibleInsideMask); }});
        // Sorting is read from the mesh renderer beside the skeleton, not from the skeleton, so
        // these two cases need that component.
        cases.push_back(
            {"SetOrderLayer", none, [](M& m, S* s) { m.SetOrderLayer(s, 42); },
             [](S& s) { EXPECT_EQ(s.template GetComponent<Spine::MeshRenderer>()->sortingOrder(), 42); }});
        cases.push_back({"SetSortingLayer", none, [](M& m, S* s) { m.SetSortingLayer(s, "Front"); },
                         [](S& s) {
                             EXPECT_EQ(s.template GetComponent<Spine::MeshRenderer>()->sortingLayerName(),
                                       "Front");
                         }});
    } else {
        cases.push_back({"SetMaskable", none, [](M& m, S* s) { m.SetMaskable(s, false); },
                         [](S& s) { EXPECT_FALSE(s.maskable()); }});
    }
    return cases;
}

TYPED_TEST(MixSkinVariantsTest, EachDeferredStepRunsAtTheCallOnAReadySkeleton) {
    using S = typename TestFixture::S;
    // The SetSortingLayer case names this layer, so it has to exist before the cases run.
    SortingLayers::Add("Front");
    for (const DeferredCase<S>& c : DeferredCases<S>(this->pieces, this->other)) {
        SCOPED_TRACE(c.name);
        S* s = this->Ready();
        c.prepare(*s);
        // No frame runs between the call and the check, so a step that was put off, even by one
        // frame, fails here.
        c.call(*this->manager, s);
        c.check(*s);
        EXPECT_EQ(this->log.Lines(LogLevel::Error), std::vector<std::string>{});
        this->log.Clear();
        Object::Destroy(s->gameObject());
        // Gives the destroyed object a frame to go before the next case makes one of the same
        // name.
        Engine::Frame();
    }
}

TYPED_TEST(MixSkinVariantsTest, EachDeferredStepWaitsForAnUnreadySkeletonToBeBuilt) {
    using S = typename TestFixture::S;
    SortingLayers::Add("Front");
    for (const DeferredCase<S>& c : DeferredCases<S>(this->pieces, this->other)) {
        SCOPED_TRACE(c.name);
        S* s = this->Unready();
        // The preparation cannot come first here: there is no animation state to prepare yet.
        c.call(*this->manager, s);
        this->RunSeconds(0.2f);
        // Twelve frames of waiting must not have built the skeleton; otherwise the rest would test
        // the ready path again.
        ASSERT_EQ(s->skeleton(), nullptr);
        BuildLate(s, this->pieces);
        // Has to come before the frame below. If the step ran first, the clearing cases would
        // clear nothing and the preparation would then fill the tracks that the check wants empty.
        c.prepare(*s);
        Engine::Frame();  // the wait's next test finds the state and runs the step
        c.check(*s);
        EXPECT_EQ(this->log.Lines(LogLevel::Error), std::vector<std::string>{});
        this->log.Clear();
        Object::Destroy(s->gameObject());
        Engine::Frame();
    }
}

TYPED_TEST(MixSkinVariantsTest, NoDeferredStepRunsOnASkeletonDestroyedWhileItWaits) {
    using S = typename TestFixture::S;
    // No sorting layer is added here, since none of the steps gets as far as running.
    for (const DeferredCase<S>& c : DeferredCases<S>(this->pieces, this->other)) {
        SCOPED_TRACE(c.name);
        S* s = this->Unready();
        c.call(*this->manager, s);
        // Lets the wait make at least one pass on a living skeleton before that skeleton is
        // destroyed.
        Engine::Frame();
        Object::Destroy(s->gameObject());
        this->RunSeconds(0.5f);
        // The count shows more than the missing effect would: the routine itself is gone and does
        // not go on polling for a skeleton that cannot come.
        EXPECT_EQ(this->manager->RunningRoutineCount(), 0) << "the wait ended with its skeleton";
        EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
    }
}

/// What the deferred operations can change on a skeleton, as one line.
template <class S>
std::string Snapshot(S& s) {
    // The skeleton has to be built, as the asset, the skeleton and the state are all read without
    // a null test. Playback time is not part of the line, so two snapshots match even when frames
    // have passed between them.
    std::ostringstream out;
    out << s.skeletonDataAsset()->name() << " skin " << s.skeleton()->skinName() << " speed " << s.timeScale()
        << " alpha " << s.skeleton()->color().a << " scale " << s.skeleton()->scaleX() << ","
        << s.skeleton()->scaleY() << " listeners " << s.animationState()->onEvent().listenerCount()
        << " tracks";
    // Empty tracks are written as "-" so that positions stay readable. Idle on track 0, nothing on
    // 1 and pop on 2 give "idlex1.000000 - popx1.000000".
    for (int track = 0; track < s.animationState()->trackCount(); ++track) {
        Spine::TrackEntryPtr entry = s.animationState()->GetCurrent(track);
        out << " "
            << (entry ? entry->animation()->name + "x" + std::to_string(entry->timeScale())
                      : std::string("-"));
    }
    // The part that only one kind has, matching the cases added for that kind. A world skeleton
    // needs its mesh renderer here.
    if constexpr (std::is_same_v<S, Spine::SkeletonAnimation>) {
        auto* mesh = s.template GetComponent<Spine::MeshRenderer>();
        out << " mask " << int(s.maskInteraction()) << " order " << mesh->sortingOrder() << " layer "
            << mesh->sortingLayerName();
    } else {
        out << " maskable " << s.maskable();
    }
    return out.str();
}

TYPED_TEST(MixSkinVariantsTest, ACallOnAnInactiveObjectIsDroppedForGoodExceptTheUiSkinAndClear) {
    using S = typename TestFixture::S;
    SortingLayers::Add("Front");
    constexpr bool ui = std::is_same_v<S, Spine::SkeletonGraphic>;
    for (const DeferredCase<S>& c : DeferredCases<S>(this->pieces, this->other)) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        // For a UI skeleton these two steps ask only that it is built, not that its object is
        // active. The same two calls on a world skeleton are dropped like the others.
        const bool runs = ui && (name == "SetSkinSkeleton" || name == "ClearAllTrack");
        S* s = this->Ready();
        c.prepare(*s);
        s->gameObject()->SetActive(false);
        // Taken after the object was hidden, so whatever hiding itself changes is already in the
        // text and only the call can make a difference.
        const std::string was = Snapshot(*s);
        c.call(*this->manager, s);
        if (runs) {
            c.check(*s);  // the built UI skeleton needs no active object
        } else {
            EXPECT_EQ(Snapshot(*s), was);
            // Shown for six frames and hidden again before the comparison, so both snapshots are
            // taken in the same state. A call that had waited for activation would have run in
            // between.
            s->gameObject()->SetActive(true);
            this->RunSeconds(0.1f);
            s->gameObject()->SetActive(false);
            EXPECT_EQ(Snapshot(*s), was) << "dropped, also once the object is shown again";
        }
        // Holds in both branches: a dropped call leaves no wait, and one that ran at once needs
        // none.
        EXPECT_EQ(this->manager->RunningRoutineCount(), 0);
        EXPECT_EQ(this->log.Lines(LogLevel::Error), std::vector<std::string>{});
        this->log.Clear();
        Object::Destroy(s->gameObject());
        Engine::Frame();
    }
}

TYPED_TEST(MixSkinVariantsTest, OnAUiSkeletonNotYetShownTheSkinAndClearWaitForItsBuild) {
    using S = typename TestFixture::S;
    constexpr bool ui = std::is_same_v<S, Spine::SkeletonGraphic>;
    GameObject* holder = UIObject::Create("Hidden", this->canvas->transform());
    // Hidden before the skeleton is made under it, so the skeleton has its data but has never been
    // active and is still unbuilt. That differs from the test above, where a built skeleton was
    // hidden.
    holder->SetActive(false);
    S* s = TypeParam::Make(this->pieces, this->canvas, "Skeleton", holder->transform());
    Engine::Frame();
    ASSERT_EQ(s->animationState(), nullptr) << "never awake, never built";
    this->manager->SetSkinSkeleton(s, {"red"});
    this->manager->ClearAllTrack(s);
    this->manager->SetOpacity(s, 0.5f);
    this->RunSeconds(0.2f);
    // On the UI skeleton the skin and the clear wait while the opacity is dropped, which leaves 2.
    // On the world skeleton the inactive object drops all three calls.
    EXPECT_EQ(this->manager->RunningRoutineCount(), ui ? 2 : 0);
    holder->SetActive(true);  // built now, playing idle
    Engine::Frame();
    EXPECT_EQ(this->manager->RunningRoutineCount(), 0);
    // The world skeleton lost the call, so its body shows the default skin.
    EXPECT_EQ(SpriteOf(*s, "body"), ui ? "Mix/RedBody" : "Mix/Body");
    EXPECT_EQ(s->animationState()->GetCurrent(0) == nullptr, ui) << "the UI clear ran after the build";
    // The same for both kinds: even on the UI skeleton the opacity call did not wait, so alpha is
    // still 1.
    EXPECT_FLOAT_EQ(s->skeleton()->color().a, 1.0f);
}

TYPED_TEST(MixSkinVariantsTest, SortingWithoutAMeshRendererLogsThatItIsMissing) {
    using S = typename TestFixture::S;
    S* s = this->Ready();
    // A UI skeleton has no mesh renderer to begin with; a world skeleton has to lose its own
    // first, and the frame below completes that.
    if constexpr (std::is_same_v<S, Spine::SkeletonAnimation>) {
        Object::Destroy(s->template GetComponent<Spine::MeshRenderer>());
        Engine::Frame();
    }
    ASSERT_EQ(s->template GetComponent<Spine::MeshRenderer>(), nullptr);
    this->manager->SetOrderLayer(s, 5);
    this->manager->SetSortingLayer(s, "Default");
    // One line from each of the two calls, with the name of the object, here the default name that
    // Ready gives.
    EXPECT_EQ(this->log.Lines(LogLevel::Error),
              std::vector<std::string>(2, "MixSkinManager: the mesh renderer of 'Skeleton' is missing"));
}

TYPED_TEST(MixSkinVariantsTest, TheUiDataSwapMarksTheMaterialForRefresh) {
    using S = typename TestFixture::S;
    S* s = this->Ready();
    this->manager->SetSkeletonDataAsset(s, this->other, {"gold"});
    // Only the UI kind has this flag. It is read before any frame runs, while the refresh is still
    // due.
    if constexpr (std::is_same_v<S, Spine::SkeletonGraphic>) {
        EXPECT_TRUE(s->materialDirty());
    }
    EXPECT_EQ(SpriteOf(*s, "coin"), "Mix/Gold");
    // The swap rebuilds the animation state, so this is an idle from the new data and not the
    // entry that played before.
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "idle") << "the new data's idle";
}

TYPED_TEST(MixSkinVariantsTest, TheSkinMixCombinesTheNamedSkinsInOrderAndLogsEachMissingOne) {
    struct Case {
        std::vector<std::string> names;
        // The name the mix must report, which is the first name in each list, whatever the later
        // names add.
        const char* skin;
        const char* body;
        // Empty when no skin in the mix fills the hat slot.
        const char* hat;
        // One line for each name that the data lacks. The rest of the list is still applied:
        // "missing" in the middle does not keep "hat" from being mixed in.
        std::vector<std::string> errors;
    };
    for (const Case& c : {
             Case{{"base", "missing", "hat"},
                  "base",
                  "Mix/BaseBody",
                  "Mix/Hat",
                  {"Name skin missing is null"}},
             // A later skin wins the same key.
             Case{{"base", "red"}, "base", "Mix/RedBody", "", {}},
             Case{{"red", "base"}, "red", "Mix/BaseBody", "", {}},
             // Only the hat: the body shows the default skin's entry.
             Case{{"hat"}, "hat", "Mix/Body", "Mix/Hat", {}},
             // The mix is named after the first name even when the data lacks it.
             Case{{"ghost", "hat"}, "ghost", "Mix/Body", "Mix/Hat", {"Name skin ghost is null"}},
         }) {
        SCOPED_TRACE(c.names.front() + " (" + std::to_string(c.names.size()) + " names)");
        auto* s = this->Ready();
        this->log.Clear();
        // ChangeSkinSkeleton is read back straight after the call, with no frame in between.
        this->manager->ChangeSkinSkeleton(s, c.names);
        EXPECT_EQ(s->skeleton()->skinName(), c.skin);
        EXPECT_EQ(this->SpriteIn(*s->skeleton(), "body"), c.body);
        EXPECT_EQ(this->SpriteIn(*s->skeleton(), "hat"), c.hat);
        EXPECT_EQ(this->log.Lines(LogLevel::Error), c.errors);
        ASSERT_FALSE(s->drawList().empty()) << "the mix shows in the same frame";
        Object::Destroy(s->gameObject());
    }
}

TYPED_TEST(MixSkinVariantsTest, AnEmptySkinListLogsAndChangesNothing) {
    auto* s = this->Ready();
    // A mix that is not the default one, so that a call falling back to the default skin would
    // show.
    this->manager->ChangeSkinSkeleton(s, {"base"});
    this->log.Clear();
    this->manager->ChangeSkinSkeleton(s, {});
    this->manager->SetSkinSkeleton(s, {});
    this->manager->SetSkeletonDataAsset(s, this->other, {});
    this->RunSeconds(0.1f);
    // One log from each of the three calls. The data swap is refused as well, although its asset
    // is good, because it has no skin to apply.
    EXPECT_EQ(this->log.Count(LogLevel::Error, "got no skin names; nothing changes"), 3);
    EXPECT_EQ(s->skeleton()->skinName(), "base");
    EXPECT_EQ(s->skeletonDataAsset(), this->pieces);
}

TYPED_TEST(MixSkinVariantsTest, ACountedLoopStartsOnceAndCallsBackOnceTheCountIsReached) {
    struct Case {
        // Zero and negative counts behave like 1: the callback comes at the end of the first
        // cycle.
        int loopCount;
        float seconds;  // pop lasts 0.5 s
        int completions;
    };
    // Three cycles of pop end at 1.5 s, so 1.45 s gives no call and 1.55 s gives one. In 4 s the
    // animation passes 8 cycles and the callback still comes once, so the count is not started
    // again.
    for (Case c : {Case{3, 1.45f, 0}, Case{3, 1.55f, 1}, Case{3, 4.0f, 1}, Case{1, 0.55f, 1},
                   Case{1, 3.0f, 1}, Case{0, 0.55f, 1}, Case{0, 3.0f, 1}, Case{-2, 3.0f, 1}}) {
        SCOPED_TRACE("loopCount " + std::to_string(c.loopCount) + " for " + std::to_string(c.seconds) + " s");
        auto* s = this->Ready();
        int starts = 0, completions = 0;
        this->manager->SetAnimationLoopCount(
            s, "pop", c.loopCount, 1, [&] { ++completions; }, [&] { ++starts; });
        this->RunSeconds(c.seconds);
        // Looping does not repeat the start, neither before nor after the count is reached.
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "pop") << "it goes on looping";
        Object::Destroy(s->gameObject());
    }
}

TYPED_TEST(MixSkinVariantsTest, AMissingAnimationLogsItsNameAndCallsNothing) {
    auto* s = this->Ready();
    int calls = 0;
    // The same counter serves as start and completion callback in all four calls, so a single
    // stray call of either sort shows.
    auto count = [&] { ++calls; };
    this->manager->SetAnimation(s, "jump", false, 1, count, count);
    this->manager->SetAnimationWithMixDuration(s, "jump", false, 1, 0.2f, count, count);
    this->manager->SetAnimationLoopCount(s, "jump", 2, 1, count, count);
    this->manager->AddAnimation(s, std::make_shared<Spine::AnimationReferenceAsset>(this->pieces, "jump"),
                                false, 0, 1, count, count);
    this->RunSeconds(1);
    EXPECT_EQ(calls, 0);
    // Three calls look the animation up by name and share this wording. The fourth goes through
    // the reference asset, whose message names "jump" in other words, hence 3 here and 4 below.
    EXPECT_EQ(this->log.Count(LogLevel::Error, "jump is null"), 3);
    EXPECT_EQ(this->log.Count(LogLevel::Error, "jump"), 4) << "the reference names what it misses too";
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "idle") << "what played goes on";
}

TYPED_TEST(MixSkinVariantsTest, AQueuedAnimationFollowsTheCurrentOneAndCallsBack) {
    auto* s = this->Ready();
    // Replaces idle on track 0 with a one-shot, so that the queued entry has something with an end
    // to wait for.
    this->manager->SetAnimation(s, "pop", false, 1, nullptr, nullptr);
    int starts = 0, completions = 0;
    this->manager->AddAnimation(
        s, std::make_shared<Spine::AnimationReferenceAsset>(this->pieces, "idle"), true, 0, 1,
        [&] { ++completions; }, [&] { ++starts; });
    this->RunSeconds(0.4f);
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "pop");
    // The start callback belongs to the moment the entry becomes current, not to the queuing.
    EXPECT_EQ(starts, 0);
    // Pop ends at 0.5 s. The two runs add up to 0.6 s, so idle has taken over by now and started
    // once.
    this->RunSeconds(0.2f);
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "idle");
    EXPECT_EQ(starts, 1);
    this->RunSeconds(0.55f);  // idle lasts 0.25 s and loops
    // By 1.15 s idle has played for about 0.65 s. Its cycles end at 0.25 s and 0.5 s, and the
    // third would need 0.75 s.
    EXPECT_EQ(completions, 2);
}

TYPED_TEST(MixSkinVariantsTest, AKeyedEventHandlerHearsTheEntryAndTheEvent) {
    auto* s = this->Ready();
    std::vector<std::string> heard;
    // The handler is attached to the animation state and not to an entry, so it also hears entries
    // set later, such as the pop below.
    this->manager->SetAnimationStateEvent(s, [&](Spine::TrackEntry* entry, const Spine::Event& e) {
        heard.push_back(entry->animation()->name + " " + e.name + " " + std::to_string(e.intValue));
    });
    this->manager->SetAnimation(s, "pop", false, 1, nullptr, nullptr);
    this->RunSeconds(1);
    // Exactly one event in a full second: pop plays once, and the text holds its name, the event's
    // name and the event's integer value.
    EXPECT_EQ(heard, std::vector<std::string>{"pop boom 7"});
}

TYPED_TEST(MixSkinVariantsTest, TheQueriesReadTheSkeleton) {
    auto* s = this->Ready();
    // The negative factor has to come back with its sign, so the getters do not return a plain
    // size.
    this->manager->SetScaleSkeleton(s, {2, -3});
    EXPECT_EQ(this->manager->GetScaleSkeleton(s), Vector2(2, -3));
    EXPECT_FLOAT_EQ(this->manager->GetScaleSkeletonX(s), 2);
    EXPECT_FLOAT_EQ(this->manager->GetScaleSkeletonY(s), -3);
    // Asks about track 0, where the build has put idle.
    EXPECT_TRUE(MixSkinManager::IsCurrentAnimation(s, "idle"));
    EXPECT_FALSE(MixSkinManager::IsCurrentAnimation(s, "pop"));
    EXPECT_TRUE(MixSkinManager::HasAnimation(s, "lift"));
    EXPECT_FALSE(MixSkinManager::HasAnimation(s, "jump"));
    EXPECT_TRUE(MixSkinManager::IsSameSkeletonDataAsset(s, this->pieces));
    EXPECT_FALSE(MixSkinManager::IsSameSkeletonDataAsset(s, this->other));
    // A "no" is not an error for these queries: asking for "jump" above left no log, although
    // playing it would.
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
    s->animationState()->ClearTracks();
    EXPECT_FALSE(MixSkinManager::IsCurrentAnimation(s, "idle")) << "false when track 0 is empty";

    // An unready skeleton reads zero, with a log.
    auto* late = this->Unready();
    // There is no skeleton to read a scale from, so the answer is zero and not the neutral scale
    // of 1. Callers cannot take the result as a usable factor before the build.
    EXPECT_EQ(this->manager->GetScaleSkeleton(late), Vector2(0, 0));
    EXPECT_EQ(this->log.Count(LogLevel::Error, "is not built"), 1);
}

TYPED_TEST(MixSkinVariantsTest, ADataSwapRebuildsFromTheNewAssetWithASkinItHolds) {
    struct Case {
        std::vector<std::string> names;
        // The first listed name that the new data holds, or empty when it holds none: {"base",
        // "silver"} starts with silver. The mix applied afterwards is still named after the first
        // name, base.
        const char* initialSkin;  // what the rebuilt skeleton started with
        const char* coin;
        // A name the new data lacks appears twice for one swap, whereas a plain skin change logs
        // it once.
        std::vector<std::string> errors;
    };
    // "base" is a skin of the old data only: the new data is the one asked.
    for (const Case& c :
         {Case{{"gold"}, "gold", "Mix/Gold", {}}, Case{{"silver", "gold"}, "silver", "Mix/Gold", {}},
          Case{{"base", "silver"},
               "silver",
               "Mix/Silver",
               {"Name skin base is null", "Name skin base is null"}},
          Case{{"base"}, "", "", {"Name skin base is null", "Name skin base is null"}}}) {
        SCOPED_TRACE(c.names.front() + " (" + std::to_string(c.names.size()) + " names)");
        auto* s = this->Ready();
        this->log.Clear();
        this->manager->SetSkeletonDataAsset(s, this->other, c.names);
        EXPECT_EQ(s->skeletonDataAsset(), this->other);
        EXPECT_EQ(s->initialSkinName(), c.initialSkin);
        EXPECT_EQ(s->skeleton()->skinName(), c.names.front());
        // The later skin wins here as well: {"silver", "gold"} starts with silver but ends up
        // showing the gold coin. With base alone no coin sprite is found.
        EXPECT_EQ(this->SpriteIn(*s->skeleton(), "coin"), c.coin);
        // The new data brings its own animations, and those of the old data can no longer be
        // played.
        EXPECT_TRUE(MixSkinManager::HasAnimation(s, "spin"));
        EXPECT_FALSE(MixSkinManager::HasAnimation(s, "pop"));
        EXPECT_EQ(this->log.Lines(LogLevel::Error), c.errors);
        Object::Destroy(s->gameObject());
    }
}

TYPED_TEST(MixSkinVariantsTest, ADataSwapWithoutUsableDataLeavesTheSkeletonAsItWas) {
    // A file with a malformed key: its asset logs, holds nothing and the swap refuses it.
    const Json bad = Json::parse(R"({"slots": [{"name": "a"}], "animations": [{"name": "x", "duration": 1,
        "timelines": [{"slot": "a", "offset": [{"time": 2, "x": 0}]}]}]})");
    Spine::SkeletonDataAssetPtr malformed = Spine::SkeletonDataAsset::RegisterJson("malformed", bad);
    struct Case {
        const char* name;
        Spine::SkeletonDataAssetPtr asset;
        const char* log;
    };
    // A null pointer gets a log of its own. The other two are real asset objects without a
    // skeleton inside: Find returns such an object for a name it cannot load, so testing the
    // pointer alone would not catch them.
    for (const Case& c :
         {Case{"no asset", nullptr, "got no skeleton data asset; the skeleton stays as it was"},
          Case{"malformed keys", malformed, "holds no skeleton"},
          Case{"missing file", Spine::SkeletonDataAsset::Find("no_such_skeleton"), "holds no skeleton"}}) {
        SCOPED_TRACE(c.name);
        auto* s = this->Ready();
        // Skin and animation are both moved away from what a fresh build shows, so a rebuild from
        // the old data would be noticed too.
        this->manager->ChangeSkinSkeleton(s, {"base", "hat"});
        this->manager->SetAnimation(s, "pop", true, 1, nullptr, nullptr);
        this->log.Clear();
        // Base is a skin the old data does hold. If the refused swap applied it anyway, the mix
        // would lose its hat, which the check below still expects.
        this->manager->SetSkeletonDataAsset(s, c.asset, {"base"});
        EXPECT_EQ(this->log.Count(LogLevel::Error, c.log), 1);
        EXPECT_EQ(s->skeletonDataAsset(), this->pieces);
        EXPECT_EQ(s->skeleton()->skinName(), "base");
        EXPECT_EQ(this->SpriteIn(*s->skeleton(), "hat"), "Mix/Hat");
        EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "pop");
        Object::Destroy(s->gameObject());
    }
}

TYPED_TEST(MixSkinVariantsTest, AFadeMovesTowardItsTargetEachFrameAndCallsBackOnce) {
    struct Case {
        float from, to, speed;
        // Frames are counted after the call because the first step is taken inside it; an end
        // inside the call counts as 0.
        int framesAfterCall;  // frames after the call when the fade ends (0: inside the call)
    };
    // At 60 frames per second a speed of 10 closes 1/6 of the gap per frame: (5/6)^17 is the first power
    // under 0.05, so the 17th pass (the call's own and 16 frames) snaps.
    for (Case c : {Case{1, 0, 10, 16}, Case{0, 1, 10, 16}, Case{1, 0, 60, 0}, Case{1, 0, 120, 0},
                   Case{0.2f, 0.22f, 1, 0}, Case{0.5f, 0.5f, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " at speed " +
                     std::to_string(c.speed));
        auto* s = this->Ready();
        s->skeleton()->SetAlpha(c.from);
        int calls = 0;
        this->manager->SetFadeOpacity(s, c.to, c.speed, [&] { ++calls; });
        int frames = 0;
        // The limit makes a fade that never ends fail the count below instead of hanging the test.
        while (calls == 0 && frames < 200) {
            EXPECT_NE(s->skeleton()->color().a, c.to) << "not there before the end, frame " << frames;
            Engine::Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesAfterCall);
        // Compared exactly and not as near floats: the last step writes the target value itself.
        EXPECT_EQ(s->skeleton()->color().a, c.to) << "snapped onto the target";
        this->RunSeconds(0.5f);
        EXPECT_EQ(calls, 1);
        Object::Destroy(s->gameObject());
    }
}

TYPED_TEST(MixSkinVariantsTest, AFadeHoldsWhileTheTimeScaleIsZero) {
    auto* s = this->Ready();
    int calls = 0;
    this->manager->SetFadeOpacity(s, 0, 10, [&] { ++calls; });
    // The call has already taken its own step, from 1 to about 0.83, before time is stopped.
    const float afterCall = s->skeleton()->color().a;
    // With a time scale of 0 each frame's step is zero, so the fade stays pending where it is and
    // neither moves nor ends.
    Time::SetTimeScale(0);
    this->RunSeconds(2);
    EXPECT_FLOAT_EQ(s->skeleton()->color().a, afterCall);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    // 30 frames are more than the 16 that are left, so the fade picks up where it stopped and ends
    // once.
    this->RunSeconds(0.5f);
    EXPECT_EQ(s->skeleton()->color().a, 0.0f);
    EXPECT_EQ(calls, 1);
}

TYPED_TEST(MixSkinVariantsTest, AFadeStopsWithItsSkeletonAndNeverStartsOnAnInactiveOne) {
    auto* gone = this->Ready("Gone");
    int calls = 0;
    this->manager->SetFadeOpacity(gone, 0, 10, [&] { ++calls; });
    Object::Destroy(gone->gameObject());
    this->RunSeconds(1);
    EXPECT_EQ(calls, 0);
    // The fade's routine ended with its skeleton, without reporting completion.
    EXPECT_EQ(this->manager->RunningRoutineCount(), 0);

    auto* hidden = this->Ready("Hidden");
    hidden->gameObject()->SetActive(false);
    this->manager->SetFadeOpacity(hidden, 0, 10, [&] { ++calls; });
    // Shown again in the same frame as the call, and still no fade begins: activity is judged when
    // the call is made.
    hidden->gameObject()->SetActive(true);
    this->RunSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hidden->skeleton()->color().a, 1.0f);
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
}

TYPED_TEST(MixSkinVariantsTest, StopRoutineEndsPendingStepsAndFadesOfEverySkeleton) {
    auto* late1 = this->Unready("Late1");
    auto* late2 = this->Unready("Late2");
    auto* fading = this->Ready("Fading");
    int calls = 0;
    // Three kinds of pending work on three skeletons: a waiting animation, a waiting opacity and a
    // running fade.
    this->manager->SetAnimation(late1, "pop", false, 1, nullptr, [&] { ++calls; });
    this->manager->SetOpacity(late2, 0.1f);
    this->manager->SetFadeOpacity(fading, 0, 5, [&] { ++calls; });
    Engine::Frame();
    this->manager->StopRoutine();
    EXPECT_EQ(this->manager->RunningRoutineCount(), 0);
    // Built only after the stop. A wait that was still alive would find its skeleton in the next
    // frame and run.
    BuildLate(late1, this->pieces);
    BuildLate(late2, this->pieces);
    const float fadingAlpha = fading->skeleton()->color().a;
    this->RunSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(late1->animationState()->GetCurrent(0)->animation()->name, "idle");
    EXPECT_EQ(late2->skeleton()->color().a, 1.0f);
    // The stopped fade stays where it was, at about (11/12)^2 = 0.84 after two steps at speed 5.
    // It is neither finished nor set back, and its callback is not called.
    EXPECT_EQ(fading->skeleton()->color().a, fadingAlpha);
    // The manager still takes new calls.
    this->manager->SetOpacity(late2, 0.1f);
    EXPECT_FLOAT_EQ(late2->skeleton()->color().a, 0.1f);
}

}  // namespace
