// One lazily made instance of a plain (non-component) class, for the life of the process.
#pragma once

namespace Loomkit::Assistants::DesignPattern {

template <class T>
class Singleton {
public:
    /// The one instance, made with T's parameterless constructor on first use (thread-safe); never replaced.
    static T& Instance() {
        static T singleton;
        return singleton;
    }
};

}  // namespace Loomkit::Assistants::DesignPattern
