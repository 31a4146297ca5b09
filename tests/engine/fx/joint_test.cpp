// Joints and sleeping bodies: a joint that forms or goes away wakes what it holds.
#include "engine/core/scene_object.h"
#include "engine/fx/joint.h"
#include "engine/physics/body.h"
#include "tests/engine/fx/fx_fixture.h"

namespace fx_test {
namespace {

class JointTest : public FxTest {};

TEST_F(JointTest, AWeightThatFellAsleepOnItsJointFallsWhenTheJointGoes) {
    Body* weight = Ball("Weight", {0, 5, 0});
    auto* joint = weight->object().AddComponent<Joint>();
    joint->anchor = {0, 0.5f, 0};  // hung from the world at its top
    Steps(150);                    // long enough to come to rest and sleep
    ASSERT_TRUE(joint->formed());
    ASSERT_TRUE(weight->isSleeping());
    const float hungAt = weight->transform().position().y;

    engine.Destroy(joint);
    Steps(25);
    EXPECT_LT(weight->transform().position().y, hungAt - 0.3f);
}

TEST_F(JointTest, AJointFormedOnASleepingBodyWakesIt) {
    StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Body* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(150);
    ASSERT_TRUE(ball->isSleeping());

    auto* joint = ball->object().AddComponent<Joint>();
    joint->anchor = {0, 0, 0};
    Steps(2);
    EXPECT_TRUE(joint->formed());
    EXPECT_FALSE(ball->isSleeping());
}

}  // namespace
}  // namespace fx_test
