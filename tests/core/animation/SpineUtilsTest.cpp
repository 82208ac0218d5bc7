// The skeleton helpers, both copies on both kinds of skeleton: deferred requests that wait for the skeleton
// and replace a pending request of their kind, the protect key, pausing (allowed from the third frame),
// refreshing a paused pose, skin mixes and data swaps with missing names, which skeleton an object with
// both kinds uses, the missing-skeleton line said once, and where the routines live: on the component
// itself, or on the runner while the component's object is inactive, never after the component is gone.
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Object.h"
#include "tests/core/animation/SpineUtilsTestSupport.h"

namespace spinetest {
namespace {

using Lines = std::vector<std::string>;

// One combination of helper copy and skeleton kind. The Global copy runs its routines on the
// component itself, the Quorrin copy on the runner. The parameterized tests below expect the same
// of all four combinations except where they branch on the copy.
struct Variant {
    Copy copy;
    Kind kind;
};
void PrintTo(const Variant& v, std::ostream* out) {
    *out << CopyName(v.copy) << " on " << KindName(v.kind);
}

// Fixture for behaviour the four variants share. A test gets a holder with the object, the helper
// through its common base and the skeleton, and asks the holder what plays, what was drawn and
// whether the skeleton is updating.
class SpineUtilsTest : public SpineFixture, public ::testing::WithParamInterface<Variant> {
protected:
    // This overload hides the base class's function of the same name, so the call inside has to be
    // qualified to be found.
    Holder Make(bool ready = true, const std::string& name = "Hero") {
        return SpineFixture::Make(GetParam().copy, GetParam().kind, ready, name);
    }
    // All error lines so far in order. Comparing the whole list also fails a test on an error it
    // did not expect.
    Lines Errors() const { return log.Lines(LogLevel::Error); }
};

/// Keyed events heard through the helper's subscription.
struct EventListener {
    // The tests subscribe with the object's address and the member function, and the same pair is
    // given again to unsubscribe.
    Lines heard;
    void OnEvent(Spine::TrackEntry*, const Spine::Event& e) { heard.push_back(e.name); }
};

TEST_P(SpineUtilsTest, OfTwoProtectedPlaysBeforeTheSkeletonIsReadyOnlyTheSecondPlays) {
    Holder h = Make(/*ready=*/false);
    int firstCalls = 0, starts = 0, completions = 0;
    // Both callbacks of this request raise one counter, so a single check for zero shows that
    // neither ran. In the argument list the completion callback comes before the start callback.
    h.utils->SetAnimProtect(
        "intro", false, 1, [&] { ++firstCalls; }, [&] { ++firstCalls; });
    h.utils->SetAnimProtect(
        "loop", true, 2, [&] { ++completions; }, [&] { ++starts; }, 0.1f);
    Engine::Frames(5);
    EXPECT_EQ(h.utils->CurrentAnimationName(), "");

    MakeReady(h);
    Engine::Frame();  // the wait sees the skeleton ready
    Spine::TrackEntryPtr entry = h.current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(h.utils->CurrentAnimationName(), "loop");
    EXPECT_TRUE(entry->loop());
    EXPECT_FLOAT_EQ(entry->timeScale(), 2);
    EXPECT_FLOAT_EQ(entry->mixDuration(), 0.1f);

    Engine::Frames(16);  // 16 frames at twice the speed: two cycles of 0.25 s
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_P(SpineUtilsTest, APlayOnAReadySkeletonHappensAtTheCallAndAMissingNameLeavesWhatPlays) {
    Holder h = Make();
    h.utils->SetAnimProtect("idle", true);
    ASSERT_NE(h.current(), nullptr) << "no frame is needed once the skeleton is ready";
    EXPECT_EQ(h.utils->CurrentAnimationName(), "idle");
    EXPECT_FLOAT_EQ(h.current()->mixDuration(), 0) << "a negative mix keeps the data's default";

    int calls = 0;
    h.utils->SetAnimProtect(
        "nope", false, 1, [&] { ++calls; }, [&] { ++calls; });
    // Idle loops once a second, so 70 frames include one of its cycle ends. Callbacks wrongly
    // attached to the animation that goes on playing would have been called by then.
    Engine::Frames(70);
    EXPECT_EQ(h.utils->CurrentAnimationName(), "idle");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Errors(), (Lines{"nope is null"}));
}

// The key is read before the protected play. If it reads k then, it reads k + 1 afterwards, and a
// follow-up handed k still plays. A second protected play or a cancel makes the same k out of
// date, and the follow-up is dropped.
TEST_P(SpineUtilsTest, AFollowUpPlaysOnlyWhileItsKeyIsStillCurrent) {
    struct Case {
        const char* between;
        std::function<void(SpineUtilsBase&)> act;
        const char* playing;
    };
    const std::vector<Case> cases = {
        {"nothing", [](SpineUtilsBase&) {}, "loop"},
        {"a further protected play", [](SpineUtilsBase& u) { u.SetAnimProtect("idle", true); }, "idle"},
        {"a cancel", [](SpineUtilsBase& u) { u.CancelAllAnimNonProtect(); }, "intro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        Holder h = Make();
        const int key = h.utils->CheckAnimProtect();
        h.utils->SetAnimProtect("intro");
        c.act(*h.utils);
        h.utils->SetAnimNonProtect("loop", true, key);
        Engine::Frame();
        EXPECT_EQ(h.utils->CurrentAnimationName(), c.playing);
        // Destruction is carried out with the frame that follows, so each case starts without the
        // previous object.
        Object::Destroy(h.go);
        Engine::Frame();
    }

    // The usual chain: the key read before the protected play, the follow-up from its completion.
    Holder h = Make();
    SpineUtilsBase* utils = h.utils;
    const int key = utils->CheckAnimProtect();
    // The helper and the key are captured by value because the callback runs many frames later,
    // when intro completes.
    utils->SetAnimProtect("intro", false, 1, [utils, key] { utils->SetAnimNonProtect("loop", true, key); });
    Engine::Frames(35);
    EXPECT_EQ(utils->CurrentAnimationName(), "loop");
    EXPECT_EQ(utils->CheckAnimProtect(), key + 1) << "a follow-up does not raise the key";
}

// Four writes of three kinds are pending: the second horizontal scale replaces the first, while
// the skin and the vertical scale are untouched by it.
TEST_P(SpineUtilsTest, DeferredWritesOfDifferentKindsAllRunAndALaterWriteOfAKindReplacesTheEarlier) {
    Holder h = Make(/*ready=*/false);
    h.utils->SetScaleX(2);
    h.utils->SetSkin({"red"});
    h.utils->SetScaleY(0.5f);
    h.utils->SetScaleX(3);
    EXPECT_FLOAT_EQ(h.utils->ScaleX(), 0) << "nothing is built yet";
    Engine::Frames(3);
    MakeReady(h);
    // The skeleton now exists with its own scale of 1. The pending writes are applied by the
    // waits, which look again only when a frame runs.
    EXPECT_FLOAT_EQ(h.utils->ScaleX(), 1) << "read at once, the writes still wait";
    Engine::Frame();
    EXPECT_FLOAT_EQ(h.utils->ScaleX(), 3);
    EXPECT_FLOAT_EQ(h.utils->ScaleY(), 0.5f);
    EXPECT_EQ(h.utils->CurrentSkinName(), "red");
    // The skin was set during the previous frame. One more frame is run before looking at what is
    // drawn.
    Engine::Frame();
    EXPECT_EQ(h.drawn(), (Lines{"body", "hat_red"}));
    EXPECT_TRUE(Errors().empty());
}

TEST_P(SpineUtilsTest, APauseTakesHoldOnTheThirdFrameAfterCreationAndTheLaterOfPauseAndResumeWins) {
    struct Step {
        int frame;  // frames run before the call
        bool pause;
    };
    struct Case {
        const char* name;
        std::vector<Step> calls;
        // Each pair is checked after that many frames, and after the calls listed for the same
        // frame. Both lists must be in ascending order, since each is walked once with its own
        // index.
        std::vector<std::pair<int, const char*>> expected;  // (frames after creation, updating)
    };
    const std::vector<Case> cases = {
        {"pause right after creation", {{0, true}}, {{2, "running 4"}, {3, "paused"}, {6, "paused"}}},
        {"resume before the third frame", {{0, true}, {1, false}}, {{3, "running 4"}, {6, "running 4"}}},
        {"pause once allowed", {{4, true}}, {{4, "paused"}, {6, "paused"}}},
        {"resume after a pause", {{0, true}, {5, false}}, {{4, "paused"}, {5, "running 4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder h = Make();
        h.utils->SetAnimProtect("idle", true);
        int frame = 0;
        size_t nextCall = 0, nextCheck = 0;
        // Runs until the last check is done, so a call listed for a later frame than the last
        // check would never be made.
        while (nextCheck < c.expected.size()) {
            // Calls come before checks within a frame number. In "pause once allowed" the pause at
            // 4 must therefore show at 4, with no frame in between.
            while (nextCall < c.calls.size() && c.calls[nextCall].frame == frame) {
                if (c.calls[nextCall].pause)
                    h.utils->PauseUpdate();
                else
                    h.utils->ResumeUpdate();
                ++nextCall;
            }
            while (nextCheck < c.expected.size() && c.expected[nextCheck].first == frame) {
                EXPECT_EQ(h.updating(), c.expected[nextCheck].second) << "after " << frame << " frames";
                ++nextCheck;
            }
            Engine::Frame();
            ++frame;
        }
        Object::Destroy(h.go);
        Engine::Frame();
    }
}

TEST_P(SpineUtilsTest, APausedSkeletonHoldsItsTimeAndResumesInTheModeAsked) {
    Holder h = Make();
    h.utils->SetAnimProtect("idle", true);
    // A pause takes hold only from the third frame, so running three first makes the one below act
    // at the call.
    Engine::Frames(3);
    h.utils->PauseUpdate();
    EXPECT_TRUE(h.utils->isPausedLogic());
    const float held = h.current()->trackTime();
    Engine::Frames(10);
    EXPECT_FLOAT_EQ(h.current()->trackTime(), held);

    h.utils->ResumeUpdate(Spine::UpdateMode::OnlyAnimationStatus);
    EXPECT_FALSE(h.utils->isPausedLogic());
    // The text carries the update mode as a number: 1 for the mode asked for here, 4 after a
    // resume without an argument.
    EXPECT_EQ(h.updating(), "running 1");
    Engine::Frames(6);
    EXPECT_NEAR(h.current()->trackTime(), held + 0.1f, 1e-4f);
}

TEST_P(SpineUtilsTest, RefreshingAPausedSkeletonDrawsItsPoseAndPausesItAgain) {
    struct Case {
        const char* name;
        bool bones;
        // Refreshing the bones as well lets the skeleton run for two frames before it is paused
        // again, while the plain refresh does not advance it at all.
        int framesRun;  // frames the skeleton advances after the call
    };
    for (Case c : {Case{"RefreshAnim", false, 0}, Case{"RefreshAnimAndBone", true, 2}}) {
        SCOPED_TRACE(c.name);
        Holder h = Make();
        h.utils->SetAnimProtect("idle", true);
        Engine::Frames(4);
        h.utils->PauseUpdate();
        h.utils->SetSkin({"gold"});
        Engine::Frames(2);
        EXPECT_EQ(h.drawn(), (Lines{"body"})) << "a paused skeleton draws what it drew";
        const float held = h.current()->trackTime();

        if (c.bones)
            h.utils->RefreshAnimAndBone();
        else
            h.utils->RefreshAnim();
        EXPECT_EQ(h.drawn(), (Lines{"body_gold"})) << "the current pose is drawn at once";
        // Longer than the two frames a bone refresh needs. If the skeleton were not paused again,
        // the time would have moved by 6/60 s instead of 2/60 s.
        Engine::Frames(6);
        EXPECT_NEAR(h.current()->trackTime(), held + c.framesRun / 60.0f, 1e-4f);
        EXPECT_EQ(h.updating(), "paused");
        EXPECT_TRUE(h.utils->isPausedLogic());
        Object::Destroy(h.go);
        Engine::Frame();
    }
}

TEST_P(SpineUtilsTest, RefreshingARunningSkeletonLeavesItRunning) {
    Holder h = Make();
    h.utils->SetAnimProtect("idle", true);
    Engine::Frames(4);
    h.utils->RefreshAnimAndBone();
    // Twice the two frames after which a refresh pauses a skeleton that was paused before, so a
    // wrongly added pause would show here.
    Engine::Frames(4);
    EXPECT_EQ(h.updating(), "running 4");
    EXPECT_FALSE(h.utils->isPausedLogic());
}

// The mix carries the name of the first skin asked for, even when that one is missing. Where two
// skins fill the same place the later one wins, and the default skin's body shows where none of
// them replaces it.
TEST_P(SpineUtilsTest, ASkinMixCombinesTheNamedSkinsInOrderAndSkipsMissingOnes) {
    struct Case {
        const char* name;
        std::vector<std::string> skins;
        const char* skinName;
        Lines drawn;
        Lines errors;
    };
    const std::vector<Case> cases = {
        {"hat and body", {"red", "gold"}, "red", {"body_gold", "hat_red"}, {}},
        {"the later hat wins", {"blue", "red"}, "blue", {"body", "hat_red"}, {}},
        {"a missing name", {"blue", "nope"}, "blue", {"body", "hat_blue"}, {"Name skin nope is null"}},
        {"only missing names", {"nope"}, "nope", {"body"}, {"Name skin nope is null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error comparison below covers the entire log, so lines from the previous case have
        // to go first.
        log.Clear();
        Holder h = Make();
        h.utils->SetSkin(c.skins);
        EXPECT_EQ(h.utils->CurrentSkinName(), c.skinName);
        Engine::Frame();
        EXPECT_EQ(h.drawn(), c.drawn);
        EXPECT_EQ(Errors(), c.errors);
        Object::Destroy(h.go);
        Engine::Frame();
    }
}

// The empty list is refused at the call, while the skeleton is still not ready. It must not count
// as a newer request of its kind, or the waiting "red" would be lost.
TEST_P(SpineUtilsTest, AnEmptySkinListIsRefusedAndLeavesThePendingMixInPlace) {
    Holder h = Make(/*ready=*/false);
    h.utils->SetSkin({"red"});
    h.utils->SetSkin({});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("SetSkin needs at least one skin name"), std::string::npos);
    MakeReady(h);
    Engine::Frame();
    EXPECT_EQ(h.utils->CurrentSkinName(), "red");
}

// The new data holds "b" and "c" but not "a". With "a" and "b" asked for, "b" becomes the initial
// skin. Turning the check on logs the missing name a second time and changes nothing else.
TEST_P(SpineUtilsTest, ADataSwapStartsFromTheFirstSkinTheNewDataHoldsAndShowsTheMixOfThoseItHolds) {
    struct Case {
        const char* name;
        std::vector<std::string> skins;
        bool checkSkinNull;
        const char* initial;
        Lines drawn;
        Lines errors;
    };
    const std::vector<Case> cases = {
        {"missing first, unchecked", {"a", "b"}, false, "b", {"body", "hat_blue"}, {"Name skin a is null"}},
        {"missing first, checked",
         {"a", "b"},
         true,
         "b",
         {"body", "hat_blue"},
         {"Name skin a is null", "Name skin a is null"}},
        {"both held", {"b", "c"}, true, "b", {"body_gold", "hat_blue"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Holder h = Make();
        h.utils->SetSkin({"red"});
        h.utils->SetDataAsset(other, c.skins, c.checkSkinNull);
        EXPECT_EQ(h.skeleton->skeletonDataAsset(), other);
        EXPECT_EQ(h.skeleton->initialSkinName(), c.initial);
        EXPECT_EQ(h.utils->CurrentSkinName(), c.initial);
        EXPECT_TRUE(h.skeleton->HasAnimation("wave"));
        EXPECT_FALSE(h.skeleton->HasAnimation("idle"));
        // The cast gives null for a world skeleton, so the material is looked at only for the UI
        // kind.
        if (auto* ui = dynamic_cast<Spine::SkeletonGraphic*>(h.skeleton)) {
            EXPECT_EQ(ui->materialDirty(), GetParam().copy == Copy::Global)
                << "only the component-hosted copy marks the material for a refresh";
        }
        Engine::Frame();
        EXPECT_EQ(h.drawn(), c.drawn);
        EXPECT_EQ(Errors(), c.errors);
        Object::Destroy(h.go);
        Engine::Frame();
    }
}

// Neither name is in the new data, so there is no held skin to start from. The swap still goes
// through, with the last name as the initial skin and each missing name logged.
TEST_P(SpineUtilsTest, ADataSwapWithNoHeldSkinTakesTheLastName) {
    Holder h = Make();
    h.utils->SetDataAsset(other, {"a", "z"}, false);
    EXPECT_EQ(h.skeleton->initialSkinName(), "z");
    EXPECT_EQ(h.skeleton->skeletonDataAsset(), other);
    EXPECT_EQ(log.Count(LogLevel::Error, "Name skin a is null"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Name skin z is null"), 1);
    Engine::Frame();
    EXPECT_EQ(h.drawn(), (Lines{"body"})) << "only the default skin shows";
}

TEST_P(SpineUtilsTest, ABadDataSwapIsLoggedAndTheSkeletonStaysAsItWas) {
    struct Case {
        const char* name;
        // A function rather than a value, so that the asset is made inside its own case, before
        // the log is cleared. Lines logged while it is registered are then not counted as coming
        // from the swap.
        std::function<Spine::SkeletonDataAssetPtr()> asset;
        std::vector<std::string> skins;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"no asset", [] { return Spine::SkeletonDataAssetPtr(); }, {"b"}, "SetDataAsset needs a data asset"},
        {"no skin names", [this] { return other; }, {}, "SetDataAsset needs at least one skin name"},
        {"a malformed file",
         [] {
             return Spine::SkeletonDataAsset::RegisterJson(
                 "utils_broken", Json::parse(R"({"animations": [{"name": "x", "duration": -1}]})"));
         },
         {"b"},
         "holds no skeleton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder h = Make();
        h.utils->SetSkin({"red"});
        h.utils->SetAnimProtect("idle", true);
        // Kept to compare the entry itself afterwards. An animation of the same name that had been
        // started again would be a different entry.
        Spine::TrackEntryPtr playing = h.current();
        Spine::SkeletonDataAssetPtr asset = c.asset();
        log.Clear();
        h.utils->SetDataAsset(asset, c.skins);
        Engine::Frame();
        EXPECT_GE(log.Count(LogLevel::Error, c.logged), 1);
        EXPECT_EQ(h.skeleton->skeletonDataAsset(), hero);
        EXPECT_EQ(h.utils->CurrentSkinName(), "red");
        EXPECT_EQ(h.current(), playing);
        EXPECT_EQ(h.drawn(), (Lines{"body", "hat_red"}));
        Object::Destroy(h.go);
        Engine::Frame();
    }
}

// Until it is made ready the skeleton has no data at all. The two swaps are requests of one kind,
// so the first, with "blue", is never carried out.
TEST_P(SpineUtilsTest, ADataSwapWaitsForTheSkeletonAndALaterSwapReplacesIt) {
    Holder h = Make(/*ready=*/false);
    h.utils->SetDataAsset(hero, {"blue"});
    h.utils->SetDataAsset(other, {"c"});
    Engine::Frames(3);
    EXPECT_EQ(h.skeleton->skeletonDataAsset(), nullptr);
    MakeReady(h);
    Engine::Frame();
    EXPECT_EQ(h.skeleton->skeletonDataAsset(), other);
    EXPECT_EQ(h.utils->CurrentSkinName(), "c");
    Engine::Frame();
    EXPECT_EQ(h.drawn(), (Lines{"body_gold"}));
}

TEST_P(SpineUtilsTest, SettingTheTimeMovesTrackZeroOnceReady) {
    Holder h = Make(/*ready=*/false);
    // The play and the time are different kinds of request and both run, while of the two times
    // only the later one counts. The play has to run first, since a time can only move an entry
    // that is on the track.
    h.utils->SetAnimProtect("idle", true);
    h.utils->SetTimeOfAnimation(0.3f);
    h.utils->SetTimeOfAnimation(0.6f);
    MakeReady(h);
    Engine::Frame();
    ASSERT_NE(h.current(), nullptr);
    // Exactly 0.6 is expected: the frame that applies the time adds no step of its own to it.
    EXPECT_FLOAT_EQ(h.current()->trackTime(), 0.6f);

    // An empty track has nothing to move.
    Holder empty = Make(true, "Empty");
    empty.utils->SetTimeOfAnimation(0.5f);
    EXPECT_EQ(empty.current(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_P(SpineUtilsTest, APausedSkeletonMovedInTimeShowsTheNewPoseOnlyOnceRefreshed) {
    Holder h = Make();
    h.utils->SetSkin({"red"});
    h.utils->SetAnimProtect("idle", true);
    Engine::Frames(6);
    h.utils->PauseUpdate();
    // Gives the middle of the hat's drawn rectangle, taken from two opposite corners, or -1 when
    // no hat is drawn, which fails the checks below. It reads the draw list, so it shows the last
    // drawn pose and not the track's time.
    auto hatHeight = [&h] {
        for (const Spine::SkeletonDrawItem& item : h.skeleton->drawList())
            if (item.sprite->name() == "hat_red") return (item.corners[0].y + item.corners[2].y) / 2;
        return -1.0f;
    };
    const float before = hatHeight();
    // Idle raises the hat by one unit a second from height 1, so six frames give 1.1 and a time of
    // 0.5 s gives 1.5.
    EXPECT_NEAR(before, 1 + 6 / 60.0f, 1e-3f);

    h.utils->SetTimeOfAnimation(0.5f);
    Engine::Frames(2);
    EXPECT_FLOAT_EQ(h.current()->trackTime(), 0.5f);
    EXPECT_FLOAT_EQ(hatHeight(), before) << "paused: the drawn pose stays";
    h.utils->RefreshAnim();
    EXPECT_NEAR(hatHeight(), 1.5f, 1e-3f);
    // The refresh must not leave the skeleton running: three more frames would lift the hat to
    // 1.55.
    Engine::Frames(3);
    EXPECT_NEAR(hatHeight(), 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(h.current()->trackTime(), 0.5f);
}

TEST_P(SpineUtilsTest, KeyedEventListenersAreAddedAndRemovedOnceTheSkeletonIsReady) {
    Holder h = Make(/*ready=*/false);
    EventListener listener;
    // The subscription is itself a deferred request, so it can be made before there is any state
    // to listen to.
    h.utils->SetAnimationStateEvent(&listener, &EventListener::OnEvent, true);
    h.utils->SetAnimProtect("idle", true);
    MakeReady(h);
    // Eighty frames are 1.33 s, which take in the events at 0.25 s and 1.25 s but not the one at
    // 2.25 s.
    Engine::Frames(80);  // the event at 0.25 s of a 1 s loop, twice
    EXPECT_EQ(listener.heard, (Lines{"step", "step"}));

    h.utils->SetAnimationStateEvent(&listener, &EventListener::OnEvent, false);
    // Without the removal, the events at 2.25 s and 3.25 s would both fall into these two seconds
    // and raise the count to four.
    Engine::Frames(120);
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_P(SpineUtilsTest, AMissingSkeletonIsReportedOnceWhileRequestsWaitForOne) {
    GameObject* go = GetParam().kind == Kind::Ui ? UIObject::Create("Bare", canvas->transform())
                                                 : GameObject::Create("Bare");
    SpineUtilsBase* utils = AddUtils(go, GetParam().copy);
    // This request and the next both wait for a skeleton for 30 frames, and the getters look for
    // it as well, yet all of them together may log a single line.
    utils->SetSkin({"red"});
    utils->SetScaleX(2);
    Engine::Frames(30);
    EXPECT_FLOAT_EQ(utils->ScaleX(), 0);
    EXPECT_EQ(utils->SkeletonComponent(), nullptr);
    EXPECT_EQ(Errors(), (Lines{"Cannot get component"})) << "not once per frame of the wait";

    // Held through the base that both kinds share, so the checks after it need no branch.
    Spine::SkeletonPlayer* skeleton = nullptr;
    if (GetParam().kind == Kind::Ui)
        skeleton = go->AddComponent<Spine::SkeletonGraphic>(hero);
    else
        skeleton = go->AddComponent<Spine::SkeletonAnimation>(hero);
    Engine::Frame();
    EXPECT_EQ(utils->SkeletonComponent(), skeleton);
    EXPECT_FLOAT_EQ(utils->ScaleX(), 2);
    EXPECT_EQ(utils->CurrentSkinName(), "red");

    // Found and lost again: said once more.
    Object::Destroy(dynamic_cast<Component*>(skeleton));
    Engine::Frame();
    // Five reads add just one line. Finding a skeleton in between has made the message due again,
    // and the first failed read uses it up.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(utils->ScaleX(), 0);
    EXPECT_EQ(Errors(), (Lines{"Cannot get component", "Cannot get component"}));
}

// Test names may hold only letters and digits, so the printed form with its spaces cannot serve
// here.
std::string VariantName(const ::testing::TestParamInfo<Variant>& info) {
    return std::string(CopyName(info.param.copy)) + KindName(info.param.kind);
}

INSTANTIATE_TEST_SUITE_P(Helpers, SpineUtilsTest,
                         ::testing::Values(Variant{Copy::Global, Kind::World},
                                           Variant{Copy::Global, Kind::Ui},
                                           Variant{Copy::Quorrin, Kind::World},
                                           Variant{Copy::Quorrin, Kind::Ui}),
                         VariantName);

// ---- per copy
// -----------------------------------------------------------------------------------------------

class SpineUtilsCopyTest : public SpineFixture, public ::testing::WithParamInterface<Copy> {};

// With both kinds on one object the helper's methods divide between them: plays, skins and the
// pause go to the UI skeleton, while scales, the time and the data swap go to the world one.
TEST_P(SpineUtilsCopyTest,
       AnObjectWithBothSkeletonsPlaysSkinsAndPausesTheUiOneAndScalesTimesAndSwapsTheWorldOne) {
    GameObject* go = UIObject::Create("Both", canvas->transform());
    auto* ui = go->AddComponent<Spine::SkeletonGraphic>(hero);
    auto* world = go->AddComponent<Spine::SkeletonAnimation>(hero);
    SpineUtilsBase* utils = AddUtils(go, GetParam());
    EXPECT_EQ(utils->SkeletonComponent(), ui);
    EXPECT_EQ(utils->WorldSkeleton(), world);
    EXPECT_EQ(utils->CanvasSkeleton(), ui);
    // Gives the world skeleton an entry of its own. It shows that the helper's play did not land
    // there, and it gives the time write something to move.
    world->animationState()->SetAnimation(0, "loop", true);

    utils->SetAnimProtect("idle", true);
    utils->SetSkin({"red"});
    utils->SetScaleX(2);
    utils->SetScaleY(3);
    utils->SetTimeOfAnimation(0.2f);
    Engine::Frames(3);
    utils->PauseUpdate();

    EXPECT_EQ(ui->animationState()->GetCurrent(0)->animation()->name, "idle");
    EXPECT_EQ(world->animationState()->GetCurrent(0)->animation()->name, "loop");
    EXPECT_EQ(utils->CurrentAnimationName(), "idle");
    EXPECT_EQ(ui->skeleton()->skinName(), "red");
    EXPECT_EQ(world->skeleton()->skinName(), "default");
    EXPECT_EQ(utils->CurrentSkinName(), "red");
    EXPECT_FLOAT_EQ(world->skeleton()->scaleX(), 2);
    EXPECT_FLOAT_EQ(world->skeleton()->scaleY(), 3);
    EXPECT_FLOAT_EQ(ui->skeleton()->scaleX(), 1);
    EXPECT_FLOAT_EQ(utils->ScaleX(), 2);
    // Three frames add 0.05 s to the 0.2 s that was set. The UI entry has only the 0.05 s, so the
    // time write did not reach it.
    EXPECT_NEAR(world->animationState()->GetCurrent(0)->trackTime(), 0.2f + 3 / 60.0f, 1e-4f);
    EXPECT_NEAR(ui->animationState()->GetCurrent(0)->trackTime(), 3 / 60.0f, 1e-4f);
    // Pausing a UI skeleton sets two things, its freeze flag and its update mode. The world
    // skeleton keeps updating.
    EXPECT_TRUE(ui->freeze());
    EXPECT_EQ(ui->updateMode(), Spine::UpdateMode::Nothing);
    EXPECT_EQ(world->updateMode(), Spine::UpdateMode::FullUpdate);

    utils->SetDataAsset(other, {"b"});
    EXPECT_EQ(world->skeletonDataAsset(), other);
    EXPECT_EQ(ui->skeletonDataAsset(), hero);
}

TEST_P(SpineUtilsCopyTest, RoutinesGoOnWhileTheObjectIsInactiveOnlyOnTheRunner) {
    const bool onRunner = GetParam() == Copy::Quorrin;
    Holder h = Make(GetParam(), Kind::World, /*ready=*/false);
    h.utils->SetSkin({"red"});
    // Deactivating an object stops the routines hosted on its components. The wait begun for the
    // skin therefore ends here for the Global copy and goes on for the other.
    h.go->SetActive(false);
    MakeReady(h);
    Engine::Frames(2);
    EXPECT_EQ(h.utils->CurrentSkinName(), onRunner ? "red" : "default")
        << "the runner's wait goes on; the component's own stopped with its object";

    // Asked while inactive: the runner takes it, an inactive host refuses it.
    log.Clear();
    h.utils->SetScaleX(4);
    Engine::Frame();
    EXPECT_FLOAT_EQ(h.utils->ScaleX(), onRunner ? 4 : 1);
    // The one error comes from the inactive component being asked to start a routine. The runner
    // is active and takes the request silently.
    EXPECT_EQ(log.Count(LogLevel::Error), onRunner ? 0 : 1);

    h.go->SetActive(true);
    Engine::Frames(2);
    EXPECT_EQ(h.utils->CurrentSkinName(), onRunner ? "red" : "default") << "a stopped wait is not resumed";
}

TEST_P(SpineUtilsCopyTest, ADestroyedHelperNeverActsAndItsWaitsStop) {
    struct Case {
        const char* name;
        bool destroyObject;  // else the helper only
        bool readyInSameFrame;
    };
    for (Case c : {Case{"the helper, ready a frame later", false, false},
                   Case{"the helper, ready in the same frame", false, true},
                   Case{"its object, ready in the same frame", true, true}}) {
        SCOPED_TRACE(c.name);
        // The runner may already have routines of its own, so the test compares with this count
        // instead of with zero.
        const int baseline = runner->RunningRoutineCount();
        Holder h = Make(GetParam(), Kind::World, /*ready=*/false);
        h.utils->SetSkin({"red"});
        h.utils->SetAnimProtect("idle", true);
        h.utils->PauseUpdate();
        EventListener listener;
        h.utils->SetAnimationStateEvent(&listener, &EventListener::OnEvent, true);
        // Only this copy puts its waits on the runner. For the other the count stays at the
        // baseline throughout.
        if (GetParam() == Copy::Quorrin) {
            EXPECT_GT(runner->RunningRoutineCount(), baseline);
        }
        if (c.destroyObject)
            Object::Destroy(h.go);
        else
            Object::Destroy(h.utils);
        // The destroy call takes effect with the frame, so here the skeleton becomes ready while
        // the helper is already given up but its waits may still get a turn.
        if (c.readyInSameFrame) MakeReady(h);
        Engine::Frame();
        EXPECT_EQ(runner->RunningRoutineCount(), baseline) << "the waits stop with the helper";
        // The skeleton was destroyed together with its object, so nothing below may be read in
        // this case.
        if (c.destroyObject) continue;
        if (!c.readyInSameFrame) MakeReady(h);
        // Five frames go beyond the third, from which a pause is allowed, so a pending pause that
        // had survived would show as a changed update mode.
        Engine::Frames(5);
        EXPECT_EQ(h.skeleton->skeleton()->skinName(), "default");
        EXPECT_EQ(h.current(), nullptr);
        EXPECT_EQ(h.skeleton->updateMode(), Spine::UpdateMode::FullUpdate);
        Object::Destroy(h.go);
        Engine::Frame();
    }
}

class SpineFadeTest : public SpineFixture {};

TEST_F(SpineFadeTest, AFadeTweensAUiSkeletonsAlphaWithTheDefaultEaseAndLeavesAWorldSkeleton) {
    Holder ui = Make(Copy::Quorrin, Kind::Ui);
    // The fade is called on the Quorrin copy's own type, so the shared base pointer is cast to it
    // first.
    auto* quorrin = dynamic_cast<QuorrinUlts::SpineUtils*>(ui.utils);
    auto* graphic = dynamic_cast<Spine::SkeletonGraphic*>(ui.skeleton);
    quorrin->SetFade(0.2f, 0.5f);
    // The fade lasts 0.5 s, or 30 frames, so this is its middle. Out-quad gives 1 - 0.5 * 0.5 =
    // 0.75 there, and 1 - 0.8 * 0.75 leaves an alpha of 0.4.
    Engine::Frames(15);
    // Half way in time the default ease (out-quad) has covered three quarters of the way.
    EXPECT_NEAR(graphic->color().a, 1 - 0.8f * 0.75f, 0.02f);
    Engine::Frames(20);
    EXPECT_FLOAT_EQ(graphic->color().a, 0.2f);
    // A target that is not a number is refused with an error. The alpha must still be 0.2 after
    // longer than the fade would have taken.
    quorrin->SetFade(std::nanf(""), 0.5f);
    Engine::Frames(40);
    EXPECT_FLOAT_EQ(graphic->color().a, 0.2f);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a number"), 1);
    log.Clear();

    Holder world = Make(Copy::Quorrin, Kind::World, true, "World");
    // For a world skeleton the call does nothing and logs no error. The alpha is checked on the
    // skeleton and again in what is drawn.
    dynamic_cast<QuorrinUlts::SpineUtils*>(world.utils)->SetFade(0, 0.5f);
    Engine::Frames(40);
    EXPECT_FLOAT_EQ(world.skeleton->skeleton()->color().a, 1);
    Engine::Frame();
    ASSERT_FALSE(world.drawn().empty());
    EXPECT_FLOAT_EQ(world.skeleton->drawList()[0].color.a, 1);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Helpers, SpineUtilsCopyTest, ::testing::Values(Copy::Global, Copy::Quorrin),
                         [](const ::testing::TestParamInfo<Copy>& info) {
                             return std::string(CopyName(info.param));
                         });

}  // namespace
}  // namespace spinetest
