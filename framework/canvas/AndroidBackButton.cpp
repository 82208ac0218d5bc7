#include "framework/canvas/AndroidBackButton.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace Loomkit::UI::Scripts::ItemUI {

void AndroidBackButton::Awake() {
    button = GetComponent<Button>();
    if (!button)
        Debug::LogWarning("AndroidBackButton on " + name() + " has no button; the back key does nothing");
}

void AndroidBackButton::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (Button* b = button.get()) b->onClick().Invoke();
}

}  // namespace Loomkit::UI::Scripts::ItemUI
