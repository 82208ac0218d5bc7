// Scenes registered by name with a builder that creates their objects, and templates (prefabs) by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class GameObject;
class Transform;

class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Registers a scene; its build index is its place in registration order.
    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    static int SceneCountInBuildSettings();
    static std::string SceneNameByIndex(int index);
    /// Loads a scene at the end of this frame: every object that is not persistent is destroyed first.
    /// An unknown name logs an error and changes nothing.
    static void LoadScene(std::string_view name);
    /// Loads a scene at once (start-up, tests; never from inside a frame's hooks).
    static void LoadSceneNow(std::string_view name);
    static const std::string& activeSceneName();
    /// True while a scene's objects are being destroyed for a load.
    static bool isUnloading();
    /// Callbacks run after each load, with the new scene's name.
    static int AddSceneLoaded(std::function<void(const std::string&)> callback);
    static void RemoveSceneLoaded(int id);

    /// Starts loading a registered scene without stopping the frame: the returned operation's progress rises
    /// over the load frames (see SetAsyncLoadFrames) to 0.9, where it holds while activation is forbidden;
    /// then, at the end of a frame, the scene is built (Single: every object that is not persistent is
    /// destroyed first and the new scene becomes the active one; Additive: the new scene opens beside the
    /// others and the active scene stays). Waiting operations build in the order they were asked for. An
    /// unregistered name logs an error and gives nullptr.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading the first loaded scene of that name: at the end of this frame the objects that
    /// belong to it are destroyed (persistent ones stay) and the operation is done. A scene that is not
    /// loaded, or the only loaded scene, logs an error and gives nullptr.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    /// The first loaded scene of that name, or the invalid scene.
    static Scene GetSceneByName(std::string_view name);
    /// The scene new objects belong to (the last one loaded in Single mode); invalid before any load.
    static Scene GetActiveScene();
    /// The scenes open now, in load order.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    /// Whether the scene of that handle is open now.
    static bool IsLoaded(int handle);
    /// The frames a load takes to reach 0.9 (3 unless set; at least 1). Tests set it.
    static void SetAsyncLoadFrames(int frames);
    static int asyncLoadFrames();
    /// The scene persistent objects belong to (always loaded, never the active one).
    static Scene PersistentScene();

    /// The scene of a handle an object holds (internal: GameObject::scene).
    static Scene SceneOfHandle(int handle);

    /// The frame loop's end-of-frame step.
    static void ApplyPendingLoad();
    static void Reset();
    static void ClearRegistry();
};

class Prefabs {
public:
    using Builder = std::function<void(GameObject& root)>;
    /// Registers a template: the builder adds components and children to the root and sets their fields.
    static void Register(std::string name, Builder builder);
    /// The same for a template whose root carries a derived transform (a UI screen's rect transform).
    template <class TransformT>
    static void RegisterWith(std::string name, Builder builder) {
        RegisterRoot(std::move(name), std::move(builder), [](std::string n, Transform* parent) {
            return GameObject::CreateWith<TransformT>(std::move(n), parent);
        });
    }
    static bool Has(std::string_view name);
    /// Makes an object from a template. Every component's creation and enable hooks run after the whole
    /// object is built, in order. An unknown name logs an error and returns nullptr.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static void Clear();

private:
    using RootFactory = std::function<GameObject*(std::string name, Transform* parent)>;
    static void RegisterRoot(std::string name, Builder builder, RootFactory root);
};
