/*
 * Checks reachability a single time, in Start, and activates the popup when the device is offline;
 * a connection lost later is not noticed here.
 */
#include "framework/popups/InternetChecker.h"

#include "platform/engine/Log.h"
#include "platform/net/Reachability.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

bool InternetChecker::HasTurnOffInternet() {
    // Any other reachability value counts as online.
    return Reachability::internetReachability() == NetworkReachability::NotReachable;
}

void InternetChecker::Start() {
    if (!HasTurnOffInternet()) return;
    GameObject* popup = noInternetPopup.get();
    if (!popup) {
        Debug::LogWarning("InternetChecker: the device is offline but no no-network popup is set");
        return;
    }
    popup->SetActive(true);
}

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
