// A pooled particle effect: it plays at each hand-out and goes back to its pool whole, however it was
// switched off.
#include "framework/pool/VfxPooling.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/framework/pool/PoolFixture.h"

namespace pooltest {
namespace {

using QuorrinUlts::VfxPooling;

// The world for one kind of effect: a single key with a single prefab path, so the item a test
// takes can be compared by pointer with the next one.
class VfxPoolingTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // The effect's system sits one level down and does not start by itself.
        Prefabs::Register("Pool/Sparkle", [](GameObject& root) {
            // With play-on-awake off, a playing system after Take can only have been started by
            // the hand-out.
            GameObject* body = GameObject::Create("Body", root.transform());
            auto* system = body->AddComponent<ParticleSystem>();
            system->SetPlayOnAwake(false);
            root.AddComponent<VfxPooling>()->SetParticleSystem(system);
        });
        WriteTable(
            R"({"Serializers": [{"key": "VfxFruit", "ItemPooling": {"resourcePaths": ["Pool/Sparkle"]}}]})");
        pool = MakeManager();
        board = MakeParent("Board");
    }
    VfxPooling* Take() {
        return dynamic_cast<VfxPooling*>(pool->GetObject(ePoolKey::VfxFruit, board->transform()));
    }
    // Looks for this very object in the key's idle queue. IsInPool reports the item's own view and
    // this reports the pool's, so the tests check both and notice if they disagree.
    bool Idle(VfxPooling* fx) const {
        for (BasePooling* item : pool->IdleQueue(ePoolKey::VfxFruit, 0))
            if (item == fx) return true;
        return false;
    }
    PoolingManager* pool = nullptr;
    GameObject* board = nullptr;
};

TEST_F(VfxPoolingTest, PlaysAtEachHandOutAndComesBackWhenSwitchedOff) {
    VfxPooling* fx = Take();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->ParticleSystem(), nullptr);
    EXPECT_TRUE(fx->ParticleSystem()->isPlaying());
    EXPECT_FALSE(fx->IsInPool());

    // Stopped and cleared before it goes back, so that isPlaying after the second Take proves a
    // new start and not a system left running.
    fx->ParticleSystem()->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // No frame runs between this call and the checks: a give-back without a delay has to be
    // complete when Disable returns.
    fx->Disable();
    EXPECT_TRUE(fx->IsInPool());
    EXPECT_TRUE(Idle(fx));
    EXPECT_FALSE(fx->gameObject()->activeSelf());

    EXPECT_EQ(Take(), fx) << "the idle effect is handed out again";
    EXPECT_TRUE(fx->ParticleSystem()->isPlaying()) << "and plays again";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// How the effect is switched off: each way ends with the object off in itself and in its idle queue.
struct OffCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. They
    // get the effect and its holder as arguments.
    void (*switchOff)(VfxPooling* fx, GameObject* board);
};

// Derived from the plain fixture so that the TEST_F above needs no parameter, while the tests of
// this class run once for each OffCase.
class VfxPoolingOffTest : public VfxPoolingTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(VfxPoolingOffTest, EndsInactiveAsAWholeAndIdle) {
    VfxPooling* fx = Take();
    ASSERT_NE(fx, nullptr);
    GetParam().switchOff(fx, board);
    // Gives the pool a frame to finish whatever it does not do inside the switch-off call itself.
    Engine::Frame();
    // activeSelf is the object's own flag, which a parent that is off does not change. In the
    // ItsHolder case this therefore shows that the effect was switched off itself and is not just
    // hidden by its board.
    EXPECT_FALSE(fx->gameObject()->activeSelf()) << "the whole object is off";
    // Needed for ItsHolder, where the board is still off. In the other cases it is on already. The
    // effect must stay idle when its holder comes back.
    board->SetActive(true);
    Engine::Frame();
    EXPECT_TRUE(fx->IsInPool());
    EXPECT_TRUE(Idle(fx));
    EXPECT_EQ(Take(), fx) << "the pool can hand it out again";
}

const OffCase kOffCases[] = {
    {"ItsObject", [](VfxPooling* fx, GameObject*) { fx->gameObject()->SetActive(false); }},
    {"OnlyTheComponent", [](VfxPooling* fx, GameObject*) { fx->SetEnabled(false); }},
    {"ItsHolder", [](VfxPooling*, GameObject* board) { board->SetActive(false); }},
    {"ADelayedGiveBack",
     [](VfxPooling* fx, GameObject*) {
         fx->Disable(0.5f);
         // Half a second is 30 frames at 60 per second; the 31st takes the clock past the delay in
         // spite of rounding.
         Engine::Frames(31);
     }},
};

INSTANTIATE_TEST_SUITE_P(SwitchedOff, VfxPoolingOffTest, ::testing::ValuesIn(kOffCases),
                         [](const ::testing::TestParamInfo<OffCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pooltest
