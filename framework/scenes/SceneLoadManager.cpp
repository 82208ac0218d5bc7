/*
 * Drives scene loads through listSceneInfo, which holds a request for each name. A load first sets
 * the name's activation flag, which creates the request if needed; LoadAsyncScene then starts
 * LoadRoutine, which follows the engine's operation, lets the scene activate once the flag allows
 * it, runs the end callback and drops the request. That order matters, because LoadAsyncScene
 * refuses a name without a request. Behind the curtain the same steps run from the curtain's shown
 * callback, and the curtain's removal is chained onto the end callback.
 */
#include "framework/scenes/SceneLoadManager.h"

#include <algorithm>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "framework/data/GameData.h"
#include "framework/scenes/LoadingTransitionFX.h"
#include "framework/scenes/SceneHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

namespace LoomkitSample::Scripts::LoadScene {

namespace {

using Loomkit::TransitionFX::Scripts::LoadingTransitionFX;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GameDataScripts::Scripts::LoadingPlacement;

/// The start-up loading timer's limit, in real seconds.
constexpr float kStartLoadingLimit = 10.0f;

/// `first`, then `second` (either may be empty).
SceneLoadManager::Action Combine(SceneLoadManager::Action first, SceneLoadManager::Action second) {
    if (!first) return second;
    if (!second) return first;
    // Both actions are moved into the new one, so combined actions can be combined again: adding B
    // to A and then C runs A, B, C. OnTransitionShown relies on this order to hide the curtain
    // after the callbacks that were there before it.
    return [first = std::move(first), second = std::move(second)] {
        first();
        second();
    };
}

}  // namespace

void SceneLoadManager::OnAwakeInstance() {
    // The load routines live on this object: a scene swap must not take them away.
    Object::DontDestroyOnLoad(gameObject());
}

// ---- Loads --------------------------------------------------------------------------------------------

void SceneLoadManager::LoadSceneWithName(const std::string& name, bool conditionActiveScene,
                                         LoadSceneMode mode, bool useTransitionFX,
                                         float delayTimeCallbackEndLoadScene) {
    if (!useTransitionFX) {
        SetConditionActiveScene(name, conditionActiveScene);
        LoadAsyncScene(name, mode, delayTimeCallbackEndLoadScene);
        return;
    }
    // Checked up front because ActiveTransitionLoadScene does nothing without a curtain: its
    // callback would never run and the load would vanish without a trace in the log.
    if (!LoadingTransitionFX::Existing()) {
        Debug::LogWarning("SceneLoadManager: no loading curtain exists; the load of scene " + name +
                          " behind it is not started");
        return;
    }
    Ref<SceneLoadManager> self(this);
    // The callback runs later, when this call's arguments may be gone, so the name is captured by
    // value and the loader through a Ref that is tested before use.
    ActiveTransitionLoadScene([self, name, mode, delayTimeCallbackEndLoadScene] {
        if (SceneLoadManager* loader = self.get())
            loader->OnTransitionShown(name, mode, delayTimeCallbackEndLoadScene);
    });
}

void SceneLoadManager::OnTransitionShown(const std::string& name, LoadSceneMode mode,
                                         float delayTimeCallbackEndLoadScene) {
    SetConditionActiveScene(name, true);
    // Looked up again because the call above may just have created the request.
    std::shared_ptr<SceneInfo> info = GetSceneInfo(name);
    if (!info) return;
    Ref<SceneLoadManager> self(this);
    // The old callback is moved out and the combined one put back in the same statement, so
    // actions added by earlier calls still run, ahead of the curtain's removal.
    info->callbackEndLoadScene = Combine(std::move(info->callbackEndLoadScene), [self] {
        if (SceneLoadManager* loader = self.get()) loader->DisableTransitionLoadScene(nullptr);
    });
    info->hideTransitionOnEnd = true;
    // A load of the name already under way ends the curtain. Otherwise this one starts, also for a request
    // that was only held and never loaded: the curtain must not wait for a load nobody starts.
    LoadAsyncScene(name, mode, delayTimeCallbackEndLoadScene);
}

void SceneLoadManager::LoadSceneGamePlay(bool conditionActiveScene, LoadSceneMode mode, bool useTransitionFX,
                                         float delayTimeCallbackEndLoadScene) {
    LoadSceneWithName(nameSceneGamePlay, conditionActiveScene, mode, useTransitionFX,
                      delayTimeCallbackEndLoadScene);
}

void SceneLoadManager::LoadSceneHome(bool conditionActiveScene, LoadSceneMode mode, bool useTransitionFX,
                                     float delayTimeCallbackEndLoadScene) {
    LoadSceneWithName(nameSceneHome, conditionActiveScene, mode, useTransitionFX,
                      delayTimeCallbackEndLoadScene);
}

void SceneLoadManager::LoadSceneLevel(int level, bool conditionActiveScene, LoadSceneMode mode,
                                      bool useTransitionFX, float delayTimeCallbackEndLoadScene) {
    LoadSceneWithName(nameSceneLevel + std::to_string(level), conditionActiveScene, mode, useTransitionFX,
                      delayTimeCallbackEndLoadScene);
}

void SceneLoadManager::LoadCurrentScene(bool conditionActiveScene, LoadSceneMode mode, bool useTransitionFX,
                                        float delayTimeCallbackEndLoadScene) {
    LoadSceneWithName(SceneManager::activeSceneName(), conditionActiveScene, mode, useTransitionFX,
                      delayTimeCallbackEndLoadScene);
}

void SceneLoadManager::LoadSceneStart() {
    // Read once, so that the timer's placement and the banner follow the same answer.
    const bool firstOpen = SceneHooks::IsFirstOpenTime();
    if (GameData* data = GameData::Instance()) {
        data->CheckLoading(firstOpen ? LoadingPlacement::level : LoadingPlacement::home, kStartLoadingLimit);
    }
    if (!firstOpen) SceneHooks::ShowHomeBanner();
    LoadSceneGamePlay(true, LoadSceneMode::Single, false, 0);
}

// ---- Activation ---------------------------------------------------------------------------------------

void SceneLoadManager::SetActiveScene(const std::string& name) {
    if (GetSceneInfo(name)) SetConditionActiveScene(name, true);
}

void SceneLoadManager::SetConditionActiveScene(const std::string& name, bool condition) {
    // Runs before the flag changes, so the data reset and the ResetTime event come before
    // LoadRoutine can let the scene activate.
    if (condition) SetBeforeActiveScene();
    Ref<SceneLoadManager> self(this);
    Action after = [self] {
        if (SceneLoadManager* loader = self.get()) loader->SetAfterActiveScene();
    };
    if (std::shared_ptr<SceneInfo> info = GetSceneInfo(name)) {
        // The callbacks already there (a curtain's removal among them) stay.
        if (condition) info->callbackEndLoadScene = Combine(std::move(info->callbackEndLoadScene), after);
        // LoadRoutine reads this flag every frame, so a held load reacts to a later call. Setting
        // it to false holds the scene only while the routine has not yet allowed activation; the
        // routine never takes that permission back.
        info->conditionActiveScene = condition;
        return;
    }
    // The new request has no operation yet: it only records the wish, and nothing loads until
    // LoadAsyncScene is called for the name.
    auto info = std::make_shared<SceneInfo>();
    info->sceneName = name;
    info->conditionActiveScene = condition;
    if (condition) info->callbackEndLoadScene = after;
    listSceneInfo.push_back(std::move(info));
}

void SceneLoadManager::ActiveSceneStart() {
    if (SceneHooks::IsFirstOpenTime()) {
        // Level 1 stands in when there is no game data, giving "Level_1"; with a current level of
        // 7 the name is "Level_7". SetActiveScene then ignores the name unless it has a request.
        int level = 1;
        if (GameData* data = GameData::Instance()) level = data->CurrentLevel();
        SetActiveScene(nameSceneLevel + std::to_string(level));
    } else {
        SetActiveScene(nameSceneHome);
    }
}

void SceneLoadManager::SetBeforeActiveScene() {
    // The data is reset before the event goes out, so listeners to ResetTime find it already done.
    // The event is posted even when there is no game data.
    if (GameData* data = GameData::Existing()) data->SetDataFake();
    Loomkit::Assistants::DesignPattern::EventDispatcher::PostEvent(
        LoomkitSample::Scripts::Enum::EventID::ResetTime);
}

void SceneLoadManager::SetAfterActiveScene() {}

// ---- Requests -----------------------------------------------------------------------------------------

std::shared_ptr<SceneLoadManager::SceneInfo> SceneLoadManager::GetSceneInfo(const std::string& name) const {
    for (const auto& info : listSceneInfo)
        if (info && info->sceneName == name) return info;
    return nullptr;
}

void SceneLoadManager::RemoveSceneInfo(const std::string& name) {
    for (auto it = listSceneInfo.rbegin(); it != listSceneInfo.rend(); ++it)
        if (*it && (*it)->sceneName == name) {
            // A reverse iterator's base() points one element past the one it refers to, so it is
            // advanced first. With three requests and a match on the last, it.base() is the end
            // and std::next(it).base() is index 2, the match. The erase invalidates the iterators,
            // hence the immediate return.
            listSceneInfo.erase(std::next(it).base());
            return;
        }
}

void SceneLoadManager::LoadAsyncScene(const std::string& name, LoadSceneMode mode,
                                      float delayTimeCallbackEndLoadScene) {
    std::shared_ptr<SceneInfo> info = GetSceneInfo(name);
    if (!info) {
        Debug::LogError("SceneLoadManager: scene " + name + " has no load request; nothing is loaded");
        return;
    }
    // The running routine keeps the mode and delay it was started with; those of this call are
    // dropped.
    if (info->loadingOperation) return;
    StartRoutine(LoadRoutine(name, mode, delayTimeCallbackEndLoadScene));
}

void SceneLoadManager::FailRequest(const std::shared_ptr<SceneInfo>& info) {
    // Found by pointer, not by name, so a newer request for the same scene is left alone. The end
    // callback does not run for a failed load, which is why the curtain has to be hidden here
    // explicitly.
    auto it = std::find(listSceneInfo.begin(), listSceneInfo.end(), info);
    if (it != listSceneInfo.end()) listSceneInfo.erase(it);
    if (info->hideTransitionOnEnd) DisableTransitionLoadScene(nullptr);
}

Routine SceneLoadManager::LoadRoutine(std::string name, LoadSceneMode mode,
                                      float delayTimeCallbackEndLoadScene) {
    // Holding the shared pointer keeps the request valid for the whole routine, even if
    // UnloadRoutine takes it off the list meanwhile.
    std::shared_ptr<SceneInfo> info = GetSceneInfo(name);
    if (!info) co_return;
    Debug::Log("Scene " + name + " is loading...");
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(name, mode);
    if (!operation) {
        Debug::LogError("Scene " + name + " is Null");
        FailRequest(info);
        co_return;
    }
    // From here on LoadAsyncScene treats the name as loading and starts no second routine for it.
    info->loadingOperation = operation;
    // Set before the first wait, so the scene cannot show itself before the loop has checked the
    // flag.
    operation->SetAllowSceneActivation(false);
    if (info->callbackStartLoadScene) SafeCall(info->callbackStartLoadScene);
    while (!operation->isDone()) {
        // A held load stops at 0.9, so waiting for 1.0 here would never end. With the flag false
        // the loop keeps turning, one pass a frame, until SetConditionActiveScene allows the
        // scene.
        if (operation->progress() >= 0.9f && info->conditionActiveScene)
            operation->SetAllowSceneActivation(true);
        co_await NextFrame();
    }
    if (delayTimeCallbackEndLoadScene > 0) co_await WaitRealSeconds(delayTimeCallbackEndLoadScene);
    // Read only after the delay, so actions added while the scene was loading or waiting are
    // included. The copy keeps the function alive even if a callback replaces the one stored in
    // the request.
    Action end = info->callbackEndLoadScene;
    if (end) SafeCall(end);
    // The request itself goes (not a newer one of the same name made since an unload removed it).
    auto it = std::find(listSceneInfo.begin(), listSceneInfo.end(), info);
    if (it != listSceneInfo.end()) listSceneInfo.erase(it);
}

// ---- The curtain --------------------------------------------------------------------------------------

void SceneLoadManager::ActiveTransitionLoadScene(Action callBack) {
    if (LoadingTransitionFX* curtain = LoadingTransitionFX::Existing())
        curtain->ActiveLoading(std::move(callBack));
}

void SceneLoadManager::DisableTransitionLoadScene(Action callBack) {
    if (LoadingTransitionFX* curtain = LoadingTransitionFX::Existing())
        curtain->DisableLoading(std::move(callBack));
}

// ---- Unloading ----------------------------------------------------------------------------------------

void SceneLoadManager::UnloadSceneWithName(const std::string& name, Action callBack) {
    Scene scene = SceneManager::GetSceneByName(name);
    // Refused before any routine starts, so the request stays on the list and the callback is not
    // run.
    if (!scene.isLoaded() || scene.isDirty()) {
        Debug::LogError("Scene " + name + " does not exist or has been activated");
        return;
    }
    StartRoutine(UnloadRoutine(name, std::move(callBack)));
}

Routine SceneLoadManager::UnloadRoutine(std::string name, Action callBack) {
    // Removed before the unload begins, so a new request for the same name can be made while the
    // old scene is still going and is not deleted with it.
    RemoveSceneInfo(name);
    std::shared_ptr<AsyncOperation> operation = SceneManager::UnloadSceneAsync(name);
    // Without an operation the callback does not run, although the request has already been
    // removed.
    if (!operation) {
        Debug::LogError("Scene " + name + " is Null");
        co_return;
    }
    while (!operation->isDone())
        co_await NextFrame();
    if (callBack) SafeCall(callBack);
    Debug::Log("Scene " + name + " is unloaded!!!");
}

bool SceneLoadManager::HaveScene(const std::string&) const {
    return true;
}

}  // namespace LoomkitSample::Scripts::LoadScene
