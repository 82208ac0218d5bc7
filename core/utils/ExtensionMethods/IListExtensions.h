// The older list helpers are the current ones under their older namespace.
#pragma once

#include "core/utils/IListExtensions.h"

namespace Loomkit::Assistants::ExtensionMethods {

/// `Move`, `RandomItem`, `RemoveRandom`, `Shuffle` and the rest, exactly as the current list helpers.
using IListExtensions = ::IListExtensions;

}  // namespace Loomkit::Assistants::ExtensionMethods
