// Particle systems: playing when enabled, emitting for their duration, the particles living out their
// lifetime, the stop action that deactivates the object when all is done, stopping and clearing, bursts and
// rates, the seeded random, drawing, and refused settings.
#include <limits>

#include "platform/particles/ParticleSystem.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

// Runs particle systems through whole engine frames of 1/60 s and compares particle counts and
// states with what duration, rate and lifetime predict. Most tests build a system with Make,
// advance it with Engine::Frames or FramesUntil, then read it back. Expected frame counts are
// seconds times 60, with a margin of one where rounding may shift a birth or death. The drawing
// test uses the render fixture instead and samples pixels at world positions.
class ParticleSystemTest : public EngineTest {
protected:
    /// A system on a fresh object: no steady emission unless `rate`, particles living `lifetime` seconds.
    ParticleSystem* Make(float duration, bool loop, float lifetime, float rate = 0,
                         GameObject* go = nullptr) {
        if (!go) go = GameObject::Create("Vfx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetDuration(duration);
        ps->SetLoop(loop);
        ps->SetStartLifetime(lifetime);
        ps->SetRateOverTime(rate);
        return ps;
    }
    /// Frames until the predicate holds (at most `limit`); -1 when it never does.
    template <class P>
    int FramesUntil(P&& predicate, int limit = 600) {
        // The frame runs before the predicate is asked, so the smallest answer is 1, even when the
        // predicate held on entry. The default limit of 600 frames is 10 s.
        for (int i = 1; i <= limit; ++i) {
            Engine::Frame();
            if (predicate()) return i;
        }
        return -1;
    }
};

TEST_F(ParticleSystemTest, ItEmitsForItsDurationThenDeactivatesItsObjectWhenTheLastParticleIsGone) {
    GameObject* go = GameObject::Create("Vfx");
    // The object is inactive while it is set up, so playing starts with the settings and the stop
    // action already in place.
    go->SetActive(false);
    ParticleSystem* ps = Make(0.5f, false, 0.2f, 60, go);
    ps->SetStopAction(ParticleSystemStopAction::Disable);
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);  // plays on enable
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());

    const int emitting = FramesUntil([&] { return !ps->isEmitting(); });
    EXPECT_EQ(emitting, 30);  // 0.5 s of 1/60 s frames
    EXPECT_TRUE(ps->isPlaying());
    // At 60 per second and 0.2 s of life, about 12 particles are still out when emission ends,
    // which keeps the system playing.
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(go->activeSelf());

    // The last particles were born at 0.5 s; they die 0.2 s later, and the object goes with them.
    const int gone = FramesUntil([&] { return !go->activeSelf(); });
    // 0.2 s is 12 frames; one frame either way is allowed for rounding.
    EXPECT_GE(gone, 11);
    EXPECT_LE(gone, 13);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    // Taken again (a pooled effect), it plays from the start.
    go->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    // No frame has run since the activation, so the time is exactly zero and not one step in.
    EXPECT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, ALoopKeepsEmittingUntilStopped) {
    ParticleSystem* ps = Make(0.25f, true, 0.5f, 40);
    ps->SetStopAction(ParticleSystemStopAction::Disable);
    // 120 frames are 2 s, or eight cycles of 0.25 s, so emission has passed the end of the
    // duration many times.
    Engine::Frames(120);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_NEAR(ps->particleCount(), 20, 1);  // 40 per second, each living half a second

    ps->Stop();  // the particles out live on
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // A stopped system counts as alive while particles remain, and the stop action waits for the
    // last of them: 0.5 s, about 30 frames.
    EXPECT_TRUE(ps->IsAlive());
    const int gone = FramesUntil([&] { return !ps->gameObject()->activeSelf(); });
    EXPECT_GE(gone, 29);
    EXPECT_LE(gone, 31);
}

TEST_F(ParticleSystemTest, StopWithClearEndsAtOnceAndTheStopActionRunsAtTheNextStep) {
    ParticleSystem* ps = Make(1, true, 5, 60);
    ps->SetStopAction(ParticleSystemStopAction::Disable);
    // These particles live 5 s, so within this test they can vanish only by being cleared.
    Engine::Frames(10);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    Engine::Frame();
    EXPECT_FALSE(ps->gameObject()->activeSelf());

    // Without a stop action the object stays; Clear alone keeps it playing.
    ParticleSystem* other = Make(1, true, 5, 60);
    Engine::Frames(10);
    other->Clear();
    EXPECT_EQ(other->particleCount(), 0);
    EXPECT_TRUE(other->isPlaying());
    other->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // A stop action runs a step late, so a few frames must pass before the active object proves
    // that there was none.
    Engine::Frames(5);
    EXPECT_TRUE(other->gameObject()->activeSelf());
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    // Particles live 10 s, so none die here and the counts add up: 5, then 5 + 3 = 8, 8 + 5 = 13
    // and 13 + 3 = 16.
    ParticleSystem* ps = Make(0.5f, true, 10);
    ps->AddBurst(0, 5);
    ps->AddBurst(0.25f, 3);
    Engine::Frame();
    EXPECT_EQ(ps->particleCount(), 5);
    // With the first frame this makes 15 frames, and 15 / 60 is 0.25 s.
    Engine::Frames(14);  // 0.25 s
    EXPECT_EQ(ps->particleCount(), 8);
    Engine::Frames(15);  // 0.5 s: the next cycle begins with its burst at 0
    EXPECT_EQ(ps->particleCount(), 13);
    Engine::Frames(15);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleSystemTest, TheRateAndTheParticleLimitHold) {
    // Neither the 5 s duration nor the 10 s lifetime ends within the 2 s run, so the rate and the
    // limit alone set the count.
    ParticleSystem* ps = Make(5, false, 10, 30);
    Engine::Frames(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->SetMaxParticles(40);
    // Another second at 30 per second would make 60 particles; the limit holds them at 40, and a
    // direct Emit is bound by it too.
    Engine::Frames(60);
    EXPECT_EQ(ps->particleCount(), 40);
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlayAndChildrenFollowTheirParent) {
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    ParticleSystem* parent = Make(1, false, 1, 10, root);
    parent->SetPlayOnAwake(false);
    GameObject* child = GameObject::Create("Child", root->transform());
    ParticleSystem* sub = Make(1, false, 1, 10, child);
    sub->SetPlayOnAwake(false);
    root->SetActive(true);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(sub->isPlaying());
    parent->Play();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(sub->isPlaying());
    // Passing false stops this system alone; the default argument takes the children along, even
    // when the parent has already stopped.
    parent->Stop(false);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(sub->isEmitting());
    parent->Stop();
    EXPECT_FALSE(sub->isEmitting());
    // Deactivating stops and clears without the stop action.
    parent->Play();
    // Ten frames at 10 per second are enough for at least one particle, so the zero count below
    // comes from the clearing.
    Engine::Frames(10);
    root->SetActive(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(parent->particleCount(), 0);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    ParticleSystem* scaled = Make(1, true, 10, 60);
    ParticleSystem* unscaled = Make(1, true, 10, 60);
    unscaled->SetUseUnscaledTime(true);
    Time::SetTimeScale(0);
    // A time scale of 0 gives the scaled system no time at all, while the other gets 30 frames of
    // 1/60 s at 60 per second, about 30 particles.
    Engine::Frames(30);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_NEAR(unscaled->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, TheSameSeedEmitsTheSameParticles) {
    auto run = [this] {
        // The seed is set before the system exists, so both runs draw from the same starting
        // state, wherever the draws begin.
        Random::InitState(99);
        ParticleSystem* ps = Make(1, false, 10);
        ps->SetStartSpeed(0.5f, 2);
        ps->SetStartSize(0.1f, 0.3f);
        ps->SetShapeRadius(1);
        ps->AddBurst(0, 20);
        Engine::Frames(10);
        // The particles are copied out because the system is destroyed before the lambda returns.
        // Flushing removes it at once, so it is gone when the second run starts.
        std::vector<Particle> out = ps->particles();
        Object::Destroy(ps->gameObject());
        Engine::FlushDestroys();
        return out;
    };
    std::vector<Particle> a = run(), b = run();
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(b.size(), 20u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_GE(a[i].size, 0.1f);
        EXPECT_LE(a[i].size, 0.3f);
        // Ten frames at 2 units per second cover 0.333, so from a disc of radius 1 the farthest
        // distance is 1.333.
        EXPECT_LE(a[i].position.magnitude(), 1 + 2 * 10 / 60.0f + 1e-4f);  // in the disc, moved at most 2 u/s
    }
    // Without this, a generator that gave each particle the same values would pass.
    EXPECT_NE(a[0].position, a[1].position);
}

TEST_F(ParticleSystemTest, GravityPullsTheParticlesDown) {
    ParticleSystem* ps = Make(1, false, 10);
    ps->SetStartSpeed(0);
    ps->SetGravityModifier(1);
    ps->AddBurst(0, 1);
    Engine::Frames(60);
    ASSERT_EQ(ps->particleCount(), 1);
    // The particle is born in the first of the 60 frames and gains speed in the 59 that follow.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -ParticleSystem::Gravity * 59 / 60.0f, 0.01f);
    EXPECT_LT(ps->particles()[0].position.y, -4.0f);
}

TEST_F(ParticleSystemTest, BadSettingsAreRefusedWithALogLine) {
    ParticleSystem* ps = Make(1, true, 1);
    // NaN fails every ordered comparison, so a plain check for values below zero would let it
    // through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ps->SetDuration(0);
    ps->SetDuration(nan);
    ps->SetStartLifetime(0);
    // Both numbers are valid alone; the range is refused because its minimum exceeds its maximum.
    ps->SetStartLifetime(2, 1);
    ps->SetStartSpeed(-1);
    ps->SetStartSize(nan);
    ps->SetRateOverTime(-5);
    ps->SetMaxParticles(-1);
    ps->AddBurst(-1, 3);
    ps->AddBurst(0, -3);
    ps->SetShapeRadius(nan);
    ps->SetGravityModifier(nan);
    ps->Emit(-2);
    ps->Simulate(-1);
    // Fourteen bad calls give fourteen lines, so no call is silently accepted and none logs twice.
    EXPECT_EQ(log.Count(LogLevel::Error, "ParticleSystem: ignored"), 14);
    EXPECT_EQ(ps->duration(), 1.0f);
    EXPECT_EQ(ps->startLifetime().min, 1.0f);
    EXPECT_EQ(ps->rateOverTime(), 0.0f);
    EXPECT_TRUE(ps->bursts().empty());
}

class ParticleDrawTest : public RenderSceneTest {};

TEST_F(ParticleDrawTest, EachParticleIsDrawnAsItsSpriteAtItsSortingLayer) {
    SortingLayers::Set({"Default", "Fx"});
    MakeCamera();
    GameObject* go = GameObject::Create("Vfx");
    go->transform()->SetPosition({1, 1, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetRateOverTime(0);
    ps->SetStartSpeed(0);
    ps->SetStartSize(1);
    ps->AddBurst(0, 1);
    auto* renderer = go->GetComponent<ParticleSystemRenderer>();
    // The test never adds a renderer; it comes with the particle system.
    ASSERT_NE(renderer, nullptr);
    // Size 1 sets the width and the texture's 10 by 20 shape makes the height 2. Centred on (1,
    // 1), the sprite spans x 0.5 to 1.5 and y 0 to 2, so (1.4, 1.9) is red and (1.6, 1) shows the
    // green behind.
    renderer->SetSprite(Sprite::Create("spark", Texture::Create(10, 20, Color(1, 0, 0))));  // twice as tall
    renderer->SetSortingLayerName("Fx");
    GameObject* under = GameObject::Create("Under");
    under->transform()->SetPosition({1, 1, 0});
    under->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create("green", Texture::Create(300, 300, Color(0, 1, 0))));
    Engine::Frame();
    EXPECT_EQ(AtWorld(1, 1), kRed);
    EXPECT_EQ(AtWorld(1.4f, 1.9f), kRed);
    EXPECT_EQ(AtWorld(1.6f, 1), kGreen);

    // Without a sprite: a solid square of the start colour.
    renderer->SetSprite(nullptr);
    ps->SetStartColor(Color(0, 0, 1));
    // The old particle is removed and a new one emitted, so the one drawn was born with the new
    // start colour.
    ps->Clear();
    ps->Emit(1);
    Engine::Frame();
    EXPECT_EQ(AtWorld(1, 1), kBlue);
    // The square spans y 0.5 to 1.5, so 1.7 is green, where the tall sprite would still have
    // covered it.
    EXPECT_EQ(AtWorld(1, 1.7f), kGreen);
}

}  // namespace
