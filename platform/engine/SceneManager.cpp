#include "platform/engine/SceneManager.h"

#include <map>
#include <optional>

#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

struct SceneState {
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
    std::optional<std::string> pending;
    std::string active;
    std::map<int, std::function<void(const std::string&)>> loaded;
    int nextId = 1;
    struct Template {
        Prefabs::Builder build;
        std::function<GameObject*(std::string, Transform*)> root;  // empty: a plain transform
    };
    std::map<std::string, Template, std::less<>> prefabs;
};

SceneState& S() {
    static SceneState s;
    return s;
}

const SceneManager::Builder* FindScene(std::string_view name) {
    for (auto& [n, b] : S().scenes)
        if (n == name) return &b;
    return nullptr;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    for (auto& [n, b] : S().scenes)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    S().scenes.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) {
    return FindScene(name) != nullptr;
}

int SceneManager::SceneCountInBuildSettings() {
    return int(S().scenes.size());
}

std::string SceneManager::SceneNameByIndex(int index) {
    if (index < 0 || index >= int(S().scenes.size())) return {};
    return S().scenes[size_t(index)].first;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!FindScene(name)) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered.");
        return;
    }
    S().pending = std::string(name);
}

void SceneManager::LoadSceneNow(std::string_view name) {
    const Builder* builder = FindScene(name);
    if (!builder) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been registered.");
        return;
    }
    Builder build = *builder;  // the builder may register scenes
    World& w = World::Get();
    w.unloading = true;
    w.DestroyAllNow(false);
    w.unloading = false;
    S().active = std::string(name);
    {
        BuildScope scope;
        SafeCall(build);
    }
    auto callbacks = S().loaded;
    for (auto& [id, cb] : callbacks)
        SafeCall([&cb = cb] { cb(S().active); });
}

const std::string& SceneManager::activeSceneName() {
    return S().active;
}

bool SceneManager::isUnloading() {
    return World::Get().unloading;
}

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> callback) {
    int id = S().nextId++;
    S().loaded.emplace(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    S().loaded.erase(id);
}

void SceneManager::ApplyPendingLoad() {
    if (!S().pending) return;
    std::string name = *S().pending;
    S().pending.reset();
    LoadSceneNow(name);
}

void SceneManager::Reset() {
    S().pending.reset();
    S().active.clear();
    S().loaded.clear();
}

void SceneManager::ClearRegistry() {
    S().scenes.clear();
    Prefabs::Clear();
}

void Prefabs::RegisterRoot(std::string name, Builder builder, RootFactory root) {
    S().prefabs[std::move(name)] = {std::move(builder), std::move(root)};
}

void Prefabs::Register(std::string name, Builder builder) {
    S().prefabs[std::move(name)] = {std::move(builder), nullptr};
}

bool Prefabs::Has(std::string_view name) {
    return S().prefabs.find(name) != S().prefabs.end();
}

namespace {
GameObject* Build(std::string_view name, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    auto it = S().prefabs.find(name);
    if (it == S().prefabs.end()) {
        Debug::LogError("The template '" + std::string(name) +
                        "' you want to instantiate is not registered.");
        return nullptr;
    }
    auto entry = it->second;  // the builder may register templates
    Prefabs::Builder& build = entry.build;
    Ref<GameObject> root;
    {
        BuildScope scope;
        std::string cloneName = std::string(name) + "(Clone)";
        GameObject* go = entry.root ? entry.root(cloneName, parent) : GameObject::Create(cloneName, parent);
        if (position) go->transform()->SetPositionAndRotation(*position, *rotation);
        root = go;
        SafeCall([&] { build(*go); });
    }
    return root.get();
}
}  // namespace

GameObject* Prefabs::Instantiate(std::string_view name, Transform* parent) {
    return Build(name, parent, nullptr, nullptr);
}

GameObject* Prefabs::Instantiate(std::string_view name, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    return Build(name, parent, &position, &rotation);
}

void Prefabs::Clear() {
    S().prefabs.clear();
}
