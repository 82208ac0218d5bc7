/*
 * Reads name, tag and transform through the owning object, with a fallback when there is none, and
 * hands enabling and disabling to the world.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

Component::~Component() {
    // Without contact hooks a component cannot alter a summary of handlers, so the version stays.
    if (_contactHooks != 0) ++s_contactHandlersVersion;
}

void Component::SetContactHooks(uint8_t hooks) {
    _contactHooks = hooks;
    if (hooks != 0) ++s_contactHandlersVersion;
}

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return _gameObject ? _gameObject->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return _gameObject ? _gameObject->tag() : none;
}

bool Component::CompareTag(std::string_view t) const {
    return _gameObject && _gameObject->tag() == t;
}

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    // The flag changes before the world is told, so hooks run from there already read the new
    // state.
    _enabled = on;
    World& w = World::Get();
    if (on)
        w.Enable(this);
    else
        w.Disable(this);
}

bool Component::isActiveAndEnabled() const {
    return _awake && _enabled && _gameObject && _gameObject->activeInHierarchy();
}
