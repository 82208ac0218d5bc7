// Where a banner advertisement is placed on the screen.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

/// A banner's place on the screen.
enum class BannerPosition : int32_t {
    // The numbers are written out, so moving a line changes no value. A new position needs a
    // number not used yet; 7 is the next.
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

}  // namespace Loomkit::APIs::Scripts

// The names are typed out row by row, not derived from the enum, so a position added or renamed
// above needs its row changed here too.
ORCHARD_ENUM_NAMES(Loomkit::APIs::Scripts::BannerPosition,
                   {Loomkit::APIs::Scripts::BannerPosition::Top, "Top"},
                   {Loomkit::APIs::Scripts::BannerPosition::Bottom, "Bottom"},
                   {Loomkit::APIs::Scripts::BannerPosition::TopLeft, "TopLeft"},
                   {Loomkit::APIs::Scripts::BannerPosition::TopRight, "TopRight"},
                   {Loomkit::APIs::Scripts::BannerPosition::BottomLeft, "BottomLeft"},
                   {Loomkit::APIs::Scripts::BannerPosition::BottomRight, "BottomRight"},
                   {Loomkit::APIs::Scripts::BannerPosition::Center, "Center"});
