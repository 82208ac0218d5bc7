/*
 * Makes the singleton's object persistent from OnAwakeInstance, so scene loads keep it.
 */
#include "services/common/DontDestroy.h"

#include "platform/engine/GameObject.h"

namespace Loomkit::APIs::Scripts {

void DontDestroy::OnAwakeInstance() {
    Object::DontDestroyOnLoad(gameObject());
}

}  // namespace Loomkit::APIs::Scripts
