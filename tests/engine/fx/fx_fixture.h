#pragma once
// A headless engine with a physics world, stepped one fixed step at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace fx_test {

using namespace engine;

class FxTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }

    // Runs frames until `n` more fixed steps have run.
    void Steps(int n) {
        const auto target = engine.time().fixedStepCount + n;
        while (engine.time().fixedStepCount < target) engine.Step(Time::kFixedStep);
    }

    SceneObject* Make(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->transform().SetPosition(position);
        return o;
    }

    Engine engine;
    PhysicsWorld& world = engine.Get<PhysicsWorld>();
};

}  // namespace fx_test
