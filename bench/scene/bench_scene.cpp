// Loading the game scene: the game boots headless on the real resource tree (with OpenAL rendering
// into memory, so clips load as they would with a sound device) and runs its start-up scene until it
// changes to the game scene; the frame that does is timed. Several boots in one process: the first
// pays for what a process does once (fonts, the library's first use), the others show a load alone.
// Then the game scene runs on headless for a while: heap allocations per steady frame (after a warm-up),
// which should be none (BENCH_TRACE_ALLOCATIONS=1 prints the call stack of each). Prints the figures
// with DESIGN.md's budget; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/common/alloc_counter.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/boot.h"

namespace {

constexpr int BOOTS = 6;
constexpr double BUDGET_MS = 100;
constexpr float FRAME = 1.0f / 60;

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

constexpr int WARM_UP_FRAMES = 300;
constexpr int COUNTED_FRAMES = 600;

struct Load {
    double loadMs = -1;        // the frame that changed scenes
    double loadCpuMs = -1;     // of it, this thread's CPU time (what a busy machine does not inflate)
    double backgroundMs = -1;  // from then until the effects decoded in the background were done
    double allocationsPerFrame = -1;
    int allocatingFrames = 0;
};

// Steady frames of the game scene: allocations after a warm-up.
void CountAllocations(engine::Engine& engine, Load& out) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) engine.Step(FRAME);
    bool trace = std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr;
    long long first = bench::AllocationCount();
    for (int i = 0; i < COUNTED_FRAMES; ++i) {
        long long before = bench::AllocationCount();
        bench::TraceAllocations(trace);
        engine.Step(FRAME);
        engine.Render();
        bench::TraceAllocations(false);
        if (bench::AllocationCount() > before) ++out.allocatingFrames;
    }
    out.allocationsPerFrame = static_cast<double>(bench::AllocationCount() - first) / COUNTED_FRAMES;
}

// With `headless`, every service keeps its null backend (as in the game's headless runs and tests) and the
// steady frames' allocations are counted; else sound renders into memory and only the load is timed.
Load BootAndLoad(bool headless) {
    engine::Engine engine;
    if (!headless) engine.AddService<engine::Audio>(engine::AudioBackendKind::Loopback);
    game::BootOptions options;
    options.assetsDir = RECOIL_ASSETS;
    options.inMemoryStore = true;
    options.sdkInitDelay = 0;
    Load out;
    if (!game::Boot(engine, options)) return out;
    for (int frame = 0; frame < 60 * 30 && engine.activeScene() != 1; ++frame) {
        auto start = Clock::now();
        double cpuStart = ThreadCpuMs();
        engine.Step(FRAME);
        auto end = Clock::now();
        if (engine.activeScene() == 1) {
            out.loadMs = Ms(end - start);
            out.loadCpuMs = ThreadCpuMs() - cpuStart;
            engine::WaitForBackgroundDecoding();
            out.backgroundMs = Ms(Clock::now() - end);
        }
    }
    if (headless && engine.activeScene() == 1) CountAllocations(engine, out);
    game::ResetGameStatics();
    return out;
}

}  // namespace

int main() {
    engine::Log::SetQuiet(true);
    std::vector<Load> loads;
    for (int i = 0; i < BOOTS; ++i) loads.push_back(BootAndLoad(false));
    Load headless = BootAndLoad(true);
    if (loads[0].loadMs < 0) {
        std::fprintf(stderr, "bench_scene: the game never reached its game scene\n");
        return 1;
    }
    std::vector<double> later, laterCpu;
    for (std::size_t i = 1; i < loads.size(); ++i) {
        later.push_back(loads[i].loadMs);
        laterCpu.push_back(loads[i].loadCpuMs);
    }
    std::sort(later.begin(), later.end());
    std::sort(laterCpu.begin(), laterCpu.end());
    std::printf(
        "game scene load: %.1f ms in a fresh process, median %.1f ms after (budget %.0f ms); on the CPU %.1f "
        "and %.1f ms; effects decoded in the background %.1f ms after it\n",
        loads[0].loadMs, later[later.size() / 2], BUDGET_MS, loads[0].loadCpuMs,
        laterCpu[laterCpu.size() / 2], loads[0].backgroundMs);
    std::printf(
        "game scene, headless, after %d frames: %.2f heap allocations per frame (%d of %d frames "
        "allocated)\n",
        WARM_UP_FRAMES, headless.allocationsPerFrame, headless.allocatingFrames, COUNTED_FRAMES);
    return 0;
}
