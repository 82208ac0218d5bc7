// The base of every engine object, and the weak handle that reads as none once its target is gone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class Object;

/// Shared between an object and every handle to it; cleared when the object is really destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The full type name registered with ORCHARD_TYPE.
    virtual std::string_view TypeName() const { return "Object"; }
    virtual const std::string& name() const = 0;
    int GetInstanceID() const { return _instanceId; }
    /// True once Destroy was called (the object stays usable until the end of the frame).
    bool IsPendingDestroy() const { return _pendingDestroy; }

    /// Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* target);
    /// Marks a game object's root as persistent: it survives scene loads.
    static void DontDestroyOnLoad(Object* target);

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    bool _pendingDestroy = false;

private:
    friend class World;
    std::shared_ptr<ObjectLife> _life;
    int _instanceId;
};

/// A weak handle to an engine object: reads as none once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: handles are made from plain pointers everywhere
        if (target) {
            _life = static_cast<const Object*>(target)->Life();
            _ptr = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return _life && _life->object ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    void reset() {
        _life.reset();
        _ptr = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> _life;
    T* _ptr = nullptr;
};
