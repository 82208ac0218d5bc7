// The skeleton controller: the record of the animation last asked for (the same-name skip, its resets, a
// name the data lacks), restarts, counted loops, track clearing, the set-up that finds the skeleton, its
// renderer and the ghost trail (and logs what is missing), the wait that logs a missing skeleton once,
// switching the component off, another skeleton, the skin and data operations, and the properties.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/skins/Effect_SkeletonData.h"
#include "game/skins/SpineAnimationController.h"
#include "game/skins/SpineNameSettings.h"
#include "platform/skeleton/SkeletonGhost.h"
#include "tests/game/skins/SkinsFixture.h"

namespace {

using LoomkitSample::GamePlay::Effect_SkeletonData;
using LoomkitSample::GamePlay::SpineAnimationController;
using namespace skins_test;

// Drives the controller through its public calls and compares three results: what the skeleton
// plays or shows, the recorded animation name and the error log. Make builds an object and runs
// one frame, in which the controller looks for its parts; a test then sends requests and steps
// frames, since playback, callbacks and fades advance with them. A request on a built skeleton
// takes hold at once, while one on an unready or missing skeleton waits in a routine. The log
// gathers lines over a whole test, so it is cleared before a step whose lines are compared
// exactly.
class SpineAnimationControllerTest : public SkinsTest {
protected:
    // Plain pointers to components that their game objects own. skeleton and ghost stay null when
    // Make is told to leave them out.
    struct Rig {
        Spine::SkeletonAnimation* skeleton = nullptr;
        Spine::SkeletonGhost* ghost = nullptr;
        SpineAnimationController* controller = nullptr;
    };
    /// An object with a world skeleton of the pieces (or none), a ghost trail (or none) and the controller,
    /// after its first frame (the controller has looked for its parts).
    Rig Make(bool withSkeleton = true, bool withGhost = true, const std::string& name = "Rig") {
        Rig rig;
        GameObject* go = GameObject::Create(name);
        if (withSkeleton) rig.skeleton = go->AddComponent<Spine::SkeletonAnimation>(pieces);
        if (withGhost) rig.ghost = go->AddComponent<Spine::SkeletonGhost>();
        rig.controller = go->AddComponent<SpineAnimationController>();
        // The ghost trail is assigned by hand but the skeleton is not, because the set-up test
        // relies on the controller finding the skeleton itself.
        if (withGhost) rig.controller->skeletonGhost = rig.ghost;
        Engine::Frame();
        return rig;
    }
    // Needs a rig with a built skeleton, as it reads straight through it. An empty track gives
    // null, and comparing two results tells a restarted animation from one left running.
    static Spine::TrackEntryPtr Current(const Rig& rig, int track = 0) {
        return rig.skeleton->animationState()->GetCurrent(track);
    }
};

TEST_F(SpineAnimationControllerTest, TheSetUpFindsTheSkeletonAndItsRendererOnItsObject) {
    Rig rig = Make();
    EXPECT_EQ(rig.controller->spineSkeleton.get(), rig.skeleton);
    EXPECT_EQ(rig.controller->meshSkeleton(), rig.skeleton->GetComponent<Spine::MeshRenderer>());
    // Set-up asks for no animation by itself, so the record starts empty and the first request of
    // any name is not skipped.
    EXPECT_TRUE(rig.controller->currentAnimationState().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Effect_SkeletonData::idle_anim, "idle");
    EXPECT_EQ(Tessaro::SpineAnimation::SpineNameSettings::StaticTypeName(),
              "Tessaro.SpineAnimation.SpineNameSettings");
}

TEST_F(SpineAnimationControllerTest, MissingPartsAreLoggedAndGiveZeroValues) {
    Rig bare = Make(false, false, "Bare");
    // One line only, although this object has no renderer and no ghost trail either: with the
    // skeleton missing, set-up reports nothing further.
    EXPECT_EQ(
        log.Lines(LogLevel::Error),
        std::vector<std::string>{"SpineAnimationController: the skeleton component of 'Bare' is missing"});
    log.Clear();
    SpineAnimationController& c = *bare.controller;
    // zero makes the call and tells whether it gave the zero value; missing is the part that the
    // logged line must name.
    struct Read {
        const char* name;
        std::function<bool()> zero;
        const char* missing;
    };
    // The last two rows only perform an action, so the comma operator makes their lambdas return
    // true and the logged line is their real check. The other rows test the returned value as
    // well.
    for (const Read& r : {
             Read{"TimeScaleMain", [&] { return c.TimeScaleMain() == 0; }, "skeleton component"},
             Read{"TimeScaleCurrentAnim", [&] { return c.TimeScaleCurrentAnim() == 0; },
                  "skeleton component"},
             Read{"Opacity", [&] { return c.Opacity() == 0; }, "skeleton component"},
             Read{"ScaleSkeleton", [&] { return c.ScaleSkeleton() == Vector2(0, 0); }, "skeleton component"},
             Read{"ScaleSkeletonX", [&] { return c.ScaleSkeletonX() == 0; }, "skeleton component"},
             Read{"ScaleSkeletonY", [&] { return c.ScaleSkeletonY() == 0; }, "skeleton component"},
             Read{"SpriteMaskInteraction",
                  [&] { return c.SpriteMaskInteraction() == SpriteMaskInteraction::None; },
                  "skeleton component"},
             Read{"GetTimeDurationOfAnimation", [&] { return c.GetTimeDurationOfAnimation("pop") == 0; },
                  "skeleton component"},
             Read{"HasAnimation", [&] { return !c.HasAnimation("pop"); }, "skeleton component"},
             Read{"IsSameSkeletonDataAsset", [&] { return !c.IsSameSkeletonDataAsset(pieces); },
                  "skeleton component"},
             Read{"GhostEnable", [&] { return !c.GhostEnable(); }, "ghost-trail component"},
             Read{"GhostSpawnInterval", [&] { return c.GhostSpawnInterval() == 0; }, "ghost-trail component"},
             Read{"GhostSpawnMaximum", [&] { return c.GhostSpawnMaximum() == 0; }, "ghost-trail component"},
             Read{"GhostFadeSpeed", [&] { return c.GhostFadeSpeed() == 0; }, "ghost-trail component"},
             Read{"GhostColor", [&] { return c.GhostColor() == Color32{}; }, "ghost-trail component"},
             Read{"ActiveMeshSkeleton", [&] { return c.ActiveMeshSkeleton(false), true; }, "mesh renderer"},
             Read{"SetOrderLayer", [&] { return c.SetOrderLayer(3), true; }, "mesh renderer"},
         }) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.zero());
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  std::vector<std::string>{std::string("SpineAnimationController: the ") + r.missing +
                                           " of 'Bare' is missing"});
        // Cleared after each row, so the exact comparison sees the line of one call and a call
        // that logs twice fails under its own name.
        log.Clear();
    }

    // A skeleton whose renderer went: found at set-up, the renderer is logged as missing.
    GameObject* go = GameObject::Create("NoMesh");
    go->AddComponent<Spine::SkeletonAnimation>(pieces);
    // Adding the skeleton also created its renderer, so it has to be removed explicitly. A frame
    // passes before the controller is added, so set-up meets a skeleton without a renderer.
    Object::Destroy(go->GetComponent<Spine::MeshRenderer>());
    Engine::Frame();
    go->AddComponent<SpineAnimationController>();
    Engine::Frame();
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"SpineAnimationController: the mesh renderer of 'NoMesh' is missing"});
}

TEST_F(SpineAnimationControllerTest, WritesWithoutTheirPartChangeNothing) {
    Rig rig = Make(true, false);
    rig.controller->SetGhostEnable(true);
    rig.controller->SetGhostSpawnMaximum(3);
    // One line for each refused write: two setters, two lines.
    EXPECT_EQ(log.Count(LogLevel::Error, "the ghost-trail component of 'Rig' is missing"), 2);
    // Only the controller lets go of the skeleton. The component lives on, so the checks below can
    // show that the refused writes did not reach it.
    rig.controller->ChangeSpineSkeleton(nullptr);
    log.Clear();
    rig.controller->SetOpacity(0.5f);
    rig.controller->SetTimeScaleMain(3);
    rig.controller->SetScaleSkeleton({2, 2});
    EXPECT_EQ(log.Count(LogLevel::Error, "the skeleton component of 'Rig' is missing"), 3);
    // The refused values 0.5, 3 and 2 all differ from the 1 expected here and below, so a write
    // that slipped through would show.
    EXPECT_EQ(rig.skeleton->skeleton()->color().a, 1.0f);
    EXPECT_EQ(rig.skeleton->timeScale(), 1.0f);
    EXPECT_EQ(rig.skeleton->skeleton()->scaleX(), 1.0f);
}

TEST_F(SpineAnimationControllerTest, TheSameNameIsSkippedUntilTheRecordIsReset) {
    struct Case {
        const char* name;
        std::function<void(SpineAnimationController&)> reset;
    };
    // Both ways of emptying the record must pass the same steps; ClearTrack is called here without
    // a track number.
    for (const Case& c :
         {Case{"ResetAnimationState", [](SpineAnimationController& s) { s.ResetAnimationState(); }},
          Case{"ClearTrack", [](SpineAnimationController& s) { s.ClearTrack(); }}}) {
        SCOPED_TRACE(c.name);
        Rig rig = Make();
        int starts = 0, ends = 0;
        // The callback for the end comes before the one for the start in the argument list;
        // swapping them would still compile.
        auto play = [&] {
            rig.controller->SetAnimation(
                "pop", false, 1, [&] { ++ends; }, [&] { ++starts; });
        };
        play();
        EXPECT_EQ(rig.controller->currentAnimationState(), "pop");
        // One second outlasts pop's 0.5 s, so both callbacks are due by then.
        RunSeconds(1);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 1);
        play();  // pop has ended, but it is still the record
        RunSeconds(1);
        EXPECT_EQ(starts, 1);
        c.reset(*rig.controller);
        EXPECT_TRUE(rig.controller->currentAnimationState().empty());
        play();
        RunSeconds(1);
        // The second start comes from the third request: the one in between was skipped, and its
        // callbacks were dropped with it.
        EXPECT_EQ(starts, 2);
        EXPECT_EQ(ends, 2);
        // Skeleton and controller share this object, so destroying it clears the whole rig before
        // the next case builds another.
        Object::Destroy(rig.skeleton->gameObject());
    }
}

TEST_F(SpineAnimationControllerTest, ANameTheDataLacksIsLoggedAndNotRecorded) {
    using Call = std::function<void(SpineAnimationController&)>;
    struct Case {
        const char* name;
        Call call;
    };
    // Each way of asking for an animation has to treat an unknown name alike, so a new entry point
    // with the same check belongs in this table.
    for (const Case& c : {
             Case{"SetAnimation",
                  [](SpineAnimationController& s) { s.SetAnimation("jump", false, 1, nullptr, nullptr); }},
             Case{"SetAnimationWithMixDuration",
                  [](SpineAnimationController& s) {
                      s.SetAnimationWithMixDuration("jump", false, 1, 0.2f, nullptr, nullptr);
                  }},
             Case{"SetAnimationWithLoopCount",
                  [](SpineAnimationController& s) {
                      s.SetAnimationWithLoopCount("jump", 2, 1, nullptr, nullptr);
                  }},
             Case{"SetAnimationLoopSame",
                  [](SpineAnimationController& s) {
                      s.SetAnimationLoopSame("jump", false, 1, nullptr, nullptr);
                  }},
         }) {
        SCOPED_TRACE(c.name);
        Rig rig = Make();
        // Gives the failing request a record to lose and a running animation to leave alone;
        // without it the two checks below would prove little.
        rig.controller->SetAnimation("idle", true, 1, nullptr, nullptr);
        log.Clear();
        c.call(*rig.controller);
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"jump is null"});
        // The failed request empties the record instead of leaving idle in it, so the record and
        // the track differ from here on.
        EXPECT_TRUE(rig.controller->currentAnimationState().empty());
        EXPECT_EQ(Current(rig)->animation()->name, "idle") << "what played goes on";
        c.call(*rig.controller);  // asked again, it is tried (and logged) again
        EXPECT_EQ(log.Count(LogLevel::Error, "jump is null"), 2);
        Object::Destroy(rig.skeleton->gameObject());
    }
}

TEST_F(SpineAnimationControllerTest, LoopSameRestartsThePlayingAnimationWithTheNewCallbacks) {
    Rig rig = Make();
    int firstStarts = 0, secondStarts = 0, secondEnds = 0;
    rig.controller->SetAnimation("pop", false, 1, nullptr, [&] { ++firstStarts; });
    // 18 frames, which leaves pop in the middle of its 0.5 s when it is asked for again.
    RunSeconds(0.3f);
    Spine::TrackEntryPtr first = Current(rig);
    rig.controller->SetAnimationLoopSame(
        "pop", false, 1, [&] { ++secondEnds; }, [&] { ++secondStarts; });
    EXPECT_NE(Current(rig), first);
    // 0.6 s after the first start but only 0.3 s into the second, so an end callback by now would
    // mean that the animation had not started over.
    RunSeconds(0.3f);
    EXPECT_EQ(secondEnds, 0) << "started over, it is not yet done";
    RunSeconds(0.3f);
    // The first request's start callback is not called again by the restart; only the new pair
    // belongs to the new entry.
    EXPECT_EQ(firstStarts, 1);
    EXPECT_EQ(secondStarts, 1);
    EXPECT_EQ(secondEnds, 1);
}

TEST_F(SpineAnimationControllerTest, ACountedLoopIsNeverSkippedAndCallsBackAtItsCount) {
    Rig rig = Make();
    int done = 0;
    rig.controller->SetAnimationWithLoopCount(
        "pop", 2, 1, [&] { ++done; }, nullptr);
    // Stops within the first loop, so the second request replaces a count that is still running.
    RunSeconds(0.2f);
    Spine::TrackEntryPtr first = Current(rig);
    rig.controller->SetAnimationWithLoopCount(
        "pop", 2, 1, [&] { ++done; }, nullptr);
    EXPECT_NE(Current(rig), first) << "the same name plays again";
    EXPECT_EQ(rig.controller->currentAnimationState(), "pop");
    // Two loops of 0.5 s end 1 s after the second request. The replaced request would have
    // finished 0.8 s after it, so a zero here also shows that the old count no longer calls back.
    RunSeconds(0.95f);
    EXPECT_EQ(done, 0);
    // Now 1.05 s after the second request, just past the end of its second loop.
    RunSeconds(0.1f);
    EXPECT_EQ(done, 1);
    // Time for four more loops of pop: the callback comes once, not again at each further multiple
    // of the count.
    RunSeconds(2);
    EXPECT_EQ(done, 1);
}

TEST_F(SpineAnimationControllerTest, ClearTrackAddKeepsTrackZeroInItsSetupPose) {
    Rig rig = Make();
    rig.controller->SetAnimation("idle", true, 1, nullptr, nullptr);
    // Two extra tracks, so that clearing only the first one above track 0 would be noticed.
    for (int track = 1; track <= 2; ++track)
        rig.skeleton->animationState()->SetAnimation(track, "lift", true);
    RunSeconds(0.5f);
    // Half of lift's one second raises the body by about 0.5, well above this limit. It is
    // asserted first because the later zero means nothing if the body never moved.
    ASSERT_GT(rig.skeleton->skeleton()->FindSlot("body")->offset.y, 0.3f);
    rig.controller->ClearTrackAdd();
    EXPECT_EQ(Current(rig, 1), nullptr);
    EXPECT_EQ(Current(rig, 2), nullptr);
    ASSERT_NE(Current(rig, 0), nullptr);
    EXPECT_EQ(rig.controller->currentAnimationState(), "idle");
    // No frame has run since the call, so the pose is put back by the clearing itself and not by
    // the next update.
    EXPECT_FLOAT_EQ(rig.skeleton->skeleton()->FindSlot("body")->offset.y, 0.0f);

    rig.skeleton->animationState()->SetAnimation(1, "lift", true);
    RunSeconds(0.5f);
    // Clearing a numbered track above 0 also resets the pose, but unlike the call without a number
    // it leaves the record alone.
    rig.controller->ClearTrack(1);
    EXPECT_EQ(Current(rig, 1), nullptr);
    EXPECT_FLOAT_EQ(rig.skeleton->skeleton()->FindSlot("body")->offset.y, 0.0f);
    EXPECT_EQ(rig.controller->currentAnimationState(), "idle") << "clearing one track keeps the record";
}

TEST_F(SpineAnimationControllerTest, AWaitWithoutASkeletonLogsOnceAndPlaysWhenOneComes) {
    Rig bare = Make(false, false, "Bare");
    // Drops the line logged by set-up, so that the count below covers the wait alone.
    log.Clear();
    int starts = 0;
    bare.controller->SetAnimation("pop", false, 1, nullptr, [&] { ++starts; });
    // About 60 frames of waiting must give a single line, not one for each frame.
    RunSeconds(1);
    EXPECT_EQ(
        log.Lines(LogLevel::Error),
        std::vector<std::string>{"SpineAnimationController: the skeleton component of 'Bare' is missing"});
    auto* skeleton = GameObject::Create("Elsewhere")->AddComponent<Spine::SkeletonAnimation>(pieces);
    bare.controller->ChangeSpineSkeleton(skeleton);
    // The renderer is taken from the new skeleton's object, not from the controller's own, which
    // has none.
    EXPECT_EQ(bare.controller->meshSkeleton(), skeleton->GetComponent<Spine::MeshRenderer>());
    // Long enough for the waiting request to start, yet short of pop's 0.5 s, so the entry read
    // below is still playing.
    RunSeconds(0.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(skeleton->animationState()->GetCurrent(0)->animation()->name, "pop");
    // Still the one line from the wait: finding the skeleton and starting the animation log
    // nothing more.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SpineAnimationControllerTest, ARequestOnAnInactiveObjectIsDroppedAndKeepsTheRecord) {
    Rig rig = Make();
    rig.controller->SetAnimation("idle", true, 1, nullptr, nullptr);
    // Deactivates the whole object, skeleton included, unlike the next test, which switches off
    // only the controller.
    rig.controller->gameObject()->SetActive(false);
    rig.controller->SetAnimation("pop", false, 1, nullptr, nullptr);
    rig.controller->SetAnimationWithLoopCount("pop", 1, 1, nullptr, nullptr);
    rig.controller->SetSkin({"red"});
    EXPECT_EQ(rig.controller->currentAnimationState(), "idle");
    // Dropped requests are not kept for later: after half a second of activity neither pop nor the
    // red skin has appeared.
    rig.controller->gameObject()->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_EQ(rig.controller->currentAnimationState(), "idle");
    EXPECT_EQ(SpriteOf(*rig.skeleton, "body"), "Mix/Body");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SpineAnimationControllerTest, SwitchingTheComponentOffStopsItsStepsAndFades) {
    GameObject* go = GameObject::Create("Late");
    // Added without an asset, so there is nothing to build from and the requests below have to
    // wait.
    auto* skeleton = go->AddComponent<Spine::SkeletonAnimation>();
    auto* controller = go->AddComponent<SpineAnimationController>();
    Engine::Frame();
    int calls = 0;
    controller->SetAnimation("pop", false, 1, nullptr, [&] { ++calls; });
    controller->SetSkin({"red"});
    // One waiting routine for the animation and one for the skin.
    EXPECT_EQ(controller->RunningRoutineCount(), 2);
    controller->SetEnabled(false);
    EXPECT_EQ(controller->RunningRoutineCount(), 0);
    // The skeleton becomes ready only after the switch-off. A wait that had survived would now
    // play pop and dress the body in red, which the next checks would catch.
    BuildLate(skeleton, pieces);
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SpriteOf(*skeleton, "body"), "Mix/Body");

    controller->SetEnabled(true);
    controller->SetFadeOpacity(0, 5, [&] { ++calls; });
    // Lets the fade take a step before it is stopped, so the alpha is read from a fade under way.
    Engine::Frame();
    controller->SetEnabled(false);
    const float alpha = skeleton->skeleton()->color().a;
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    // An exact comparison, since a single further step of the fade would change the value.
    EXPECT_EQ(skeleton->skeleton()->color().a, alpha);
}

TEST_F(SpineAnimationControllerTest, TheFadeEndsOnItsTargetAndStopsWithTheSkeleton) {
    Rig rig = Make();
    int calls = 0;
    rig.controller->SetFadeOpacity(0.25f, 10, [&] { ++calls; });
    RunSeconds(0.5f);
    // Compared exactly on purpose: the fade has to land on its target, not merely close to it.
    EXPECT_EQ(rig.controller->Opacity(), 0.25f);
    EXPECT_EQ(calls, 1);
    rig.controller->SetFadeOpacity(0.25f, 10, [&] { ++calls; });
    EXPECT_EQ(calls, 2) << "already there: it calls back at once";

    rig.controller->SetFadeOpacity(1, 1, [&] { ++calls; });
    // Takes the skeleton away while the fade to 1 is still pending; the log is cleared next so
    // that only the fade's own line is counted.
    rig.controller->ChangeSpineSkeleton(nullptr);
    log.Clear();
    RunSeconds(0.5f);
    // A fade that loses its skeleton ends without calling back, so code waiting for that callback
    // gets no signal.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rig.controller->RunningRoutineCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "skeleton component"), 1) << "the fade's last pass saw it missing";
}

TEST_F(SpineAnimationControllerTest, SkinsAndDataChangeOnTheDrivenSkeleton) {
    Rig rig = Make();
    // The two skins dress different slots and both must show, so the list is combined and the
    // second name does not replace the first.
    rig.controller->SetSkin({"base", "hat"});
    EXPECT_EQ(SpriteOf(*rig.skeleton, "body"), "Mix/BaseBody");
    EXPECT_EQ(SpriteOf(*rig.skeleton, "hat"), "Mix/Hat");
    EXPECT_TRUE(rig.controller->IsSameSkeletonDataAsset(pieces));

    // Leaves pop looping, so the data is swapped under a running animation whose name the new data
    // lacks.
    rig.controller->SetAnimation("pop", true, 1, nullptr, nullptr);
    rig.controller->ChangeSkeletonDataAsset(other, {"gold", "silver"});
    EXPECT_TRUE(rig.controller->IsSameSkeletonDataAsset(other));
    // Both skins dress the one coin slot: the skeleton takes the name of the first, gold, while
    // the sprite comes from the last, silver. The order of the list therefore matters.
    EXPECT_EQ(rig.skeleton->skeleton()->skinName(), "gold");
    EXPECT_EQ(SpriteOf(*rig.skeleton, "coin"), "Mix/Silver");
    EXPECT_TRUE(rig.controller->HasAnimation("spin"));
    EXPECT_FLOAT_EQ(rig.controller->GetTimeDurationOfAnimation("spin"), 0.4f);
    // pop belongs to the old data. Its duration reads as 0 and leaves the only error of this test,
    // so the swap itself logs nothing.
    EXPECT_EQ(rig.controller->GetTimeDurationOfAnimation("pop"), 0.0f);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"pop is null"});
}

TEST_F(SpineAnimationControllerTest, ThePropertiesReachTheSkeletonTheRendererAndTheGhostTrail) {
    Rig rig = Make();
    SpineAnimationController& c = *rig.controller;
    // Puts an entry on track 0 for the current-animation time scale to act on. No frame runs
    // before the checks, so playing has to begin within the call.
    c.SetAnimation("idle", true, 1, nullptr, nullptr);
    c.SetTimeScaleMain(0.5f);
    c.SetTimeScaleCurrentAnim(2.0f);
    c.SetOpacity(0.75f);
    c.SetScaleSkeleton({2, 3});
    // Replaces y only: (2, 3) becomes (2, -1), and a negative factor is kept as given.
    c.SetScaleSkeletonY(-1);
    c.SetSpriteMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_FLOAT_EQ(rig.skeleton->timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(c.TimeScaleMain(), 0.5f);
    EXPECT_FLOAT_EQ(Current(rig)->timeScale(), 2.0f);
    EXPECT_FLOAT_EQ(c.TimeScaleCurrentAnim(), 2.0f);
    EXPECT_FLOAT_EQ(rig.skeleton->skeleton()->color().a, 0.75f);
    EXPECT_EQ(c.ScaleSkeleton(), Vector2(2, -1));
    EXPECT_FLOAT_EQ(c.ScaleSkeletonX(), 2);
    EXPECT_EQ(rig.skeleton->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);

    c.SetGhostEnable(false);
    c.SetGhostSpawnInterval(0.05f);
    c.SetGhostSpawnMaximum(4);
    c.SetGhostFadeSpeed(2.5f);
    c.SetGhostColor(Color32(10, 20, 30, 40));
    // Values are read from the component first and through the controller's getters afterwards, so
    // a getter that merely echoed a stored copy could not hide a lost write.
    EXPECT_FALSE(rig.ghost->ghostingEnabled());
    EXPECT_FLOAT_EQ(rig.ghost->spawnInterval(), 0.05f);
    EXPECT_EQ(rig.ghost->maximumGhosts(), 4);
    EXPECT_FLOAT_EQ(rig.ghost->fadeSpeed(), 2.5f);
    EXPECT_EQ(rig.ghost->color(), Color32(10, 20, 30, 40));
    EXPECT_FALSE(c.GhostEnable());
    EXPECT_EQ(c.GhostSpawnMaximum(), 4);
    EXPECT_EQ(c.GhostColor(), Color32(10, 20, 30, 40));

    c.SetTimeScaleCurrentAnim(1, 3.0f);  // the deferred form, on another track: that track is empty
    rig.skeleton->animationState()->SetAnimation(1, "pop", true);
    // The same call again, now with an entry on track 1 to receive the value.
    c.SetTimeScaleCurrentAnim(1, 3.0f);
    EXPECT_FLOAT_EQ(Current(rig, 1)->timeScale(), 3.0f);

    c.SetOrderLayer(9);
    c.ActiveMeshSkeleton(false);
    EXPECT_EQ(c.meshSkeleton()->sortingOrder(), 9);
    EXPECT_FALSE(c.meshSkeleton()->enabled());
    // Empties the tracks directly on the skeleton, without telling the controller, so the getter
    // has to cope with a missing entry.
    rig.skeleton->animationState()->ClearTracks();
    EXPECT_EQ(c.TimeScaleCurrentAnim(), 0.0f) << "track 0 is empty";
    // An empty track is not an error: unlike a missing skeleton, it gives 0 or ignores the write
    // without logging.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SpineAnimationControllerTest, AKeyedEventHandlerHearsTheSkeletonsEvents) {
    Rig rig = Make();
    std::vector<std::string> heard;
    rig.controller->SetAnimationStateEvent([&](Spine::TrackEntry* entry, const Spine::Event& e) {
        heard.push_back(entry->animation()->name + " " + e.name);
    });
    // A second handler, which passes the event back to the controller's own handler method. It is
    // there to show that this does not disturb the first.
    rig.controller->SetAnimationStateEvent([&](Spine::TrackEntry* entry, const Spine::Event& e) {
        rig.controller->HandleAnimationStateEvent(entry, e);
    });
    rig.controller->SetAnimation("pop", false, 1, nullptr, nullptr);
    RunSeconds(1);
    // pop plays once in this second and reaches its key at 0.25 s, so exactly one entry is due:
    // the second handler neither silences the first nor makes it hear the event twice.
    EXPECT_EQ(heard, std::vector<std::string>{"pop boom"});
}

}  // namespace
