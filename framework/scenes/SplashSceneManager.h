// The splash's start-up sequence: a second after the splash starts it begins timing the start-up loading
// for analytics ("app_open"), fills its progress image over `maxTimeWaitLoadSceneStart` seconds, then closes
// the window in which an app-open advertisement may still appear for the start, reports the loading as
// finished and hands over to the scene loader, which loads the game scene. Every wait and the fill run on
// real time, so an advertisement that stops the game's clock does not stretch them. Main thread only.
//
//   auto* splash = root->AddComponent<SplashSceneManager>();
//   splash->fillImage = image;              // a filled image; the sequence starts with the component
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "core/ui/ProgressBar.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Loomkit::Assistants {

class SplashSceneManager : public SingletonBehaviour<SplashSceneManager> {
    ORCHARD_TYPE(SplashSceneManager, "Loomkit.Assistants.SplashSceneManager")

public:
    /// Real seconds between the start and the beginning of the fill.
    static constexpr float kStartDelay = 1.0f;
    /// The start-up loading timer's limit, in real seconds.
    static constexpr float kAppOpenLoadingLimit = 10.0f;
    static constexpr float kDefaultFillSeconds = 4.0f;

    /// Length of the fill, in real seconds. A value that is negative or not a number is logged and the
    /// default taken.
    float maxTimeWaitLoadSceneStart = kDefaultFillSeconds;
    /// Whether the sequence ends by loading the start scene.
    bool loadSceneStart = true;
    /// The progress image, filled from its current amount to 1.
    Ref<Image> fillImage;
    /// Present for the splash's layout; the sequence does not drive them.
    Ref<QuorrinUlts::UI_Utility::ProgressBar> _progressBar;
    Ref<Text> _txtProgress;

protected:
    /// Runs the start-up sequence.
    void Start() override;
    void OnDestroy() override;

private:
    Routine StartSequence();
    float FillSeconds() const;

    Tween _fillTween;
};

}  // namespace Loomkit::Assistants
