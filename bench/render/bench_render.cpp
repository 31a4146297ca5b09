// Rendered frame time at the 720 x 1440 reference resolution: 300 lit meshes, a key light and four
// point lights, looping particles and world text. Prints the median and 99th percentile of
// Step + Render per frame. Needs a display (scripts/run-bench.sh gives it Xvfb and software GL).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"

using namespace engine;

namespace {

const int MESHES = std::getenv("BENCH_MESHES") ? std::atoi(std::getenv("BENCH_MESHES")) : 300;
constexpr int WARM_UP_FRAMES = 30;
constexpr int MEASURED_FRAMES = 300;

void BuildScene(Engine& engine) {
    SceneObject* camObj = engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, 20});
    camObj->transform().SetEulerAngles({0, 180, 0});  // the level camera: looking along -z
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 12;

    SceneObject* sun = engine.CreateObject("Sun");
    sun->transform().SetEulerAngles({40, 150, 0});
    sun->AddComponent<Light>()->type = LightType::Directional;
    for (int i = 0; i < 4; ++i) {
        auto* l = engine.CreateObject("Lamp")->AddComponent<Light>();
        l->transform().SetPosition({-6.0f + 4.0f * i, static_cast<float>(i % 2) * 6 - 3, 2});
        l->color = {1, 0.5f + 0.1f * i, 0.3f, 1};
        l->range = 8;
    }
    // A few shared materials, as levels have (walls, props, enemies), some with outlines.
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 6; ++i) {
        auto m = std::make_shared<Material>("Toon");
        m->SetColor("_BaseColor", {0.3f + 0.1f * i, 0.8f - 0.1f * i, 0.5f, 1});
        if (i % 2 == 0 && !std::getenv("NO_OUTLINE")) m->SetFloat("_OutlineWidth", 0.04f);
        mats.push_back(m);
    }
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Cube, PrimitiveType::Sphere,
                                    PrimitiveType::Capsule};
    for (int i = 0; i < MESHES; ++i) {
        SceneObject* o = CreatePrimitive(shapes[i % 4]);
        o->transform().SetPosition(
            {static_cast<float>(i % 15) * 1.2f - 8.4f, static_cast<float>(i / 15) * 1.1f - 11, 0});
        o->transform().SetEulerAngles({static_cast<float>(i * 7 % 90), static_cast<float>(i * 13 % 90), 0});
        o->transform().SetLocalScale(Vec3(0.8f));
        o->GetComponent<MeshRenderer>()->SetSharedMaterial(mats[static_cast<std::size_t>(i) % mats.size()]);
    }
    for (int i = 0; i < 3; ++i) {
        auto* ps = engine.CreateObject("Sparks")->AddComponent<ParticleSystem>();
        ps->transform().SetPosition({-5.0f + 5.0f * i, 4, 1});
        ps->rateOverTime = 100;
        ps->startLifetimeMin = 0.5f;
        ps->startLifetimeMax = 1;
        ps->startSpeedMin = 1;
        ps->startSpeedMax = 4;
        ps->shape = ParticleShape::Sphere;
        ps->gravityModifier = 0.5f;
        ps->startSizeMin = 0.1f;
        ps->startSizeMax = 0.3f;
    }
    for (int i = 0; i < 4; ++i) {
        auto* t = engine.CreateObject("Label")->AddComponent<WorldText>();
        t->transform().SetPosition({0, 9.0f - 1.5f * i, -1});
        t->transform().SetEulerAngles({0, 180, 0});
        t->text = "Level " + std::to_string(i + 1) + " - 12345 coins";
        t->fontSize = 8;
        t->rectSize = {16, 2};
    }
}

// CPU time of this thread (`who` RUSAGE_THREAD) or of the whole process (RUSAGE_SELF), ms.
double CpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main() {
    Random::Seed(1);
    Engine engine;
    Renderer& renderer = engine.Get<Renderer>();
    renderer.SetVSync(false);
    renderer.SetResolution(720, 1440);
    WindowOptions w;
    w.title = "Recoil render bench";
    w.width = 360;
    w.height = 720;
    std::string error;
    if (!renderer.OpenWindow(w, error)) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    BuildScene(engine);
    std::vector<double> ms, stepMs;
    double threadCpu = 0, processCpu = 0;
    for (int i = 0; i < WARM_UP_FRAMES + MEASURED_FRAMES; ++i) {
        if (i == WARM_UP_FRAMES) {
            threadCpu = CpuMs(RUSAGE_THREAD);
            processCpu = CpuMs(RUSAGE_SELF);
        }
        auto start = std::chrono::steady_clock::now();
        engine.Step(1.0f / 60);
        auto stepped = std::chrono::steady_clock::now();
        engine.Render();
        auto end = std::chrono::steady_clock::now();
        if (i >= WARM_UP_FRAMES) {
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            stepMs.push_back(std::chrono::duration<double, std::milli>(stepped - start).count());
        }
    }
    // Software GL shades vertices and sets up triangles on this thread and fills pixels on its own.
    std::printf("per frame: Step median %.2f ms; CPU %.2f ms on the main thread, %.2f ms in all\n",
                Percentile(stepMs, 0.5), (CpuMs(RUSAGE_THREAD) - threadCpu) / MEASURED_FRAMES,
                (CpuMs(RUSAGE_SELF) - processCpu) / MEASURED_FRAMES);
    std::printf(
        "render frame (720x1440, %d meshes, 5 lights, particles, text, %d draws): median %.2f ms, p99 %.2f ms"
        " (budget 16.6 ms)\n",
        MESHES, renderer.lastFrameDrawCount(), Percentile(ms, 0.5), Percentile(ms, 0.99));
    return 0;
}
