/*
 * Searches a transform's descendants by name, ignoring case. Both public searches share one path:
 * a null check that logs under the caller's operation name, one lower-casing of the wanted name,
 * then a recursive walk that lower-cases each object name it compares.
 */
#include "core/utils/ExtensionMethods/TranformExtensions.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Loomkit::Assistants::ExtensionMethods {

namespace {

Transform* SearchLevels(const Transform* parent, const std::string& lowerName) {
    // The whole level is tested before any descent, so a direct child wins over a deeper match
    // under an earlier sibling.
    for (Transform* child : parent->children())
        if (::TransformUlts::ToLower(child->gameObject()->name()) == lowerName) return child;
    for (Transform* child : parent->children())
        if (Transform* found = SearchLevels(child, lowerName)) return found;
    return nullptr;
}

Transform* Search(const Transform* aParent, std::string_view aName, const char* operation) {
    if (aParent == nullptr) {
        Debug::LogError(std::string("TranformExtensions.") + operation + ": the transform is null");
        return nullptr;
    }
    return SearchLevels(aParent, ::TransformUlts::ToLower(aName));
}

}  // namespace

Transform* TranformExtensions::FindDeepChild(const Transform* aParent, std::string_view aName) {
    return Search(aParent, aName, "FindDeepChild");
}

Transform* TranformExtensions::FindDeepChildLower(const Transform* aParent, std::string_view aName) {
    return Search(aParent, aName, "FindDeepChildLower");
}

}  // namespace Loomkit::Assistants::ExtensionMethods
