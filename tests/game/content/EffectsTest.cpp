// The pooled effects and the booster pieces: the merge effect leaves its fruit and goes back to its pool
// one unscaled second after each use, the remove effect goes back by itself, a coin's sparkle shows 0.2 s
// after the coin, the bomb shows its mixed body and fuse and swells, sparks and flashes, the merge burst
// grows and fades, and the box's shake raises its three events in order and ends where it began.
#include <vector>

#include "game/gameplay/AnimationCallback.h"
#include "game/gameplay/VfxMerge.h"
#include "game/skins/MixSkinManager.h"
#include "game/skins/SpineAnimationController.h"
#include "game/ui/CoinIconUI.h"
#include "platform/anim/Animator.h"
#include "platform/skeleton/SkeletonGhost.h"
#include "tests/game/content/ContentFixture.h"

namespace ContentTesting {
namespace {

using LoomkitSample::GamePlay::MixSkinManager;
using LoomkitSample::GamePlay::VfxMerge;

using EffectsTest = ContentTest;

TEST_F(EffectsTest, TheMergeEffectLeavesItsFruitAfterOneUnscaledSecond) {
    PoolingManager* pool = MakePool();
    GameObject* fruit = GameObject::Create("Fruit");
    Time::SetTimeScale(0);  // a paused game does not hold the effect back
    BasePooling* vfx = pool->GetObject(ePoolKey::VfxFruit, fruit->transform(), 0);
    ASSERT_NE(dynamic_cast<VfxMerge*>(vfx), nullptr);
    // The two runs bracket the end of the effect's life: with one second at 60 frames, the first
    // stops after 58 frames and the second reaches 61. A check on the exact frame would hinge on
    // float rounding.
    RunSeconds(VfxMerge::LifeSeconds - 2.0f / 60);
    EXPECT_EQ(vfx->transform()->parent(), fruit->transform());
    EXPECT_FALSE(vfx->IsInPool());
    RunSeconds(3.0f / 60);
    EXPECT_TRUE(vfx->IsInPool());
    EXPECT_FALSE(vfx->gameObject()->activeSelf());
    EXPECT_TRUE(fruit->transform()->children().empty());
    // Going back to the pool also moves the effect out of the fruit and under the pool's holder,
    // so destroying the fruit later does not take the pooled object with it.
    EXPECT_EQ(vfx->transform()->parent(), pool->Holder(ePoolKey::VfxFruit));
}

// Guards against a countdown left over from the previous use, which would end the second use too
// early.
TEST_F(EffectsTest, AMergeEffectTakenAgainGetsItsWholeSecond) {
    PoolingManager* pool = MakePool();
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    BasePooling* vfx = pool->GetObject(ePoolKey::VfxFruit, first->transform(), 0);
    RunSeconds(0.5f);
    vfx->Disable();  // its fruit went away early
    BasePooling* again = pool->GetObject(ePoolKey::VfxFruit, second->transform(), 0);
    // If the pool handed out a different object, the rest would pass without testing a leftover
    // countdown at all.
    ASSERT_EQ(again, vfx) << "the pool hands the idle effect out again";
    // The first use began 1.25 s ago and the second 0.75 s ago. An old countdown would have fired
    // halfway through the second use; the next 0.3 s brings that use to 1.05 s, past its own end.
    RunSeconds(0.75f);  // past the first use's second
    EXPECT_FALSE(vfx->IsInPool());
    EXPECT_EQ(vfx->transform()->parent(), second->transform());
    RunSeconds(0.3f);
    EXPECT_TRUE(vfx->IsInPool());
}

TEST_F(EffectsTest, TheRemoveEffectGoesBackByItselfAndTheCoinBurstWaitsForItsUser) {
    PoolingManager* pool = MakePool();
    GameObject* board = GameObject::Create("Board");
    BasePooling* remove = pool->GetObject(ePoolKey::VfxRemove, board->transform(), 0);
    BasePooling* burst = pool->GetObject(ePoolKey::CoinHighFruitVfx, board->transform(), 0);
    ASSERT_TRUE(remove && burst);
    // The remove effect has to end between 0.5 s and 0.7 s. The burst is still out after 2.7 s in
    // total, so whoever takes one must also disable it.
    RunSeconds(0.5f);
    EXPECT_FALSE(remove->IsInPool());
    RunSeconds(0.2f);
    EXPECT_TRUE(remove->IsInPool());
    RunSeconds(2.0f);
    EXPECT_FALSE(burst->IsInPool()) << "the HUD sends the burst back itself";
}

TEST_F(EffectsTest, ACoinsSparkleShowsAFifthOfASecondAfterTheCoinEachTime) {
    PoolingManager* pool = MakePool();
    GameObject* hud = GameObject::Create("Hud");
    // The second round matters because a coin goes back with its sparkle showing. The next one
    // taken must start with the sparkle hidden and wait the full delay again.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        BasePooling* coin = pool->GetObject(ePoolKey::Coin, hud->transform(), 0);
        ASSERT_NE(coin, nullptr);
        GameObject* sparkle = coin->GetComponent<LoomkitSample::GamePlay::UI::CoinIconUI>()->vfx.get();
        ASSERT_NE(sparkle, nullptr);
        EXPECT_FALSE(sparkle->activeSelf());
        // 0.2 s is 12 frames: the sparkle is still hidden after 10 and showing after 13, a margin
        // that absorbs rounding.
        RunSeconds(0.2f - 2.0f / 60);
        EXPECT_FALSE(sparkle->activeSelf());
        RunSeconds(3.0f / 60);
        EXPECT_TRUE(sparkle->activeSelf());
        coin->Disable();
    }
}

TEST_F(EffectsTest, TheBombIsHiddenUntilShownAndShowsItsMixedBodyAndFuse) {
    GameObject* board = GameObject::Create("Board");
    auto* mixSkins = GameObject::Create("Managers")->AddComponent<MixSkinManager>();
    Spine::SkeletonAnimation* bomb = Content::BuildBomb(board->transform());
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(bomb->transform()->parent(), board->transform());
    // The duration can be asked for while the bomb is still inactive, so a caller can time the
    // flight before showing it.
    EXPECT_GE(MixSkinManager::GetTimeDurationOfAnimation(bomb, "animation"), 0.66f);

    bomb->gameObject()->SetActive(true);
    ASSERT_TRUE(bomb->valid());
    EXPECT_TRUE(MixSkinManager::HasAnimation(bomb, "animation"));
    Engine::Frame();
    EXPECT_TRUE(bomb->drawList().empty()) << "undressed, the bomb shows nothing";

    // The skins are applied only after the bomb is active. The frame that follows is needed for
    // the draw list to be built with them.
    mixSkins->ChangeSkinSkeleton(bomb, Content::BombSkins);
    Engine::Frame();
    std::vector<std::string> drawn;
    for (const Spine::SkeletonDrawItem& item : bomb->drawList())
        drawn.push_back(item.sprite->name());
    // The list is compared in order as well as content: the fuse comes first and the flash last.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Bomb/Fuse", "Bomb/Body", "Bomb/Spark", "Bomb/Flash"}));
    EXPECT_EQ(bomb->skeleton()->skinName(), "body");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Its controller drives it, and its ghost trail is on.
    auto* controller = bomb->GetComponent<LoomkitSample::GamePlay::SpineAnimationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->spineSkeleton.get(), bomb);
    EXPECT_EQ(controller->meshSkeleton(), bomb->GetComponent<Spine::MeshRenderer>());
    EXPECT_TRUE(controller->GhostEnable());
    // Compared with the content's own constants, so the trail can be tuned there without touching
    // this test.
    EXPECT_EQ(controller->GhostSpawnMaximum(), Content::BombTrail::Maximum);
    EXPECT_EQ(controller->GhostColor(), Content::BombTrail::Tint);
    EXPECT_EQ(controller->skeletonGhost.get(), bomb->GetComponent<Spine::SkeletonGhost>());
}

TEST_F(EffectsTest, TheBombSwellsAndSparksAndFlashesAndTheMergeBurstGrowsAndFades) {
    struct Case {
        const char* skeleton;
        const char* slot;
        float seconds;  // into the animation
        float scale;    // the slot's scale (both axes)
        float alpha;    // the slot's tint alpha
        // Separate from `alpha`, because a slot can be hidden in two ways: the flash keeps its
        // attachment at alpha 0, while the burnt-out spark loses its attachment and keeps alpha 1.
        bool shown;     // whether the slot shows an attachment
    };
    // Values between keys follow straight lines. The body goes from 1 to 1.35 in 0.6 s, so at 0.3
    // s it is 1 + 0.35 / 2 = 1.175. The burst fades from 0.9 at 0.35 s to 0 at 1 s, so at 0.5 s it
    // has lost 0.15 / 0.65 of 0.9, leaving about 0.69.
    const Case cases[] = {
        // The body swells through the flight.
        {"bomb", "body", 0.0f, 1.0f, 1.0f, true},
        {"bomb", "body", 0.3f, 1.175f, 1.0f, true},
        {"bomb", "body", 0.6f, 1.35f, 1.0f, true},
        // The spark flickers, then burns out.
        {"bomb", "spark", 0.075f, 1.5f, 1.0f, true},
        {"bomb", "spark", 0.15f, 0.8f, 1.0f, true},
        {"bomb", "spark", 0.6f, 0.8f, 1.0f, false},
        // The flash comes at the end.
        {"bomb", "flash", 0.3f, 1.0f, 0.0f, true},
        {"bomb", "flash", 0.64f, 1.0f, 0.9f, true},
        {"bomb", "flash", 0.7f, 1.0f, 0.0f, true},
        // The merge burst grows as it fades.
        {"vfx_merge", "burst", 0.0f, 0.6f, 1.0f, true},
        {"vfx_merge", "burst", 0.5f, 1.4f, 0.9f - 0.9f * (0.15f / 0.65f), true},
        {"vfx_merge", "burst", 1.0f, 1.7f, 0.0f, true},
    };
    auto* mixSkins = GameObject::Create("Managers")->AddComponent<MixSkinManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skeleton) + " " + c.slot + " at " + std::to_string(c.seconds) + " s");
        GameObject* go = GameObject::Create("Piece");
        auto* skeleton =
            go->AddComponent<Spine::SkeletonAnimation>(Spine::SkeletonDataAsset::Find(c.skeleton));
        // Only the bomb needs dressing: without its skins its slots have nothing to show, and the
        // `shown` column would fail.
        if (std::string(c.skeleton) == Content::BombSkeleton)
            mixSkins->ChangeSkinSkeleton(skeleton, Content::BombSkins);
        // Played without looping, so the rows at the end of a clip read the final pose and not the
        // start of another round.
        ASSERT_NE(skeleton->animationState()->SetAnimation(0, "animation", false), nullptr);
        // One step straight to the wanted time, with no engine frames in between, keeps the
        // sampled moment exact.
        skeleton->Update(c.seconds);
        const Spine::Slot* slot = skeleton->skeleton()->FindSlot(c.slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_NEAR(slot->scale.x, c.scale, 1e-3f);
        EXPECT_NEAR(slot->scale.y, c.scale, 1e-3f);
        EXPECT_NEAR(slot->color.a, c.alpha, 1e-3f);
        EXPECT_EQ(!slot->spriteName.empty(), c.shown) << slot->spriteName;
        Object::Destroy(go);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

/// Records the order in which the shake's three callbacks run.
struct ShakeJournal {
    std::vector<int> calls;
    // The callbacks keep a pointer to this journal, so it must stay in place for as long as the
    // animator can raise events. The animator is captured as a copied `Ref` and tested before use,
    // so `parts` itself need not live on.
    void Wire(Content::ShakeParts& parts) {
        parts.callbacks->callbackAction = [this] { calls.push_back(0); };
        parts.callbacks->callbackAction1 = [this] { calls.push_back(1); };
        Ref<Animator> animator = parts.animator;
        parts.callbacks->callbackAction2 = [this, animator] {
            calls.push_back(2);
            if (animator) animator->SetEnabled(false);  // as the board ends the shake
        };
    }
};

TEST_F(EffectsTest, TheShakeRaisesItsThreeEventsInOrderAndEndsWhereItBegan) {
    GameObject* box = GameObject::Create("Box");
    // A resting place off the origin shows that the shake moves the box relative to where it
    // stands, instead of putting it at the clip's own coordinates.
    const Vector3 rest{0.5f, -1.0f, 0};
    box->transform()->SetLocalPosition(rest);
    Content::ShakeParts parts = Content::BuildShake(box);
    ASSERT_TRUE(parts.animator && parts.callbacks);
    EXPECT_FALSE(parts.animator->enabled()) << "the shake waits for the booster";
    ShakeJournal journal;
    journal.Wire(parts);
    RunSeconds(0.5f);
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(box->transform()->localPosition(), rest);

    // The second pass checks that enabling the animator again plays the clip from its start and
    // raises all three events once more.
    for (int shake = 0; shake < 2; ++shake) {
        SCOPED_TRACE("shake " + std::to_string(shake));
        journal.calls.clear();
        parts.animator->SetEnabled(true);
        float farthest = 0;
        // Normally ends when the third callback disables the animator. The limit of 120 frames,
        // two seconds, keeps a shake that never ends from hanging the test.
        for (int frame = 0; frame < 120 && parts.animator->enabled(); ++frame) {
            Engine::Frame();
            farthest = std::max(farthest, (box->transform()->localPosition() - rest).magnitude());
        }
        EXPECT_EQ(journal.calls, (std::vector<int>{0, 1, 2}));
        EXPECT_GT(farthest, 0.1f) << "the box moved";
        EXPECT_LT((box->transform()->localPosition() - rest).magnitude(), 1e-4f);
        EXPECT_LT(std::abs(box->transform()->localRotation().eulerAngles().z), 1e-3f);
        RunSeconds(0.5f);
        EXPECT_EQ(journal.calls.size(), 3u) << "nothing more once it ended";
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EffectsTest, AnUnusableShakeClipStillEndsTheShake) {
    UseTemporaryAssets();
    // Three ways to be unusable: no file, text that does not parse, and valid JSON whose events
    // lack `InvokeAction1` and come in the wrong order. The missing file has to be first, since
    // the later cases write one into the same folder.
    for (const char* clip : {static_cast<const char*>(nullptr), "{not json",
                             R"({"length": 0.5, "events": [{"time": 0.1, "function": "InvokeAction2"},
                                         {"time": 0.2, "function": "InvokeAction"}]})"}) {
        SCOPED_TRACE(clip ? clip : "(no file)");
        if (clip) WriteAsset("Anim/BoxShake.json", clip);
        log.Clear();
        GameObject* box = GameObject::Create("Box");
        Content::ShakeParts parts = Content::BuildShake(box);
        EXPECT_EQ(log.Count(LogLevel::Error, "shake"), 1);
        ShakeJournal journal;
        journal.Wire(parts);
        parts.animator->SetEnabled(true);
        RunSeconds(1.5f);
        // Whatever was wrong with the clip, the three callbacks still arrive in order. The board's
        // shake is ended by the last one, so a lost event would leave it waiting forever.
        EXPECT_EQ(journal.calls, (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(parts.animator->enabled());
    }
    log.Clear();
    // Without a box there is nothing to animate: the parts come back empty with one error logged,
    // so callers need to check the animator before using it.
    EXPECT_EQ(Content::BuildShake(nullptr).animator.get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace ContentTesting
