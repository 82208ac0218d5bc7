/*
 * Mirrors the current page of a paged view in a row of dots. The controller subscribes on waking,
 * and each page event makes it read the page index and switch every dot on or off.
 */
#include "core/ui/ScrollSnapDot.h"

#include "core/ui/ScrollSnap.h"
#include "platform/engine/Log.h"

namespace QuorrinUlts::UI_Utility {

void ScrollSnapDot::Switch(bool isOn) {
    _isOn = isOn;
    RefreshUI();
}

void ScrollSnapDot::RefreshUI() {
    for (auto& on : _listObjectOn)
        if (GameObject* go = on.get()) go->SetActive(_isOn);
    // Runs second, so an object in both lists ends up following this rule.
    for (auto& off : _listObjectOff)
        if (GameObject* go = off.get()) go->SetActive(!_isOn);
}

void ScrollSnapDotController::Awake() {
    ScrollSnap* snap = _scrollSnap.get();
    if (!snap) {
        Debug::LogWarning("ScrollSnapDotController: no paged view is set; the dots will not follow pages");
        return;
    }
    // The id is kept because removal on destruction needs it.
    _listenerId = snap->OnPageChangeEvent().AddListener(this, &ScrollSnapDotController::OnPageChange);
}

void ScrollSnapDotController::OnDestroy() {
    if (ScrollSnap* snap = _scrollSnap.get()) snap->OnPageChangeEvent().RemoveListener(_listenerId);
}

void ScrollSnapDotController::OnPageChange() {
    ScrollSnap* snap = _scrollSnap.get();
    if (!snap) return;
    int current = snap->CurrentPageIndex();
    // A page index beyond the last dot leaves all dots off.
    for (size_t k = 0; k < _listDots.size(); ++k)
        if (ScrollSnapDot* dot = _listDots[k].get()) dot->Switch(int(k) == current);
}

}  // namespace QuorrinUlts::UI_Utility
