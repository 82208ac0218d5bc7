// Clocks, the fixed step, the main-thread queue, the global random generator, transforms and enum names.
#include <thread>

#include "platform/engine/Input.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TypeName.h"
#include "tests/support/EngineTest.h"

namespace {

// Steps the headless engine by whole frames and checks what its global services report afterwards.
// FixedCounter counts the fixed steps and keeps the delta seen in the latest one, so a test can
// read both once the frames have run. Time, Random, Input and Screen are reached through static
// calls, so a setting made early in a test still holds for its later checks. Posted work and fed
// input show their effect after the next Engine::Frame.
class FixedCounter : public MonoBehaviour {
public:
    int fixed = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside a fixed step, deltaTime reports the fixed step length rather than the frame's
        // 1/60 s.
        fixedDelta = Time::deltaTime();
    }
};

using TimeTest = EngineTest;

}  // namespace

// Enum-name tables are declared at global scope, beside the enumeration.
enum class TestFruit { Cherry = 1, Grape = 2 };
ORCHARD_ENUM_NAMES(TestFruit, {TestFruit::Cherry, "Cherry"}, {TestFruit::Grape, "Grape"});
using Fruit = TestFruit;

TEST_F(TimeTest, HeadlessFramesAdvanceEveryClockByOneSixtieth) {
    Engine::Frames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(0.5f);
    Engine::Frames(60);
    // The second 60 frames add half a second of scaled time (1 + 0.5) but a full second of
    // unscaled time.
    EXPECT_NEAR(Time::time(), 1.5, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 120, 1e-6);
}

TEST_F(TimeTest, FixedStepsRunOnScaledTimeAndReportTheFixedDelta) {
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    Engine::Frames(60);
    EXPECT_EQ(c->fixed, 50) << "one second of 0.02 s steps";
    EXPECT_FLOAT_EQ(c->fixedDelta, 0.02f);
    Time::SetTimeScale(0);
    Engine::Frames(60);
    EXPECT_EQ(c->fixed, 50);
}

// Each refused setter logs one error and keeps the previous value, hence three errors. NaN is
// tried separately because every ordered comparison with it is false, so a plain test for negative
// numbers would let it through.
TEST_F(TimeTest, BadTimeSettingsAreRefused) {
    Time::SetTimeScale(-1);
    Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    Time::SetFixedDeltaTime(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(TimeTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    bool ranOnMain = false;
    int runs = 0;
    std::thread worker([&] {
        EXPECT_FALSE(MainThread::IsMainThread());
        MainThread::Post([&] {
            ranOnMain = MainThread::IsMainThread();
            ++runs;
        });
    });
    // Joining first guarantees that the post has happened and that runs can be read without a
    // race. The count is still 0, so Post queued the work instead of running it on the worker.
    worker.join();
    EXPECT_EQ(runs, 0);
    Engine::Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ranOnMain);
}

TEST_F(TimeTest, GlobalRandomIsSeededAndKeepsItsRangeRules) {
    Random::InitState(7);
    float first = Random::Range(0.0f, 1.0f);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), first);

    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The argument types choose the overload: integers exclude the upper end, while floats may
        // return it.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper end of an integer range is excluded";
        sawLow |= v == 0;
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range returns its lower bound";
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100; ++i) {
        // With reversed bounds the first argument stays included and the second excluded, so this
        // yields 3, 4 or 5.
        int v = Random::Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
        // The distance between these bounds is 4294967295, more than an int can hold, so computing
        // it in int would overflow.
        int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
    }
}

TEST_F(TimeTest, TransformsFollowTheWholeParentChain) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The parent applies scale, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), turns
    // to (0, 2, 0) and lands at (10, 2, 0).
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);

    // Passing true keeps the world pose. Without a parent the local scale must take over the
    // parent's factor of 2, and attaching again brings the local x back to 1.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(child->transform()->localPosition().x, 1, 1e-4);

    // The new parent is a descendant, which would close a cycle. The call is refused with a log
    // entry and the old parent, null, stays.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "its own subtree"), 1);
    // The parent has one child, so index 3 is past the end and gives null.
    EXPECT_EQ(parent->transform()->GetChild(3), nullptr);
    EXPECT_EQ(parent->transform()->Find("child"), child->transform());
}

TEST_F(TimeTest, ZeroScaleMapsBackWithoutDividingByZero) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({0, 0, 1});
    GameObject* child = GameObject::Create("child", parent->transform());
    // Turning a world position into a local one divides by the parent's scale, here 0 on x and y.
    // The test fixes no particular result, just that it is finite.
    child->transform()->SetPosition({3, 4, 0});
    Vector3 local = child->transform()->localPosition();
    EXPECT_TRUE(local.IsFinite());
}

TEST_F(TimeTest, EnumNamesPrintNamedValuesAndNumbersOtherwise) {
    EXPECT_EQ(EnumName(Fruit::Grape), "Grape");
    EXPECT_EQ(EnumName(static_cast<Fruit>(9)), "9");
    // Value-initialised to 0, which names no fruit, so the first parse has to write the result for
    // the check to pass.
    Fruit f{};
    EXPECT_TRUE(EnumParse("Cherry", f));
    EXPECT_EQ(f, Fruit::Cherry);
    // A number is accepted as text too, whereas names must match in case and an empty string is
    // refused.
    EXPECT_TRUE(EnumParse("2", f));
    EXPECT_EQ(f, Fruit::Grape);
    EXPECT_FALSE(EnumParse("cherry", f));
    EXPECT_FALSE(EnumParse("", f));
}

TEST_F(TimeTest, PointerEdgesLastOneFrame) {
    Input::FeedPointer(Input::PointerEvent::Down, {100, 200});
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 200);
    // With no new event the press edge is gone after one frame, but the button counts as held
    // until an Up event arrives.
    Engine::Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::FeedPointer(Input::PointerEvent::Up, {100, 200});
    // The platform's back key is reported as Escape.
    Input::FeedBackKey();
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(TimeTest, ScreenSizeSetsTheOrientationAndResetRestoresTheReference) {
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    // Wider than tall means landscape; Reset returns to the 1080-wide portrait reference.
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(Screen::safeArea().width, 1920);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}
