/*
 * Hooks a button's click to Close at startup; Close deactivates the assigned popup and does
 * nothing when there is none.
 */
#include "framework/canvas/CloseBtn.h"

#include "platform/engine/Log.h"

void CloseBtn::Start() {
    if (!closeBtn) closeBtn = GetComponent<Button>();
    Button* button = closeBtn.get();
    if (!button) {
        Debug::LogWarning("CloseBtn: no button to listen to");
        return;
    }
    button->onClick().AddListener(this, &CloseBtn::Close);
}

void CloseBtn::Close() {
    if (GameObject* popup = popUpClose.get()) popup->SetActive(false);
}
