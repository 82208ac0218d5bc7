// The find-or-create rule shared by the component singletons.
#pragma once

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Build.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

namespace singleton_detail {

/// Returns the live instance, or adopts the first active copy in creation order, or builds a new object
/// named after the type (logging "<full type name>is nothing"). While the application quits or a scene
/// unloads it logs the same line and returns nullptr instead of building a manager in a dying world.
template <class T>
T* FindOrCreate(Ref<T>& instance) {
    if (T* current = instance.get()) return current;
    instance = FindObjectOfType<T>();
    if (T* found = instance.get()) return found;
    const std::string typeName(T::StaticTypeName());
    Debug::LogError(typeName + "is nothing");
    if (Application::isQuitting() || SceneManager::isUnloading()) return nullptr;
    // Inside a scene or template build the new copy must still run its creation hook at once,
    // so that the hook finds itself through the search above.
    ImmediateScope immediate;
    GameObject* go = GameObject::Create(typeName);
    T* created = go->AddComponent<T>();
    instance = created;
    return instance.get();
}

}  // namespace singleton_detail
