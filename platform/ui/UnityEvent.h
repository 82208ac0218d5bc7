// Listener lists of the UI (a button's click, an event trigger's entries): every listener runs on Invoke,
// one that throws is logged and the others still run, and a listener bound to a destroyed object is skipped.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

/// A plain callback of a UI event.
template <class... Args>
using UnityAction = std::function<void(Args...)>;

template <class... Args>
class UnityEvent {
public:
    /// Adds a callback; returns an id for RemoveListener (ids start at 1).
    int AddListener(UnityAction<Args...> action) {
        if (!action) {
            Debug::LogWarning("UnityEvent: an empty listener was not added");
            return 0;
        }
        Listener l;
        l.id = ++_nextId;
        l.call = std::move(action);
        _listeners.push_back(std::move(l));
        return _listeners.back().id;
    }
    /// Adds a member function of `target` with its identity (target plus method), so that the same pair
    /// can be removed again. When the target is an engine object, the listener is skipped once it is
    /// destroyed.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    int AddListener(T* target, Method method) {
        if (!target || !method) {
            Debug::LogWarning("UnityEvent: a listener without target or method was not added");
            return 0;
        }
        Listener l;
        l.id = ++_nextId;
        l.target = static_cast<const void*>(target);
        l.methodType = &typeid(Method);
        l.method.resize(sizeof(Method));
        std::memcpy(l.method.data(), &method, sizeof(Method));
        if constexpr (std::is_base_of_v<Object, T>) l.life = static_cast<const Object*>(target)->Life();
        l.call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        _listeners.push_back(std::move(l));
        return _listeners.back().id;
    }
    /// Removes the listener with this id (an unknown id does nothing).
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
    }
    /// Removes every listener added for this target and method.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void RemoveListener(T* target, Method method) {
        const void* t = static_cast<const void*>(target);
        std::erase_if(_listeners, [&](const Listener& l) {
            return l.target == t && l.methodType && *l.methodType == typeid(Method) &&
                   l.method.size() == sizeof(Method) &&
                   std::memcmp(l.method.data(), &method, sizeof(Method)) == 0;
        });
    }
    /// Removes every listener.
    void RemoveAllListeners() { _listeners.clear(); }
    /// How many listeners are registered.
    int listenerCount() const { return int(_listeners.size()); }

    /// Calls every listener in the order added (over a snapshot: listeners added or removed meanwhile take
    /// effect at the next Invoke). A listener that throws is logged and the rest still run.
    void Invoke(Args... args) const {
        std::vector<Listener> snapshot = _listeners;
        for (const Listener& l : snapshot) {
            if (l.life && !l.life->object) continue;  // its object is gone: a missing callback
            SafeCall([&] { l.call(args...); });
        }
    }

private:
    struct Listener {
        int id = 0;
        UnityAction<Args...> call;
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        std::vector<unsigned char> method;
        std::shared_ptr<ObjectLife> life;
    };
    std::vector<Listener> _listeners;
    int _nextId = 0;
};
