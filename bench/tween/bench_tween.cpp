// 2,000 running tweens of every kind: time per frame, and allocations per frame in steady state (counted by
// replacing the global operator new of this binary). Exits with 1 when the tween service allocates per frame.
// Run: build with -DRECOIL_BENCH=ON, then build/bench/tween/bench_tween (or `make bench`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/common/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

constexpr int kTweens = 2000;
constexpr float kFrame = 1.0f / 60;

// A scene with 2,000 endless tweens on game, real and fixed-step clocks: moves, turns, scales with an
// update callback, plain values, shakes, paths, counters and two-tween sequences.
struct Scene {
    Engine engine;
    Tweens& tweens = Tweens::Of(engine);
    float values[300] = {};
    TweenHandle valueTweens[300];
    long long updates = 0;
    std::string label;

    Scene() {
        Random::Seed(1);
        int made = 0;
        auto object = [&](int i) {
            SceneObject* o = engine.CreateObject("T");
            o->transform().SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
            return o;
        };
        for (int i = 0; i < 600; ++i, ++made) {
            MoveLocalTo(*object(i), {1, 2, 3}, 1 + (i % 7) * 0.1f).SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 400; ++i, ++made) {
            RotateBy(*object(i), {0, 360, 0}, 5)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental)
                .SetClock(Clock::Real);
        }
        for (int i = 0; i < 200; ++i, ++made) {
            ScaleTo(*object(i), 1.15f, 0.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .OnUpdate([this] { ++updates; });
        }
        for (int i = 0; i < 300; ++i, ++made) {
            float* v = &values[i];
            valueTweens[i] = tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.8f)
                                 .SetLoops(-1, LoopType::Yoyo)
                                 .SetClock(Clock::FixedStep);
        }
        for (int i = 0; i < 200; ++i, ++made) {
            ShakePosition(*object(i), 0.75f, 0.3f, 15, 90, true).SetLoops(-1);
        }
        for (int i = 0; i < 100; ++i, ++made) {
            MovePath(*object(i), {{0, -45, 0}, {-168, -68, 0}}, 0.65f, PathType::CatmullRom, 10, true)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 100; ++i, ++made) {
            CountTo(
                tweens, nullptr, 0, 99999, 2, [this](const std::string& s) { label = s; }, true)
                .SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 100; ++i, ++made) {
            SceneObject* o = object(i);
            Tween& seq = tweens.NewSequence();
            seq.Append(MoveLocalY(*o, -60, 0.2f))
                .Join(ScaleTo(*o, 1.2f, 0.2f))
                .AppendInterval(0.1f)
                .SetLoops(-1);
        }
        if (made != kTweens) std::abort();
        // Warm up: every tween has started, the pools and lists have their sizes.
        engine.Run(180, kFrame);
    }
};

// Allocations per frame, counted from the second iteration (the benchmark loop's own start allocates).
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    long long before = 0;
    bool first = true;
    for (auto _ : state) {
        if (first) {
            before = bench::AllocationCount();
            first = false;
        }
        frame();
    }
    const double frames = static_cast<double>(std::max<long long>(1, state.iterations() - 1));
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["tweens"] = kTweens;
}

// The tween service alone: one fixed step and one frame update, as Engine::Step calls them.
void BM_TweenServiceFrame(benchmark::State& state) {
    Scene scene;
    TimeFrames(state, [&] {
        scene.tweens.OnFixedStep(scene.engine, Time::kFixedStep);
        scene.tweens.OnAfterUpdate(scene.engine);
    });
    if (scene.tweens.activeCount() != static_cast<std::size_t>(kTweens)) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_TweenServiceFrame)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the same tweens (2,000 objects, no other components).
void BM_EngineFrameWithTweens(benchmark::State& state) {
    Scene scene;
    TimeFrames(state, [&] { scene.engine.Step(kFrame); });
}
BENCHMARK(BM_EngineFrameWithTweens)->Unit(benchmark::kMicrosecond);

// The steady-state check, outside the benchmark loop: 10 s of frames through the tween service must not
// allocate at all, with the plain value tweens aimed at new end values every tenth frame. Engine::Step's
// own allocations are printed for information.
bool SteadyStateAllocates() {
    Scene scene;
    long long before = bench::AllocationCount();
    for (int i = 0; i < 600; ++i) {
        if (i % 10 == 0) {
            for (int k = 0; k < 300; ++k) {
                scene.valueTweens[k].ChangeEndValue(0.5f + static_cast<float>(i % 7) * 0.1f, -1, k % 2 == 0);
            }
        }
        scene.tweens.OnFixedStep(scene.engine, Time::kFixedStep);
        scene.tweens.OnAfterUpdate(scene.engine);
    }
    long long service = bench::AllocationCount() - before;
    before = bench::AllocationCount();
    for (int i = 0; i < 600; ++i) scene.engine.Step(kFrame);
    long long whole = bench::AllocationCount() - before;
    std::printf(
        "steady state, 600 frames, %d tweens: tween service %lld allocations, whole engine step %lld\n",
        kTweens, service, whole);
    return service != 0;
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    bool allocates = engine::SteadyStateAllocates();
    if (allocates) std::fprintf(stderr, "the tween service allocates per frame in steady state\n");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return allocates ? 1 : 0;
}
