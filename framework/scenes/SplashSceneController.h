// The splash scene's own component: one per splash, with no behaviour of its own.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::Scripts::SplashScene {

class SplashSceneController : public SingletonBehaviour<SplashSceneController> {
    ORCHARD_TYPE(SplashSceneController, "LoomkitSample.Scripts.SplashScene.SplashSceneController")
};

}  // namespace LoomkitSample::Scripts::SplashScene
