#include "services/hub/ServicesObject.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "services/analytics/TrackingManager.h"
#include "services/common/DontDestroy.h"
#include "services/connectivity/InternetChecker.h"
#include "services/connectivity/InternetPopUp.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/hub/API.h"
#include "services/remote_config/FirebaseRemote.h"
#include "services/time/TimeManager.h"
#include "services/version/NewVersionChecker.h"
#include "services/version/NewVersionUpdatePopup.h"

namespace Loomkit::APIs::Scripts {

GameObject* BuildServicesObject() {
    GameObject* services = GameObject::Create("APIs");
    services->AddComponent<DontDestroy>();
    services->AddComponent<LoomkitSample::Scripts::FirebaseServices::FirebaseRemote>();
    services->AddComponent<Analytics::Analytics::TrackingManager>();
    services->AddComponent<TimeManager>();
    API* hub = services->AddComponent<API>();
    Transform* popups = hub->PopupParent();
    hub->APIPlayerSetting().ApplyMediation(hub);
    // The cross-promotion, on the hub's canvas under the popups; it adds its feed to the remote defaults.
    RectTransform* promotion = UIObject::CreateRect("Moregame", popups);
    UIObject::Stretch(promotion);
    promotion->gameObject()->AddComponent<MoregameManager>();
    // The services' popups on the hub's canvas: no network (over a paused game) and a newer version.
    auto* internet = services->AddComponent<InternetChecker>();
    internet->noInternetPopup = InternetPopUp::Build(popups);
    auto* version = services->AddComponent<NewVersionChecker>();
    version->newVersionUpdatePopup = NewVersionUpdatePopup::Build(popups);
    return services;
}

}  // namespace Loomkit::APIs::Scripts
