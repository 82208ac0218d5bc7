// The kinds of resource that rewards and costs are made of (coins, diamonds, hearts, boosters...). Stored
// as integers in the save files, so the values are part of the stored format.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace LoomkitSample::Scripts::UI::ResourcesItems {

/// A resource kind; its lower-case name is the resource name analytics receives.
enum class ItemResourceType : int32_t {
    None = 0,
    Coin = 1,
    Diamond = 2,
    Skin = 3,
    Ticket = 4,  ///< hearts (lives)
    UnlimitedTicket = 5,
    Erase = 6,
    Hint = 7,
    AvatarIcon = 8,
    FrameAvatar = 9,
    BoosterBomb = 10,
    BoosterShake = 11,
    BoosterUpgrade = 12,
    BoosterRemove = 13,
};

}  // namespace LoomkitSample::Scripts::UI::ResourcesItems

ORCHARD_ENUM_NAMES(
    LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType,
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::None, "None"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::Coin, "Coin"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::Diamond, "Diamond"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::Skin, "Skin"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::Ticket, "Ticket"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::UnlimitedTicket, "UnlimitedTicket"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::Erase, "Erase"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::Hint, "Hint"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::AvatarIcon, "AvatarIcon"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::FrameAvatar, "FrameAvatar"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::BoosterBomb, "BoosterBomb"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::BoosterShake, "BoosterShake"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::BoosterUpgrade, "BoosterUpgrade"},
    {LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType::BoosterRemove, "BoosterRemove"});
