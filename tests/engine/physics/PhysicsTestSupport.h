// Shared fixture of the physics suites: an Engine per test, objects with colliders,
// and a behaviour that writes every trigger event it hears into one log as
// "<label>:<enter|stay|exit>:<other object's name or null>".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "support/LogCapture.h"

namespace physics_test {

using Events = std::vector<std::string>;

inline Events& EventLog() {
    static Events log;
    return log;
}

/// Writes every trigger event into EventLog(); optional reactions run after logging.
class Listener : public engine::Behaviour {
public:
    std::string label = "?";
    std::function<void(engine::Collider2D*)> onEnter;
    std::function<void(engine::Collider2D*)> onStay;

    void OnTriggerEnter2D(engine::Collider2D* other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D* other) override {
        Write("stay", other);
        if (onStay) onStay(other);
    }
    void OnTriggerExit2D(engine::Collider2D* other) override { Write("exit", other); }

    /// The `other` pointers received, in order (null for a destroyed collider).
    std::vector<engine::Collider2D*> others;

private:
    void Write(const char* kind, engine::Collider2D* other) {
        others.push_back(other);
        EventLog().push_back(label + ":" + kind + ":" + (other ? other->gameObject()->name : std::string("null")));
    }
};

/// Runs a function once, in its first Update (to act from inside the frame).
class RunOnce : public engine::Behaviour {
public:
    std::function<void()> action;
    void Update() override {
        if (!action) return;
        auto a = std::move(action);
        action = nullptr;
        a();
    }
};

/// Captures log messages at Warning and above while alive.
using test_support::LogCapture;

inline constexpr int BULLET = 8;
inline constexpr int ENEMY = 9;
inline constexpr int PLAYER = 10;

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EventLog().clear();
        engine::Layers::SetName(BULLET, "Bullet");
        engine::Layers::SetName(ENEMY, "Enemy");
        engine::Layers::SetName(PLAYER, "Player");
    }

    void Frame() { engine.Step(1.0f / 60.0f); }
    /// The events logged since the last call.
    Events Take() { return std::exchange(EventLog(), {}); }

    engine::GameObject* Make(const std::string& name, engine::Vector2 position = {}, int layer = 0) {
        auto* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        return go;
    }
    engine::CircleCollider2D* Circle(engine::GameObject* go, float radius) {
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->radius = radius;
        return c;
    }
    Listener* Listen(engine::GameObject* go, const std::string& label) {
        auto* l = go->AddComponent<Listener>();
        l->label = label;
        return l;
    }
    /// Runs `action` during the Update of the next frame.
    void DuringNextUpdate(std::function<void()> action) {
        auto* host = engine::GameObject::Create("host");
        host->AddComponent<RunOnce>()->action = std::move(action);
    }
    static void MoveTo(engine::GameObject* go, engine::Vector2 p) { go->transform()->SetPosition(p); }

    engine::Engine engine;
};

}  // namespace physics_test
