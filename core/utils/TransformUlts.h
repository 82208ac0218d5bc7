// Scene-hierarchy helpers of the toolbox: child and parent searches by name or by a test, child counts,
// the rectangle view of a component's transform, and a camera-depth conversion.
//
// Name tests ignore case (both names are lower-cased, letter by letter in ASCII) unless an operation says
// otherwise; an empty prefix matches every name. Searches never include the transform they start from
// unless they say so. A null argument logs an error and gives the empty result.
//
//   Transform* close = TransformUlts::FindChildInParent(popup->transform(), "btnclose");   // "BtnClose" too
//   RectTransform* rect = TransformUlts::RectTransform(image);   // throws InvalidCastException on a plain
//   one
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

class Camera;

/// A cast that does not hold (a plain transform asked for as a rectangle). Caught as std::bad_cast too.
class InvalidCastException : public std::bad_cast {
public:
    /// An invalid-cast error with the runtime's usual message unless another is given.
    explicit InvalidCastException(std::string message = "Specified cast is not valid.")
        : _message(std::move(message)) {}
    /// The message the cast failed with.
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

class TransformUlts {
public:
    /// A test on a game object, as the parent searches take it.
    using ObjectMatch = std::function<bool(GameObject*)>;

    /// Projects `posFrom` to the screen through `camera`, then back into the world `depth` units in front of
    /// the camera. A null camera logs an error and gives `posFrom` back.
    static Vector3 FromCameraToWorld(Vector3 posFrom, const Camera* camera, float depth);

    /// The first descendant of `aParent` (depth first, pre-order; not `aParent` itself) whose name equals
    /// `aName` ignoring case; nullptr when none.
    static Transform* FindChildInParent(const Transform* aParent, std::string_view aName);
    /// The same search for the first descendant whose name starts with `startName`, ignoring case.
    static Transform* FindDeepChildWithStartName(const Transform* aParent, std::string_view startName);
    /// For each child in order: a child whose name starts with `startName` (ignoring case) is collected and
    /// its subtree is not searched; any other child is searched the same way and its finds collected.
    static std::vector<GameObject*> FindDeepChildsWithStartName(const Transform* aParent,
                                                                std::string_view startName);
    /// The siblings of the first deep match of FindDeepChildWithStartName(trans, startName) (the match
    /// included), in child order, whose names start with `startName` exactly as given (case-sensitive).
    /// Note the flag: `includeInactive` true skips siblings that are inactive themselves, false takes
    /// active and inactive ones alike. No deep match gives an empty list.
    static std::vector<GameObject*> FindChildsSameDeep(const Transform* trans, std::string_view startName,
                                                       bool includeInactive);
    /// The number of direct children (`includeInactive`), or of those whose objects are active themselves.
    static int GetChildCount(const Transform* trans, bool includeInactive);
    /// The first object for which `match` holds, from `aParent`'s own object up through its ancestors;
    /// nullptr when none (or when `match` is empty).
    static GameObject* FindObjectInParent(const Transform* aParent, const ObjectMatch& match);
    /// Empties `_listAlloc`, then adds every object from `aParent`'s own up through its ancestors for
    /// which `match` holds, nearest first.
    static void FindObjectsInParent(const Transform* aParent, const ObjectMatch& match,
                                    std::vector<GameObject*>& _listAlloc);
    /// The component's transform as a rectangle transform. Throws InvalidCastException when it is a plain
    /// transform, std::invalid_argument for a null component (or one on no object).
    static ::RectTransform* RectTransform(const Component* component);
    /// For each direct child of `trans` in order, its first component of type T when it has one.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenFD(const Transform* trans) {
        std::vector<T*> out;
        if (!trans) {
            NullArgument("GetComponentsInChildrenFD");
            return out;
        }
        for (Transform* child : trans->children())
            if (T* found = child->gameObject()->template GetComponent<T>()) out.push_back(found);
        return out;
    }

    /// The name lower-cased letter by letter (ASCII letters only; other bytes are kept).
    static std::string ToLower(std::string_view text);

private:
    static void NullArgument(const char* operation);
};

namespace QuorrinUlts::Ults {
/// The same hierarchy helpers under the utilities' own namespace.
using TransformUlts = ::TransformUlts;
}  // namespace QuorrinUlts::Ults
