// The place for resource-loading code: a manager with nothing of its own yet.
#pragma once

#include "core/singletons/SingletonBehaviour.h"

namespace Loomkit::Assistants::Addressable {

class AddressableManager : public SingletonBehaviour<AddressableManager> {
    ORCHARD_TYPE(AddressableManager, "Loomkit.Assistants.Addressable.AddressableManager")
};

}  // namespace Loomkit::Assistants::Addressable
