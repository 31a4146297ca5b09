// A level of the campaign played by the whole game with its recorded winning taps (the solver's play,
// Prefabs/Levels/LevelK.taps, one frame of 0.04 s each, as the level tests replay it), measured three
// ways in one run, with DESIGN.md's budgets beside the figures:
//  1. headless speed: seconds of play per second of wall clock, over the whole level (budget 500x);
//  2. logic and physics per frame, headless, against bare Bullet stepping the same world at the same
//     moment (BareWorld, synchronised before each frame), after the first seconds of play have settled:
//     median and 99th percentile of both, and the ratio of the medians (budget 1.3x); heap allocations
//     per frame (budget none);
//  3. the level in the window at 720x1440 with its HUD: Step + Render per frame, median (budget 8 ms)
//     and 99th percentile (budget 16 ms), triangles and draw calls, and beside them the empty frame and
//     the same triangles drawn flat in three draws (needs a display: scripts/run-bench.sh gives it Xvfb).
//
//   bench_level [LEVEL] [--headless | --window]
//
// Heap allocations are counted per frame, and apart for the steady frames: those at least two seconds
// after the last tap in which no object came or went (the frames of a shot, a hit and their effects
// allocate; what runs every frame should not). BENCH_TRACE_ALLOCATIONS=1 prints the call stack of every
// allocation of the measured frames, BENCH_TRACE_ALLOCATIONS=steady only those of steady frames;
// BENCH_EXPLORE=1 prints, at the captured frame in the window, what each object of the scene costs to
// draw (the picture drawn with it and then without it).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "bench/common/alloc_counter.h"
#include "bench/common/render_baseline.h"
#include "bench/level/bare_world.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/e2e/game_harness.h"
#include "tests/levels/level_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_LEVEL = 12;
constexpr double BUDGET_REAL_TIME = 500;  // headless play at least this many times faster than real time
constexpr double BUDGET_RATIO = 1.3;      // logic and physics at most this much bare Bullet's step
constexpr double BUDGET_MEDIAN_MS = 8;    // rendered frame
constexpr double BUDGET_P99_MS = 16;
// The first seconds of play are left out of the frame figures: enemies and props settle onto their
// platforms as the level starts.
constexpr int SETTLE_FRAMES = 50;
constexpr int BASELINE_FRAMES = 120;
constexpr int FLAT_DRAWS = 3;
constexpr int FRAMES_AFTER_LAST_TAP = 400;  // as the level test: a play that has not ended by then is over

constexpr int STEADY_AFTER_TAP = 50;  // frames after a tap before a frame may count as steady

// Heap allocations over the measured frames of a play.
struct AllocationTally {
    long long total = 0;
    int frames = 0, allocating = 0;
    int steadyFrames = 0, steadyAllocating = 0;
    int lastTap = -1000;
    long long before = 0;
    std::size_t objectsBefore = 0;
    int madeBefore = 0;
    bool steady = false;

    static const char* TraceMode() { return std::getenv("BENCH_TRACE_ALLOCATIONS"); }
    // Around one frame of play: `Begin` before it (with the frame's number and tap), `End` after.
    void Begin(const engine::Engine& e, int frame, bool tap) {
        if (tap) lastTap = frame;
        steady = frame - lastTap >= STEADY_AFTER_TAP;
        objectsBefore = e.objectCount();
        madeBefore = e.objectsMade();
        const char* trace = TraceMode();
        if (trace && (std::string(trace) != "steady" || steady)) {
            std::fprintf(stderr, "-- frame %d%s\n", frame, tap ? " (tap)" : "");
            bench::TraceAllocations(true);
        }
        before = bench::AllocationCount();
    }
    void End(const engine::Engine& e) {
        bench::TraceAllocations(false);
        const long long made = bench::AllocationCount() - before;
        steady = steady && e.objectCount() == objectsBefore && e.objectsMade() == madeBefore;
        ++frames;
        total += made;
        allocating += made > 0;
        if (steady) {
            ++steadyFrames;
            steadyAllocating += made > 0;
            if (made > 0 && TraceMode())
                std::fprintf(stderr, "-- the frame above is steady and made %lld allocations\n", made);
        }
    }
    void Print(const char* extra) const {
        std::printf(
            "  heap allocations: %.2f per frame, in %d of %d frames; in %d of the %d steady frames (budget "
            "none)%s\n",
            frames ? static_cast<double>(total) / frames : 0.0, allocating, frames, steadyAllocating,
            steadyFrames, extra);
    }
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Plays the recorded taps to the end of the level; `frame(tap)` steps one frame of play.
void PlayOut(test::LevelRun& run, const test::TapSequence& taps, const std::function<void(bool)>& frame) {
    const int last = taps.taps.empty() ? 0 : taps.taps.back();
    std::size_t next = 0;
    while (!run.over() && run.frame() <= last + FRAMES_AFTER_LAST_TAP) {
        const bool tap = next < taps.taps.size() && taps.taps[next] == run.frame();
        if (tap) ++next;
        frame(tap);
    }
}

const char* Outcome(const test::LevelRun& run) {
    return run.won() ? "won" : run.lost() ? "lost" : "not finished";
}

// 1 and 2: headless.
int Headless(int level, const test::TapSequence& taps) {
    {
        test::LevelRun run(level);
        if (!run.Start()) {
            std::fprintf(stderr, "bench_level: level %d did not start\n", level);
            return 1;
        }
        Clock::duration spent{};
        PlayOut(run, taps, [&](bool tap) {
            const auto t0 = Clock::now();
            run.Step(tap);
            spent += Clock::now() - t0;
        });
        const double seconds = run.frame() * test::LevelRun::PLAY_DELTA;
        const double wall = Ms(spent) / 1000;
        std::printf(
            "level %d headless: %.1f s of play (%d frames, %s) in %.0f ms: %.0fx real time (budget %.0fx)\n",
            level, seconds, run.frame(), Outcome(run), wall * 1000, wall > 0 ? seconds / wall : 0.0,
            BUDGET_REAL_TIME);
    }

    test::LevelRun run(level);
    if (!run.Start()) return 1;
    engine::Engine& e = run.harness().engine();
    bench::BareWorld bare(e.Get<engine::PhysicsWorld>());
    std::vector<double> engineUs, bareUs;
    AllocationTally allocations;
    int steps = 2;  // fixed steps of the last frame: the bare world does as many
    PlayOut(run, taps, [&](bool tap) {
        const bool counted = run.frame() >= SETTLE_FRAMES;
        // The bare world steps from the state this frame starts in, before the engine's frame (which
        // may destroy what the copies share with it, their shapes).
        bare.Sync();
        Clock::duration bareTime{};
        if (counted) {
            const auto b0 = Clock::now();
            for (int i = 0; i < steps; ++i) bare.Step(engine::Time::kFixedStep);
            bareTime = Clock::now() - b0;
        }
        const double fixedBefore = e.time().fixedTime;
        if (counted) allocations.Begin(e, run.frame(), tap);
        const auto t0 = Clock::now();
        run.Step(tap);
        const auto t1 = Clock::now();
        if (counted) allocations.End(e);
        steps = static_cast<int>((e.time().fixedTime - fixedBefore) / engine::Time::kFixedStep + 0.5);
        if (!counted) return;
        engineUs.push_back(Ms(t1 - t0) * 1000);
        bareUs.push_back(Ms(bareTime) * 1000);
    });
    const double em = bench::Percentile(engineUs, 0.5), bm = bench::Percentile(bareUs, 0.5);
    std::printf(
        "level %d, logic and physics per frame (%d frames after the first %d, %s): engine %.0f us median, "
        "%.0f us p99; bare Bullet on the same world (%d objects, %d joints at the end) %.0f us median, %.0f "
        "us p99: %.2fx (budget %.1fx)\n",
        level, static_cast<int>(engineUs.size()), SETTLE_FRAMES, Outcome(run), em,
        bench::Percentile(engineUs, 0.99), bare.objectCount(), bare.constraintCount(), bm,
        bench::Percentile(bareUs, 0.99), bm > 0 ? em / bm : 0.0, BUDGET_RATIO);
    allocations.Print("");
    return 0;
}

struct Timing {
    std::vector<double> ms;
    double threadCpu = 0, processCpu = 0;  // ms in all
    void Add(double frameMs) { ms.push_back(frameMs); }
};

// Frames of an engine with only the given camera (and what the caller put in front of it).
Timing Frames(engine::Engine& e, int frames) {
    Timing t;
    const double thread0 = bench::CpuMs(RUSAGE_THREAD), process0 = bench::CpuMs(RUSAGE_SELF);
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        e.Step(test::LevelRun::PLAY_DELTA);
        e.Render();
        t.Add(Ms(Clock::now() - t0));
    }
    t.threadCpu = bench::CpuMs(RUSAGE_THREAD) - thread0;
    t.processCpu = bench::CpuMs(RUSAGE_SELF) - process0;
    return t;
}

// 3: in the window.
int Windowed(int level, const test::TapSequence& taps) {
    std::string error;
    bool opened = false;
    test::LevelRun run(level, 1, [&](engine::Engine& e) {
        auto& renderer = e.Get<engine::Renderer>();
        renderer.SetVSync(false);
        renderer.SetScreenSize(360, 720);  // a phone's window: the picture is 720 x 1440
        engine::WindowOptions w;
        w.title = "Recoil level bench";
        w.width = 360;
        w.height = 720;
        opened = renderer.OpenWindow(w, error);
    });
    if (!opened) {
        std::fprintf(stderr, "bench_level: %s\n", error.c_str());
        return 1;
    }
    if (!run.Start()) {
        std::fprintf(stderr, "bench_level: level %d did not start in the window\n", level);
        return 1;
    }
    engine::Engine& e = run.harness().engine();
    auto& renderer = e.Get<engine::Renderer>();
    renderer.SetVSync(false);
    const engine::Size2 res = renderer.resolution();
    const int capture = (taps.taps.empty() ? 0 : taps.taps.back()) / 2;

    Timing play;
    std::vector<std::shared_ptr<engine::Mesh>> flatMeshes;
    engine::FrameStats stats;
    engine::Vec3 camPos(0), camEuler(0);
    float camSize = 10;
    bool camOrtho = true;
    AllocationTally allocations;
    const double thread0 = bench::CpuMs(RUSAGE_THREAD), process0 = bench::CpuMs(RUSAGE_SELF);
    PlayOut(run, taps, [&](bool tap) {
        const bool counted = run.frame() >= SETTLE_FRAMES;
        if (counted) allocations.Begin(e, run.frame(), tap);
        const auto t0 = Clock::now();
        run.Step(tap);
        e.Render();
        const double ms = Ms(Clock::now() - t0);
        if (!counted) return;
        allocations.End(e);
        play.Add(ms);
        if (run.frame() == capture && std::getenv("BENCH_EXPLORE")) {
            auto renderMs = [&] {
                std::vector<double> v;
                for (int i = 0; i < 20; ++i) {
                    const auto r0 = Clock::now();
                    e.Render();
                    v.push_back(Ms(Clock::now() - r0));
                }
                return bench::Percentile(v, 0.5);
            };
            std::printf("explore: all %.2f ms\n", renderMs());
            std::function<void(engine::SceneObject&, int)> walk = [&](engine::SceneObject& o, int depth) {
                if (!o.activeSelf()) return;
                o.SetActive(false);
                const double ms = renderMs();
                o.SetActive(true);
                std::printf("explore: %*s%s off: %.2f ms\n", depth * 2, "", o.name().c_str(), ms);
                if (depth < 3)
                    for (engine::Transform* c : o.transform().children()) walk(c->object(), depth + 1);
            };
            std::vector<engine::Transform*> roots = e.roots();
            for (engine::Transform* root : roots) walk(root->object(), 0);
        }
        if (run.frame() == capture) {
            stats = renderer.lastFrameStats();
            if (engine::Camera* cam = engine::Camera::Main()) {
                flatMeshes = bench::SameTriangles(*cam, e.FindComponents<engine::Drawable>(), FLAT_DRAWS);
                camPos = cam->transform().position();
                camEuler = cam->transform().eulerAngles();
                camSize = cam->orthographicSize;
                camOrtho = cam->orthographic;
            }
        }
    });
    play.threadCpu = bench::CpuMs(RUSAGE_THREAD) - thread0;
    play.processCpu = bench::CpuMs(RUSAGE_SELF) - process0;
    const int frames = static_cast<int>(play.ms.size());
    const std::string outcome = Outcome(run);

    // The baselines in the same window: everything of the game put away, one camera where the game's
    // was at the captured frame.
    for (engine::Transform* root : e.roots()) root->object().SetActive(false);
    engine::SceneObject* camObj = e.CreateObject("BaselineCamera");
    camObj->transform().SetPosition(camPos);
    camObj->transform().SetEulerAngles(camEuler);
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = camOrtho;
    cam->orthographicSize = camSize;
    e.Step(test::LevelRun::PLAY_DELTA);
    const Timing empty = Frames(e, BASELINE_FRAMES);
    auto flat = std::make_shared<engine::Material>("Unlit");
    flat->SetColor("_BaseColor", {0.6f, 0.6f, 0.6f, 1});
    for (const auto& m : flatMeshes) {
        engine::SceneObject* o = e.CreateObject("Flat");
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(m);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(flat);
    }
    e.Step(test::LevelRun::PLAY_DELTA);
    const Timing same = Frames(e, BASELINE_FRAMES);
    const engine::FrameStats sameStats = renderer.lastFrameStats();

    const double median = bench::Percentile(play.ms, 0.5);
    std::printf(
        "level %d in the window (%dx%d, HUD, %d frames after the first %d, %s): median %.2f ms (budget %.0f "
        "ms), p99 %.2f ms (budget %.0f ms)\n",
        level, res.width, res.height, frames, SETTLE_FRAMES, outcome.c_str(), median, BUDGET_MEDIAN_MS,
        bench::Percentile(play.ms, 0.99), BUDGET_P99_MS);
    std::printf(
        "  at frame %d: %lld triangles (%lld in outline shells), %d draw calls; per frame CPU %.2f ms on the "
        "main thread, %.2f ms in all\n",
        capture, static_cast<long long>(stats.triangles), static_cast<long long>(stats.shellTriangles),
        stats.drawCalls, frames ? play.threadCpu / frames : 0.0, frames ? play.processCpu / frames : 0.0);
    allocations.Print(" (ours: the GL driver's are not counted)");
    std::printf("  empty frame (clear and show): median %.2f ms, p99 %.2f ms\n",
                bench::Percentile(empty.ms, 0.5), bench::Percentile(empty.ms, 0.99));
    const double sameMedian = bench::Percentile(same.ms, 0.5);
    std::printf(
        "  the same %lld triangles flat in %d draws: median %.2f ms, p99 %.2f ms (the level's frame is %.2fx "
        "that)\n",
        static_cast<long long>(sameStats.triangles), sameStats.drawCalls, sameMedian,
        bench::Percentile(same.ms, 0.99), sameMedian > 0 ? median / sameMedian : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int level = DEFAULT_LEVEL;
    bool headless = true, window = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") {
            window = false;
        } else if (a == "--window") {
            headless = false;
        } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
            level = std::stoi(a);
        } else {
            std::fprintf(stderr, "usage: bench_level [LEVEL] [--headless | --window]\n");
            return 2;
        }
    }
    test::TapSequence taps;
    std::string error;
    if (!test::ReadTapFile(test::TapFilePath(level), taps, error)) {
        std::fprintf(stderr, "bench_level: %s\n", error.c_str());
        return 1;
    }
    engine::Log::SetQuiet(true);
    if (headless && Headless(level, taps) != 0) return 1;
    if (window && Windowed(level, taps) != 0) return 1;
    return 0;
}
