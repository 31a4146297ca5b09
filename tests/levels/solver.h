#pragma once
// The level solver: searches plans of the controller (controller.h) whose taps take the player from the
// start of a level to its finish line, playing the whole game headless (LevelRun). Each run goes on
// from a checkpoint of an earlier one (the best place reached at each quarter of an enemy's worth of
// damage dealt), so a long fight is not played for again from the start. Deterministic under its seed.
#include <functional>
#include <string>

#include "tests/levels/level_run.h"

namespace test {

struct SolveOptions {
    int level = 1;
    unsigned seed = 1;      // of the search, not of the game
    int maxAttempts = 400;  // whole runs of the level
    int maxFrames = 4500;   // of one run
    std::function<void(const std::string&)> log;
};

struct SolveResult {
    bool solved = false;
    TapSequence sequence;
    int frames = 0;
    float seconds = 0;
    int attempts = 0;
    TapSequence best;  // the taps of the attempt that got furthest (for a look at what went wrong)
};

SolveResult Solve(const SolveOptions& options);

}  // namespace test
