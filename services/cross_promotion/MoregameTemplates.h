// The cross-promotion's view templates, drawn in code: the full-screen view (landscape and portrait
// contents, close and download buttons), a list item (icon and name) and a strip slot (an icon button).
// Register() makes them known to Prefabs (once per engine run).
#pragma once

namespace MoregameTemplates {

inline constexpr const char* kFull = "MoregameFull";
inline constexpr const char* kItem = "MoregameItem";
inline constexpr const char* kSlot = "MoregameSlot";

/// Registers the three templates unless they are registered already.
void Register();

}  // namespace MoregameTemplates
