// Editor-side helpers with nothing to do at run time: an empty holder and the interface of components that
// can fill their own references (an editor command calls it; there is no editor here).
#pragma once

namespace Loomkit::Assistants::Helper {

class InspectorHelper {};

class iAutoReferences {
public:
    virtual ~iAutoReferences() = default;
    /// Fills the component's references from its own object and children.
    virtual void AutoReferences() = 0;
};

}  // namespace Loomkit::Assistants::Helper
