// The strengths of the game's haptic pulses, and the feedback styles kept for the other phone platform
// (whose operations do nothing in this build).
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::Vibration {

/// A pulse strength. `Sort` is the light pulse (the name is spelled so).
enum class HapticType : int32_t { None = 0, Sort = 1, Medium = 2, Hard = 3 };

/// Impact styles of the other platform's feedback generator.
enum class ImpactFeedbackStyle : int32_t { Heavy = 0, Medium = 1, Light = 2, Rigid = 3, Soft = 4 };

/// Notification styles of the other platform's feedback generator.
enum class NotificationFeedbackStyle : int32_t { Error = 0, Success = 1, Warning = 2 };

}  // namespace Loomkit::Vibration

ORCHARD_ENUM_NAMES(Loomkit::Vibration::HapticType, {Loomkit::Vibration::HapticType::None, "None"},
                   {Loomkit::Vibration::HapticType::Sort, "Sort"},
                   {Loomkit::Vibration::HapticType::Medium, "Medium"},
                   {Loomkit::Vibration::HapticType::Hard, "Hard"});
