// The scene loader: loads the game's scenes asynchronously, holds a loaded scene back until it may be
// shown, optionally covers the change with the loading curtain, and runs callbacks when a load ends. It owns
// the scene names. Persistent: its object survives every scene load, and so do the load routines it hosts.
// Main thread only.
//
//   SceneLoadManager::Instance()->LoadSceneGamePlay(false);       // loads, holds at 0.9
//   SceneLoadManager::Instance()->SetActiveScene(SceneLoadManager::nameSceneGamePlay);   // shows it
//   SceneLoadManager::Instance()->LoadSceneLevel(3, true, LoadSceneMode::Single, true);  // behind the
//   curtain
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "framework/scenes/SceneNames.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::Scripts::LoadScene {

class SceneLoadManager : public SingletonBehaviour<SceneLoadManager> {
    ORCHARD_TYPE(SceneLoadManager, "LoomkitSample.Scripts.LoadScene.SceneLoadManager")

public:
    using Action = std::function<void()>;

    /// The splash, the first scene of the app.
    static inline const std::string nameSceneSpl = "SPL";
    static inline const std::string nameSceneGamePlay = "GamePlay";
    static inline const std::string nameSceneHome = "Home";
    /// Followed by a level number.
    static inline const std::string nameSceneLevel = "Level_";

    /// One requested load.
    struct SceneInfo {
        std::string sceneName;
        /// The loaded scene may be shown once it is ready.
        bool conditionActiveScene = false;
        /// The engine's operation, once the load has started.
        std::shared_ptr<AsyncOperation> loadingOperation;
        /// Run once the load has started.
        Action callbackStartLoadScene;
        /// Run when the load has ended (several actions may be combined into it).
        Action callbackEndLoadScene;
        /// The curtain covers this load and goes when it ends (or when it fails).
        bool hideTransitionOnEnd = false;
    };

    /// The requests under way, in request order; each name has at most one.
    std::vector<std::shared_ptr<SceneInfo>> listSceneInfo;

    // ---- Loads: activation allowed or held, single or additive, with or without the curtain, and an
    // ---- end delay in real seconds.
    /// The general load. Without the curtain: the activation flag is set and the load starts (a load of the
    /// name already under way only takes the new flag). With the curtain: the curtain is shown first; once it
    /// is, activation is allowed and the load starts (or, when one is under way, that one takes the
    /// curtain's removal); the curtain goes when the load ends. A curtain load with no curtain in the app
    /// logs a warning and loads nothing.
    void LoadSceneWithName(const std::string& name, bool conditionActiveScene = true,
                           LoadSceneMode mode = LoadSceneMode::Single, bool useTransitionFX = false,
                           float delayTimeCallbackEndLoadScene = 0);
    /// LoadSceneWithName of "GamePlay".
    void LoadSceneGamePlay(bool conditionActiveScene = true, LoadSceneMode mode = LoadSceneMode::Single,
                           bool useTransitionFX = false, float delayTimeCallbackEndLoadScene = 0);
    /// LoadSceneWithName of "Home".
    void LoadSceneHome(bool conditionActiveScene = true, LoadSceneMode mode = LoadSceneMode::Single,
                       bool useTransitionFX = false, float delayTimeCallbackEndLoadScene = 0);
    /// LoadSceneWithName of "Level_" followed by the level number.
    void LoadSceneLevel(int level, bool conditionActiveScene = true,
                        LoadSceneMode mode = LoadSceneMode::Single, bool useTransitionFX = false,
                        float delayTimeCallbackEndLoadScene = 0);
    /// LoadSceneWithName of the active scene: a reload.
    void LoadCurrentScene(bool conditionActiveScene = true, LoadSceneMode mode = LoadSceneMode::Single,
                          bool useTransitionFX = false, float delayTimeCallbackEndLoadScene = 0);
    /// The start-up load: times the loading for "level" on the first launch, else for "home" with the
    /// bottom banner; then loads "GamePlay", shown at once, single, no curtain, no delay.
    void LoadSceneStart();

    // ---- Activation ----
    /// Allows the activation of the name's request when there is one; otherwise nothing.
    void SetActiveScene(const std::string& name);
    /// Sets the name's activation flag (making a request when there is none). Allowing runs
    /// SetBeforeActiveScene first and adds SetAfterActiveScene to the request's end callback, keeping the
    /// callbacks already there.
    void SetConditionActiveScene(const std::string& name, bool condition);
    /// SetActiveScene of "Level_" and the current level on the first launch, else of "Home".
    void ActiveSceneStart();
    /// Display counters back to the balances (when the game data exists), then the event ResetTime.
    void SetBeforeActiveScene();
    /// Nothing.
    void SetAfterActiveScene();

    // ---- Requests ----
    /// The request of exactly that name, or nullptr.
    std::shared_ptr<SceneInfo> GetSceneInfo(const std::string& name) const;
    /// Removes the request of exactly that name (the last one when, against the rule, there are several).
    void RemoveSceneInfo(const std::string& name);
    /// Starts the load routine of the name's request unless it already has an operation. A name without a
    /// request logs an error and starts nothing.
    void LoadAsyncScene(const std::string& name, LoadSceneMode mode, float delayTimeCallbackEndLoadScene);

    // ---- The curtain ----
    /// Shows the curtain (when one exists); `callBack` runs once it is shown.
    void ActiveTransitionLoadScene(Action callBack);
    /// Hides the curtain (when one exists); `callBack` runs once it is hidden.
    void DisableTransitionLoadScene(Action callBack);

    // ---- Unloading ----
    /// Unloads an open scene that is not the only one; `callBack` runs once it has gone. A scene that is not
    /// open (or has unsaved changes) logs "Scene <name> does not exist or has been activated".
    void UnloadSceneWithName(const std::string& name, Action callBack = nullptr);
    /// Always true.
    bool HaveScene(const std::string& name) const;

protected:
    /// Marks the loader's object persistent.
    void OnAwakeInstance() override;

private:
    Routine LoadRoutine(std::string name, LoadSceneMode mode, float delayTimeCallbackEndLoadScene);
    Routine UnloadRoutine(std::string name, Action callBack);
    /// The curtain is fully shown: the curtain path of LoadSceneWithName.
    void OnTransitionShown(const std::string& name, LoadSceneMode mode, float delayTimeCallbackEndLoadScene);
    /// Ends a request whose load gave no operation: removed, and its curtain hidden.
    void FailRequest(const std::shared_ptr<SceneInfo>& info);
};

}  // namespace LoomkitSample::Scripts::LoadScene
