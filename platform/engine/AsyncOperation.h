// Asynchronous scene loads and unloads: the operation a caller polls, and the loaded scenes it reads.
//
//   std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("GamePlay", LoadSceneMode::Additive);
//   op->SetAllowSceneActivation(false);    // holds at 0.9 until allowed again
//   co_await WaitUntil([op] { return op->progress() >= 0.9f; });
//   op->SetAllowSceneActivation(true);     // the scene is built at the end of a later frame
#pragma once

#include <string>

/// How a scene load treats the scenes already open: replace them all, or add the new one beside them.
enum class LoadSceneMode { Single, Additive };

struct AsyncOperationControl;

/// A load or unload in progress. Shared between the scene manager and the caller; main thread only.
/// A load's progress rises from 0 to 0.9 over the scene manager's load frames and holds at 0.9 while
/// activation is forbidden; once the scene has been built it reads 1 and the operation is done. An unload is
/// done at the end of the frame after it was asked for.
class AsyncOperation {
public:
    /// 0..1: at most 0.9 until the operation is done, then 1.
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    /// Whether a load may build its scene once its progress reaches 0.9 (true when asked for).
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    /// The scene the operation loads or unloads.
    const std::string& sceneName() const { return _sceneName; }

private:
    friend struct AsyncOperationControl;
    std::string _sceneName;
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
    int _framesRun = 0;
};

/// A loaded scene as its handle and name; copies stay valid handles that read as unloaded once the scene
/// has gone. The default is the invalid scene.
struct Scene {
    int handle = 0;
    std::string name;

    /// A handle the scene manager gave out (loaded now or earlier).
    bool IsValid() const { return handle != 0; }
    /// Whether the scene is open now.
    bool isLoaded() const;
    /// Unsaved editor changes: never in a running game.
    bool isDirty() const { return false; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};
