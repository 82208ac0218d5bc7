// The pre-prompt shown before the system's tracking-permission request: a screen that explains why, with
// a button that goes on. It shows only when the system can ask (ATT::IsOSReady) and it has not been
// shown before (preference "ShowedATT" = 1); otherwise the caller goes on at once:
//
//   if (!ATTPopup::Instance()->CheckATTReadly([] { StartGame(); })) StartGame();
//
// Never shown in this build (the system never can ask). Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

class ATTPopup : public SingletonBehaviour<ATTPopup> {
    ORCHARD_TYPE(ATTPopup, "Loomkit.APIs.Scripts.ATTPopup")

public:
    /// The preference key remembering that the pre-prompt was shown.
    static constexpr const char* kShowedKey = "ShowedATT";

    /// The pre-prompt's object (hidden until shown).
    Ref<GameObject> attPreObject;
    /// What runs when the player goes on; each is called once, in the order added.
    std::vector<std::function<void()>> nextAction;

    /// The pre-prompt has been shown before: preference "ShowedATT" equals 1.
    bool ShowedATT() const;
    /// Stores "ShowedATT" as 1 (true) or 0 (false).
    void SetShowedATT(bool value);

    /// When the system can ask and the pre-prompt was not shown before: keeps `next`, shows the pre-prompt
    /// and returns true. Otherwise returns false without calling `next` (the caller goes on itself).
    bool CheckATTReadly(std::function<void()> next);
    /// Hides the pre-prompt and calls the kept actions (then forgets them); one that throws is logged and
    /// the others still run.
    void NextClick();
};

}  // namespace Loomkit::APIs::Scripts
