// A settings asset for the names of skeletal animations; it holds nothing yet.
#pragma once

#include "platform/engine/TypeName.h"

namespace Tessaro::SpineAnimation {

class SpineNameSettings {
    ORCHARD_PLAIN_TYPE(SpineNameSettings, "Tessaro.SpineAnimation.SpineNameSettings")
};

}  // namespace Tessaro::SpineAnimation
