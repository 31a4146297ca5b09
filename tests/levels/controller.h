#pragma once
// The controller that plays a level for the solver: a handful of knobs (how high to hover over a fail
// zone, where to wait beside a guard, when to brake, push or aim for the head), and each frame a tap
// or none decided from what the game shows. A plan is a chain of stretches, each played from its first
// frame with knobs of its own; the solver searches plans, and a recorded plan plays its level again
// even after small changes to the game, because the controller reacts to what it sees.
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/levels/level_run.h"

namespace test {

struct Knobs {
    float hoverMargin = 4;    // lowest height over a fail zone that still has guards
    float attackHeight = 1;   // height over the guard being hunted
    float attackSide = 0.5f;  // share of the way from the guard to the shaft's middle to hold at
    float lookAhead = 0.3f;   // seconds of fall foreseen before a lift
    float downCos = 0.6f;     // a lift needs the muzzle at least this much downward
    float sideCos = 0.7f;     // a sideways push needs it this much to the side
    float steerBand = 0.8f;   // distance from where the gun should be that needs no push
    float holdFire = 0.25f;   // seconds before the aim sweeps over a guard in which no other tap is made
    float noise = 0.003f;     // chance of a stray tap in a frame
    int minGap = 3;           // frames between two lifts or pushes
    float maxFall = 10;       // falling faster than this, a downward shot brakes
    bool headHunt = true;     // in slow motion, wait for the aim to reach the head

    static Knobs Random(std::mt19937& rng);
};

// A stretch of play: from `startFrame` on (until the next stretch), the controller with these knobs.
struct Segment {
    int startFrame = 0;
    unsigned noiseSeed = 0;
    Knobs knobs;
};
using Plan = std::vector<Segment>;

// Plans as the lines of a recorded play ("plan FRAME SEED knob..."), and back.
std::vector<std::string> PlanLines(const Plan& plan);
bool ParsePlan(const std::vector<std::string>& lines, Plan& out, std::string& error);

class Controller {
public:
    explicit Controller(const Segment& segment);
    // This frame's tap or none; `why` is the reason of a tap: Shot, Head, Object, Danger, Evade,
    // Restart, Lift, Push, Noise.
    bool Decide(const LevelRun& run, char& why);
    // The gun is wedged where its taps cannot turn it.
    bool stuck() const { return stuck_; }

private:
    Knobs k_;
    std::mt19937 rng_;
    int lastMove_ = -100;
    int stuckFrames_ = 0;
    bool stuck_ = false;
    std::vector<int> recentRestarts_;
    std::map<int, engine::Vec3> shotsBefore_;  // enemy projectiles' positions a frame ago
};

struct PlanRun {
    bool won = false;
    std::vector<int> taps;
    int frames = 0;
    std::string death;
    float damage = 0;         // enemies' worth of damage dealt
    std::map<char, int> why;  // taps by reason
};
// Plays `plan` on `level` from the start, for at most `maxFrames` frames of play. `everyFrame` sees
// the run before each frame's decision, with the taps made so far.
PlanRun PlayPlan(int level, const Plan& plan, int maxFrames,
                 const std::function<void(const LevelRun&, const std::vector<int>&)>& everyFrame = {});
// The same on a run already in play (from its current frame).
PlanRun PlayPlan(LevelRun& run, const Plan& plan, int maxFrames,
                 const std::function<void(const LevelRun&, const std::vector<int>&)>& everyFrame = {});

}  // namespace test
