// Drives a popup's opening and closing clips. The popup's animator has the states "OpenPopup" and
// "ClosePopup" and bool parameters of the same names; events placed in the clips call the four entry
// points below, which show the full-screen click blocker while a clip plays and run the popup's callbacks.
// Put this component on the animator's object: animation events reach the components of that object.
//
//   void MyPopup::OnEnable() { _anim->OpenAnimator(); }                 // opening clip
//   void MyPopup::CloseClick() { _anim->CloseAnimator(); }              // closing clip; its end event...
//   _anim->SetEventEndAnimClosePopup([this] { BaseUI::Pop(); });        // ...closes the popup
#pragma once

#include <functional>

#include "platform/anim/Animator.h"
#include "platform/anim/Ease.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::UI::Scripts::Menu_Popup {

class PopupAnimatorController : public MonoBehaviour {
    ORCHARD_TYPE(PopupAnimatorController, "Loomkit.UI.Scripts.Menu_Popup.PopupAnimatorController")

public:
    using Callback = std::function<void()>;

    /// The state and bool parameter of the opening clip.
    static constexpr const char* openBool = "OpenPopup";
    /// The state and bool parameter of the closing clip.
    static constexpr const char* closeBool = "ClosePopup";

    /// The popup's animator, its invisible full-screen click blocker and its content rectangle.
    Ref<Animator> animator;
    Ref<GameObject> blockClickObj;
    Ref<RectTransform> mainContentRect;
    /// Run by the entry points below when set.
    Callback eventStartAnimOpenPopup;
    Callback eventEndAnimOpenPopup;
    Callback eventStartAnimClosePopup;
    Callback eventEndAnimClosePopup;

    /// Sets the callback run at the start of the opening clip.
    void SetEventStartAnimOpenPopup(Callback callback) { eventStartAnimOpenPopup = std::move(callback); }
    /// Sets the callback run at the end of the opening clip.
    void SetEventEndAnimOpenPopup(Callback callback) { eventEndAnimOpenPopup = std::move(callback); }
    /// Sets the callback run at the start of the closing clip.
    void SetEventStartAnimClosePopup(Callback callback) { eventStartAnimClosePopup = std::move(callback); }
    /// Sets the callback run at the end of the closing clip.
    void SetEventEndAnimClosePopup(Callback callback) { eventEndAnimClosePopup = std::move(callback); }

    /// Resets the animator (parameters and pose), applies it, and plays "OpenPopup" from its start.
    void OpenAnimator();
    /// The same with "ClosePopup".
    void CloseAnimator();
    /// Opening clip's start event: runs its callback, then shows the click blocker.
    void StartEventAnimOpenPopup();
    /// Opening clip's end event: hides the click blocker, then runs its callback.
    void EndEventAnimOpenPopup();
    /// Closing clip's start event: runs its callback, then shows the click blocker.
    void StartEventAnimClosePopup();
    /// Closing clip's end event: hides the blocker, runs its callback, then clears both bool parameters.
    void EndEventAnimClosePopup();
    /// Switches the animator on or off.
    void SetEnableAnimator(bool value);
    /// Stops the content's tweens, puts it at anchored (0, 0) and shakes it there (no snapping, fading out).
    void Shake(float duration, Vector2 strength, int vibratio, float randomness, Ease easeMove);

protected:
    /// Makes the four entry points callable from animation events.
    void Awake() override;
    /// A popup switched off while it was open (not closing) plays its closing clip.
    void OnDisable() override;

private:
    void PlayFromStart(const char* state);
    static void SetShown(GameObject* go, bool shown);
};

}  // namespace Loomkit::UI::Scripts::Menu_Popup
