/*
 * Builds a staircase, a ball that rolls down it and a virtual camera that tracks the ball, then
 * leaves one component in charge. BuildFollowDemo creates the objects and hands the ball's body
 * and the virtual camera to FollowDemoControl. From then on its Update turns taps into kicks, sets
 * the camera noise and sends the ball back to the top. The start position and velocity appear in
 * both places and need to stay equal for a restart to look like the first run.
 */
#include "tools/enginedemo/follow_scene.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/body.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/virtual_camera.h"

namespace app {
namespace {

constexpr int STEP_COUNT = 30;

void Paint(engine::SceneObject* obj, engine::Color color) {
    if (auto* r = obj->GetComponent<engine::MeshRenderer>()) r->material().SetColor(color);
}

// Kicks the ball on a tap and roughens the camera noise for a short while.
class FollowDemoControl : public engine::Component {
public:
    engine::Ref<engine::Body> ball;
    engine::Ref<engine::VirtualCamera> shot;
    float shakeLeft = 0;

    void Update() override {
        auto& input = engine().Get<engine::Input>();
        if (input.tapped() && ball) {
            // Added to the current velocity with no test for ground contact, so repeated taps can
            // keep the ball in the air.
            ball->AddVelocityChange({2.5f, 7.0f, 0});
            shakeLeft = 0.4f;
        }
        // Counted in unscaled time, so the shake lasts 0.4 s whatever the time scale; the clamp
        // stops it at zero.
        shakeLeft = std::max(0.0f, shakeLeft - engine().time().unscaledDeltaTime);
        if (shot) shot->noise.amplitudeGain = shakeLeft > 0 ? 8.0f : 0.5f;
        // Start again when the ball has run off the last step.
        if (ball && ball->transform().position().y < -STEP_COUNT * 1.2f - 10) {
            ball->transform().SetPosition({0, 3, 0});
            ball->SetVelocity({1.5f, 0, 0});
        }
    }
};

}  // namespace

void BuildFollowDemo(engine::Engine& engine) {
    auto* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = {0.1f, 0.11f, 0.17f, 1};
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<engine::CameraBrain>();

    auto* lightObj = engine.CreateObject("Sun");
    auto* light = lightObj->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    lightObj->transform().SetEulerAngles({40, -30, 0});

    // Steps going down to the right.
    for (int i = 0; i < STEP_COUNT; ++i) {
        auto* step = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Step" + std::to_string(i));
        // Each step is 2 wide and 2 further along, so neighbours meet edge to edge while dropping
        // 1.2.
        step->transform().SetPosition({i * 2.0f, -i * 1.2f, 0});
        step->transform().SetLocalScale({2.0f, 0.4f, 2.0f});
        step->AddComponent<engine::BoxCollider>();
        Paint(step, i % 2 ? engine::Color{0.35f, 0.4f, 0.55f, 1} : engine::Color{0.45f, 0.5f, 0.65f, 1});
    }

    auto* ballObj = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Ball");
    ballObj->transform().SetPosition({0, 3, 0});
    ballObj->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    ballObj->AddComponent<engine::SphereCollider>();
    auto* body = ballObj->AddComponent<engine::Body>();
    // Keeps the ball in the plane of the steps, so it can't roll off their sides.
    body->constraints = engine::Freeze::PositionZ;
    body->SetVelocity({1.5f, 0, 0});
    Paint(ballObj, {1.0f, 0.55f, 0.2f, 1});

    auto* shotObj = engine.CreateObject("FollowCamera");
    auto* shot = shotObj->AddComponent<engine::VirtualCamera>();
    shot->followTarget = ballObj;
    shot->followOffset = {0, 1, -10};
    shot->orthographicSize = 6;
    shot->follow = {0.4f, 0.6f, 0};
    shot->noise.amplitudeGain = 0.5f;
    shot->noise.frequencyGain = 0.05f;
    // Called after the target and offset are set, so the first picture is already on the ball.
    shot->SnapToTarget();

    auto* control = engine.CreateObject("DemoControl")->AddComponent<FollowDemoControl>();
    control->ball = body;
    control->shot = shot;
}

}  // namespace app
