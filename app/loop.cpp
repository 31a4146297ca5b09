// The frame loops shared by the game binary and the engine demo: a real-time loop paced to the target
// frame rate in a window, or a fixed-step loop headless.
#include "app/loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger) counts as this long, so the game never leaps.
constexpr double MAX_FRAME_SECONDS = 0.1;
constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
constexpr int HEADLESS_DEFAULT_FRAMES = 600;

void PumpEvents(engine::Renderer& renderer, engine::Input& input) {
    engine::Window* window = renderer.window();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        bool wasFocused = window->focused();
        window->HandleEvent(e);
        input.HandleEvent(e);
        if (auto* ui = engine::Engine::Current().FindService<engine::UI>()) ui->HandleEvent(e);
        if (wasFocused && !window->focused()) input.ReleaseAll();
    }
    engine::Size2 size = window->size();
    renderer.SetScreenSize(size.width, size.height);
    engine::Size2 res = renderer.resolution();
    input.SetRenderSize({static_cast<float>(res.width), static_cast<float>(res.height)});
    input.SetPointerMapping([&renderer](engine::Vec2 p) { return renderer.WindowToRenderPoint(p); },
                            {static_cast<float>(size.width), static_cast<float>(size.height)});
}

// The start-up benchmark sets RECOIL_FIRST_FRAME_PROBE and reads, on standard output, when the first
// frame was on screen (CLOCK_MONOTONIC, the clock it started the process by).
void ReportFirstFrame() {
    if (!std::getenv("RECOIL_FIRST_FRAME_PROBE")) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first-frame-ns %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
    std::fflush(stdout);
}

// A scene that could not be built would leave an empty world (a blank window for ever): the run stops.
bool SceneFailed(engine::Engine& engine) {
    if (engine.sceneLoadError().empty()) return false;
    engine::Log::Error("recoil: stopping: " + engine.sceneLoadError());
    return true;
}

}  // namespace

int RunHeadless(engine::Engine& engine, const Options& options) {
    int frames = options.frames < 0 ? HEADLESS_DEFAULT_FRAMES : options.frames;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.Step(HEADLESS_FRAME_SECONDS);
        if (SceneFailed(engine)) return EXIT_SCENE_FAILED;
        engine.Render();
    }
    engine::Log::Info("recoil: ran " + std::to_string(engine.time().frameCount) + " frames");
    if (!options.screenshot.empty()) {
        engine::Log::Error("recoil: --screenshot needs a window; headless runs draw nothing");
        return EXIT_START_FAILED;
    }
    return 0;
}

int RunWindowed(engine::Engine& engine, const Options& options) {
    auto& renderer = engine.Get<engine::Renderer>();
    auto& input = engine.Get<engine::Input>();
    // A screenshot without --frames is taken after the first frame.
    int frames = options.frames >= 0 ? options.frames : (options.screenshot.empty() ? -1 : 1);
    // Runs of a fixed length (tests, screenshots, demos) do not pause when the window loses focus.
    bool interactive = frames < 0;
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    int done = 0;
    while ((frames < 0 || done < frames) && !engine.quitRequested()) {
        PumpEvents(renderer, input);
        engine::Window* window = renderer.window();
        if (window->closeRequested()) break;
        if (interactive && (window->minimized() || !window->focused())) {
            // Paused: wait for the window to come back, then resume without counting the gap.
            SDL_WaitEventTimeout(nullptr, 100);
            last = deadline = Clock::now();
            continue;
        }
        Clock::time_point now = Clock::now();
        double delta = std::min(MAX_FRAME_SECONDS, std::chrono::duration<double>(now - last).count());
        last = now;
        engine.Step(static_cast<float>(delta));
        if (SceneFailed(engine)) return EXIT_SCENE_FAILED;
        engine.Render();
        if (++done == 1) ReportFirstFrame();

        int fps = renderer.targetFrameRate();
        if (fps > 0) {
            auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            deadline += period;
            Clock::time_point after = Clock::now();
            // Behind by more than a frame: start counting again from now instead of rushing.
            if (after > deadline + period) deadline = after;
            std::this_thread::sleep_until(deadline);
        }
    }
    engine::Log::Info("recoil: ran " + std::to_string(engine.time().frameCount) + " frames");
    if (!options.screenshot.empty() && !renderer.Screenshot(options.screenshot)) return EXIT_START_FAILED;
    return 0;
}

int SetUpDisplayAndRun(engine::Engine& engine, const Options& options, const std::function<bool()>& load) {
    auto& renderer = engine.Get<engine::Renderer>();
    auto& input = engine.Get<engine::Input>();
    // The game's display set-up asks for these; they are the defaults until it runs.
    renderer.SetVSync(false);
    renderer.SetTargetFrameRate(engine::DEFAULT_TARGET_FRAME_RATE);
    renderer.SetScreenSize(options.width, options.height);
    if (options.hasSafeArea) {
        // Window pixels from the bottom-left corner, like the safe area the game reads.
        renderer.SetSafeArea({options.safeX, options.safeY, options.safeW, options.safeH});
    }
    engine::Size2 res = renderer.resolution();
    input.SetRenderSize({static_cast<float>(res.width), static_cast<float>(res.height)});
    if (!options.inputFile.empty() && !input.LoadScript(options.inputFile)) return EXIT_START_FAILED;

    if (!options.headless) {
        engine::WindowOptions w;
        w.width = options.width;
        w.height = options.height;
        std::string error;
        if (!renderer.OpenWindow(w, error)) {
            std::fprintf(stderr, "recoil: %s (use --headless to run without a window)\n", error.c_str());
            return EXIT_START_FAILED;
        }
    }
    if (!load()) return EXIT_START_FAILED;
    if (SceneFailed(engine)) return EXIT_SCENE_FAILED;
    return options.headless ? RunHeadless(engine, options) : RunWindowed(engine, options);
}

}  // namespace app
