// Searches over every object of the world, in creation order.
#pragma once

#include <vector>

#include "platform/engine/World.h"

/// The first component of type T on an active object (or any object with `includeInactive`), in creation
/// order; components and objects waiting for their deferred destroy are not found.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto& o : World::Get().objects) {
        if (!o || o->IsPendingDestroy() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->template GetComponent<T>()) return t;
    }
    return nullptr;
}

/// Every such component, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto& o : World::Get().objects) {
        if (!o || o->IsPendingDestroy() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->template GetComponents<T>())
            out.push_back(t);
    }
    return out;
}
