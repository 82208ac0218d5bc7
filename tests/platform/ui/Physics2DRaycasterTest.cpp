// Pointer events on world objects: with a physics raycaster on the camera, a press over a 2D collider
// reaches the collider's object, a UI graphic over it takes the press first, and a collider never counts
// as "the pointer is over the UI".
#include <string>
#include <vector>

#include "platform/physics/Colliders2D.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

class WorldRecorder : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back(name() + ":down"); }
    void OnPointerClick(PointerEventData&) override { journal->push_back(name() + ":click"); }
};

class Physics2DRaycasterTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        camera = MakeCamera();
        camera->gameObject()->AddComponent<Physics2DRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* ball = GameObject::Create("Ball");
        ball->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
        ball->AddComponent<WorldRecorder>()->journal = &journal;
        Engine::Frame();
    }
    Camera* camera = nullptr;
    std::vector<std::string> journal;
    const Vector2 centre{540, 960};  // the world origin on the reference screen
};

TEST_F(Physics2DRaycasterTest, APressOverAColliderReachesItsObject) {
    Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ball:down", "Ball:click"}));
    journal.clear();
    Tap({540 + 300, 960});  // three units right of the ball's centre: nothing there
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(EventSystem::IsScreenPointOverUI(centre)) << "a collider is not UI";
    Input::FeedPointer(Input::PointerEvent::Down, centre);
    Engine::Frame();
    EXPECT_EQ(journal.back(), "Ball:down");
    EXPECT_FALSE(EventSystem::current()->IsPressOverUI()) << "nor is a press on it";
}

TEST_F(Physics2DRaycasterTest, AGraphicOverTheColliderTakesThePressFirst) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage(canvas->transform(), "Panel", {0, 0}, {300, 300});
    Engine::Frame();
    Tap(centre);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(EventSystem::IsScreenPointOverUI(centre));

    // A camera-space canvas drawn among the world's sprites is still above the world's colliders.
    canvas->gameObject()->SetActive(false);
    Canvas* cameraCanvas = MakeCanvas("CameraCanvas", RenderMode::ScreenSpaceCamera, 0, camera);
    MakeImage(cameraCanvas->transform(), "Panel", {0, 0}, {300, 300});
    Engine::Frame();
    Tap(centre);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
