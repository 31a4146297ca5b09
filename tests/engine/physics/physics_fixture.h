/*
 * Sets up a small physics scene for a test and moves it forward by a known number of fixed steps.
 * A test makes objects through the helpers, then calls Steps or queries the world directly. Each
 * fixture object has its own engine, and the world is a reference into it. Contacts are heard only
 * by objects that carry the recorder, which appends to a list the test owns.
 */
#pragma once
// A headless engine with a physics world, stepped one fixed step at a time, and a recorder of the
// contact callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine;

// Writes "<receiver>:<event>:<other object>" for every contact callback it gets.
struct ContactLog : Component {
    // The list is borrowed and must outlive the component. With null no text is written, but
    // collisions are still kept.
    explicit ContactLog(std::vector<std::string>* out = nullptr) : out(out) {}
    std::vector<std::string>* out;
    std::vector<Collision> collisions;
    void Note(const char* what, const std::string& other) {
        if (out) out->push_back(name() + ":" + what + ":" + other);
    }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("collide", c.collider->name());
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other.name()); }
    void OnTriggerStay(Collider& other) override { Note("stay", other.name()); }
    void OnTriggerExit(Collider& other) override { Note("exit", other.name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }

    // Runs frames until `n` more fixed steps have run.
    void Steps(int n) {
        // Counts fixed steps, not frames, so a frame that runs none does not shorten the wait.
        const auto target = engine.time().fixedStepCount + n;
        while (engine.time().fixedStepCount < target) engine.Step(Time::kFixedStep);
    }

    SceneObject* Make(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        // Set after parenting, and in world space: a child given its parent's position sits on the
        // parent.
        o->transform().SetPosition(position);
        return o;
    }
    template <class C>
    C* AddCollider(SceneObject* o, bool trigger = false) {
        C* c = o->AddComponent<C>();
        c->SetTrigger(trigger);
        return c;
    }
    // A dynamic sphere body.
    Body* Ball(const std::string& name, Vec3 position, float radius = 0.5f, float drag = 0) {
        SceneObject* o = Make(name, position);
        Body* b = o->AddComponent<Body>();
        b->drag = drag;
        b->angularDrag = 0;
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return b;
    }
    BoxCollider* StaticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        SceneObject* o = Make(name, position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }

    // Must stay declared before the world, whose initializer uses it.
    Engine engine;
    PhysicsWorld& world = engine.Get<PhysicsWorld>();
};

}  // namespace physics_test
