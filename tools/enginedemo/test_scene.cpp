/*
 * Fills a scene with one example of several render components and animates them from a single
 * driver. Build creates the objects and stores references to the moving ones in TestSceneDriver,
 * whose Update then spins, orbits, emits particles and rewrites the counter each frame.
 * RegisterEngineTestScene just records Build under TEST_SCENE_INDEX; the caller still has to load
 * that scene. The driver tests its references before use, so a missing object drops its own effect
 * and leaves the others working.
 */
#include "tools/enginedemo/test_scene.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"

namespace app {
namespace {

using namespace engine;

// Spins the cubes, moves the trail, and answers taps with a burst where the tap meets z = 0.
class TestSceneDriver : public Component {
public:
    Ref<Camera> camera;
    Ref<ParticleSystem> burst;
    Ref<WorldText> counter;
    Ref<SceneObject> spinners[3];
    Ref<SceneObject> orbiter;
    int taps = 0;

    void Update() override {
        float dt = engine().time().deltaTime;
        for (int i = 0; i < 3; ++i) {
            // The rate about x grows with the index (20, 35, 50), so the three cubes drift out of
            // step; multiplying by dt keeps the speed independent of the frame rate.
            if (spinners[i]) spinners[i]->transform().Rotate(Vec3(20.0f + 15.0f * i, 40.0f, 10.0f) * dt);
        }
        if (orbiter) {
            auto t = static_cast<float>(engine().time().time);
            // An ellipse around (0, 0.6), 2.2 to each side and 1.2 up and down. The angle is t *
            // 2, so one lap takes about 3.14 s.
            orbiter->transform().SetPosition({std::cos(t * 2) * 2.2f, 0.6f + std::sin(t * 2) * 1.2f, 0});
        }
        Input& input = Input::Get();
        for (Vec2 tap : input.taps()) {
            ++taps;
            if (camera && burst) {
                Ray ray = camera->ScreenPointToRay(tap);
                // Solves origin.z + t * direction.z = 0. From the camera at z = -15, a ray
                // straight ahead with direction z = 1 gives t = 15. A ray almost parallel to the
                // plane would divide by nearly zero, so it uses a fixed 10 instead.
                float t = std::abs(ray.direction.z) > 1e-5f ? -ray.origin.z / ray.direction.z : 10.0f;
                burst->transform().SetPosition(ray.GetPoint(t));
                // The one source of particles, as Build turns off looping, play on awake and the
                // steady rate.
                burst->Emit(40);
            }
        }
        // Replaces the "Tap anywhere" text that Build puts in the counter.
        if (counter) counter->text = "Taps: " + std::to_string(taps);
    }
};

// Makes a cube with two darker tones derived from its main colour. The darkest keeps 0.6 of the
// blue but 0.5 of red and green, so shadows lean towards blue: (0.9, 0.25, 0.2) becomes (0.45,
// 0.125, 0.12).
SceneObject* Cube(const char* name, Vec3 at, Color color) {
    SceneObject* o = CreatePrimitive(PrimitiveType::Cube, name);
    o->transform().SetPosition(at);
    Material& m = o->GetComponent<MeshRenderer>()->material();
    m.SetColor("_BaseColor", color);
    m.SetColor("_ColorDimCurve", Color(color.r * 0.75f, color.g * 0.75f, color.b * 0.75f));
    m.SetColor("_ColorDim", Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.6f));
    m.SetFloat("_OutlineWidth", 0.03f);
    return o;
}

void Build(Engine& engine) {
    SceneObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0.5f, -15});
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 40;
    cam->backgroundColor = {0.12f, 0.14f, 0.22f, 1};

    SceneObject* sun = engine.CreateObject("Sun");
    sun->transform().SetEulerAngles({45, 30, 0});
    auto* key = sun->AddComponent<Light>();
    key->type = LightType::Directional;
    key->intensity = 1.1f;

    SceneObject* lamp = engine.CreateObject("Lamp");
    lamp->transform().SetPosition({0, -1, -2});
    auto* point = lamp->AddComponent<Light>();
    point->color = {1, 0.6f, 0.2f};
    point->intensity = 1.5f;
    // Far enough for all three cubes, which are about 3.4 away (red and blue) and 2 away (yellow).
    point->range = 5;

    auto* driver = engine.CreateObject("Driver")->AddComponent<TestSceneDriver>();
    driver->camera = cam;
    driver->spinners[0] = Cube("Red Cube", {-1.6f, 1.2f, 0}, {0.9f, 0.25f, 0.2f});
    driver->spinners[1] = Cube("Blue Cube", {1.6f, 1.2f, 0}, {0.2f, 0.45f, 0.95f});
    driver->spinners[2] = Cube("Yellow Cube", {0, -0.8f, 0}, {0.95f, 0.8f, 0.2f});

    SceneObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Trail Ball");
    ball->transform().SetLocalScale(Vec3(0.35f));
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->startColor = {0.4f, 1, 0.8f, 1};
    // The same colour with zero alpha, so the tail fades out without changing hue.
    trail->endColor = {0.4f, 1, 0.8f, 0};
    trail->startWidth = 0.25f;
    driver->orbiter = ball;

    SceneObject* line = engine.CreateObject("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-2.5f, -2.6f, 0}, {0, -2.2f, 0}, {2.5f, -2.6f, 0}};
    lr->startColor = {1, 1, 1, 1};
    lr->endColor = {1, 0.3f, 0.3f, 0.2f};
    lr->startWidth = lr->endWidth = 0.08f;

    SceneObject* sprite = engine.CreateObject("Sprite");
    sprite->transform().SetPosition({0, -3.6f, 0});
    sprite->transform().SetLocalScale({3, 0.5f, 1});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    // A white sprite takes on the tint below unchanged.
    sr->sprite = SpriteRenderer::WhiteSquare();
    sr->color = {0.3f, 0.85f, 0.4f, 1};

    SceneObject* title = engine.CreateObject("Title");
    title->transform().SetPosition({0, 4.2f, 0});
    auto* text = title->AddComponent<WorldText>();
    text->text = "Recoil engine test";
    text->fontSize = 4;
    text->rectSize = {6, 1};

    SceneObject* count = engine.CreateObject("Counter");
    count->transform().SetPosition({0, 3.4f, 0});
    auto* counter = count->AddComponent<WorldText>();
    counter->text = "Tap anywhere";
    counter->fontSize = 3.5f;
    counter->color = {1, 0.85f, 0.4f, 1};
    driver->counter = counter;

    SceneObject* fx = engine.CreateObject("Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    // With no steady rate the system stays empty until the driver calls Emit.
    ps->rateOverTime = 0;
    ps->shape = ParticleShape::Sphere;
    ps->radius = 0.1f;
    ps->startSpeedMin = 2;
    ps->startSpeedMax = 5;
    ps->startLifetimeMin = 0.4f;
    ps->startLifetimeMax = 0.9f;
    ps->startSizeMin = 0.12f;
    ps->startSizeMax = 0.25f;
    ps->startColor = {1, 0.9f, 0.3f, 1};
    // Lets particles vary between startColor and startColor2 instead of sharing one colour.
    ps->randomStartColor = true;
    ps->startColor2 = {1, 0.4f, 0.8f, 1};
    ps->gravityModifier = 0.6f;
    ps->endAlpha = 0;
    driver->burst = ps;
}

}  // namespace

void RegisterEngineTestScene(Engine& engine) {
    engine.RegisterScene(TEST_SCENE_INDEX, "EngineTestScene", &Build);
}

}  // namespace app
