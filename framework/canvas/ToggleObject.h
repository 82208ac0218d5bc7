// A toggle that switches two lists of objects: the "active" list shows while it is on, the "deactive"
// list while it is off.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Toggle.h"

class ToggleObject : public MonoBehaviour {
    ORCHARD_TYPE(ToggleObject, "ToggleObject")
public:
    /// The toggle (set while the object is inactive, before it first wakes, or found on the same object at
    /// creation).
    Toggle* ButtonToggle() const { return _buttonToggle.get(); }
    void SetButtonToggle(Toggle* toggle);
    std::vector<Ref<GameObject>>& ListActive() { return _listActive; }
    std::vector<Ref<GameObject>>& ListDeactive() { return _listDeactive; }

    /// Adds a listener of the toggle's value changes (nothing without a toggle).
    void AddListener(std::function<void(bool)> callback);
    /// Sets the toggle (its listeners hear a change) and shows the lists for `isOn`.
    void SetData(bool isOn);
    /// Shows the "active" list when `isOn`, the "deactive" list otherwise.
    void UpdateData(bool isOn);

protected:
    /// Takes the toggle of its own object when none is set, and listens to its changes.
    void Awake() override;

private:
    void Listen();

    Ref<Toggle> _buttonToggle;
    std::vector<Ref<GameObject>> _listActive;
    std::vector<Ref<GameObject>> _listDeactive;
    int _listenerId = 0;
    const Toggle* _listenedToggle = nullptr;
};
