/*
 * Routes creation, component attachment and activation through the World, which owns the objects,
 * and answers lookups by scanning its object list. Persistence and scene are read from the root of
 * the transform tree, so a child follows whichever root it currently has.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// A vector's own destructor promises no order, hence the loop: each component is gone before the
// one attached ahead of it.
GameObject::~GameObject() {
    // Components go in reverse order of attachment; the transform (first) goes last.
    while (!_components.empty())
        _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().NewObject(std::move(name), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent,
                                            std::unique_ptr<Transform> transform) {
    return World::Get().NewObject(std::move(name), parent, std::move(transform));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    World::Get().Attach(*this, std::move(component));
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::Get().RefreshActive(this);
}

bool GameObject::IsPersistent() const {
    return _transform->root()->gameObject()->_persistent;
}

GameObject* GameObject::Find(std::string_view name) {
    // The null test skips empty slots and must come first. Names are compared whole and
    // case-sensitively.
    for (auto& o : World::Get().objects)
        if (o && !o->IsPendingDestroy() && o->_activeInHierarchy && o->_name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& o : World::Get().objects)
        if (o && !o->IsPendingDestroy() && o->_activeInHierarchy && o->_tag == tag) out.push_back(o.get());
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& o : World::Get().objects)
        if (o && !o->IsPendingDestroy() && o->_activeInHierarchy && o->_tag == tag) return o.get();
    return nullptr;
}

Scene GameObject::scene() const {
    const GameObject* root = _transform->root()->gameObject();
    // Persistence wins over the handle, which still names the scene the root was made in.
    if (root->_persistent) return SceneManager::PersistentScene();
    return SceneManager::SceneOfHandle(root->_sceneHandle);
}
