// The older hierarchy helpers: five searches shared with the current helpers, and a deep child search by
// name of their own.
//
//   Transform* panel = TranformExtensions::FindDeepChild(popup->transform(), "panel");   // "Panel" too
#pragma once

#include <string_view>

#include "core/utils/TransformUlts.h"
#include "platform/engine/Transform.h"

namespace Loomkit::Assistants::ExtensionMethods {

class TranformExtensions : private ::TransformUlts {
public:
    // The same operations as the current hierarchy helpers.
    using ::TransformUlts::FindChildsSameDeep;
    using ::TransformUlts::FindDeepChildsWithStartName;
    using ::TransformUlts::FindDeepChildWithStartName;
    using ::TransformUlts::GetChildCount;
    using ::TransformUlts::GetComponentsInChildrenFD;

    /// The first child of `aParent` whose name equals `aName` ignoring case (ASCII letters), looking at
    /// all direct children in order before going down into each child's subtree in turn, depth first.
    /// Inactive children count. nullptr when nothing matches; a null `aParent` logs an error.
    static Transform* FindDeepChild(const Transform* aParent, std::string_view aName);
    /// The same search (it compares the same lower-cased names).
    static Transform* FindDeepChildLower(const Transform* aParent, std::string_view aName);
};

}  // namespace Loomkit::Assistants::ExtensionMethods
