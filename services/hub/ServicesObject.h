// The services object of the app: the remote configuration, the analytics hub, the time-scale owner and
// the services hub on one persistent object, the hub's canvas as its first child, the advertisement
// adapters its settings ask for (ApplyMediation), the cross-promotion, and the no-network and new-version
// checks with their popups on the hub's canvas. The first scene builds it once:
//
//   if (!API::IsInstanceValid()) BuildServicesObject();
#pragma once

class GameObject;

namespace Loomkit::APIs::Scripts {

/// Builds the services object (persistent) and returns it.
GameObject* BuildServicesObject();

}  // namespace Loomkit::APIs::Scripts
