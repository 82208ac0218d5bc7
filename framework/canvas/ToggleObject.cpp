/*
 * Keeps two lists of objects in step with a toggle. Listen hooks UpdateData to the toggle, so a
 * change of its value shows one list and hides the other.
 */
#include "framework/canvas/ToggleObject.h"

#include "platform/engine/Log.h"

void ToggleObject::Awake() {
    if (!_buttonToggle) _buttonToggle = GetComponent<Toggle>();
    Listen();
}

void ToggleObject::SetButtonToggle(Toggle* toggle) {
    _buttonToggle = toggle;
    Listen();
}

void ToggleObject::Listen() {
    Toggle* toggle = _buttonToggle.get();
    // Awake and SetButtonToggle can both arrive with the same toggle; registering twice would run
    // UpdateData twice per change.
    if (!toggle || toggle == _listenedToggle) return;
    _listenerId = toggle->onValueChanged().AddListener(this, &ToggleObject::UpdateData);
    _listenedToggle = toggle;
}

void ToggleObject::AddListener(std::function<void(bool)> callback) {
    Toggle* toggle = _buttonToggle.get();
    if (!toggle) {
        Debug::LogWarning("ToggleObject: no toggle to listen to");
        return;
    }
    toggle->onValueChanged().AddListener(std::move(callback));
}

void ToggleObject::SetData(bool isOn) {
    if (Toggle* toggle = _buttonToggle.get()) toggle->SetIsOn(isOn);
    // Called directly too, so the lists match even if the toggle reports no change.
    UpdateData(isOn);
}

void ToggleObject::UpdateData(bool isOn) {
    for (auto& ref : _listActive)
        if (GameObject* go = ref.get()) go->SetActive(isOn);
    for (auto& ref : _listDeactive)
        if (GameObject* go = ref.get()) go->SetActive(!isOn);
}
