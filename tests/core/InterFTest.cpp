/*
 * Checks a reference that stores a component but is read through an interface. One reference goes
 * through being empty, set, refused and destroyed, while a running count of error lines tells
 * which steps log.
 */
#include "core/utils/InterF.h"

#include "tests/support/EngineTest.h"

using Loomkit::Assistants::Helper::SerializableInterface::Main::InterF;

namespace {

struct IScorer {
    virtual ~IScorer() = default;
    virtual int Score() const = 0;
};

class Scorer : public MonoBehaviour, public IScorer {
public:
    int Score() const override { return 7; }
};

class Plain : public MonoBehaviour {};

using InterFTest = EngineTest;

}  // namespace

TEST_F(InterFTest, HoldsOnlyObjectsOfTheInterfaceAndReadsAsNoneOnceDestroyed) {
    GameObject* go = GameObject::Create("scorer");
    Scorer* scorer = go->AddComponent<Scorer>();
    Plain* plain = go->AddComponent<Plain>();

    InterF<IScorer> ref;
    EXPECT_EQ(ref.Interface(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Component is not IScorer"), 1) << "an empty reference logs too";

    ref.SetComponent(scorer);
    ASSERT_NE(ref.Interface(), nullptr);
    EXPECT_EQ(ref.Interface()->Score(), 7);

    // Plain is a component without IScorer, so this call adds the second error line.
    ref.SetComponent(plain);  // refused: the old reference stays
    EXPECT_EQ(ref.Component(), scorer);
    EXPECT_EQ(log.Count(LogLevel::Error, "Component is not IScorer"), 2);

    Object::Destroy(go);
    Engine::FlushDestroys();
    EXPECT_EQ(ref.Component(), nullptr);
    // Clearing with null is accepted silently, so the count stays at 2.
    ref.SetComponent(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
