/*
 * Puts the connectivity and version checks on the hub's own object and hands each one the popup it
 * is to show, built under the hub's popup parent.
 */
#include "services/common/ServicePopups.h"

#include "services/common/DontDestroy.h"
#include "services/connectivity/InternetChecker.h"
#include "services/connectivity/InternetPopUp.h"
#include "services/hub/API.h"
#include "services/version/NewVersionChecker.h"
#include "services/version/NewVersionUpdatePopup.h"

namespace Loomkit::APIs::Scripts {

void AttachServicePopups(API* hub) {
    if (!hub) return;
    GameObject* services = hub->gameObject();
    Transform* parent = hub->PopupParent();
    services->AddComponent<DontDestroy>();
    auto* internet = services->AddComponent<InternetChecker>();
    // An offline check that finds this reference empty only logs a warning.
    internet->noInternetPopup = InternetPopUp::Build(parent);
    auto* version = services->AddComponent<NewVersionChecker>();
    version->newVersionUpdatePopup = NewVersionUpdatePopup::Build(parent);
}

}  // namespace Loomkit::APIs::Scripts
