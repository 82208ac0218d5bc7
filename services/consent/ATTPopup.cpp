/*
 * Holds back a caller's next step while a pre-prompt is up: CheckATTReadly queues the step and
 * shows the screen, NextClick hides it and runs the queue.
 */
#include "services/consent/ATTPopup.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/consent/ATT.h"

namespace Loomkit::APIs::Scripts {

bool ATTPopup::ShowedATT() const {
    return PlayerPrefs::GetInt(kShowedKey, 0) == 1;
}

void ATTPopup::SetShowedATT(bool value) {
    PlayerPrefs::SetInt(kShowedKey, value ? 1 : 0);
}

bool ATTPopup::CheckATTReadly(std::function<void()> next) {
    // IsOSReady comes first, so ATT::isChecked is marked on each call, even when the preference
    // would already rule the prompt out.
    if (!ATT::IsOSReady() || ShowedATT()) return false;
    // An empty function is not queued, as calling it would throw; the prompt still shows.
    if (next) nextAction.push_back(std::move(next));
    if (GameObject* pre = attPreObject.get()) pre->SetActive(true);
    return true;
}

void ATTPopup::NextClick() {
    if (GameObject* pre = attPreObject.get()) pre->SetActive(false);
    // Taken first: an action may ask again, and what it adds waits for the next press.
    std::vector<std::function<void()>> actions;
    actions.swap(nextAction);
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("ATTPopup: an action after the pre-prompt threw: ") + e.what());
        } catch (...) {
            Debug::LogError("ATTPopup: an action after the pre-prompt threw");
        }
    }
}

}  // namespace Loomkit::APIs::Scripts
