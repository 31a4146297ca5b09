// Bodies: gravity, drag, freezes, velocity changes, kinematic switching, the angular limit, teleports.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

constexpr float kDt = Time::kFixedStep;

TEST_F(PhysicsTest, FreeFallMatchesGravity) {
    struct Case {
        const char* what;
        Vec3 worldGravity;
        bool overrideGravity;
        Vec3 bodyGravity;
        bool useGravity;
        Vec3 expected;  // acceleration
    };
    const Case cases[] = {
        {"default", {0, -9.81f, 0}, false, {}, true, {0, -9.81f, 0}},
        {"world set at run time", {1, -20, 0}, false, {}, true, {1, -20, 0}},
        {"per-body override", {0, -9.81f, 0}, true, {0, 4, 0}, true, {0, 4, 0}},
        {"gravity off", {0, -9.81f, 0}, false, {}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        world.SetGravity(c.worldGravity);
        Body* b = Ball(c.what, {0, 100, 0});
        if (c.overrideGravity) b->SetGravityOverride(c.bodyGravity);
        b->SetUseGravity(c.useGravity);
        const int n = 50;
        Steps(n);
        // Semi-implicit Euler: v_n = a n dt, x_n = x_0 + a dt^2 n (n + 1) / 2.
        const Vec3 v = c.expected * (n * kDt);
        const Vec3 x = Vec3(0, 100, 0) + c.expected * (kDt * kDt * n * (n + 1) / 2.0f);
        EXPECT_NEAR(b->velocity().x, v.x, 1e-3f) << c.what;
        EXPECT_NEAR(b->velocity().y, v.y, 1e-3f) << c.what;
        EXPECT_NEAR(b->transform().position().y, x.y, 1e-3f) << c.what;
        EXPECT_NEAR(b->transform().position().x, x.x, 1e-3f) << c.what;
        engine.DestroyImmediate(&b->object());
    }
}

TEST_F(PhysicsTest, DragLawScalesVelocityEachStep) {
    struct Case {
        float drag, angularDrag;
    };
    for (const Case& c : {Case{0.5f, 0.05f}, Case{20, 7}, Case{25, 25}, Case{80, 80}}) {
        Body* b = Ball("b", {0, 0, 0});
        b->SetUseGravity(false);
        b->drag = c.drag;
        b->angularDrag = c.angularDrag;
        b->maxAngularVelocity = 100;
        b->SetVelocity({10, 0, 0});
        b->SetAngularVelocity({0, 0, 5});
        const int n = 10;
        Steps(n);
        const float lin = 10 * std::pow(std::max(0.0f, 1 - c.drag * kDt), static_cast<float>(n));
        const float ang = 5 * std::pow(std::max(0.0f, 1 - c.angularDrag * kDt), static_cast<float>(n));
        EXPECT_NEAR(b->velocity().x, lin, 1e-3f * (1 + lin)) << "drag " << c.drag;
        EXPECT_NEAR(b->angularVelocity().z, ang, 1e-3f * (1 + ang)) << "angular drag " << c.angularDrag;
        EXPECT_GE(b->velocity().x, 0.0f) << "drag never reverses motion";
        engine.DestroyImmediate(&b->object());
    }
}

TEST_F(PhysicsTest, FreezesKeepAxesUntilRestored) {
    Body* b = Ball("b", {1, 10, 2});
    const Freeze saved = b->constraints;
    b->SetConstraints(Freeze::PositionX | Freeze::PositionZ | Freeze::Rotation);
    EXPECT_TRUE(HasAny(b->constraints, Freeze::PositionX));
    EXPECT_FALSE(HasAny(b->constraints, Freeze::PositionY));
    b->SetVelocity({3, 0, 2});
    b->SetAngularVelocity({1, 2, 3});
    const Quat startRot = b->transform().rotation();
    Steps(40);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5f);
    EXPECT_NEAR(b->transform().position().z, 2, 1e-5f);
    EXPECT_LT(b->transform().position().y, 8.0f) << "still falls";
    EXPECT_NEAR(std::fabs(glm::dot(b->transform().rotation(), startRot)), 1, 1e-6f) << "no rotation";

    // OR more freezes into the set by writing the field: applies at the next step.
    b->constraints |= Freeze::PositionY;
    Steps(1);
    const float y = b->transform().position().y;
    Steps(5);
    EXPECT_NEAR(b->transform().position().y, y, 1e-5f);

    // Restoring the saved set releases the body.
    b->SetConstraints(saved);
    b->AddVelocityChange({3, 0, 0});
    b->AddAngularVelocityChange({0, 0, 2});
    Steps(10);
    EXPECT_GT(b->transform().position().x, 1.5f);
    EXPECT_LT(b->transform().position().y, y - 0.01f);
    EXPECT_LT(std::fabs(glm::dot(b->transform().rotation(), startRot)), 0.999f);
}

TEST_F(PhysicsTest, VelocityChangeAtPointSpinsByCrossProduct) {
    struct Case {
        Vec3 centre;  // collider centre: the centre of mass
        Vec3 dv, point;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {2, 0, 0}},     // spins about +z
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0.5f}},  // about +y
        {{1, 0, 0}, {0, 3, 0}, {1, 0, 0}},     // at the centre of mass: no spin
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}},     // r from the centre of mass, not the origin
    };
    for (const Case& c : cases) {
        SceneObject* o = Make("b", {0, 0, 0});
        Body* b = o->AddComponent<Body>();
        b->SetUseGravity(false);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetCenter(c.centre);
        b->mass = 40;  // mass plays no part
        b->AddVelocityChangeAtPosition(c.dv, c.point);
        const Vec3 want = glm::cross(c.point - c.centre, c.dv);
        EXPECT_NEAR(glm::length(b->velocity() - c.dv), 0, 1e-5f);
        EXPECT_NEAR(glm::length(b->angularVelocity() - want), 0, 1e-5f)
            << want.x << "," << want.y << "," << want.z;
        EXPECT_NEAR(glm::length(b->worldCenterOfMass() - c.centre), 0, 1e-5f);
        engine.DestroyImmediate(o);
    }
}

TEST_F(PhysicsTest, AngularSpeedLimit) {
    struct Case {
        float limit, spin, expected;
    };
    for (const Case& c : {Case{7, 30, 7}, Case{50, 30, 30}, Case{7, -12, -7}, Case{0, 5, 0}}) {
        Body* b = Ball("b", {0, 0, 0});
        b->SetUseGravity(false);
        b->maxAngularVelocity = c.limit;
        b->SetAngularVelocity({0, 0, c.spin});
        Steps(1);
        EXPECT_NEAR(b->angularVelocity().z, c.expected, 1e-4f) << c.limit << " " << c.spin;
        // The step itself turned the body by no more than the limit allows.
        const float turned = AngleBetween(Quat(1, 0, 0, 0), b->transform().rotation());
        EXPECT_LE(turned, std::fabs(c.expected) * kDt * kRadToDeg + 1e-3f);
        engine.DestroyImmediate(&b->object());
    }
}

TEST_F(PhysicsTest, KinematicFollowsTransformAndSwitchesBothWays) {
    Body* b = Ball("b", {0, 5, 0});
    b->SetKinematic(true);
    b->SetVelocity({5, 0, 0});  // ignored while kinematic
    Steps(10);
    EXPECT_NEAR(b->transform().position().y, 5, 1e-6f) << "gravity does not move it";
    b->transform().SetPosition({2, 6, 0});  // tweens and code move it
    Steps(1);
    EXPECT_NEAR(glm::length(b->position() - Vec3(2, 6, 0)), 0, 1e-5f);

    // To dynamic: falls from where it is, starting at rest.
    b->SetKinematic(false);
    Steps(10);
    EXPECT_NEAR(b->transform().position().x, 2, 1e-5f);
    EXPECT_LT(b->transform().position().y, 6 - 0.1f);
    EXPECT_NEAR(b->velocity().y, -9.81f * 10 * kDt, 1e-3f);

    // Back to kinematic by writing the field: it stops at the next step.
    b->isKinematic = true;
    Steps(1);
    const Vec3 at = b->transform().position();
    Steps(10);
    EXPECT_NEAR(glm::length(b->transform().position() - at), 0, 1e-6f);
    EXPECT_EQ(glm::length(b->velocity()), 0.0f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOne) {
    Body* pusher = Ball("pusher", {0, 0, 0});
    pusher->SetKinematic(true);
    Body* ball = Ball("ball", {1.2f, 0, 0});
    ball->SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        pusher->transform().Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_GT(ball->transform().position().x, 2.0f);
}

TEST_F(PhysicsTest, MovingTransformTeleportsAndKeepsVelocity) {
    Body* b = Ball("b", {0, 0, 0});
    b->SetUseGravity(false);
    b->SetVelocity({1, 0, 0});
    Steps(5);
    b->transform().SetPosition({10, 3, 0});
    Steps(1);
    EXPECT_NEAR(b->transform().position().x, 10 + kDt, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, 3, 1e-5f);
    EXPECT_NEAR(b->velocity().x, 1, 1e-5f);
}

TEST_F(PhysicsTest, ExplosionPushFallsOffLinearlyWithoutLift) {
    Body* near = Ball("near", {1, 0, 0}, 0.25f);
    Body* far = Ball("far", {-3, 0, 0}, 0.25f);
    Body* outside = Ball("outside", {0, 6, 0}, 0.25f);
    for (Body* b : {near, far, outside}) b->SetUseGravity(false);
    near->mass = 100;  // mass plays no part
    world.ExplosionPush({0, 0, 0}, 4, 10);
    EXPECT_NEAR(near->velocity().x, 10 * (1 - 1 / 4.0f), 1e-4f);
    EXPECT_NEAR(far->velocity().x, -10 * (1 - 3 / 4.0f), 1e-4f);
    EXPECT_NEAR(near->velocity().y, 0, 1e-6f) << "no upward lift";
    EXPECT_EQ(glm::length(outside->velocity()), 0.0f);
}

TEST_F(PhysicsTest, InterpolatedBodyShowsPoseBetweenSteps) {
    Body* b = Ball("b", {0, 0, 0});
    b->SetUseGravity(false);
    b->interpolate = true;
    b->SetVelocity({1, 0, 0});
    engine.Step(kDt);         // one step: physics at 0.02
    engine.Step(kDt * 0.5f);  // no step: half way between the last two poses
    EXPECT_NEAR(b->position().x, kDt, 1e-5f);
    EXPECT_GT(b->transform().position().x, 0.0f);
    EXPECT_LT(b->transform().position().x, kDt);
    engine.Step(kDt * 0.5f);  // one more step; the shown pose does not jump ahead of it
    EXPECT_NEAR(b->position().x, 2 * kDt, 1e-5f);
    EXPECT_LE(b->transform().position().x, 2 * kDt + 1e-6f);
    // An interpolated pose is not mistaken for a teleport.
    Steps(10);
    EXPECT_NEAR(b->velocity().x, 1, 1e-5f);
    EXPECT_NEAR(b->position().x, 12 * kDt, 1e-4f);
}

TEST_F(PhysicsTest, NestedInterpolatedBodiesKeepTheirOwnSimulation) {
    // A ragdoll's bones are bodies under bodies: showing the parent between two steps carries the child
    // along, which must not be taken for a move by code (the child would be set back each frame).
    Body* hip = Ball("hip", {0, 0, 0});
    SceneObject* spineObject = Make("spine", {0, 2, 0}, &hip->object());
    Body* spine = spineObject->AddComponent<Body>();
    spine->drag = 0;
    spine->angularDrag = 0;
    spineObject->AddComponent<SphereCollider>()->SetRadius(0.5f);
    for (Body* b : {hip, spine}) {
        b->SetUseGravity(false);
        b->interpolate = true;
        b->SetVelocity({1, 0, 0});
    }
    for (int frame = 0; frame < 60; ++frame) engine.Step(kDt / 4);  // a step every fourth frame
    const float t = static_cast<float>(engine.time().fixedStepCount) * kDt;
    EXPECT_NEAR(hip->position().x, t, 1e-4f);
    EXPECT_NEAR(spine->position().x, t, 1e-4f);
    EXPECT_NEAR(spine->velocity().x, 1, 1e-5f);
    // What is shown lies between the last two steps, for the child as for the parent.
    EXPECT_NEAR(spine->transform().position().x, hip->transform().position().x, 1e-4f);
    EXPECT_NEAR(spine->transform().position().y, 2, 1e-4f);
    EXPECT_LE(spine->transform().position().x, t + 1e-5f);
    EXPECT_GE(spine->transform().position().x, t - kDt - 1e-5f);
}

TEST_F(PhysicsTest, FixedUpdatesSeeTheSimulatedPoseOfAnInterpolatedBody) {
    // Code that steers a body each step (a ragdoll's pins) reads its transform: that must be where the
    // simulation has it, not the picture of the last frame, or the steering depends on the frame rate.
    struct Reader : Component {
        Body* body = nullptr;
        float worst = 0;
        void FixedUpdate() override {
            worst = std::max(worst, glm::length(transform().position() - body->position()));
        }
    };
    Body* b = Ball("b", {0, 0, 0});
    b->SetUseGravity(false);
    b->interpolate = true;
    b->SetVelocity({1, 0, 0});
    auto* reader = b->object().AddComponent<Reader>();
    reader->body = b;
    for (int frame = 0; frame < 41; ++frame) engine.Step(kDt * 0.7f);  // steps fall between frames
    EXPECT_LT(reader->worst, 1e-5f);
    EXPECT_LT(b->transform().position().x, b->position().x) << "between steps the picture still lags";
}

}  // namespace
}  // namespace physics_test
