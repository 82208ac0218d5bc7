// The loading curtain: a full-screen cover over a scene change made behind it. While shown it counts a
// progress bar from 0 to 100 % (from its second use in a run) and frames the medium-rectangle
// advertisement, which it asks the services hub for. It sits on its own canvas above everything, its first
// child is the curtain itself, and its object is persistent like the scene loader's. Main thread only.
//
//   LoadingTransitionFX::Create();                                  // at start-up, once
//   LoadingTransitionFX::Instance()->ActiveLoading([] { /* covered: swap the scene */ });
//   LoadingTransitionFX::Instance()->DisableLoading(nullptr);       // 0.1 s (first use) or 2 s later
#pragma once

#include <functional>

#include "core/singletons/SingletonBehaviour.h"
#include "core/ui/ProgressBar.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Loomkit::TransitionFX::Scripts {

class LoadingTransitionFX : public SingletonBehaviour<LoadingTransitionFX> {
    ORCHARD_TYPE(LoadingTransitionFX, "Loomkit.TransitionFX.Scripts.LoadingTransitionFX")

public:
    using Action = std::function<void()>;
    using ProgressBar = QuorrinUlts::UI_Utility::ProgressBar;

    /// The object's name, and its canvas's sorting order (above every screen and the hub's canvas).
    static constexpr const char* kObjectName = "LoadingTransitionFX";
    static constexpr int kSortingOrder = 1000;
    /// Seconds before the curtain counts as shown (unscaled).
    static constexpr float kShowDelay = 0.1f;
    /// Seconds before the curtain goes on its first use, and on later ones (unscaled).
    static constexpr float kFirstHideDelay = 0.1f;
    static constexpr float kHideDelay = 2.0f;
    /// Seconds of the progress count (scaled), and the frame sizing's delay after enabling (scaled).
    static constexpr float kCountDuration = 2.0f;
    static constexpr float kSizeDelay = 0.1f;
    /// The advertisement slot's half width and height in density-independent pixels.
    static constexpr float kMrecHalfWidthDp = 150.0f;
    static constexpr float kMrecHeightDp = 250.0f;

    // Set by the scene (Create sets them all).
    Ref<Animator> _animator;
    Ref<ProgressBar> _progressBar;
    Ref<Text> _txtProgress;
    /// Hidden at creation; never shown by code.
    Ref<GameObject> _native;
    /// Where the advertisement slot's bottom centre sits.
    Ref<RectTransform> _posMrec;
    /// The frame sized to the advertisement slot.
    Ref<RectTransform> _mrecSize;
    /// The canvas that holds the curtain.
    Ref<RectTransform> _canvasRect;

    /// Run once the curtain is shown, and once it is hidden.
    Action callBackEndAnimInEvent;
    Action callBackEndAnimOutEvent;
    /// True until the first hide: the curtain's first use in the run.
    bool _isLoadStart = true;

    /// Builds the curtain's persistent object: its canvas on top, the hidden curtain (first child) with its
    /// backdrop, progress bar, percentage, the advertisement frame and its anchor point. Returns the
    /// instance (an existing one when there is one already).
    static LoadingTransitionFX* Create();

    /// Shows the curtain at once and asks for the medium rectangle; `callBack` runs once it counts as shown
    /// (0.1 s later). Called again before that, both callbacks run then. From the second use on, the bar
    /// counts 0 to 100 % over 2 s (restarted by each call).
    void ActiveLoading(Action callBack);
    /// Hides the curtain and the medium rectangle after 0.1 s on the first use and 2 s afterwards (unscaled);
    /// then `callBack` runs.
    void DisableLoading(Action callBack);
    /// Runs and clears callBackEndAnimInEvent.
    void EndLoadingInAnimEvent();
    /// Runs and clears callBackEndAnimOutEvent.
    void EndLoadingOutAnimEvent();

    /// The curtain object (the first child), or nullptr.
    GameObject* Curtain() const;
    /// Whether the curtain is shown.
    bool IsShowing() const;
    /// The value the bar and the label show (0..100).
    int ProgressValue() const { return _progressValue; }

protected:
    /// Marks the object persistent and hides `_native`.
    void OnAwakeInstance() override;
    /// Sizes the advertisement frame 0.1 s later.
    void OnEnable() override;

private:
    /// Sizes `_mrecSize` to the slot: 300 by 250 dp, centred on `_posMrec`, its bottom there.
    void SizeMrecFrame();
    /// The viewport point (0..1) of `_posMrec` within the canvas.
    Vector3 MrecViewportPoint() const;
    void ShowProgress(int value);

    Tween _countTween;
    RoutineHandle _showDelay;
    RoutineHandle _hideDelay;
    int _progressValue = 0;
};

}  // namespace Loomkit::TransitionFX::Scripts
