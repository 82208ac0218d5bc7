#include "core/utils/TransformUlts.h"

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

/// Depth-first, pre-order over the descendants of `parent`; the first for which `test` holds.
template <class Test>
Transform* FindDeep(const Transform* parent, const Test& test) {
    for (Transform* child : parent->children()) {
        if (test(*child)) return child;
        if (Transform* found = FindDeep(child, test)) return found;
    }
    return nullptr;
}

void CollectWithStartName(const Transform* parent, const std::string& lowerStart,
                          std::vector<GameObject*>& out) {
    for (Transform* child : parent->children()) {
        if (StartsWith(TransformUlts::ToLower(child->gameObject()->name()), lowerStart))
            out.push_back(child->gameObject());
        else
            CollectWithStartName(child, lowerStart, out);
    }
}

}  // namespace

std::string TransformUlts::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

void TransformUlts::NullArgument(const char* operation) {
    Debug::LogError(std::string("TransformUlts.") + operation + ": the transform is null");
}

Vector3 TransformUlts::FromCameraToWorld(Vector3 posFrom, const Camera* camera, float depth) {
    if (!camera) {
        Debug::LogError("TransformUlts.FromCameraToWorld: the camera is null");
        return posFrom;
    }
    Vector3 screen = camera->WorldToScreenPoint(posFrom);
    screen.z = depth;
    return camera->ScreenToWorldPoint(screen);
}

Transform* TransformUlts::FindChildInParent(const Transform* aParent, std::string_view aName) {
    if (!aParent) {
        NullArgument("FindChildInParent");
        return nullptr;
    }
    const std::string lowerName = ToLower(aName);
    return FindDeep(aParent,
                    [&](const Transform& t) { return ToLower(t.gameObject()->name()) == lowerName; });
}

Transform* TransformUlts::FindDeepChildWithStartName(const Transform* aParent, std::string_view startName) {
    if (!aParent) {
        NullArgument("FindDeepChildWithStartName");
        return nullptr;
    }
    const std::string lowerStart = ToLower(startName);
    return FindDeep(
        aParent, [&](const Transform& t) { return StartsWith(ToLower(t.gameObject()->name()), lowerStart); });
}

std::vector<GameObject*> TransformUlts::FindDeepChildsWithStartName(const Transform* aParent,
                                                                    std::string_view startName) {
    std::vector<GameObject*> out;
    if (!aParent) {
        NullArgument("FindDeepChildsWithStartName");
        return out;
    }
    CollectWithStartName(aParent, ToLower(startName), out);
    return out;
}

std::vector<GameObject*> TransformUlts::FindChildsSameDeep(const Transform* trans, std::string_view startName,
                                                           bool includeInactive) {
    std::vector<GameObject*> out;
    if (!trans) {
        NullArgument("FindChildsSameDeep");
        return out;
    }
    Transform* first = FindDeepChildWithStartName(trans, startName);
    if (!first) return out;
    // The match is a descendant of `trans`, so it always has a parent.
    for (Transform* sibling : first->parent()->children()) {
        GameObject* go = sibling->gameObject();
        // Kept as the toolbox has always had it: the flag set means "active ones only".
        if (includeInactive && !go->activeSelf()) continue;
        if (StartsWith(go->name(), startName)) out.push_back(go);
    }
    return out;
}

int TransformUlts::GetChildCount(const Transform* trans, bool includeInactive) {
    if (!trans) {
        NullArgument("GetChildCount");
        return 0;
    }
    if (includeInactive) return trans->childCount();
    int count = 0;
    for (Transform* child : trans->children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

GameObject* TransformUlts::FindObjectInParent(const Transform* aParent, const ObjectMatch& match) {
    if (!aParent) {
        NullArgument("FindObjectInParent");
        return nullptr;
    }
    if (!match) return nullptr;
    for (const Transform* t = aParent; t; t = t->parent())
        if (match(t->gameObject())) return t->gameObject();
    return nullptr;
}

void TransformUlts::FindObjectsInParent(const Transform* aParent, const ObjectMatch& match,
                                        std::vector<GameObject*>& _listAlloc) {
    _listAlloc.clear();
    if (!aParent) {
        NullArgument("FindObjectsInParent");
        return;
    }
    if (!match) return;
    for (const Transform* t = aParent; t; t = t->parent())
        if (match(t->gameObject())) _listAlloc.push_back(t->gameObject());
}

::RectTransform* TransformUlts::RectTransform(const Component* component) {
    if (!component || !component->gameObject())
        throw std::invalid_argument("TransformUlts.RectTransform: the component is null");
    ::RectTransform* rect = ::RectTransform::Of(component);
    if (!rect) throw InvalidCastException();
    return rect;
}
