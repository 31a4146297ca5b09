#pragma once
// The frame loops shared by the game binary and the engine demo.
#include <functional>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

// Exit statuses of the binary besides 0.
inline constexpr int EXIT_START_FAILED = 1;  // no window, no usable resource tree, a bad input script
inline constexpr int EXIT_USAGE = 2;         // the command line could not be parsed
inline constexpr int EXIT_SCENE_FAILED = 3;  // a scene could not be built from its files

// Fixed 1/60 s frames without a window; `--frames` of them (600 by default).
int RunHeadless(engine::Engine& engine, const Options& options);
// Real time in the window, paced to the renderer's target frame rate, until the window closes or
// `--frames` have run; pauses while the window is minimised or unfocused in open-ended runs.
int RunWindowed(engine::Engine& engine, const Options& options);
// Applies the display flags, opens the window unless headless, runs `load` (scenes), then the loop.
// Returns the process exit status.
int SetUpDisplayAndRun(engine::Engine& engine, const Options& options, const std::function<bool()>& load);

}  // namespace app
