// What the simulated advertisement formats share: the 20% failure draw (with a queue of the next draws for
// tests), the persistent one-per-class instance, the multicast events, and the makers of their panels'
// canvas, texts and buttons.
//
//   if (CRVFakeAdsDraw::Fails()) { ...simulated failure... }
//   CRVFakeAdsDraw::QueueForTests({0.1f, 0.2f});    // the next two draws, then the engine's random again
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/UnityEvent.h"

class Canvas;
class RectTransform;
class Button;
class Text;

namespace Corvane {

/// An event of a simulated format with (ad unit id, info text).
using CRVFakeAdEvent = UnityEvent<std::string, std::string>;
/// An event with (ad unit id, error or reward text, info text).
using CRVFakeAdEvent3 = UnityEvent<std::string, std::string, std::string>;

/// The simulated formats' draw: a uniform value in [0, 1] from the engine's random, or the next queued one.
class CRVFakeAdsDraw {
public:
    /// Loads and full-screen shows fail when the draw is below this.
    static constexpr float kFailureChance = 0.2f;
    /// The next value: the oldest queued one, else the engine's `Random::value`.
    static float Next();
    /// Draws once; true for a simulated failure (strictly below the chance).
    static bool Fails() { return Next() < kFailureChance; }
    /// Queues values that the next draws return, in order (appended to what is still queued).
    static void QueueForTests(std::initializer_list<float> values);
    /// Forgets the queued values.
    static void ClearQueueForTests();
    /// How many queued values are still unused.
    static int QueuedForTests();

private:
    static std::deque<float>& Queue();
};

/// The one instance of a simulated format T, kept across scene loads. T calls Adopt in its Awake.
template <class T>
class CRVFakeAdsInstance {
public:
    /// The instance; when there is none, a scene object named after the class is made to hold it.
    static T* Instance() {
        if (!s_instance) {
            GameObject* go = GameObject::Create(std::string(T::StaticTypeName()));
            T* made = go->AddComponent<T>();
            if (!s_instance && made) {
                s_instance = made;
                Object::DontDestroyOnLoad(go);
            }
        }
        return s_instance.get();
    }
    /// Replaces the instance (none clears it).
    static void SetInstance(T* instance) { s_instance = instance; }

protected:
    /// At creation: a second copy destroys its own object and answers false; otherwise it becomes the
    /// instance, kept across scene loads.
    static bool Adopt(T* self) {
        if (s_instance && s_instance.get() != self) {
            Object::Destroy(self->gameObject());
            return false;
        }
        s_instance = self;
        Object::DontDestroyOnLoad(self->gameObject());
        return true;
    }
    static bool IsInstance(const T* self) { return s_instance.get() == self; }

private:
    static inline Ref<T> s_instance;
};

namespace CRVFakeAdsUi {

/// The first canvas of the scene; without one, logs `tag` + " - Không tìm thấy Canvas: Tạo Canvas mặc
/// định..." as an error and makes `fallbackName` (screen overlay, scaler, pointer raycaster).
Canvas* FindOrCreateCanvas(const std::string& tag, const std::string& fallbackName);
/// A rectangle under `parent` with anchors min/max, pivot, size and position.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 size, Vector2 position);
/// A "Text" child stretched over `parent`, centred, in the engine's default font.
Text* MakeLabel(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                Color color);
/// A button named text + "Button" under `parent`: a grey image of `size` with a centred black label of
/// `fontSize`; pressing it runs `action`. Logs tag + " - Tạo nút: Nút '" + text + "' đã được tạo trong " +
/// the parent's name.
Button* CreateButton(const std::string& tag, const std::string& text, std::function<void()> action,
                     Transform* parent, Vector2 size, float fontSize);
/// "CloseButton" at the top right of `parent`: square of `side` at `position`, `color`, an "X" label.
Button* CreateCloseButton(Transform* parent, float side, Vector2 position, Color color, Color textColor,
                          float fontSize, std::function<void()> action);

}  // namespace CRVFakeAdsUi

}  // namespace Corvane
