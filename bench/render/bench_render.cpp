// Rendered frame time at the 720 x 1440 reference resolution: 300 lit meshes (a third of them
// outlined), a key light and four point lights, looping particles and world text. Prints, from one run
// and one window, the median and 99th percentile of Step + Render per frame with the triangles, draw
// calls and heap allocations of a frame, and beside them two baselines: the empty frame (clear and
// show) and the same triangles drawn with one flat shader in three draws, which is what the geometry
// alone costs on this rasteriser. Needs a display (scripts/run-bench.sh gives it Xvfb and software GL).
//
// BENCH_MESHES=n changes the number of meshes; NO_OUTLINE=1 leaves the outlines out;
// BENCH_SCREENSHOT=file.png saves the scene's last frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include "bench/common/alloc_counter.h"
#include "bench/common/render_baseline.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"

using namespace engine;

namespace {

const int MESHES = std::getenv("BENCH_MESHES") ? std::atoi(std::getenv("BENCH_MESHES")) : 300;
// Long enough for the particle systems to reach their steady counts (lifetimes up to 1 s).
constexpr int WARM_UP_FRAMES = 90;
constexpr int MEASURED_FRAMES = 300;
constexpr double BUDGET_MEDIAN_MS = 8;
constexpr int FLAT_DRAWS = 3;

Camera* MakeCamera(Engine& engine) {
    SceneObject* camObj = engine.CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, 20});
    camObj->transform().SetEulerAngles({0, 180, 0});  // the level camera: looking along -z
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 12;
    return cam;
}

// The level-like scene; returns every drawable it made.
std::vector<Drawable*> BuildScene(Engine& engine) {
    std::vector<Drawable*> drawables;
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
        auto* r = o->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(mats[static_cast<std::size_t>(i) % mats.size()]);
        drawables.push_back(r);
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
        drawables.push_back(ps);
    }
    for (int i = 0; i < 4; ++i) {
        auto* t = engine.CreateObject("Label")->AddComponent<WorldText>();
        t->transform().SetPosition({0, 9.0f - 1.5f * i, -1});
        t->transform().SetEulerAngles({0, 180, 0});
        t->text = "Level " + std::to_string(i + 1) + " - 12345 coins";
        t->fontSize = 8;
        t->rectSize = {16, 2};
        drawables.push_back(t);
    }
    return drawables;
}

struct Run {
    double median = 0, p99 = 0, stepMedian = 0;
    double threadCpu = 0, processCpu = 0;  // per frame, ms
    double allocations = 0;                // per frame
    int allocatingFrames = 0;
    FrameStats stats;
};

Run Measure(Engine& engine) {
    Renderer& renderer = engine.Get<Renderer>();
    std::vector<double> ms, stepMs;
    ms.reserve(MEASURED_FRAMES);
    stepMs.reserve(MEASURED_FRAMES);
    double threadCpu = 0, processCpu = 0;
    long long allocations = 0;
    int allocatingFrames = 0;
    for (int i = 0; i < WARM_UP_FRAMES + MEASURED_FRAMES; ++i) {
        if (i == WARM_UP_FRAMES) {
            threadCpu = bench::CpuMs(RUSAGE_THREAD);
            processCpu = bench::CpuMs(RUSAGE_SELF);
            allocations = bench::AllocationCount();
            if (std::getenv("BENCH_TRACE_ALLOCATIONS")) bench::TraceAllocations(true);
        }
        long long before = bench::AllocationCount();
        auto start = std::chrono::steady_clock::now();
        engine.Step(1.0f / 60);
        auto stepped = std::chrono::steady_clock::now();
        long long afterStep = bench::AllocationCount();
        engine.Render();
        auto end = std::chrono::steady_clock::now();
        if (i >= WARM_UP_FRAMES && bench::AllocationCount() > before) ++allocatingFrames;
        if (i >= WARM_UP_FRAMES && std::getenv("BENCH_TRACE_ALLOCATIONS") &&
            bench::AllocationCount() > before)
            std::fprintf(stderr, "frame %d: %lld allocations in Step, %lld in Render\n", i,
                         afterStep - before, bench::AllocationCount() - afterStep);
        if (i >= WARM_UP_FRAMES) {
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            stepMs.push_back(std::chrono::duration<double, std::milli>(stepped - start).count());
        }
    }
    bench::TraceAllocations(false);
    Run r;
    r.allocations = static_cast<double>(bench::AllocationCount() - allocations) / MEASURED_FRAMES;
    r.allocatingFrames = allocatingFrames;
    r.threadCpu = (bench::CpuMs(RUSAGE_THREAD) - threadCpu) / MEASURED_FRAMES;
    r.processCpu = (bench::CpuMs(RUSAGE_SELF) - processCpu) / MEASURED_FRAMES;
    r.median = bench::Percentile(ms, 0.5);
    r.p99 = bench::Percentile(ms, 0.99);
    r.stepMedian = bench::Percentile(stepMs, 0.5);
    r.stats = renderer.lastFrameStats();
    return r;
}

void DestroyAllBut(Engine& engine, const SceneObject* keep) {
    for (Transform* root : engine.roots()) {
        if (&root->object() != keep) engine.Destroy(&root->object());
    }
    engine.Step(1.0f / 60);  // destruction happens at the end of the frame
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
    Camera* cam = MakeCamera(engine);

    Run empty = Measure(engine);

    std::vector<Drawable*> drawables = BuildScene(engine);
    Run scene = Measure(engine);
    if (const char* shot = std::getenv("BENCH_SCREENSHOT")) renderer.Screenshot(shot);
    std::vector<std::shared_ptr<Mesh>> flatMeshes = bench::SameTriangles(*cam, drawables, FLAT_DRAWS);

    DestroyAllBut(engine, &cam->object());
    auto flat = std::make_shared<Material>("Unlit");
    flat->SetColor("_BaseColor", {0.6f, 0.6f, 0.6f, 1});
    for (const auto& m : flatMeshes) {
        SceneObject* o = engine.CreateObject("Flat");
        o->AddComponent<MeshFilter>()->SetSharedMesh(m);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(flat);
    }
    Run same = Measure(engine);

    // Software GL shades vertices and sets up triangles on this thread and fills pixels on its own.
    std::printf(
        "render frame (720x1440, %d meshes, 5 lights, particles, text): median %.2f ms, p99 %.2f ms (budget "
        "%.0f ms median)\n",
        MESHES, scene.median, scene.p99, BUDGET_MEDIAN_MS);
    std::printf(
        "  per frame: %lld triangles (%lld in outline shells), %d draw calls, %.2f heap allocations (%d of "
        "%d "
        "frames allocated, the GL driver's own included); Step %.2f ms; CPU %.2f ms on the main thread, %.2f "
        "ms "
        "in all\n",
        static_cast<long long>(scene.stats.triangles), static_cast<long long>(scene.stats.shellTriangles),
        scene.stats.drawCalls, scene.allocations, scene.allocatingFrames, MEASURED_FRAMES, scene.stepMedian,
        scene.threadCpu, scene.processCpu);
    std::printf(
        "  empty frame (clear and show): median %.2f ms, p99 %.2f ms; CPU %.2f ms main, %.2f ms in all\n",
        empty.median, empty.p99, empty.threadCpu, empty.processCpu);
    std::printf(
        "  the same %lld triangles flat in %d draws: median %.2f ms, p99 %.2f ms (the frame is %.2fx that); "
        "CPU "
        "%.2f ms main, %.2f ms in all\n",
        static_cast<long long>(same.stats.triangles), same.stats.drawCalls, same.median, same.p99,
        same.median > 0 ? scene.median / same.median : 0.0, same.threadCpu, same.processCpu);
    return 0;
}
