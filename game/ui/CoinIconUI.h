// A coin sprite's sparkle: hidden each time the coin is switched on, shown again 0.2 s (scaled time) later.
// Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::GamePlay::UI {

class CoinIconUI : public MonoBehaviour {
    ORCHARD_TYPE(CoinIconUI, "LoomkitSample.GamePlay.UI.CoinIconUI")
public:
    /// How long the sparkle stays hidden after the coin is switched on, in scaled seconds.
    static constexpr float SparkleDelay = 0.2f;

    /// The sparkle object (a child of the coin).
    Ref<GameObject> vfx;

protected:
    /// Hides the sparkle and starts the wait that shows it again.
    void OnEnable() override;

private:
    Routine ShowVfx();
};

}  // namespace LoomkitSample::GamePlay::UI
