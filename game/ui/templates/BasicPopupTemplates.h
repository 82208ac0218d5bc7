// The templates of the framework's basic popups in the game's look: the leave/replay/give-up confirmation,
// the reward popup, the victory popup and the sample no-network popup. Nothing in the game opens them yet;
// RegisterBasicPopupTemplates makes them available by name.
//
//   RegisterBasicPopupTemplates();
//   GameObject* popup = Prefabs::Instantiate(kRewardPopupTemplate, canvasRoot);
#pragma once

namespace LoomkitSample::GamePlay::UI {

inline constexpr const char* kAreYouSurePopupTemplate = "UI/AreYouSurePopup";
inline constexpr const char* kRewardPopupTemplate = "UI/RewardPopup";
inline constexpr const char* kVictoryPopupTemplate = "UI/VictoryPopup";
inline constexpr const char* kSampleInternetPopupTemplate = "UI/SampleInternetPopup";

/// Registers the four templates above; a name already registered is left as it is. They use the game's
/// art by name (Art::RegisterGameArt first).
void RegisterBasicPopupTemplates();

}  // namespace LoomkitSample::GamePlay::UI
