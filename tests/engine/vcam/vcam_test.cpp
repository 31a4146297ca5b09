// The camera rig, headless: which virtual camera is live, how it follows, its noise and lens size.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/virtual_camera.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;

class RigTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    void SetUp() override {
        SceneObject* real = engine.CreateObject("Main Camera");
        camera = real->AddComponent<Camera>();
        camera->orthographic = true;
        brain = real->AddComponent<CameraBrain>();
    }

    VirtualCamera* MakeVcam(const char* name, int priority, Vec3 at = {0, 0, 0}) {
        SceneObject* obj = engine.CreateObject(name);
        obj->transform().SetPosition(at);
        auto* v = obj->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }

    Vec3 Shown() const { return camera->transform().position(); }
};

TEST_F(RigTest, HighestPriorityIsLiveAndTiesGoToTheLatestRaise) {
    VirtualCamera* a = MakeVcam("A", 10, {1, 0, 0});
    VirtualCamera* b = MakeVcam("B", 5, {2, 0, 0});
    a->orthographicSize = 6;
    b->orthographicSize = 7.5f;
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), a);
    EXPECT_TRUE(a->IsLive());
    EXPECT_EQ(Shown(), (Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);

    // Raising B cuts to it the same frame: pose and lens size.
    b->SetPriority(20);
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), b);
    EXPECT_EQ(Shown(), (Vec3{2, 0, 0}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);

    // Equal priorities: the one raised last wins, whether through SetPriority or the field.
    a->priority = 20;
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), a);
    b->SetPriority(20);  // same value, but a fresh raise
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), b);

    // A disabled camera is never live; enabling it again counts as the latest raise.
    b->SetEnabled(false);
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), a);
    b->SetEnabled(true);
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), b);

    // Lowering the live one hands over; destroying every camera leaves the real camera where it was.
    b->priority = 0;
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), a);
    Destroy(&a->object());
    Destroy(&b->object());
    engine.Step(FRAME);
    engine.Step(FRAME);
    EXPECT_EQ(brain->live(), nullptr);
    EXPECT_EQ(Shown(), (Vec3{1, 0, 0}));
}

TEST_F(RigTest, CutFromADampedCameraShowsTheOtherAtOnce) {
    SceneObject* target = engine.CreateObject("Target");
    VirtualCamera* slow = MakeVcam("Slow", 10);
    VirtualCamera* other = MakeVcam("Other", 0);
    for (VirtualCamera* v : {slow, other}) {
        v->followTarget = target;
        v->follow = {5, 5, 0};
    }
    other->follow = {};
    engine.Step(FRAME);
    target->transform().SetPosition({10, 4, 0});
    engine.Step(FRAME);
    EXPECT_LT(Shown().x, 1);  // far behind: heavily damped
    other->SetPriority(30);
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{10, 4, 0}));
}

// After one time constant of following, 1/e of the jump is left, at any frame rate; 0 follows rigidly.
TEST_F(RigTest, DampingApproachesWithItsTimeConstant) {
    struct Case {
        float tau;
        float frame;
    };
    const Case cases[] = {{0.25f, 1.0f / 60}, {0.25f, 1.0f / 20}, {0.5f, 1.0f / 30}, {1.0f, 1.0f / 60}};
    for (const Case& c : cases) {
        Engine local;
        SceneObject* target = local.CreateObject("Target");
        target->transform().SetPosition({0, 0, 0});
        SceneObject* real = local.CreateObject("Camera");
        real->AddComponent<Camera>();
        real->AddComponent<CameraBrain>();
        auto* v = local.CreateObject("Vcam")->AddComponent<VirtualCamera>();
        v->followTarget = target;
        v->followOffset = {0, 1, -10};
        v->follow = {c.tau, 0, c.tau};
        local.Step(c.frame);
        EXPECT_EQ(real->transform().position(), (Vec3{0, 1, -10}));  // the first frame snaps

        target->transform().SetPosition({8, 3, 4});
        int frames = static_cast<int>(std::lround(c.tau / c.frame));
        local.Run(frames, c.frame);
        Vec3 p = real->transform().position();
        float left = std::exp(-1.0f);
        EXPECT_NEAR(p.x, 8 - 8 * left, 0.01f) << "tau " << c.tau << " frame " << c.frame;
        EXPECT_NEAR(p.z, -6 - 4 * left, 0.01f) << "tau " << c.tau << " frame " << c.frame;
        EXPECT_FLOAT_EQ(p.y, 4);  // y damping 0: rigid

        local.Run(frames * 2, c.frame);
        EXPECT_NEAR(real->transform().position().x, 8 - 8 * std::exp(-3.0f), 0.01f);
    }
}

// A new follow target is reached the way a moving target is: with the damping. The first target after
// enabling, and an explicit snap, are taken at once.
TEST_F(RigTest, ChangingTheTargetGlidesUnlessASnapIsAskedFor) {
    SceneObject* a = engine.CreateObject("A");
    SceneObject* b = engine.CreateObject("B");
    b->transform().SetPosition({10, 0, 0});
    VirtualCamera* v = MakeVcam("Default", 10, {-5, -5, 0});
    v->follow = {0.5f, 0.5f, 0};
    v->followTarget = a;
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{0, 0, 0})) << "the first target is taken at once";

    v->followTarget = b;
    engine.Step(FRAME);
    EXPECT_NEAR(Shown().x, 10 * (1 - std::exp(-FRAME / 0.5f)), 1e-3f) << "one frame of the glide";
    engine.Run(29, FRAME);
    EXPECT_NEAR(Shown().x, 10 * (1 - std::exp(-1.0f)), 0.01f) << "one time constant in";

    v->followTarget = a;
    v->SnapToTarget();
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{0, 0, 0}));

    // Losing the target holds the camera; the next one is glided to as well.
    Destroy(a);
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{0, 0, 0}));
    v->followTarget = b;
    engine.Step(FRAME);
    EXPECT_LT(Shown().x, 1);

    // Enabled again, the camera takes its target at once.
    v->SetEnabled(false);
    v->SetEnabled(true);
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{10, 0, 0}));
}

// At time scale 0 a camera on game time stands still; one told to use real time goes on damping and
// shaking.
TEST_F(RigTest, DampingAndNoiseRunOnGameOrRealTime) {
    struct Case {
        bool followReal, noiseReal;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "follow on real time " << c.followReal << ", noise " << c.noiseReal);
        Engine local;
        local.CreateObject("Camera")->AddComponent<CameraBrain>();
        SceneObject* target = local.CreateObject("Target");
        SceneObject* camObj = local.CreateObject("Vcam");
        auto* v = camObj->AddComponent<VirtualCamera>();
        v->followTarget = target;
        v->follow = {0.25f, 0.25f, 0, c.followReal};
        v->noise.amplitudeGain = 1;
        v->noise.frequencyGain = 0.2f;
        v->noise.positionAmplitude = {0.5f, 0.5f, 0};
        v->noise.realTime = c.noiseReal;
        local.Run(5, FRAME);

        local.SetTimeScale(0);
        target->transform().SetPosition({4, 0, 0});
        Vec3 noiseBefore = v->NoisePositionOffset();
        local.Run(30, FRAME);
        float followed = camObj->transform().position().x;
        if (c.followReal) {
            EXPECT_NEAR(followed, 4 * (1 - std::exp(-2.0f)), 0.01f);
        } else {
            EXPECT_EQ(followed, 0);
        }
        float moved = glm::length(v->NoisePositionOffset() - noiseBefore);
        if (c.noiseReal) {
            EXPECT_GT(moved, 1e-3f);
        } else {
            EXPECT_EQ(moved, 0);
        }
    }
}

TEST_F(RigTest, DampingWorksInTheCameraAxes) {
    // A camera turned half a turn about y (looking back along -z): its x axis is the world's -x.
    SceneObject* target = engine.CreateObject("Target");
    VirtualCamera* v = MakeVcam("Turned", 10);
    v->transform().SetEulerAngles({0, 180, 0});
    v->followTarget = target;
    v->follow = {0, 1, 0};
    engine.Step(FRAME);
    target->transform().SetPosition({3, 3, 0});
    engine.Step(FRAME);
    EXPECT_NEAR(Shown().x, 3, 1e-4f);
    EXPECT_LT(Shown().y, 0.1f);
    EXPECT_NEAR(glm::length(camera->transform().rotation() * kForward - Vec3(0, 0, -1)), 0, 1e-5f);
}

TEST_F(RigTest, NoiseIsOffAtZeroGainAndSmoothWhenOn) {
    VirtualCamera* v = MakeVcam("Shaky", 10, {0, 0, -10});
    v->noise.positionAmplitude = {0.1f, 0.1f, 0};
    v->noise.rotationAmplitude = {0, 0, 2};
    v->noise.frequency = 50;

    struct Gains {
        float amplitude, frequency;
    };
    for (Gains off : {Gains{0, 0}, Gains{0, 0.1f}, Gains{3, 0}}) {
        v->noise.amplitudeGain = off.amplitude;
        v->noise.frequencyGain = off.frequency;
        for (int i = 0; i < 30; ++i) {
            engine.Step(FRAME);
            ASSERT_EQ(Shown(), (Vec3{0, 0, -10})) << off.amplitude << " " << off.frequency;
            ASSERT_EQ(camera->transform().rotation(), v->transform().rotation());
        }
    }

    v->noise.amplitudeGain = 3;
    v->noise.frequencyGain = 0.1f;  // 5 noise cycles a second
    float maxOffset = 0, maxRoll = 0, maxStep = 0;
    engine.Step(FRAME);  // the gain jumped from 0: this frame may jump too
    Vec3 previous = Shown();
    for (int i = 0; i < 120; ++i) {
        engine.Step(FRAME);
        Vec3 offset = Shown() - Vec3(0, 0, -10);
        EXPECT_EQ(offset.z, 0);
        maxOffset = std::max({maxOffset, std::abs(offset.x), std::abs(offset.y)});
        float roll = AngleBetween(camera->transform().rotation(), v->transform().rotation());
        maxRoll = std::max(maxRoll, roll);
        maxStep = std::max(maxStep, glm::length(Shown() - previous));
        previous = Shown();
    }
    EXPECT_GT(maxOffset, 0.03f);            // it does shake
    EXPECT_LE(maxOffset, 3 * 0.1f * 1.1f);  // within the gained amplitude
    EXPECT_GT(maxRoll, 0.5f);
    EXPECT_LE(maxRoll, 3 * 2 * 1.1f);
    EXPECT_LT(maxStep, 0.1f);  // smooth: no jumps between frames

    // Back to gain 0: the shown pose is the camera's own again.
    v->noise.amplitudeGain = 0;
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{0, 0, -10}));
}

TEST_F(RigTest, TemplateFieldsAndFollowReferenceLoad) {
    auto& assets = engine.Get<Assets>();
    nlohmann::json doc = {
        {"name", "Rig"},
        {"children",
         {{{"name", "Player"}, {"position", {4, 5, 0}}},
          {{"name", "Default"},
           {"components",
            {{{"type", "VirtualCamera"},
              {"fields",
               {{"priority", 3},
                {"followTarget", "Player"},
                {"followOffset", {0, 0, -20}},
                {"orthographicSize", 6},
                {"follow", {{"xDamping", 0.25}, {"yDamping", 0.5}}},
                {"noise",
                 {{"amplitudeGain", 1}, {"frequency", 40}, {"positionAmplitude", {0.1, 0.2, 0}}}}}}}}}}}}};
    auto tmpl = Template::Parse(doc, "Rig", "Rig.json", assets);
    SceneObject* rig = Instantiate(*tmpl);
    auto* v = rig->Find("Default")->GetComponent<VirtualCamera>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->priority, 3);
    EXPECT_EQ(v->followTarget.get(), rig->Find("Player"));
    EXPECT_FLOAT_EQ(v->follow.xDamping, 0.25f);
    EXPECT_FLOAT_EQ(v->follow.yDamping, 0.5f);
    EXPECT_FLOAT_EQ(v->noise.frequency, 40);
    EXPECT_EQ(v->noise.positionAmplitude, (Vec3{0.1f, 0.2f, 0}));
    v->noise.amplitudeGain = 0;
    engine.Step(FRAME);
    EXPECT_EQ(Shown(), (Vec3{4, 5, -20}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

}  // namespace
