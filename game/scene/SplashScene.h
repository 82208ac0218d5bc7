// The splash scene "SPL", the first scene of every run: it brings up the objects that live as long as the
// app (the network-time service, the game data, the routine runner, the services hub, the scene loader and
// its loading curtain), each only when it does not exist yet, then shows the splash picture with its
// progress bar, filled by the start-up sequence, which hands over to the game scene.
#pragma once

#include "framework/scenes/SplashSceneManager.h"
#include "platform/engine/Object.h"

namespace LoomkitSample::GamePlay {

/// Handles to the parts of a built splash.
struct SplashSceneParts {
    Ref<Loomkit::Assistants::SplashSceneManager> manager;
    Ref<Image> picture;
    Ref<Image> fill;
};

/// Makes the app's persistent objects that are missing: DateTimeManager, GameData, RoutineRunner, the
/// services object, SceneLoadManager and LoadingTransitionFX (also what a test that builds the game scene
/// alone calls).
void BuildPersistentObjects();

/// Builds the splash in the current scene (call it from a scene builder): the persistent objects, then
/// the splash's canvas and its sequence.
SplashSceneParts BuildSplashScene();

}  // namespace LoomkitSample::GamePlay
