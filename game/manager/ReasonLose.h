// Why a game ended.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace LoomkitSample::GamePlay::Manager {

// Holds the outcome that GameManager keeps from None onward and hands to the services hub as text.
enum class ReasonLose : int32_t { None = 0, lose = 1, restart = 2, quit = 3, exit = 4 };

}  // namespace LoomkitSample::GamePlay::Manager

// Pairs each value with the text ReasonLoseName returns; keep "None" spelled this way, since that
// method returns the same literal when no manager exists.
ORCHARD_ENUM_NAMES(LoomkitSample::GamePlay::Manager::ReasonLose,
                   {LoomkitSample::GamePlay::Manager::ReasonLose::None, "None"},
                   {LoomkitSample::GamePlay::Manager::ReasonLose::lose, "lose"},
                   {LoomkitSample::GamePlay::Manager::ReasonLose::restart, "restart"},
                   {LoomkitSample::GamePlay::Manager::ReasonLose::quit, "quit"},
                   {LoomkitSample::GamePlay::Manager::ReasonLose::exit, "exit"});
