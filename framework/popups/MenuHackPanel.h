// The debug panel's layout: a small "Debug" button at the left edge, at mid height (clear of the HUD above,
// the box and the banner below), that opens the panel's body over the middle of the screen: a coin field
// with its button, a level field with its button, previous and next level, the switch that hides the
// screens, and a close button. It lives on an overlay canvas of its own ("MenuHack"), drawn over the
// screens and outside the screen stack's object. The setting "MenuHackSetting" ({"canRemoveAds": false})
// says whether the panel switches every advertisement off; a missing or damaged setting logs and keeps it
// off.
#pragma once

#include "framework/popups/MenuHack.h"
#include "platform/storage/Json.h"

namespace LoomkitSample::_menuhack {

/// The panel's setting, from the resource "MenuHackSetting".
struct MenuHackSetting {
    bool canRemoveAds = false;
};
ORCHARD_JSON_RECORD(MenuHackSetting, canRemoveAds)

/// The panel's canvas order: over the screens and their effects.
inline constexpr int kMenuHackCanvasOrder = 500;

/// Reads "MenuHackSetting" (defaults, with a log line, when it cannot be read).
MenuHackSetting LoadMenuHackSetting();

/// Builds the panel (its body hidden) in the scene being built and returns it; its object belongs to the
/// scene. The caller's scene needs an event system for the panel to take taps.
MenuHack* BuildMenuHackPanel();

}  // namespace LoomkitSample::_menuhack
