// Small builders of the services' own popups (no network, new version): a full-screen shade that stops
// the pointer, a light panel, texts and wide buttons in the game's colours. The services draw no sprites,
// so every part is a plain coloured rectangle. Positions are canvas units of the 1080 x 1920 reference.
//
//   RectTransform* root = PopupKit::MakeScreen("NoInternetPopup", hubCanvas);
//   RectTransform* panel = PopupKit::MakePanel(root, {860, 620});
//   Button* retry = PopupKit::MakeButton("RetryButton", panel, "RETRY", PopupKit::Green(), {0, -200});
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Loomkit::APIs::Scripts::PopupKit {

Color Ink();    ///< dark brown text on the light panel
Color Cream();  ///< the panel, and text on coloured buttons
Color Green();  ///< the button that goes on
Color Grey();   ///< the button that puts off

/// A stretched rectangle under `parent` with a shade that stops every press under it.
RectTransform* MakeScreen(const std::string& name, Transform* parent);
/// The centred light panel of a popup.
RectTransform* MakePanel(RectTransform* screen, Vector2 size);
/// A text centred at `position` from the panel's centre; it never stops the pointer.
Text* MakeLabel(const std::string& name, RectTransform* parent, const std::string& text, float fontSize,
                Vector2 position, Vector2 size, bool wrap = false);
/// A wide button centred at `position` from the panel's centre, with a caption.
Button* MakeButton(const std::string& name, RectTransform* parent, const std::string& caption, Color color,
                   Vector2 position, Vector2 size = {420, 140});

}  // namespace Loomkit::APIs::Scripts::PopupKit
