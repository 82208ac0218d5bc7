// The one entry point of the game's haptics: a strength becomes a pulse, played only while the player's
// haptics setting (GameData::Vibrate) is on.
//
//   VibrationManager::Instance()->Vibrate(HapticType::Sort);   // a 50 ms tap when haptics are on
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "framework/haptics/HapticType.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Vibration {

class VibrationManager : public SingletonBehaviour<VibrationManager> {
    ORCHARD_TYPE(VibrationManager, "Loomkit.Vibration.VibrationManager")

public:
    /// Plays the pulse of `type` when the haptics setting is on: Sort 50 ms, Medium 100 ms, Hard 150 ms,
    /// None nothing. Before the bridge is ready (this manager has not started yet) the pulse is skipped.
    void Vibrate(HapticType type);

protected:
    /// Readies the vibrator bridge (once per run).
    void Start() override;
};

}  // namespace Loomkit::Vibration
