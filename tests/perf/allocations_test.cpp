// A steady frame allocates nothing on the heap: once a scene has run for a while every list it uses has
// grown to size, and what runs each frame reuses it. Counted with the benchmarks' replacement of the
// global operator new (BENCH_TRACE_ALLOCATIONS=1 prints the call stack of each allocation).
#include <gtest/gtest.h>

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

namespace {

constexpr float FRAME = 1.0f / 60;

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

}  // namespace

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
