// A callback of the event bus with an identity: target plus member function, or a free function.
//
//   EventDispatcher::RegisterListener(EventID::UpdateData, Listener(this, &CurrencyManager::OnUpdateData));
//   void CurrencyManager::OnUpdateData(Component* sender, const EventArgs& args);
#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Loomkit::Assistants::DesignPattern {

/// The arguments of a posted event: untyped values. An event posted without arguments gets an empty list.
using EventArgs = std::vector<std::any>;

/// Reads argument `index` as T. Throws std::out_of_range when absent, std::bad_any_cast on another type.
template <class T>
T EventArg(const EventArgs& args, size_t index) {
    if (index >= args.size())
        throw std::out_of_range("event argument " + std::to_string(index) + " is missing");
    return std::any_cast<T>(args[index]);
}

class Listener {
public:
    using Function = void (*)(Component* sender, const EventArgs& args);

    /// An empty listener: calling it throws (it counts as a missing callback).
    Listener() = default;
    /// A free or static function; it has no target and is never pruned.
    Listener(Function function) : _function(function) {}  // NOLINT: listeners are made from functions inline
    /// A member function of an engine object. The listener holds the target weakly: once the target is
    /// destroyed it is never called again (a call throws instead).
    template <class C, class M>
    Listener(C* target, void (M::*method)(Component*, const EventArgs&)) {
        static_assert(!std::is_const_v<C>, "a const target takes a const method");
        Bind<C, M>(target, method);
    }
    /// The same for a const member function.
    template <class C, class M>
    Listener(C* target, void (M::*method)(Component*, const EventArgs&) const) {
        Bind<C, M>(target, method);
    }

    /// Calls the callback. Throws std::runtime_error when it is missing: empty, or its target destroyed.
    void operator()(Component* sender, const EventArgs& args) const {
        if (_function) return _function(sender, args);
        if (!_method) throw std::runtime_error("The listener has no callback");
        if (!_life) throw std::runtime_error("The listener has no target");
        if (!_life->object) throw std::runtime_error("The listener's target was destroyed");
        _method->Call(sender, args);
    }
    /// True when a call would find no callback: empty, or bound to a target that is gone.
    bool IsMissing() const { return !_function && (!_method || !_life || !_life->object); }
    /// True when bound to a target object (false for free functions and empty listeners).
    bool HasTarget() const { return _method != nullptr; }
    /// Equal when both call the same free function, or the same member function on the same target.
    bool operator==(const Listener& other) const {
        if (_function || other._function) return _function == other._function;
        if (!_method || !other._method) return !_method && !other._method;
        return _life == other._life && _method->Same(*other._method);
    }

private:
    struct Method {
        virtual ~Method() = default;
        virtual void Call(Component* sender, const EventArgs& args) const = 0;
        virtual bool Same(const Method& other) const = 0;
    };
    template <class M, class P>
    struct MethodOf final : Method {
        MethodOf(M* t, P m) : target(t), method(m) {}
        void Call(Component* sender, const EventArgs& args) const override {
            (target->*method)(sender, args);
        }
        bool Same(const Method& other) const override {
            auto* o = dynamic_cast<const MethodOf*>(&other);
            return o && o->method == method;
        }
        M* target;
        P method;
    };

    template <class C, class M, class P>
    void Bind(C* target, P method) {
        static_assert(std::is_base_of_v<Object, C>, "a listener's target must be an engine object");
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the target's class");
        if (target && method) _life = static_cast<const Object*>(target)->Life();
        // A const target is only ever called through a const method (the other constructor refuses it).
        M* held = const_cast<M*>(static_cast<const M*>(target));
        if (method) _method = std::make_shared<const MethodOf<M, P>>(held, method);
    }

    Function _function = nullptr;
    std::shared_ptr<const Method> _method;
    // The target's identity and liveness; holding it means a new object at the same address is another
    // target.
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace Loomkit::Assistants::DesignPattern
