// Where fruits come from: the pool key of a fruit id and the pooled fruit of the selected theme.
#pragma once

#include "framework/pool/ePoolKey.h"
#include "platform/engine/Transform.h"

namespace LoomkitSample::GamePlay {

class FruitController;

/// The pool key of fruit `idFruit`: Fruit1..Fruit12; an id outside 2..12 gives Fruit1.
Loomkit::ObjectPool::Scripts::ePoolKey FruitPoolKey(int idFruit);

/// The pooled fruit of `idFruit` in the selected theme, under `parent`; nullptr (logged by the pool) when
/// the pool has none or the object is not a fruit.
FruitController* TakeFruit(int idFruit, Transform* parent);

}  // namespace LoomkitSample::GamePlay
