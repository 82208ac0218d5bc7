// The identifiers of the game's notification bus. In-memory keys only: never stored or sent.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace LoomkitSample::Scripts::Enum {

// Each value keys its own listener list in the dispatcher. A post hands its untyped arguments
// straight through, so the poster and the listeners of an event must agree on their count, order
// and exact types; a mismatch shows only at run time, when a listener reads them.
enum class EventID : int32_t {
    // Zero is a real event, not a "none" value: a zero-initialised EventID means UpdateData.
    UpdateData = 0,
    // 1 is reserved.
    BannerShowing = 2,  ///< argument: bool, the banner is shown
    PauseGame = 3,
    ContinueGame = 4,
    PlayerRevive = 5,
    ChangeCamera = 6,
    Slomotion = 7,
    ResetTime = 8,
    UpdateCanvas = 9,
    // Post a std::string, not a bare literal: std::any stores a literal as const char*, and
    // EventArg<std::string> then throws std::bad_any_cast.
    ShowToast = 10,  ///< argument: std::string, the toast message
    ShowSpendItemUI = 11,
    Mute = 12,
    Unmute = 13,
    SafeAreaChange = 14,
    CheckLanguage = 15,
    DoneOneSeat = 16,
    UpdateTicket = 17,
    UpdateBooster = 18,
    // A separate key from UpdateData: posting or removing one leaves the other's listeners alone.
    UpdateDataSmooth = 19,
    UnlockSkin = 20,
    Lose = 21,
    // The highest number so far; a new event takes 23, since 1 stays reserved.
    ChangeSkin = 22,
};

}  // namespace LoomkitSample::Scripts::Enum

// One row for each enumerator; the reserved 1 has none. The dispatcher's missing-listener warning
// prints the event through EnumName, so add a row along with a new event.
ORCHARD_ENUM_NAMES(LoomkitSample::Scripts::Enum::EventID,
                   {LoomkitSample::Scripts::Enum::EventID::UpdateData, "UpdateData"},
                   {LoomkitSample::Scripts::Enum::EventID::BannerShowing, "BannerShowing"},
                   {LoomkitSample::Scripts::Enum::EventID::PauseGame, "PauseGame"},
                   {LoomkitSample::Scripts::Enum::EventID::ContinueGame, "ContinueGame"},
                   {LoomkitSample::Scripts::Enum::EventID::PlayerRevive, "PlayerRevive"},
                   {LoomkitSample::Scripts::Enum::EventID::ChangeCamera, "ChangeCamera"},
                   {LoomkitSample::Scripts::Enum::EventID::Slomotion, "Slomotion"},
                   {LoomkitSample::Scripts::Enum::EventID::ResetTime, "ResetTime"},
                   {LoomkitSample::Scripts::Enum::EventID::UpdateCanvas, "UpdateCanvas"},
                   {LoomkitSample::Scripts::Enum::EventID::ShowToast, "ShowToast"},
                   {LoomkitSample::Scripts::Enum::EventID::ShowSpendItemUI, "ShowSpendItemUI"},
                   {LoomkitSample::Scripts::Enum::EventID::Mute, "Mute"},
                   {LoomkitSample::Scripts::Enum::EventID::Unmute, "Unmute"},
                   {LoomkitSample::Scripts::Enum::EventID::SafeAreaChange, "SafeAreaChange"},
                   {LoomkitSample::Scripts::Enum::EventID::CheckLanguage, "CheckLanguage"},
                   {LoomkitSample::Scripts::Enum::EventID::DoneOneSeat, "DoneOneSeat"},
                   {LoomkitSample::Scripts::Enum::EventID::UpdateTicket, "UpdateTicket"},
                   {LoomkitSample::Scripts::Enum::EventID::UpdateBooster, "UpdateBooster"},
                   {LoomkitSample::Scripts::Enum::EventID::UpdateDataSmooth, "UpdateDataSmooth"},
                   {LoomkitSample::Scripts::Enum::EventID::UnlockSkin, "UnlockSkin"},
                   {LoomkitSample::Scripts::Enum::EventID::Lose, "Lose"},
                   {LoomkitSample::Scripts::Enum::EventID::ChangeSkin, "ChangeSkin"});
