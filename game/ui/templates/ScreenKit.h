// Small builders the game's screen templates share: rectangles placed by anchor, images of the game's art,
// texts in the game's look, buttons with press feedback, full-screen dims and click blockers. Positions
// are canvas units of the 1080 x 1920 reference screen; everything made belongs to the world.
//
//   RectTransform* bar = Kit::Place(Kit::MakeRect("Bar", root), Kit::TopCenter, {0, -120}, {400, 130});
//   Kit::AddImage(bar, "Panel/Title", true);
//   Kit::MakeText("Score", bar, "0", 76, Color::white());
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI::Templates::Kit {

/// Anchor points inside the parent rectangle (also used as the pivot of what is placed there).
inline constexpr Vector2 Center{0.5f, 0.5f};
inline constexpr Vector2 TopCenter{0.5f, 1.0f};
inline constexpr Vector2 TopLeft{0.0f, 1.0f};
inline constexpr Vector2 TopRight{1.0f, 1.0f};
inline constexpr Vector2 BottomCenter{0.5f, 0.0f};

/// The game's colours for texts and panels.
Color Ink();       ///< dark brown text on light panels
Color Cream();     ///< the light text on dark or coloured panels
Color DimColor();  ///< the full-screen shade behind popups

/// An active rectangle under `parent` (centre anchors and pivot, 100 x 100).
RectTransform* MakeRect(const std::string& name, Transform* parent);
/// Anchors and pivots `rect` at `anchor`, then sets its anchored position and size; returns it.
RectTransform* Place(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size);
/// The same with the pivot at the rectangle's centre: `position` places its centre relative to the anchor.
RectTransform* PlaceCentre(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size);
/// Makes `rect` cover its parent, inset by `inset` on every side; returns it.
RectTransform* Fill(RectTransform* rect, float inset = 0);

/// An image of the named sprite on `rect` (sliced for nine-sliced art); it stops the pointer only with
/// `raycast`. A missing sprite logs the registry's error and draws the image's colour.
Image* AddImage(RectTransform* rect, const std::string& sprite, bool sliced = false, bool raycast = false);
/// A placed rectangle with an image: MakeRect + Place + AddImage.
Image* MakeImage(const std::string& name, Transform* parent, const std::string& sprite, Vector2 anchor,
                 Vector2 position, Vector2 size, bool sliced = false);

/// A text filling `parent` (centred, one line unless `wrap`), DejaVu Sans at `fontSize`; it never stops
/// the pointer.
Text* MakeText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
               Color color, bool bold = true, bool wrap = false);
/// The same text placed by anchor, position and size.
Text* MakePlacedText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                     Color color, Vector2 anchor, Vector2 position, Vector2 size, bool bold = true,
                     bool wrap = false);

/// A button centred at `position` from its anchor: the named sprite (sliced or not) as its pointer target,
/// with the press scale and click sound of ButtonScaler.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& sprite, Vector2 anchor,
                   Vector2 position, Vector2 size, bool sliced = false);
/// A wide coloured button with a caption over it.
Button* MakeCaptionButton(const std::string& name, Transform* parent, const std::string& sprite,
                          const std::string& caption, float fontSize, Vector2 anchor, Vector2 position,
                          Vector2 size);

/// Makes the back key (Escape on the desktop) press `button` while its screen is the top one; returns it.
Button* AddBackKey(Button* button);

/// A full-screen shade that stops the pointer (behind a popup's content).
Image* MakeDim(Transform* parent);
/// A full-screen invisible pointer stop, inactive (the click blocker of a screen or popup).
GameObject* MakeBlocker(const std::string& name, Transform* parent);

/// The title ribbon at the top of a panel: `width` wide, 132 high, the title in white.
void MakeTitleRibbon(RectTransform* panel, float width, const std::string& title);
/// A popup's body on `root`: `root` filled, the shade (when `dim`), the content panel of `size` centred,
/// with its title ribbon 0.72 of the panel wide; returns the panel.
RectTransform* MakePopupPanel(GameObject& root, Vector2 size, const std::string& title, bool dim = true);

}  // namespace LoomkitSample::GamePlay::UI::Templates::Kit
