// An animation driving a sorting group through the animated layer and order fields: the group follows on
// the frame the clip changes them, not while the component is switched off, and a layer the game lacks is
// refused once rather than every frame.
#include <memory>
#include <string>

#include "core/animation/AnimatedSortingGroup.h"
#include "platform/anim/Animator.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

using QuorrinUlts::AnimationUtils::AnimatedSortingGroup;

namespace {

// Fixture with one object that carries both a sorting group and the driver under test. The clip
// and the tests write to the driver's fields. The group starts on layer "Default" with order 0, so
// any other value read from it was copied there by a driver.
class AnimatedSortingGroupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // "Nowhere" is not in this list, which is what makes it an unknown layer further down.
        SortingLayers::Set({"Back", "Default", "UI"});
        go = GameObject::Create("Fruit");
        group = go->AddComponent<SortingGroup>();
        driver = go->AddComponent<AnimatedSortingGroup>();
    }
    void TearDown() override {
        // The layer list is set through a static call and outlives the fixture. Resetting it keeps
        // these three names from reaching tests that run later.
        EngineTest::TearDown();
        SortingLayers::Reset();
    }
    /// Plays a 1 s clip on the object: layer "Back" then "UI" from 0.5 s, order 1 then 7 from 0.5 s.
    void PlayRaise() {
        auto clip = std::make_shared<AnimationClip>("Raise");
        clip->SetTextKeys("", "AnimatedSortingGroup._layer", {{0, "Back"}, {0.5f, "UI"}});
        // Constant tangents hold 1 until the key at 0.5 s and then jump to 7. A straight line
        // between the keys would already give 4 at 0.25 s and fail the row for frame 29.
        clip->SetCurve("", "AnimatedSortingGroup._order",
                       AnimationClip::MakeCurve({{0, 1}, {0.5f, 7}, {1, 7}}, TangentMode::Constant));
        auto states = std::make_shared<RuntimeAnimatorController>();
        states->AddState("Raise", clip);
        go->AddComponent<Animator>()->SetController(states);
    }
    GameObject* go = nullptr;
    SortingGroup* group = nullptr;
    AnimatedSortingGroup* driver = nullptr;
};

TEST_F(AnimatedSortingGroupTest, TheGroupFollowsTheAnimatedFieldsOnTheSameFrame) {
    PlayRaise();
    // At 60 frames a second the change at 0.5 s falls on frame 30. Frames 29 and 31 lie on either
    // side of it, and frame 90 is half a second past the clip's end.
    const struct {
        int frame;
        const char* layer;
        int order;
    } table[] = {{1, "Back", 1}, {29, "Back", 1}, {31, "UI", 7}, {90, "UI", 7}};
    for (const auto& row : table) {
        // Rows hold absolute frame numbers, so only the difference is run (from 1 to 29 that is 28
        // frames). The rows must stay in ascending order.
        Engine::Frames(int(row.frame - Time::frameCount()));
        EXPECT_EQ(group->sortingLayerName(), row.layer) << "frame " << row.frame;
        EXPECT_EQ(group->sortingOrder(), row.order) << "frame " << row.frame;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatedSortingGroupTest, SwitchedOffItLeavesTheGroupAlone) {
    driver->SetLayer("UI");
    driver->SetOrder(4);
    // No frame has run since the two setters, so nothing has been copied yet. The values wait in
    // the driver and reach the group once it is enabled again.
    driver->SetEnabled(false);
    Engine::Frames(3);
    EXPECT_EQ(group->sortingLayerName(), "Default");
    EXPECT_EQ(group->sortingOrder(), 0);
    driver->SetEnabled(true);
    Engine::Frame();
    EXPECT_EQ(group->sortingLayerName(), "UI");
    EXPECT_EQ(group->sortingOrder(), 4);
}

TEST_F(AnimatedSortingGroupTest, AnUnknownLayerIsRefusedOnceAndALaterGoodOneStillApplies) {
    driver->SetLayer("Nowhere");
    driver->SetOrder(2);
    Engine::Frames(30);
    EXPECT_EQ(group->sortingLayerName(), "Default");
    EXPECT_EQ(group->sortingOrder(), 2) << "the order is still copied";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    driver->SetLayer("Back");
    Engine::Frame();
    EXPECT_EQ(group->sortingLayerName(), "Back");
    // The same bad name as before, but with a good one in between, so it counts as a change and
    // adds a second error.
    driver->SetLayer("Nowhere");
    Engine::Frames(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "refused again after a change, once";
}

TEST_F(AnimatedSortingGroupTest, DrivesTheGroupItIsGivenOrWarnsOnceWithoutOne) {
    driver->SetEnabled(false);  // the group's own driver stays out of the way
    GameObject* other = GameObject::Create("Shadow");
    auto* far = other->AddComponent<SortingGroup>();
    auto* remote = other->AddComponent<AnimatedSortingGroup>();
    remote->SetSortingGroup(group);
    remote->SetOrder(9);
    // This group shares an object with the remote driver. It would read 9 instead of 3 if the
    // driver preferred its own object's group to the one it was given.
    far->SetSortingOrder(3);
    Engine::Frame();
    EXPECT_EQ(group->sortingOrder(), 9);
    EXPECT_EQ(far->sortingOrder(), 3);

    GameObject* lone = GameObject::Create("Lone");
    lone->AddComponent<AnimatedSortingGroup>()->SetOrder(5);
    Engine::Frames(10);
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no sorting group"), 1);
}

}  // namespace
