// One toast on screen: a short message that plays its "ToastAnimation" state and hides itself a second
// later (real time, so it also goes at time scale 0), becoming free for the next toast. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::Scripts::Toast {

class ToastDisplayItemController : public MonoBehaviour {
    ORCHARD_TYPE(ToastDisplayItemController, "LoomkitSample.Scripts.Toast.ToastDisplayItemController")

public:
    /// How long a toast stays, in seconds.
    static constexpr float kShowSeconds = 1.0f;
    /// The animator state every toast plays.
    static constexpr const char* kAnimationState = "ToastAnimation";

    Ref<Animator> animator;
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> canvasGroup;
    Ref<TextGraphic> toastText;

    /// Shows the first text of `mess` (empty text when there is none), plays the animation from its start
    /// and hides after kShowSeconds. Showing again restarts both.
    void ShowToast(const std::vector<std::string>& mess);
    /// The label shows the first text of `mess`, or empty text.
    void SetToastText(const std::vector<std::string>& mess);
    /// Hides the item; it is free for reuse.
    void Disable();

private:
    Routine HideLater();
    RoutineHandle _hide;
};

}  // namespace LoomkitSample::Scripts::Toast
