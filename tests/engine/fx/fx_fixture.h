#pragma once
// A headless engine with a physics world, stepped one fixed step at a time: the physics suites'
// fixture, shared.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace fx_test {

using namespace engine;

class FxTest : public physics_test::PhysicsTest {};

}  // namespace fx_test
