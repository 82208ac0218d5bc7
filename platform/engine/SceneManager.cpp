/*
 * Keeps one table of registered scenes and templates, and one list of open scenes, in a shared
 * state reached through S(). Load and unload requests are only recorded when made;
 * ApplyPendingLoad carries them out at the end of a frame, first the plain load and then the queue
 * of asynchronous operations. BuildScene and UnloadScene do the actual work and keep the open
 * list, the active scene and the world's scene for new objects in step. Templates go through
 * Build, which looks up a builder by name and runs it on a fresh root object.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

/// The scene manager's hands on an operation's state.
struct AsyncOperationControl {
    // The operation is shared: the queue drives it through this struct while the caller watches
    // the same object.
    static std::shared_ptr<AsyncOperation> Make(std::string name) {
        auto op = std::make_shared<AsyncOperation>();
        op->_sceneName = std::move(name);
        return op;
    }
    /// One more frame of loading; returns whether the load has reached 0.9.
    static bool Advance(AsyncOperation& op, int frames) {
        // With 3 frames the progress goes 0.3, 0.6, 0.9 and then holds, as the count stops at the
        // limit.
        if (op._framesRun < frames) {
            ++op._framesRun;
            // Exactly 0.9 on the last frame: callers compare against it.
            op._progress = op._framesRun >= frames ? 0.9f : 0.9f * float(op._framesRun) / float(frames);
        }
        return op._framesRun >= frames;
    }
    static bool Ready(const AsyncOperation& op, int frames) { return op._framesRun >= frames; }
    static void Finish(AsyncOperation& op) {
        op._progress = 1;
        op._done = true;
    }
};

namespace {

// Real handles count up from 1 and 0 means no scene, so -1 can't collide with either.
constexpr int kPersistentHandle = -1;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

struct PendingOperation {
    std::shared_ptr<AsyncOperation> op;
    bool unload = false;
    LoadSceneMode mode = LoadSceneMode::Single;
    SceneManager::Builder build;  // a load's builder, taken when it was asked for
    int handle = 0;               // an unload's scene
};

// The order of scenes is the build index, so entries are replaced in place and never reordered.
struct SceneState {
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
    std::optional<std::string> pending;
    std::string active;
    int activeHandle = 0;
    std::vector<Scene> loadedScenes;         // open now, in load order
    std::map<int, std::string> handleNames;  // every handle given out in this world
    // Reset leaves this counter alone, so a handle from before a reset is not given out again.
    int nextHandle = 1;
    int loadFrames = 3;
    std::deque<PendingOperation> operations;  // finish in the order they were asked for
    std::map<int, std::function<void(const std::string&)>> loaded;
    int nextId = 1;
    struct Template {
        Prefabs::Builder build;
        std::function<GameObject*(std::string, Transform*)> root;  // empty: a plain transform
    };
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Template, std::less<>> prefabs;
};

// Constructed on first use, so registration works even from the initializer of another static
// object.
SceneState& S() {
    static SceneState s;
    return s;
}

// The pointer leads into the scenes vector and a later RegisterScene can invalidate it, so callers
// copy the builder before running it.
const SceneManager::Builder* FindScene(std::string_view name) {
    for (auto& [n, b] : S().scenes)
        if (n == name) return &b;
    return nullptr;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    for (auto& [n, b] : S().scenes)
        if (n == name) {
            // A repeated name swaps the builder but keeps its place, so the build indices of all
            // scenes stay as they were.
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
    // Only the last request of a frame counts: LoadScene("A") followed by LoadScene("B") loads B
    // alone.
    S().pending = std::string(name);
}

namespace {

void LogUnregistered(std::string_view name) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been registered.");
}

/// Builds a scene: Single replaces every open scene (persistent objects stay) and becomes the active one;
/// Additive opens beside the others. Objects made while the builder runs belong to the new scene.
void BuildScene(const std::string& name, const SceneManager::Builder& build, LoadSceneMode mode) {
    World& w = World::Get();
    SceneState& s = S();
    if (mode == LoadSceneMode::Single) {
        // The flag is what isUnloading reports, so code run by the destruction can tell a scene
        // change from an ordinary destroy.
        w.unloading = true;
        w.DestroyAllNow(false);
        w.unloading = false;
        s.loadedScenes.clear();
    }
    Scene scene{s.nextHandle++, name};
    s.handleNames[scene.handle] = name;
    s.loadedScenes.push_back(scene);
    if (mode == LoadSceneMode::Single) {
        s.active = name;
        s.activeHandle = scene.handle;
    }
    // An additive scene needs this too: its objects get its handle although another scene stays
    // active.
    w.sceneForNewObjects = scene.handle;
    {
        BuildScope scope;
        SafeCall(build);
    }
    // Restored only after the build scope has closed, so objects made while it closes still belong
    // to the new scene. After a Single load this changes nothing; after an additive one it goes
    // back to the active scene.
    w.sceneForNewObjects = s.activeHandle;
    // Iterating over a copy lets a callback add or remove callbacks. One added now waits for the
    // next load, and one removed now still runs this time. They run in order of id, which is the
    // order they were added.
    auto callbacks = s.loaded;
    for (auto& [id, cb] : callbacks)
        SafeCall([&cb = cb, &name] { cb(name); });
}

/// Destroys the objects of an open scene (not the persistent ones) and closes it. When it was the active
/// scene, the first scene still open takes over.
void UnloadScene(int handle) {
    World& w = World::Get();
    SceneState& s = S();
    auto open = std::find_if(s.loadedScenes.begin(), s.loadedScenes.end(),
                             [handle](const Scene& sc) { return sc.handle == handle; });
    // An earlier Single load in the queue may already have closed this scene; the operation still
    // counts as done.
    if (open == s.loadedScenes.end()) return;
    // The roots are gathered first, so that the walk over the world's objects is over before
    // anything is queued for destruction.
    std::vector<GameObject*> roots;
    for (auto& o : w.objects)
        if (o && !o->transform()->parent() && !o->IsPersistent() && o->scene().handle == handle)
            roots.push_back(o.get());
    w.unloading = true;
    for (GameObject* r : roots)
        w.QueueDestroy(r);
    // Flushed here, not left for later, so that the objects are destroyed while the unloading flag
    // is set and before the scene leaves the open list.
    w.FlushDestroys();
    w.unloading = false;
    s.loadedScenes.erase(std::find_if(s.loadedScenes.begin(), s.loadedScenes.end(),
                                      [handle](const Scene& sc) { return sc.handle == handle; }));
    // With scenes 1 and 2 open, closing 1 makes 2 active; closing 2 leaves 1 active. With none
    // left the handle becomes 0.
    if (s.activeHandle == handle) {
        s.activeHandle = s.loadedScenes.empty() ? 0 : s.loadedScenes.front().handle;
        s.active = s.loadedScenes.empty() ? std::string() : s.loadedScenes.front().name;
        w.sceneForNewObjects = s.activeHandle;
    }
}

/// One end-of-frame step of the waiting operations: every load's progress rises one frame, then the
/// operations at the front that can finish do, in order.
void StepOperations() {
    SceneState& s = S();
    if (s.operations.empty()) return;
    const int frames = std::max(1, s.loadFrames);
    // Loads behind the front advance as well, so two loads queued together with 3 load frames are
    // both ready on the third step.
    for (auto& p : s.operations)
        if (!p.unload) AsyncOperationControl::Advance(*p.op, frames);
    while (!s.operations.empty()) {
        PendingOperation p = s.operations.front();
        // A load held by allowSceneActivation blocks everything queued behind it, including
        // unloads that could finish.
        if (!p.unload && !(AsyncOperationControl::Ready(*p.op, frames) && p.op->allowSceneActivation()))
            break;
        // The operation is copied and removed before it runs, since a builder or callback may
        // queue more. An unload queued that way can finish in this same loop; a load can't, as it
        // has not yet advanced a frame.
        s.operations.pop_front();
        if (p.unload)
            UnloadScene(p.handle);
        else
            BuildScene(p.op->sceneName(), p.build, p.mode);
        // Marked done last, so an operation that reports done has its scene built and the loaded
        // callbacks run.
        AsyncOperationControl::Finish(*p.op);
    }
}

}  // namespace

void SceneManager::LoadSceneNow(std::string_view name) {
    const Builder* builder = FindScene(name);
    if (!builder) {
        LogUnregistered(name);
        return;
    }
    Builder build = *builder;  // the builder may register scenes
    BuildScene(std::string(name), build, LoadSceneMode::Single);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const Builder* builder = FindScene(name);
    if (!builder) {
        LogUnregistered(name);
        return nullptr;
    }
    auto op = AsyncOperationControl::Make(std::string(name));
    // The builder is copied into the queue, so registering the name again or clearing the registry
    // doesn't affect a load already asked for.
    S().operations.push_back({op, false, mode, *builder, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene scene = GetSceneByName(name);
    if (!scene.IsValid()) {
        Debug::LogError("Scene '" + std::string(name) + "' cannot be unloaded because it is not loaded.");
        return nullptr;
    }
    if (S().loadedScenes.size() == 1) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' cannot be unloaded because it is the only loaded scene.");
        return nullptr;
    }
    auto op = AsyncOperationControl::Make(std::string(name));
    // The handle is kept rather than the name, so a scene of the same name opened meanwhile is not
    // unloaded in its place.
    S().operations.push_back({op, true, LoadSceneMode::Single, nullptr, scene.handle});
    return op;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const Scene& scene : S().loadedScenes)
        if (scene.name == name) return scene;
    return {};
}

Scene SceneManager::GetActiveScene() {
    if (!S().activeHandle) return {};
    return {S().activeHandle, S().active};
}

int SceneManager::sceneCount() {
    return int(S().loadedScenes.size());
}

Scene SceneManager::GetSceneAt(int index) {
    if (index < 0 || index >= int(S().loadedScenes.size())) return {};
    return S().loadedScenes[size_t(index)];
}

bool SceneManager::IsLoaded(int handle) {
    // The persistent scene is never in the open list, so it is answered here.
    if (handle == kPersistentHandle) return true;
    const auto& open = S().loadedScenes;
    return std::any_of(open.begin(), open.end(), [handle](const Scene& sc) { return sc.handle == handle; });
}

void SceneManager::SetAsyncLoadFrames(int frames) {
    S().loadFrames = std::max(1, frames);
}

int SceneManager::asyncLoadFrames() {
    return S().loadFrames;
}

Scene SceneManager::PersistentScene() {
    return {kPersistentHandle, kPersistentSceneName};
}

Scene SceneManager::SceneOfHandle(int handle) {
    if (handle == 0) return {};
    if (handle == kPersistentHandle) return PersistentScene();
    // Closed scenes keep their names here, so an old handle still resolves to its name until
    // Reset; an unknown one comes back with an empty name.
    auto it = S().handleNames.find(handle);
    return {handle, it == S().handleNames.end() ? std::string() : it->second};
}

bool Scene::isLoaded() const {
    return SceneManager::IsLoaded(handle);
}

const std::string& SceneManager::activeSceneName() {
    return S().active;
}

bool SceneManager::isUnloading() {
    return World::Get().unloading;
}

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> callback) {
    // Ids are not restarted by Reset, so a stale id can't remove a newer callback.
    int id = S().nextId++;
    S().loaded.emplace(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    S().loaded.erase(id);
}

void SceneManager::ApplyPendingLoad() {
    if (S().pending) {
        std::string name = *S().pending;
        // Cleared before the load, so that a LoadScene call made by the new scene's builder
        // survives and takes effect at the next end of frame.
        S().pending.reset();
        LoadSceneNow(name);
    }
    StepOperations();
}

// Forgets open scenes, callbacks and waiting operations but keeps the registered scenes and
// templates. It destroys no objects itself.
void SceneManager::Reset() {
    SceneState& s = S();
    s.pending.reset();
    s.active.clear();
    s.loaded.clear();
    s.activeHandle = 0;
    s.loadedScenes.clear();
    s.handleNames.clear();
    s.operations.clear();
    s.loadFrames = 3;
    World::Get().sceneForNewObjects = 0;
}

// Open scenes stay open; only the means to build new ones by name are dropped.
void SceneManager::ClearRegistry() {
    S().scenes.clear();
    Prefabs::Clear();
}

void Prefabs::RegisterRoot(std::string name, Builder builder, RootFactory root) {
    S().prefabs[std::move(name)] = {std::move(builder), std::move(root)};
}

void Prefabs::Register(std::string name, Builder builder) {
    // The empty root factory makes Build create the root with GameObject::Create.
    S().prefabs[std::move(name)] = {std::move(builder), nullptr};
}

bool Prefabs::Has(std::string_view name) {
    return S().prefabs.find(name) != S().prefabs.end();
}

namespace {
// Position and rotation come as a pair: both null, or both set, since the rotation is read
// whenever a position is given.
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
    // Held as a Ref because the object may be destroyed by the builder, or as the scope closes,
    // before it is returned.
    Ref<GameObject> root;
    {
        BuildScope scope;
        std::string cloneName = std::string(name) + "(Clone)";
        GameObject* go = entry.root ? entry.root(cloneName, parent) : GameObject::Create(cloneName, parent);
        // Placed before the builder runs, so the builder already sees the root where it will
        // stand.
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
