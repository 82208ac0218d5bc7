// The push-messaging service's scene component. It holds nothing: the services hub relays the push
// SDK's token and message events.
#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::FirebaseServices {

class FirebaseMessaging : public MonoBehaviour {
    ORCHARD_TYPE(FirebaseMessaging, "Loomkit.APIs.FirebaseServices.FirebaseMessaging")
};

}  // namespace Loomkit::APIs::FirebaseServices
