/*
 * OnEnable switches the sparkle off before starting the routine that waits and switches it on, so
 * each enabling replays the effect.
 */
#include "game/ui/CoinIconUI.h"

namespace LoomkitSample::GamePlay::UI {

void CoinIconUI::OnEnable() {
    if (GameObject* sparkle = vfx.get()) sparkle->SetActive(false);
    StartRoutine(ShowVfx());
}

Routine CoinIconUI::ShowVfx() {
    co_await WaitSeconds(SparkleDelay);
    if (GameObject* sparkle = vfx.get()) sparkle->SetActive(true);
}

}  // namespace LoomkitSample::GamePlay::UI
