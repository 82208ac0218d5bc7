// Scenes registered by name with a builder that creates their objects, and templates (prefabs) by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
