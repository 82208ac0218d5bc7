// A pooled effect that plays a one-shot clip through the controller in its children and goes back to its
// pool when the clip ends; taken again, it plays again from the start.
#include <memory>

#include "core/animation/AnimatorController.h"
#include "framework/pool/AnimatorPooling.h"
#include "platform/anim/Animator.h"
#include "tests/framework/pool/PoolFixture.h"

namespace pooltest {
namespace {

using QuorrinUlts::AnimationUtils::AnimatorController;
using QuorrinUlts::AnimationUtils::AnimatorPooling;

class AnimatorPoolingTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        auto clip = std::make_shared<AnimationClip>("Burst");
        clip->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 0, 0.5f, 2));
        auto states = std::make_shared<RuntimeAnimatorController>();
        states->AddState("Rest", std::make_shared<AnimationClip>("Rest"));
        states->AddState("Burst", clip);
        // The pooled root holds the controller one level down, on the animated body.
        Prefabs::Register("Pool/Burst", [states](GameObject& root) {
            root.AddComponent<AnimatorPooling>();
            GameObject* body = GameObject::Create("Body", root.transform());
            body->AddComponent<Animator>()->SetController(states);
            body->AddComponent<AnimatorController>();
        });
        WriteTable(
            R"({"Serializers": [{"key": "VfxFruit", "ItemPooling": {"resourcePaths": ["Pool/Burst"]}}]})");
        pool = MakeManager();
        parent = MakeParent("Board");
    }
    /// Takes a burst and plays its clip once from the start (its animator went back to its default state
    /// when the object was switched on, so the same name needs a replay); the clip's end gives it back.
    AnimatorPooling* Fire() {
        auto* fx = dynamic_cast<AnimatorPooling*>(pool->GetObject(ePoolKey::VfxFruit, parent->transform()));
        if (!fx || !fx->AnimatorController()) return fx;
        PooledRef<AnimatorPooling> use(fx);
        auto giveBack = [use] {
            if (AnimatorPooling* item = use.get()) item->Disable();
        };
        fx->AnimatorController()->SetAnimation("Burst", false, 1, 0, nullptr, giveBack, 0, true, true, true,
                                               true);
        return fx;
    }
    PoolingManager* pool = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(AnimatorPoolingTest, FindsItsControllerAndGoesBackToThePoolWhenTheClipEnds) {
    AnimatorPooling* fx = Fire();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->AnimatorController(), nullptr) << "found in the children when the object was made";
    EXPECT_EQ(fx->AnimatorController()->gameObject()->name(), "Body");
    Transform* body = fx->AnimatorController()->transform();

    Engine::Frames(29);
    EXPECT_FALSE(fx->IsInPool());
    EXPECT_NEAR(body->localScale().x, 2 * 29.0f / 30, 1e-3f);
    Engine::Frame();
    EXPECT_TRUE(fx->IsInPool()) << "the one-shot end gave it back";

    const uint64_t generation = fx->Generation();
    AnimatorPooling* again = Fire();
    EXPECT_EQ(again, fx) << "the same object is reused";
    EXPECT_GT(again->Generation(), generation);
    Engine::Frame();
    EXPECT_NEAR(body->localScale().x, 2 / 30.0f, 1e-3f) << "played again from its start";
    Engine::Frames(29);
    EXPECT_TRUE(again->IsInPool());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace pooltest
