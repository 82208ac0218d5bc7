// A stored reference to an engine object that callers use through an interface type.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace Loomkit::Assistants::Helper::SerializableInterface::Main {

/// The simple (unqualified) name of a type, as error lines print it.
template <class T>
std::string SimpleTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && out ? out.get() : typeid(T).name();
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

template <class T>
class InterF {
public:
    /// The object as a T; an empty reference or one that is not a T logs "Component is not <T>" and gives
    /// none.
    T* Interface() const {
        Object* o = component.get();
        if (T* t = dynamic_cast<T*>(o)) return t;
        Debug::LogError("Component is not " + SimpleTypeName<T>());
        return nullptr;
    }
    Object* Component() const { return component.get(); }
    /// Stores a T, an empty or a destroyed reference; a live object that is not a T is refused with a log
    /// line.
    void SetComponent(Ref<Object> value) {
        Object* o = value.get();
        if (o && !dynamic_cast<T*>(o)) {
            Debug::LogError("Component is not " + SimpleTypeName<T>());
            return;
        }
        component = value;
    }

private:
    Ref<Object> component;
};

}  // namespace Loomkit::Assistants::Helper::SerializableInterface::Main
