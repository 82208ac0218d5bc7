/*
 * Implements the random draw with its test queue, and the helpers that assemble the simulated
 * formats' UI objects. Next takes queued values first and falls back to the engine's random, so
 * tests can script outcomes in order. The UI helpers build on one another: both button makers put
 * an Image and a Button on a rectangle, add a label through MakeLabel and return the button to the
 * caller.
 */
#include "sdk/ads/CRVFakeAdsSupport.h"

#include <utility>

#include "platform/engine/Find.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

// The function-local static is built on first use, so the queue exists whenever it is asked for,
// even during static initialisation. All formats draw from this one queue.
std::deque<float>& CRVFakeAdsDraw::Queue() {
    static std::deque<float> queue;
    return queue;
}

// A queued value is used once: after QueueForTests({0.1f, 0.9f}), Fails answers true, then false,
// and then depends on the engine again.
float CRVFakeAdsDraw::Next() {
    std::deque<float>& queue = Queue();
    if (queue.empty()) return Random::value();
    const float value = queue.front();
    queue.pop_front();
    return value;
}

void CRVFakeAdsDraw::QueueForTests(std::initializer_list<float> values) {
    for (float v : values)
        Queue().push_back(v);
}

void CRVFakeAdsDraw::ClearQueueForTests() {
    Queue().clear();
}

int CRVFakeAdsDraw::QueuedForTests() {
    return static_cast<int>(Queue().size());
}

namespace CRVFakeAdsUi {

Canvas* FindOrCreateCanvas(const std::string& tag, const std::string& fallbackName) {
    // Any canvas the search finds is reused, so a panel can end up on one of the game's own;
    // fallbackName matters only when there is none.
    if (Canvas* canvas = FindObjectOfType<Canvas>()) return canvas;
    CRVLogger::SimulatorLogError(tag + " - Không tìm thấy Canvas: Tạo Canvas mặc định...");
    GameObject* go = UIObject::Create(fallbackName);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    go->AddComponent<CanvasScaler>();
    // Without a raycaster the canvas would get no pointer events and its buttons could not be
    // pressed.
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 size, Vector2 position) {
    RectTransform* rt = UIObject::CreateRect(name, parent);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    // Size is relative to the anchors: with equal anchors it is the real size, with stretched ones
    // the difference from the parent's size, so zero fills the parent.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Text* MakeLabel(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                Color color) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

Button* CreateButton(const std::string& tag, const std::string& text, std::function<void()> action,
                     Transform* parent, Vector2 size, float fontSize) {
    // Anchors and position keep their defaults, because the formats pass a container whose layout
    // group places the button.
    RectTransform* rt = UIObject::CreateRect(text + "Button", parent);
    rt->SetSizeDelta(size);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->onClick().AddListener(std::move(action));
    MakeLabel(rt, "Text", text, fontSize, Color::black());
    CRVLogger::SimulatorLog(tag + " - Tạo nút: Nút '" + text + "' đã được tạo trong " + parent->name());
    return button;
}

Button* CreateCloseButton(Transform* parent, float side, Vector2 position, Color color, Color textColor,
                          float fontSize, std::function<void()> action) {
    // Anchors and pivot all sit at the parent's top right corner, so negative offsets move inward:
    // a side of 40 at {-10, -10} leaves a 10-unit margin on both edges.
    RectTransform* rt = MakeRect("CloseButton", parent, {1, 1}, {1, 1}, {1, 1}, {side, side}, position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->onClick().AddListener(std::move(action));
    MakeLabel(rt, "Text", "X", fontSize, textColor);
    return button;
}

}  // namespace CRVFakeAdsUi

}  // namespace Corvane
