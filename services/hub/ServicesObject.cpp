#include "services/hub/ServicesObject.h"

#include "platform/engine/GameObject.h"
#include "services/analytics/TrackingManager.h"
#include "services/common/ServicePopups.h"
#include "services/hub/API.h"
#include "services/remote_config/FirebaseRemote.h"
#include "services/time/TimeManager.h"

namespace Loomkit::APIs::Scripts {

GameObject* BuildServicesObject() {
    GameObject* services = GameObject::Create("APIs");
    Object::DontDestroyOnLoad(services);
    services->AddComponent<LoomkitSample::Scripts::FirebaseServices::FirebaseRemote>();
    services->AddComponent<Analytics::Analytics::TrackingManager>();
    services->AddComponent<TimeManager>();
    API* hub = services->AddComponent<API>();
    hub->HubCanvas();
    AttachServicePopups(hub);
    hub->APIPlayerSetting().ApplyMediation(hub);
    return services;
}

}  // namespace Loomkit::APIs::Scripts
