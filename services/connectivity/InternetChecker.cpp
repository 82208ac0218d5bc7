/*
 * Start and each regained focus lead into one check, which only switches the popup object on; the
 * popup's own OnEnable then pauses the game. The same HasTurnOffInternet answer later decides
 * whether the popup's retry may close it.
 */
#include "services/connectivity/InternetChecker.h"

#include "platform/engine/Log.h"
#include "platform/net/Reachability.h"

namespace Loomkit::APIs::Scripts {

bool InternetChecker::SHasTurnOffInternet() {
    return Reachability::internetReachability() == NetworkReachability::NotReachable;
}

void InternetChecker::Start() {
    CheckInternet();
}

void InternetChecker::OnApplicationFocus(bool focus) {
    if (focus) CheckInternet();
}

void InternetChecker::CheckInternet() {
    if (!HasTurnOffInternet()) return;
    GameObject* popup = noInternetPopup.get();
    if (!popup) {
        Debug::LogWarning("InternetChecker: the device is offline but there is no no-network popup to show");
        return;
    }
    popup->SetActive(true);
}

}  // namespace Loomkit::APIs::Scripts
