/*
 * Maps a haptic strength to one of the fixed pulses, after checking the player's setting. Start
 * readies the bridge that those pulses go through.
 */
#include "framework/haptics/VibrationManager.h"

#include "framework/data/GameData.h"
#include "framework/haptics/Vibration.h"

namespace Loomkit::Vibration {

using LoomkitSample::GameDataScripts::Scripts::GameData;

void VibrationManager::Start() {
    Vibration::Init();
}

void VibrationManager::Vibrate(HapticType type) {
    if (type == HapticType::None) return;
    GameData* data = GameData::Instance();
    // The setting is read at every call, so switching it takes effect with the next pulse; without
    // game data nothing plays.
    if (!data || !data->Vibrate()) return;
    switch (type) {
        case HapticType::Sort:
            Vibration::VibrateNormal();
            break;
        case HapticType::Medium:
            Vibration::VibratePop();
            break;
        case HapticType::Hard:
            Vibration::VibratePeek();
            break;
        case HapticType::None:
            break;
    }
}

}  // namespace Loomkit::Vibration
