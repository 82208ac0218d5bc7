/*
 * Ties the popup's visibility to one pause request. OnEnable adds a 0 to the TimeManager, and a
 * successful retry or OnDisable, whichever comes first, removes it. _holdsTimeScale records that
 * the request is out, so Add and Remove stay paired.
 */
#include "services/connectivity/InternetPopUp.h"

#include "platform/anim/Tween.h"
#include "services/common/PopupKit.h"
#include "services/connectivity/InternetChecker.h"
#include "services/hub/API.h"
#include "services/time/TimeManager.h"

namespace Loomkit::APIs::Scripts {

namespace {

/// The hub hides the MREC; no hub: nothing to hide.
void HideMrec() {
    if (API* api = API::Existing()) api->HideMrec();
}

}  // namespace

GameObject* InternetPopUp::Build(Transform* parent) {
    RectTransform* root = PopupKit::MakeScreen(kName, parent);
    root->gameObject()->SetActive(false);  // built hidden: no pause until it is shown
    RectTransform* panel = PopupKit::MakePanel(root, {860, 640});
    PopupKit::MakeLabel("Title", panel, "NO INTERNET", 80, {0, 210}, {780, 120});
    PopupKit::MakeLabel("Message", panel, "Please check your connection and try again.", 50, {0, 40},
                        {740, 200}, true);
    auto* popup = root->gameObject()->AddComponent<InternetPopUp>();
    popup->retryButton = PopupKit::MakeButton("RetryButton", panel, "RETRY", PopupKit::Green(), {0, -200});
    return root->gameObject();
}

void InternetPopUp::Start() {
    // The flag is set only when a button was there to bind, so the listener is added at most once.
    if (_bound) return;
    if (Button* retry = retryButton.get()) {
        retry->onClick().AddListener([this] { RetryClick(); });
        _bound = true;
    }
}

void InternetPopUp::OnEnable() {
    transform()->SetAsLastSibling();
    // A request that is still held is not added again, because ReleaseTimeScale removes just one.
    if (!_holdsTimeScale) {
        if (TimeManager* time = TimeManager::Instance()) {
            time->Add(0);
            _holdsTimeScale = true;
        }
    }
    HideMrec();
    // A timed call, not a routine: it still runs when the popup has been closed before it is due.
    DOTween::DelayedCall(kSecondHideDelay, [] { HideMrec(); });
}

void InternetPopUp::OnDisable() {
    ReleaseTimeScale();
}

void InternetPopUp::ReleaseTimeScale() {
    if (!_holdsTimeScale) return;
    // Cleared before the removal, so the OnDisable that follows a successful retry finds nothing
    // left to give back.
    _holdsTimeScale = false;
    if (TimeManager* time = TimeManager::Existing()) time->Remove(0);
}

void InternetPopUp::RetryClick() {
    const InternetChecker* checker = InternetChecker::Existing();
    // Without a checker there is no on/off switch to respect, so the platform's answer decides
    // alone.
    const bool stillOffline =
        checker ? checker->HasTurnOffInternet() : InternetChecker::SHasTurnOffInternet();
    if (stillOffline) return;
    ReleaseTimeScale();
    gameObject()->SetActive(false);
}

}  // namespace Loomkit::APIs::Scripts
