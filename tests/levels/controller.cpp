#include "tests/levels/controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace test {

namespace {

constexpr float DT = LevelRun::PLAY_DELTA;
// What a shot does to the gun: it stops, then recoils up and back along the barrel (pistol-like).
constexpr float KICK = 3;

}  // namespace

Knobs Knobs::Random(std::mt19937& rng) {
    auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    Knobs k;
    k.hoverMargin = u(2.5f, 7);
    k.attackHeight = u(0.5f, 4);
    k.attackSide = u(0.2f, 1.4f);
    k.lookAhead = u(0.1f, 0.6f);
    k.downCos = u(0.3f, 0.9f);
    k.sideCos = u(0.4f, 0.9f);
    k.steerBand = u(0.5f, 1.5f);
    k.holdFire = u(0, 0.4f);
    k.noise = u(0, 0.006f);
    k.minGap = std::uniform_int_distribution<int>(1, 6)(rng);
    k.maxFall = u(5, 14);
    k.headHunt = u(0, 1) < 0.7f;
    return k;
}

std::vector<std::string> PlanLines(const Plan& plan) {
    std::vector<std::string> out;
    for (const Segment& s : plan) {
        const Knobs& k = s.knobs;
        char line[256];
        std::snprintf(line, sizeof line, "%d %u %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %.9g %d",
                      s.startFrame, s.noiseSeed, k.hoverMargin, k.attackHeight, k.attackSide, k.lookAhead,
                      k.downCos, k.sideCos, k.steerBand, k.holdFire, k.noise, k.minGap, k.maxFall,
                      k.headHunt ? 1 : 0);
        out.push_back(line);
    }
    return out;
}

bool ParsePlan(const std::vector<std::string>& lines, Plan& out, std::string& error) {
    out.clear();
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Segment s;
        Knobs& k = s.knobs;
        int head = 0;
        in >> s.startFrame >> s.noiseSeed >> k.hoverMargin >> k.attackHeight >> k.attackSide >> k.lookAhead >>
            k.downCos >> k.sideCos >> k.steerBand >> k.holdFire >> k.noise >> k.minGap >> k.maxFall >> head;
        if (!in) {
            error = "a plan line does not read: \"" + line + "\"";
            return false;
        }
        k.headHunt = head != 0;
        out.push_back(s);
    }
    return true;
}

Controller::Controller(const Segment& segment) : k_(segment.knobs), rng_(segment.noiseSeed) {}

bool Controller::Decide(const LevelRun& run, char& why) {
    const int f = run.frame();
    const engine::Vec3 p = run.playerPosition();
    const engine::Vec3 v = run.playerVelocity();
    bool tap = false;
    why = '.';

    // Enemy projectiles heading this way: would a tap now take the gun out of the way?
    bool evade = false;
    {
        std::map<int, engine::Vec3> shotsNow;
        const engine::Vec3 m = run.muzzleForward();
        const engine::Vec3 tapVelocity(-KICK * m.x, KICK - KICK * m.y, 0);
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
            auto before = shotsBefore_.find(shot.id);
            if (before == shotsBefore_.end()) continue;
            const engine::Vec3 shotV = (shot.position - before->second) / DT;
            if (closest(shot.position, shotV, v) < 0.9f && closest(shot.position, shotV, tapVelocity) > 1.2f)
                evade = true;
        }
        shotsBefore_ = std::move(shotsNow);
    }

    // In slow motion the aim creeps; the first tap stops it where it is, so it waits for the head while
    // the aim is still on its way there.
    const LevelRun::Strike strike = run.ShotWouldStrike(DT);
    bool waitForHead = false;
    if (strike == LevelRun::Strike::Body && run.inSlowMotion() && std::fabs(run.spin()) > 1 && k_.headHunt) {
        for (float ahead = 2 * DT; ahead <= 8 * DT && !waitForHead; ahead += DT) {
            const LevelRun::Strike later = run.ShotWouldStrike(ahead);
            if (later == LevelRun::Strike::Head) waitForHead = true;
            if (later == LevelRun::Strike::Nothing) break;
        }
    }
    const bool atEnemy = strike == LevelRun::Strike::Body || strike == LevelRun::Strike::Head;
    if (run.canShoot() && atEnemy && !waitForHead) {
        tap = true;
        why = strike == LevelRun::Strike::Head ? 'H' : 'S';
    } else if (run.canShoot() && strike == LevelRun::Strike::Prop && run.inSlowMotion()) {
        // Slow motion on a pane, a barrel or a rope: it is there to be shot.
        tap = true;
        why = 'O';
    } else if (!waitForHead && !run.inSlowMotion()) {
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
            holdX = target.x + (wayX - target.x) * k_.attackSide;
            holdY = std::max(barrier + k_.hoverMargin, target.y + k_.attackHeight);
        }
        // The muzzle's heading when the tap would be taken, a frame of spin later.
        const float turn = run.spin() * DT;
        const engine::Vec3 m = run.muzzleForward();
        const float ax = std::cos(turn) * m.x - std::sin(turn) * m.y;
        const float ay = std::sin(turn) * m.x + std::cos(turn) * m.y;
        const bool rested = f - lastMove_ >= k_.minGap;
        const float foreseen = p.y + v.y * k_.lookAhead;
        // Every shot stops the gun before its recoil, so near a live fail zone any tap saves it.
        const bool danger = p.y + v.y * 0.4f < barrier + 1.5f;
        // A guard about to come under the aim is worth more than a push.
        bool comingShot = false;
        for (float ahead = 2 * DT; ahead <= k_.holdFire && !comingShot; ahead += DT)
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
            if ((foreseen < holdY && ay < -k_.downCos) || (v.y < -k_.maxFall && ay < 0)) {
                tap = true;
                why = 'L';
            } else if (std::fabs(p.x - holdX) > k_.steerBand) {
                // A shot pushes away from the muzzle: aim away from where the gun should go.
                const float want = holdX > p.x ? 1.0f : -1.0f;
                if (ax * want < -k_.sideCos && (foreseen < holdY + 2 || v.y < 0)) {
                    tap = true;
                    why = 'P';
                }
            }
        }
        if (!tap && std::uniform_real_distribution<float>(0, 1)(rng_) < k_.noise) {
            tap = true;
            why = 'N';
        }
        if (tap) lastMove_ = f;
    }

    // A gun wedged somewhere that its taps cannot turn is lost.
    stuckFrames_ =
        glm::length(v) < 0.3f && std::fabs(run.spin()) < 1 && !run.inSlowMotion() ? stuckFrames_ + 1 : 0;
    if (why == 'R') recentRestarts_.push_back(f);
    while (!recentRestarts_.empty() && recentRestarts_.front() < f - 100)
        recentRestarts_.erase(recentRestarts_.begin());
    stuck_ = stuckFrames_ > 60 || recentRestarts_.size() > 10;
    return tap;
}

PlanRun PlayPlan(int level, const Plan& plan, int maxFrames,
                 const std::function<void(const LevelRun&, const std::vector<int>&)>& everyFrame) {
    LevelRun run(level);
    if (!run.Start()) {
        PlanRun result;
        result.death = "NotStarted";
        return result;
    }
    return PlayPlan(run, plan, maxFrames, everyFrame);
}

PlanRun PlayPlan(LevelRun& run, const Plan& plan, int maxFrames,
                 const std::function<void(const LevelRun&, const std::vector<int>&)>& everyFrame) {
    PlanRun result;
    std::size_t next = 0;
    std::unique_ptr<Controller> controller;
    while (!run.over() && run.frame() < maxFrames) {
        // Each stretch of the plan takes over at its first frame with a fresh controller.
        while (next < plan.size() && plan[next].startFrame <= run.frame())
            controller = std::make_unique<Controller>(plan[next++]);
        if (everyFrame) everyFrame(run, result.taps);
        char why = '.';
        const bool tap = controller && controller->Decide(run, why);
        if (controller && controller->stuck()) {
            result.death = "Stuck";
            break;
        }
        if (tap) {
            result.taps.push_back(run.frame());
            ++result.why[why];
        }
        run.Step(tap);
    }
    result.won = run.won();
    result.frames = run.frame();
    result.damage = run.damageDealt();
    if (result.death.empty()) result.death = run.deathCause();
    return result;
}

}  // namespace test
