// The layers the canvas manager places screens under. Each layer has one root under the manager's canvas;
// roots made later draw over earlier ones.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

/// A layer of screens: full menus, popups, things that stay on top, and the background behind a banner.
enum class eUIType : int32_t { Menu = 0, Popup = 1, AlwaysOnTop = 2, BgBanner = 3 };

}  // namespace Loomkit::UI::Scripts::CanvasPopup

ORCHARD_ENUM_NAMES(Loomkit::UI::Scripts::CanvasPopup::eUIType,
                   {Loomkit::UI::Scripts::CanvasPopup::eUIType::Menu, "Menu"},
                   {Loomkit::UI::Scripts::CanvasPopup::eUIType::Popup, "Popup"},
                   {Loomkit::UI::Scripts::CanvasPopup::eUIType::AlwaysOnTop, "AlwaysOnTop"},
                   {Loomkit::UI::Scripts::CanvasPopup::eUIType::BgBanner, "BgBanner"});
