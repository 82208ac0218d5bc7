// Which advertisement adapter serves a request. `None` in a request means "take it from the settings
// table"; a table row whose mediation is `None` counts as no adapter.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

/// An advertisement mediation, one adapter class each.
enum class MediationType : int32_t {
    None = 0,
    Admob = 1,
    Applovin = 2,
    IronSource = 3,
};

}  // namespace Loomkit::APIs::Scripts

ORCHARD_ENUM_NAMES(Loomkit::APIs::Scripts::MediationType,
                   {Loomkit::APIs::Scripts::MediationType::None, "None"},
                   {Loomkit::APIs::Scripts::MediationType::Admob, "Admob"},
                   {Loomkit::APIs::Scripts::MediationType::Applovin, "Applovin"},
                   {Loomkit::APIs::Scripts::MediationType::IronSource, "IronSource"});
