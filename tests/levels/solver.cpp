#include "tests/levels/solver.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include "tests/levels/controller.h"

namespace test {

namespace {

// A point of a run worth going on from: the plan that got there and what the player had left.
struct Checkpoint {
    Plan plan;  // its last stretch ran until `frame`
    int frame = 0;
    float quality = 0;  // ammunition and health left, less the time taken
    int tries = 0;      // runs started from here
};

float Quality(const LevelRun& run) {
    return static_cast<float>(run.totalAmmo()) + 25.0f * static_cast<float>(run.health()) -
           0.02f * static_cast<float>(run.frame());
}

// Progress is counted in quarters of an enemy's hit points, so a long fight leaves checkpoints too.
int Progress(const LevelRun& run) {
    return static_cast<int>(std::floor(4 * run.damageDealt() + 1e-3f));
}

std::string Reasons(const std::map<char, int>& why) {
    std::string out;
    for (auto [c, n] : why) out += std::string(1, c) + std::to_string(n) + " ";
    return out;
}

}  // namespace

SolveResult Solve(const SolveOptions& options) {
    SolveResult result;
    std::mt19937 rng(options.seed);
    // The archive: for each step of progress, the best place reached with it. A run goes on from one
    // of them, mostly from the furthest, so what was won is not played for again.
    std::map<int, Checkpoint> archive;
    archive[0] = Checkpoint{};
    float bestDamage = -1;
    for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
        std::vector<std::pair<int, float>> weights;
        float total = 0;
        for (auto& [step, c] : archive) {
            const float w =
                std::pow(1.3f, static_cast<float>(step)) / (1.0f + 0.3f * static_cast<float>(c.tries));
            weights.emplace_back(step, w);
            total += w;
        }
        float pick = std::uniform_real_distribution<float>(0, total)(rng);
        int chosen = weights.back().first;
        for (auto [step, w] : weights) {
            if ((pick -= w) <= 0) {
                chosen = step;
                break;
            }
        }
        Checkpoint& from = archive[chosen];
        ++from.tries;
        Plan plan = from.plan;
        Segment next;
        next.startFrame = from.frame;
        next.knobs = Knobs::Random(rng);
        next.noiseSeed = rng();
        plan.push_back(next);

        int improved = 0;
        int lastStep = chosen;
        PlanRun run = PlayPlan(options.level, plan, options.maxFrames,
                               [&](const LevelRun& live, const std::vector<int>&) {
                                   if (live.frame() < next.startFrame) return;
                                   const int step = Progress(live);
                                   if (step <= lastStep) return;
                                   lastStep = step;
                                   const float q = Quality(live);
                                   auto it = archive.find(step);
                                   if (it != archive.end() && q <= it->second.quality) return;
                                   Checkpoint c;
                                   c.plan = plan;
                                   c.frame = live.frame();
                                   c.quality = q;
                                   c.tries = it == archive.end() ? 0 : it->second.tries / 2;
                                   archive[step] = c;
                                   ++improved;
                               });
        result.attempts = attempt + 1;
        if (options.log) {
            char line[240];
            std::snprintf(
                line, sizeof line,
                "  attempt %d from step %d (frame %d): %s after %d frames, %zu taps (%s), %.2f enemies "
                "of damage, %d checkpoints better, %s",
                attempt, chosen, from.frame, run.won ? "won" : "lost", run.frames, run.taps.size(),
                Reasons(run.why).c_str(), run.damage, improved, run.death.c_str());
            options.log(line);
        }
        TapSequence sequence{LevelRun::PLAY_DELTA, run.taps, PlanLines(plan)};
        if (run.won) {
            // The recorded taps alone must win again in a fresh game.
            ReplayResult check = Replay(options.level, sequence);
            if (!check.won) {
                if (options.log) options.log("  the taps did not win again; searching on");
                continue;
            }
            result.solved = true;
            result.sequence = sequence;
            result.frames = check.frames;
            result.seconds = check.seconds;
            return result;
        }
        if (run.damage > bestDamage) {
            bestDamage = run.damage;
            result.best = sequence;
        }
    }
    return result;
}

}  // namespace test
