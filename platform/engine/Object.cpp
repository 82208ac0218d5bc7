/*
 * Numbers engine objects, maintains the life record behind their handles, and passes destruction
 * to the World.
 */
#include "platform/engine/Object.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) {
    _life->object = this;
}

Object::~Object() {
    // Handles keep the record alive after the object, and now read null.
    _life->object = nullptr;
}

void Object::Destroy(Object* target) {
    World::Get().QueueDestroy(target);
}

void Object::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    }
    if (!go) return;
    // Marking any child or component marks its whole tree's root.
    go->transform()->root()->gameObject()->_persistent = true;
}
