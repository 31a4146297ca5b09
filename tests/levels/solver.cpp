#include "tests/levels/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <random>

namespace test {

namespace {

// How the search plays: a controller with a handful of knobs, tried with many settings. It decides
// each frame from what the game shows; whatever it taps is recorded as the level's sequence.
struct Policy {
    float hoverMargin = 4;    // lowest height over a fail zone that still has guards
    float attackHeight = 1;   // height over the guard being hunted
    float attackSide = 0.5f;  // share of the way from the guard to the shaft's middle to hold at
    float lookAhead = 0.3f;   // seconds of fall foreseen before a lift
    float downCos = 0.6f;     // a lift needs the muzzle at least this much downward
    float sideCos = 0.7f;     // a sideways push needs it this much to the side
    float steerBand = 0.8f;   // distance from where the gun should be that needs no push
    float holdFire = 0.25f;   // seconds before the aim sweeps over a guard in which no other tap is made
    float noise = 0.01f;      // chance of a stray tap in a frame
    int minGap = 3;           // frames between two lifts or pushes
    float maxFall = 10;       // falling faster than this, a downward shot brakes
    bool headHunt = true;     // in slow motion, wait for the aim to reach the head
};

Policy RandomPolicy(std::mt19937& rng) {
    auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    Policy p;
    p.hoverMargin = u(2.5f, 7);
    // Standing off the guard keeps the gun from landing on its head, against the wall.
    p.attackHeight = u(0.5f, 4);
    p.attackSide = u(0.2f, 1.4f);
    p.lookAhead = u(0.1f, 0.6f);
    p.downCos = u(0.3f, 0.9f);
    p.sideCos = u(0.4f, 0.9f);
    p.steerBand = u(0.5f, 1.5f);
    p.holdFire = u(0, 0.4f);
    p.noise = u(0, 0.006f);
    p.minGap = std::uniform_int_distribution<int>(1, 6)(rng);
    p.maxFall = u(5, 14);
    p.headHunt = u(0, 1) < 0.7f;
    return p;
}

// A point of a run worth going on from: the taps up to `frame`, and what the player had there.
struct Checkpoint {
    std::vector<int> taps;  // every tap before `frame`
    int frame = 0;
    int kills = 0;
    float quality = 0;  // ammunition and health left, the time taken
    int tries = 0;      // runs started from here
};

float Quality(const LevelRun& run) {
    return static_cast<float>(run.totalAmmo()) + 25.0f * static_cast<float>(run.health()) -
           0.02f * static_cast<float>(run.frame());
}

struct Attempt {
    bool won = false;
    std::vector<int> taps;
    int frames = 0;
    float score = 0;  // progress of a run that did not win
    std::string death;
    std::string why;  // how many taps of each reason: Shot, Restart, Lift, Push, Noise
    int kills = 0;
};

// Plays `from`'s taps, then the policy; every first arrival at a new number of kills is offered to
// `found` as a checkpoint.
Attempt Play(const SolveOptions& options, const Policy& policy, unsigned noiseSeed, const Checkpoint& from,
             const std::function<void(const Checkpoint&)>& found) {
    Attempt a;
    LevelRun run(options.level);
    if (!run.Start()) {
        a.death = "NotStarted";
        return a;
    }
    const int enemiesAtFirst = run.livingEnemies();
    for (int f : from.taps) {
        while (run.frame() < f && !run.over()) run.Step(false);
        if (run.over()) break;
        run.Step(true);
        a.taps.push_back(f);
    }
    while (run.frame() < from.frame && !run.over()) run.Step(false);
    // Progress is counted in quarters of an enemy's hit points, so a long fight leaves checkpoints too.
    auto progress = [&] { return static_cast<int>(std::floor(4 * run.damageDealt() + 1e-3f)); };
    int lastKills = progress();
    std::mt19937 rng(noiseSeed);
    std::uniform_real_distribution<float> chance(0, 1);
    const float dt = LevelRun::PLAY_DELTA;
    const float startY = run.playerPosition().y;
    float lowest = startY;
    int lastMove = -100;
    int stuckFrames = 0;
    std::vector<int> recentRestarts;          // frames of the taps that had to turn a stopped gun again
    std::map<int, engine::Vec3> shotsBefore;  // enemy projectiles' positions a frame ago
    std::map<char, int> counts;
    while (!run.over() && run.frame() < options.maxFrames) {
        const int f = run.frame();
        const int kills = progress();
        if (kills > lastKills) {
            lastKills = kills;
            Checkpoint c;
            c.taps = a.taps;
            c.frame = f;
            c.kills = kills;
            c.quality = Quality(run);
            found(c);
        }
        const engine::Vec3 p = run.playerPosition();
        const engine::Vec3 v = run.playerVelocity();
        bool tap = false;
        char why = '.';
        // Enemy projectiles heading this way: would a tap now take the gun out of the way?
        bool evade = false;
        {
            std::map<int, engine::Vec3> shotsNow;
            const engine::Vec3 m = run.muzzleForward();
            const engine::Vec3 tapVelocity(-3 * m.x, 3 - 3 * m.y, 0);
            auto closest = [&](engine::Vec3 shot, engine::Vec3 shotV, engine::Vec3 gunV) {
                float best = 1e9f;
                for (float t = 0; t <= 1.2f; t += 0.1f) {
                    const engine::Vec3 gun = p + gunV * t + engine::Vec3(0, -4.9f * t * t, 0);
                    best = std::min(best, glm::length(shot + shotV * t - gun));
                }
                return best;
            };
            for (const LevelRun::Shot& shot : run.enemyShots()) {
                shotsNow[shot.id] = shot.position;
                auto before = shotsBefore.find(shot.id);
                if (before == shotsBefore.end()) continue;
                const engine::Vec3 shotV = (shot.position - before->second) / dt;
                if (closest(shot.position, shotV, v) < 0.9f &&
                    closest(shot.position, shotV, tapVelocity) > 1.2f)
                    evade = true;
            }
            shotsBefore = std::move(shotsNow);
        }

        // In slow motion the aim creeps; the first tap stops it where it is, so it waits for the head
        // while the aim is still on its way there.
        const LevelRun::Strike strike = run.ShotWouldStrike(dt);
        bool waitForHead = false;
        if (strike == LevelRun::Strike::Body && run.inSlowMotion() && std::fabs(run.spin()) > 1 &&
            policy.headHunt) {
            for (float ahead = 2 * dt; ahead <= 8 * dt && !waitForHead; ahead += dt) {
                const LevelRun::Strike later = run.ShotWouldStrike(ahead);
                if (later == LevelRun::Strike::Head) waitForHead = true;
                if (later == LevelRun::Strike::Nothing) break;
            }
        }
        if (run.canShoot() && strike != LevelRun::Strike::Nothing && !waitForHead) {
            tap = true;
            why = strike == LevelRun::Strike::Head ? 'H' : 'S';
        } else if (waitForHead) {
        } else if (!run.inSlowMotion()) {
            // Where to hold: beside and over the highest guard, clear of its fail zone.
            const float barrier = run.barrierY();
            const float wayX = run.nextZoneX();
            float holdY = -std::numeric_limits<float>::infinity();
            float holdX = wayX;
            if (run.guards() > 0) {
                engine::Vec3 target(0, -std::numeric_limits<float>::infinity(), 0);
                for (const engine::Vec3& t : run.targets()) {
                    if (t.y > target.y) target = t;
                }
                holdX = target.x + (wayX - target.x) * policy.attackSide;
                holdY = std::max(barrier + policy.hoverMargin, target.y + policy.attackHeight);
            }
            // The muzzle's heading when the tap would be taken, a frame of spin later.
            const float turn = run.spin() * dt;
            const engine::Vec3 m = run.muzzleForward();
            const float ax = std::cos(turn) * m.x - std::sin(turn) * m.y;
            const float ay = std::sin(turn) * m.x + std::cos(turn) * m.y;
            const bool rested = f - lastMove >= policy.minGap;
            const float foreseen = p.y + v.y * policy.lookAhead;
            // Every shot stops the gun before its recoil, so near a live fail zone any tap saves it.
            const bool danger = p.y + v.y * 0.4f < barrier + 1.5f;
            // A guard about to come under the aim is worth more than a push.
            bool comingShot = false;
            for (float ahead = 2 * dt; ahead <= policy.holdFire && !comingShot; ahead += dt)
                comingShot = run.ShotWouldHitEnemy(ahead);
            if (run.canShoot() && danger) {
                tap = true;
                why = 'D';
            } else if (run.canShoot() && evade && p.y + 1 > barrier + 1.5f) {
                tap = true;
                why = 'E';
            } else if (run.canShoot() && std::fabs(run.spin()) < 1.5f && !comingShot) {
                // A gun that stopped turning (against a wall, after slow motion) is turned again.
                tap = true;
                why = 'R';
            } else if (rested && run.canShoot() && !comingShot) {
                if ((foreseen < holdY && ay < -policy.downCos) || (v.y < -policy.maxFall && ay < 0)) {
                    tap = true;
                    why = 'L';
                } else if (std::fabs(p.x - holdX) > policy.steerBand) {
                    // A shot pushes away from the muzzle: aim away from where the gun should go.
                    const float want = holdX > p.x ? 1.0f : -1.0f;
                    if (ax * want < -policy.sideCos && (foreseen < holdY + 2 || v.y < 0)) {
                        tap = true;
                        why = 'P';
                    }
                }
            }
            if (!tap && chance(rng) < policy.noise) {
                tap = true;
                why = 'N';
            }
            if (tap) lastMove = f;
        }
        lowest = std::min(lowest, p.y);
        if (tap) a.taps.push_back(f);
        if (tap) counts[why]++;
        // A gun wedged somewhere that its taps cannot turn is a lost attempt.
        stuckFrames =
            glm::length(v) < 0.3f && std::fabs(run.spin()) < 1 && !run.inSlowMotion() ? stuckFrames + 1 : 0;
        if (why == 'R') recentRestarts.push_back(f);
        while (!recentRestarts.empty() && recentRestarts.front() < f - 100)
            recentRestarts.erase(recentRestarts.begin());
        if (stuckFrames > 60 || recentRestarts.size() > 10) {
            a.death = "Stuck";
            break;
        }
        if (options.trace) {
            const engine::Vec3 m = run.muzzleForward();
            char line[200];
            std::snprintf(
                line, sizeof line,
                "%4d %c p %6.2f %6.2f v %6.2f %6.2f aim %5.2f %5.2f spin %5.2f %s%s ammo %2d guards %d "
                "enemies %d bar %.1f",
                f, why, p.x, p.y, v.x, v.y, m.x, m.y, run.spin(), run.inSlowMotion() ? "slow " : "",
                run.canShoot() ? "" : "wait ", run.ammo(), run.guards(), run.livingEnemies(), run.barrierY());
            options.log(line);
        }
        run.Step(tap);
    }
    a.won = run.won();
    a.frames = run.frame();
    if (a.death.empty()) a.death = run.deathCause();
    a.kills = enemiesAtFirst - run.livingEnemies();
    for (auto [c, n] : counts) a.why += std::string(1, c) + std::to_string(n) + " ";
    a.score = 100.0f * static_cast<float>(enemiesAtFirst - run.livingEnemies()) + (startY - lowest);
    return a;
}

}  // namespace

SolveResult Solve(const SolveOptions& options) {
    SolveResult result;
    std::mt19937 rng(options.seed);
    // The archive: for each number of kills, the best place reached with it. A run starts from one of
    // them (mostly from the furthest), so what was won is not played for again.
    std::map<int, Checkpoint> archive;
    archive[0] = Checkpoint{};
    float bestScore = -1;
    for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
        // The furthest checkpoints are tried most; each one less the more often it failed.
        std::vector<std::pair<int, float>> weights;
        float total = 0;
        for (auto& [kills, c] : archive) {
            const float w =
                std::pow(1.3f, static_cast<float>(kills)) / (1.0f + 0.3f * static_cast<float>(c.tries));
            weights.emplace_back(kills, w);
            total += w;
        }
        float pick = std::uniform_real_distribution<float>(0, total)(rng);
        int chosen = weights.back().first;
        for (auto [kills, w] : weights) {
            if ((pick -= w) <= 0) {
                chosen = kills;
                break;
            }
        }
        Checkpoint& from = archive[chosen];
        ++from.tries;
        const Policy policy = RandomPolicy(rng);
        const unsigned noiseSeed = rng();
        int improved = 0;
        Attempt a = Play(options, policy, noiseSeed, from, [&](const Checkpoint& c) {
            auto it = archive.find(c.kills);
            if (it == archive.end() || c.quality > it->second.quality) {
                Checkpoint kept = c;
                kept.tries = it == archive.end() ? 0 : it->second.tries / 2;
                archive[c.kills] = kept;
                ++improved;
            }
        });
        result.attempts = attempt + 1;
        if (options.log) {
            char line[200];
            std::snprintf(
                line, sizeof line,
                "  attempt %d from %d kills (frame %d): %s after %d frames, %zu taps (%s), %d kills, "
                "%d checkpoints better, %s",
                attempt, chosen, from.frame, a.won ? "won" : "lost", a.frames, a.taps.size(), a.why.c_str(),
                a.kills, improved, a.death.c_str());
            options.log(line);
        }
        if (a.won) {
            // The recorded taps alone must win again in a fresh game.
            TapSequence sequence{LevelRun::PLAY_DELTA, a.taps};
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
        if (a.score > bestScore) {
            bestScore = a.score;
            result.best = TapSequence{LevelRun::PLAY_DELTA, a.taps};
        }
    }
    return result;
}

}  // namespace test
