#pragma once
// Clocks of one engine. Game time runs at the global time scale (0 allowed); real ("unscaled") time
// does not. Fixed steps advance in kFixedStep slices of game time, at most kMaxFixedStepsPerFrame per
// frame; inside a fixed-step callback `deltaTime` reads the fixed step.
#include <cstdint>

namespace engine {

enum class Clock { Game, Real, FixedStep };

struct Time {
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 10;

    float timeScale = 1.0f;
    float deltaTime = 0;          // game-time length of this frame (the fixed step inside fixed updates)
    float unscaledDeltaTime = 0;  // real-time length of this frame
    float fixedDeltaTime = kFixedStep;
    double time = 0;              // game time at the start of this frame's updates
    double unscaledTime = 0;      // real time since the engine started
    double fixedTime = 0;         // game time of the last fixed step
    std::int64_t frameCount = 0;  // frames stepped so far (1 during the first frame)
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;

    double Now(Clock clock) const {
        switch (clock) {
            case Clock::Real:
                return unscaledTime;
            case Clock::FixedStep:
                return fixedTime;
            case Clock::Game:
                break;
        }
        return time;
    }
};

}  // namespace engine
