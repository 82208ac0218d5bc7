// Game objects: a name, a tag, an active flag, a transform and a list of components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class GameObject : public Object {
    ORCHARD_TYPE(GameObject, "UnityEngine.GameObject")
public:
    /// Makes a new active object in the current scene (owned by the world; destroy it with Destroy).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    /// The same with a transform of a derived kind (the UI's rect transforms).
    template <class TransformT>
    static GameObject* CreateWith(std::string name = "New Game Object", Transform* parent = nullptr) {
        return CreateWithTransform(std::move(name), parent, std::make_unique<TransformT>());
    }
    /// The first active object with this name, in creation order; nullptr when none.
    static GameObject* Find(std::string_view name);
    /// Active objects with this tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) {
        if (layer == _layer) return;
        _layer = layer;
        ++s_layerChanges;
    }
    /// Rises whenever an object's layer changes (the physics looks at its colliders' layers only then).
    static unsigned layerChanges() { return s_layerChanges; }

    Transform* transform() const { return _transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Runs enable and disable hooks synchronously on every component whose state changes.
    void SetActive(bool active);
    bool IsPersistent() const;
    /// The scene this object belongs to: its root's, which is the scene that was being built when the root
    /// was made (else the active one), or the persistent scene once the root is persistent.
    Scene scene() const;

    /// Attaches a component, then runs its creation hook and (on an active object) its enable hook.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->SetContactHooks(Component::ContactHooksOf<T>());
        Attach(std::move(owned));
        return raw;
    }
    /// The first component of the type that is not waiting for its destroy; nullptr when none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->IsPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->IsPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object, then its children depth first (active ones only unless `includeInactive`).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](GameObject& go) {
            for (T* t : go.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = _transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Object;
    explicit GameObject(std::string name);
    static GameObject* CreateWithTransform(std::string name, Transform* parent,
                                           std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    /// Visits this object and its descendants depth first, parents before children, while `visit` returns
    /// true; inactive subtrees are skipped unless `includeInactive`.
    template <class F>
    void VisitSubtree(bool includeInactive, F&& visit) const {
        std::vector<const GameObject*> stack{this};
        while (!stack.empty()) {
            const GameObject* go = stack.back();
            stack.pop_back();
            if (!includeInactive && !go->_activeInHierarchy) continue;
            if (!visit(const_cast<GameObject&>(*go))) return;
            const auto& kids = go->_transform->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                stack.push_back((*it)->gameObject());
        }
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    static inline unsigned s_layerChanges = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    int _sceneHandle = 0;  // the scene that was being built (or active) when this object was made
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
