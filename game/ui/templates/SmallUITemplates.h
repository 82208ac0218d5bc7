// The templates of the framework's small UI pieces in the game's look: a two-state toggle switching two
// object lists, a panel with a close button, a coin icon that follows a target through another canvas,
// and a masked three-page scroll view with its dots and arrows. Nothing in the game opens them yet;
// RegisterSmallUITemplates makes them available by name.
//
//   RegisterSmallUITemplates();
//   GameObject* pager = Prefabs::Instantiate(kScrollSnapRect3Template, canvasRoot);
#pragma once

namespace LoomkitSample::GamePlay::UI {

inline constexpr const char* kToggleObjectTemplate = "UI/ToggleObject";
inline constexpr const char* kCloseBtnTemplate = "UI/CloseBtnPanel";
inline constexpr const char* kFollowFromManyCanvasTemplate = "UI/FollowFromManyCanvas";
inline constexpr const char* kScrollSnapRect3Template = "UI/ScrollSnapRect3";

/// Registers the four templates above; a name already registered is left as it is. They use the game's
/// art by name (Art::RegisterGameArt first).
void RegisterSmallUITemplates();

}  // namespace LoomkitSample::GamePlay::UI
