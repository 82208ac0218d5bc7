/*
 * Runs the splash as one coroutine launched by Start. The bar's tween and the wait beside it are
 * separate timers of equal length, so the sequence moves on even without an image.
 */
#include "framework/scenes/SplashSceneManager.h"

#include <cmath>
#include <string>

#include "framework/data/GameData.h"
#include "framework/scenes/SceneLoadManager.h"
#include "framework/scenes/SplashHooks.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/engine/Log.h"

namespace Loomkit::Assistants {

namespace {

using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GameDataScripts::Scripts::LoadingPlacement;
using LoomkitSample::Scripts::LoadScene::SceneLoadManager;

}  // namespace

void SplashSceneManager::Start() {
    StartRoutine(StartSequence());
}

void SplashSceneManager::OnDestroy() {
    // Stops the tween from writing to the image after the splash has gone.
    _fillTween.Kill();
}

float SplashSceneManager::FillSeconds() const {
    const float seconds = maxTimeWaitLoadSceneStart;
    // Infinity and NaN fail the first test and negatives the second, so -1 gives 4 seconds. Zero
    // is accepted.
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Debug::LogWarning("SplashSceneManager: the fill time " + std::to_string(seconds) +
                      " s is not a length of time; the splash fills over " +
                      std::to_string(int(kDefaultFillSeconds)) + " s");
    return kDefaultFillSeconds;
}

Routine SplashSceneManager::StartSequence() {
    co_await WaitRealSeconds(kStartDelay);
    if (GameData* data = GameData::Instance()) data->CheckLoading(LoadingPlacement::app_open, kAppOpenLoadingLimit);

    // Read once, so the bar and the wait use the same length.
    const float seconds = FillSeconds();
    if (Image* image = fillImage.get()) {
        _fillTween.Kill();
        // Real time, as the wait below: an advertisement that stops the game's clock must not hold the bar.
        _fillTween = DOFillAmount(image, 1.0f, seconds).SetEase(Ease::InQuad).SetUpdate(true);
    }
    co_await WaitRealSeconds(seconds);

    SplashHooks::CloseAppOpenStartWindow();
    // Ends the app_open timing before LoadSceneStart begins its own through the same GameData.
    if (GameData* data = GameData::Instance()) data->LoadingComplete();
    if (loadSceneStart) {
        if (SceneLoadManager* loader = SceneLoadManager::Instance()) loader->LoadSceneStart();
    }
    SplashHooks::MarkSplashAdsShowed();
}

}  // namespace Loomkit::Assistants
