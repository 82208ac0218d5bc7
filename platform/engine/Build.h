// Building objects the way a scene file or a template does: components are attached first and their
// creation and enable hooks run together, in order, when the outermost build scope ends.
#pragma once

/// While one lives, added components wait; when the outermost ends, each runs awake then enable.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

/// Inside a build scope, makes components added in this scope run their hooks at once again
/// (a singleton created on first access must see itself).
class ImmediateScope {
public:
    ImmediateScope();
    ~ImmediateScope();
    ImmediateScope(const ImmediateScope&) = delete;
    ImmediateScope& operator=(const ImmediateScope&) = delete;
};
