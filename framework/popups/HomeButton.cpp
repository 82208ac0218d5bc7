/*
 * Reparents a tab button's lines so that they are drawn behind the buttons, and moves them to
 * their marks when UpdateLine is called.
 */
#include "framework/popups/HomeButton.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

void HomeButton::Awake() {
    Transform* parent = transform()->parent();
    for (const Ref<Transform>& entry : _listLine) {
        Transform* line = entry.get();
        if (!line) continue;
        line->SetParent(parent, true);
        // Each line goes in front of the one handled before it, so entries A, B, C end up as
        // siblings C, B, A.
        line->SetAsFirstSibling();
    }
}

void HomeButton::UpdateLine() {
    // With 3 lines and 2 marks count is 2, and the third line stays where it is.
    const size_t count = std::min(_listLine.size(), _listPos.size());
    if (_listLine.size() != _listPos.size())
        Debug::LogWarning("HomeButton.UpdateLine: " + std::to_string(_listLine.size()) + " lines but " +
                          std::to_string(_listPos.size()) + " position marks; only " + std::to_string(count) +
                          " lines follow");
    for (size_t i = 0; i < count; ++i) {
        Transform* line = _listLine[i].get();
        Transform* mark = _listPos[i].get();
        if (line && mark) line->SetPosition(mark->position());
    }
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
