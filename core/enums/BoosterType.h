// The boosters of a round. The gameplay maps them to resource kinds: Bomb to BoosterBomb, Skake to
// BoosterShake, Remove to BoosterRemove, Upgrade to BoosterUpgrade.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace LoomkitSample::Scripts::UI::ResourcesItems {

/// A booster kind (`Skake` is the shake booster; the name is spelled so).
enum class BoosterType : int32_t {
    Bomb = 0,
    Skake = 1,
    Remove = 2,
    Upgrade = 3,
};

}  // namespace LoomkitSample::Scripts::UI::ResourcesItems

ORCHARD_ENUM_NAMES(LoomkitSample::Scripts::UI::ResourcesItems::BoosterType,
                   {LoomkitSample::Scripts::UI::ResourcesItems::BoosterType::Bomb, "Bomb"},
                   {LoomkitSample::Scripts::UI::ResourcesItems::BoosterType::Skake, "Skake"},
                   {LoomkitSample::Scripts::UI::ResourcesItems::BoosterType::Remove, "Remove"},
                   {LoomkitSample::Scripts::UI::ResourcesItems::BoosterType::Upgrade, "Upgrade"});
