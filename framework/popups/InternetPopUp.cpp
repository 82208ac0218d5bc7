#include "framework/popups/InternetPopUp.h"

#include "framework/canvas/CanvasManager.h"
#include "framework/popups/BasicPopupHooks.h"
#include "framework/popups/InternetChecker.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;

}  // namespace

void InternetPopUp::Start() {
    if (_bound) return;
    if (Button* retry = retryButton.get()) {
        retry->onClick().AddListener([this] { RetryClick(); });
        _bound = true;
    }
}

void InternetPopUp::OnEnable() {
    if (_holdsPause) return;  // still held from a retry under the settings popup
    BasicPopupHooks::PauseGame();
    _holdsPause = true;
}

void InternetPopUp::OnDestroy() {
    ReleasePause();
}

void InternetPopUp::ReleasePause() {
    if (!_holdsPause) return;
    _holdsPause = false;
    BasicPopupHooks::ResumeGame();
}

void InternetPopUp::RetryClick() {
    if (InternetChecker::HasTurnOffInternet()) return;
    // The settings popup keeps the game still: the pause stays held while it is open.
    CanvasManager* canvas = CanvasManager::Existing();
    const bool settingsOpen =
        canvas && canvas->IsRegistered(eUIName::SettingPopup) && canvas->IsShowing(eUIName::SettingPopup);
    if (!settingsOpen) ReleasePause();
    gameObject()->SetActive(false);
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
