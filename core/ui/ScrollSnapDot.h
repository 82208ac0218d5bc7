// The page dots of a paged scroll view: each dot shows its "on" objects while it is on and its "off"
// objects while it is off; the controller switches on the dot of the current page at every page change.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts::UI_Utility {

class ScrollSnap;

class ScrollSnapDot : public MonoBehaviour {
    ORCHARD_TYPE(ScrollSnapDot, "QuorrinUlts.UI_Utility.ScrollSnapDot")
public:
    std::vector<Ref<GameObject>> _listObjectOn;
    std::vector<Ref<GameObject>> _listObjectOff;
    bool IsOn() const { return _isOn; }

    /// Stores the flag and refreshes.
    virtual void Switch(bool isOn);
    /// Shows the "on" list when on and the "off" list when off.
    virtual void RefreshUI();

private:
    bool _isOn = false;
};

class ScrollSnapDotController : public MonoBehaviour {
    ORCHARD_TYPE(ScrollSnapDotController, "QuorrinUlts.UI_Utility.ScrollSnapDotController")
public:
    /// The dots, one per page in page order (set while the object is inactive, before it first wakes).
    std::vector<Ref<ScrollSnapDot>> _listDots;
    /// The paged view whose page changes switch the dots (set while the object is inactive, before it first
    /// wakes).
    Ref<ScrollSnap> _scrollSnap;

protected:
    /// Listens to the view's page changes.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPageChange();
    int _listenerId = 0;
};

}  // namespace QuorrinUlts::UI_Utility
