// Helpers of the physics tests: a fresh headless engine with makers of balls, boxes and zones, a
// recorder of every contact and trigger callback, and stepping by hand or through the engine's frames.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

/// Writes "<object>:<event>:<other object>" for every callback it receives into a shared journal.
class ContactRecorder : public MonoBehaviour {
public:
    std::vector<std::string>* journal = nullptr;
    /// Runs inside each collision enter (tests use it to act from a handler).
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::function<void(Collider2D*)> onTriggerEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("collision-enter", c.gameObject());
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("collision-stay", c.gameObject()); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", c.gameObject()); }
    void OnTriggerEnter2D(Collider2D* other) override {
        Note("trigger-enter", other->gameObject());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Note("trigger-stay", other->gameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("trigger-exit", other->gameObject()); }

private:
    void Note(const std::string& what, GameObject* other) {
        if (journal) journal->push_back(name() + ":" + what + ":" + (other ? other->name() : "none"));
    }
};

class PhysicsTest : public EngineTest {
protected:
    /// A dynamic ball (a body with one circle collider) at a world point.
    Rigidbody2D* Ball(const std::string& name, Vector2 at, float radius = 0.5f, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return body;
    }
    /// A static box (no body) centred on a world point.
    BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, bool trigger = false,
                       Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    /// A floor whose top is at y = 0, 20 wide.
    BoxCollider2D* Floor(Transform* parent = nullptr) {
        return Box("Floor", {0, -0.5f}, {20, 1}, false, parent);
    }
    /// Adds a recorder writing into this test's journal.
    ContactRecorder* Record(GameObject* go) {
        auto* r = go->AddComponent<ContactRecorder>();
        r->journal = &journal;
        return r;
    }
    ContactRecorder* Record(Component* c) { return Record(c->gameObject()); }
    /// Runs n physics steps of the fixed step by hand.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            Physics2D::Simulate(Time::fixedDeltaTime());
    }
    /// How many journal lines equal `line`.
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : journal)
            n += l == line;
        return n;
    }
    /// How many journal lines start with `prefix`.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : journal)
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
    static bool Near(Vector2 a, Vector2 b, float tolerance = 1e-4f) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    }

    std::vector<std::string> journal;
};
