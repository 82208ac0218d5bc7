// The small services of the services object: the no-network check and the version check with their
// popups on the hub's canvas, and the mark that keeps the object across scene loads.
//
//   API* hub = services->AddComponent<API>();
//   AttachServicePopups(hub);
#pragma once

namespace Loomkit::APIs::Scripts {

class API;

/// Adds DontDestroy, InternetChecker and NewVersionChecker to the hub's object and builds their popups
/// (hidden) under the hub's popup parent. Called once, when the services object is built.
void AttachServicePopups(API* hub);

}  // namespace Loomkit::APIs::Scripts
