// Helpers of the UI tests: a headless engine with an overlay canvas at the reference screen, and quick
// makers of images, buttons and canvases.
#pragma once

#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "tests/support/EngineTest.h"

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SortingLayers::Reset();
        Renderer::Get().Reset();
    }
    void TearDown() override {
        Renderer::Get().Reset();
        SortingLayers::Reset();
        EngineTest::TearDown();
    }

    /// A root canvas with a scaler and a graphic raycaster.
    Canvas* MakeCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                       int order = 0, Camera* camera = nullptr) {
        GameObject* go = UIObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetRenderMode(mode);
        canvas->SetWorldCamera(camera);
        canvas->SetSortingOrder(order);
        go->AddComponent<CanvasScaler>();
        go->AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
        return canvas;
    }
    /// An image at an anchored position with a size, under `parent` (anchors and pivot at the centre).
    Image* MakeImage(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                     Color color = Color::white()) {
        RectTransform* rt = UIObject::CreateRect(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    /// A main camera at the origin looking along +z from z = -10 (100 pixels per unit).
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        return go->AddComponent<Camera>();
    }
    /// Feeds a press and a release at a point and runs the frames that deliver them.
    void Tap(Vector2 point) {
        Input::FeedPointer(Input::PointerEvent::Move, point);
        Input::FeedPointer(Input::PointerEvent::Down, point);
        Engine::Frame();
        Input::FeedPointer(Input::PointerEvent::Up, point);
        Engine::Frame();
    }
    /// The topmost object under a screen point (nullptr when none).
    GameObject* TopHit(Vector2 point) {
        PointerEventData data(EventSystem::current());
        data.position = point;
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(data, hits);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
};
