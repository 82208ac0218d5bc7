// The data-consent popup: the player accepts or declines the use of personal data for advertising, and
// may open the privacy pages first. The answer is kept in the game data and the home scene loads. This
// build's start-up does not open it (the consent step of the hub stands in for it).
#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

class GDPRPopup : public MonoBehaviour {
    ORCHARD_TYPE(GDPRPopup, "Loomkit.APIs.Scripts.GDPRPopup")

public:
    /// The scene loaded once the player has answered.
    static constexpr const char* kNextScene = "HomeScene";

    /// Opens a privacy page outside the game (through the platform's link opener, which records it and
    /// hands only web addresses to a browser).
    void OpenLink(const std::string& link);
    /// The player's answer: the game data's GDPRShowed := true and GDPR := `isAccept` (both saved at once),
    /// the popup hides and the home scene loads.
    void ButtonGDPR(bool isAccept);
};

}  // namespace Loomkit::APIs::Scripts
