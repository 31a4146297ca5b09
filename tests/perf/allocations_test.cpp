// A steady frame allocates nothing on the heap: once a scene has run for a while every list it uses has
// grown to size, and what runs each frame reuses it. Counted with the benchmarks' replacement of the
// global operator new (BENCH_TRACE_ALLOCATIONS=1 prints the call stack of each allocation).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "bench/common/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "tests/e2e/game_harness.h"
#include "tests/levels/level_run.h"
#include "tests/support/rendered_window.h"

namespace {

constexpr float FRAME = 1.0f / 60;

// A level in play with its HUD: the gun spinning where the level put it, enemies standing on their
// platforms (active ragdolls under the physics), the aim's rays (and its laser where frames are drawn),
// the line-of-fire checks and the corridor camera, every frame; `render` draws each frame too (in a window,
// when the suite has one).
long long LevelAllocations(test::LevelRun& run, bool render) {
    for (int i = 0; i < 100; ++i) {
        run.Step(false);
        if (render) run.harness().engine().Render();
    }
    const bool trace = std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr;
    const long long before = bench::AllocationCount();
    bench::TraceAllocations(trace);
    for (int i = 0; i < 150; ++i) {
        if (trace) std::fprintf(stderr, "-- frame %d\n", run.frame());
        run.Step(false);
        if (render) run.harness().engine().Render();
    }
    bench::TraceAllocations(false);
    return bench::AllocationCount() - before;
}

#ifndef RECOIL_RENDERED_ALLOCATIONS
// Heap allocations over `frames` frames of `engine`.
long long AllocationsOver(engine::Engine& engine, int frames) {
    bool trace = std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr;
    long long before = bench::AllocationCount();
    bench::TraceAllocations(trace);
    for (int i = 0; i < frames; ++i) {
        engine.Step(FRAME);
        engine.Render();
    }
    bench::TraceAllocations(false);
    return bench::AllocationCount() - before;
}

// What runs every frame in a level: a method that schedules itself again by name, one repeating by
// name, and a look at the main camera.
class Blinker : public engine::Component {
public:
    int blinks = 0, ticks = 0;
    void Start() override { Invoke("BlinkAfterAWhile", 0.05f); }
    void OnEnable() override { InvokeRepeating("TickOfTheClock", 0.1f, 0.1f); }
    void BlinkAfterAWhile() {
        ++blinks;
        Invoke("BlinkAfterAWhile", 0.05f);
    }
    void TickOfTheClock() { ++ticks; }
    void Update() override { seen = engine::Camera::Main(); }
    engine::Camera* seen = nullptr;
};

const bool registered = [] {
    engine::RegisterMethod<Blinker>("BlinkAfterAWhile", &Blinker::BlinkAfterAWhile);
    engine::RegisterMethod<Blinker>("TickOfTheClock", &Blinker::TickOfTheClock);
    return true;
}();
#endif

}  // namespace

#ifndef RECOIL_RENDERED_ALLOCATIONS
// The engine's own per-frame paths: cameras in depth order, canvases in drawing order, components
// that wait to start on inactive objects, delayed calls by name.
TEST(SteadyFrames, TheEngineAllocatesNothing) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    for (float depth : {2.0f, 0.0f, 1.0f}) {
        auto* cam = engine.CreateObject("Camera")->AddComponent<engine::Camera>();
        cam->depth = depth;
    }
    for (int order : {3, 1, 2}) {
        engine::SceneObject* canvasObject = engine.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->sortingOrder = order;
        engine::SceneObject* label = engine.CreateObject("Label", canvasObject);
        label->AddComponent<engine::Label>()->text = "Level 3";
    }
    engine::SceneObject* hidden = engine.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Blinker>();  // waits to start until its object is shown
    auto* blinker = engine.CreateObject("Blinker")->AddComponent<Blinker>();
    engine::CreatePrimitive(engine::PrimitiveType::Sphere);

    engine.Run(120, FRAME);
    EXPECT_EQ(AllocationsOver(engine, 120), 0);
    EXPECT_GT(blinker->blinks, 20) << "the delayed calls did run";
    EXPECT_GT(blinker->ticks, 10);
    EXPECT_NE(blinker->seen, nullptr);
}

// The whole game headless, in its game scene after its start-up.
TEST(SteadyFrames, TheGameSceneAllocatesNothing) {
    test::GameHarness game;
    ASSERT_TRUE(game.booted());
    ASSERT_TRUE(game.RunToGameScene());
    game.Step(300);
    EXPECT_EQ(AllocationsOver(game.engine(), 300), 0);
}

TEST(SteadyFrames, ALevelInPlayAllocatesNothing) {
    test::LevelRun run(12);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(LevelAllocations(run, false), 0);
    EXPECT_FALSE(run.over());
    EXPECT_GT(run.livingEnemies(), 0);
}

#else
// The same level drawn in the window: our own allocations only (the GL driver's are its own business).
TEST(SteadyFrames, ALevelInPlayDrawnAllocatesNothing) {
    std::string error;
    bool opened = false;
    test::LevelRun run(12, 1, [&](engine::Engine& e) {
        opened = test::OpenTestWindow(e.Get<engine::Renderer>(), "Recoil allocations", error);
    });
    if (!opened) {
        if (test::DisplayTestsOptional()) GTEST_SKIP() << "no display here: " << error;
        FAIL() << "the rendered test needs a display (scripts/with-xvfb.sh): " << error;
    }
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(LevelAllocations(run, true), 0);
    EXPECT_FALSE(run.over());
}
#endif
