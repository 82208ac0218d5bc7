// The components without behaviour have no code of their own; building this unit keeps their header honest.
#include "framework/canvas/SmallSceneComponents.h"
