/*
 * Stores the player's consent answer in the game data, then hides the popup and loads the next
 * scene, a step that goes ahead even when there is no GameData instance.
 */
#include "services/consent/GDPRPopup.h"

#include "framework/data/GameData.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Loomkit::APIs::Scripts {

using LoomkitSample::GameDataScripts::Scripts::GameData;

void GDPRPopup::OpenLink(const std::string& link) {
    UrlLauncher::OpenURL(link);
}

void GDPRPopup::ButtonGDPR(bool isAccept) {
    if (GameData* data = GameData::Instance()) {
        data->SetGDPRShowed(true);
        data->SetGDPR(isAccept);
    }
    gameObject()->SetActive(false);
    SceneManager::LoadScene(kNextScene);
}

}  // namespace Loomkit::APIs::Scripts
