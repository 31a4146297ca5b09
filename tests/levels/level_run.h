#pragma once
// LevelRun: one level of the campaign played by the whole game, headless: the real start-up and game
// scenes boot with a fresh in-memory save at that level, the level is started with a tap, and every
// later frame either taps or not. The solver searches tap frames with it; the level tests replay what
// it found. Runs are deterministic: the same level, seed and taps give the same game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/records/save_upgrade_status.h"

namespace engine {
class Engine;
}

namespace test {

class GameHarness;

// A winning play as kept beside the levels (Prefabs/Levels/LevelK.taps): its taps, and the plan of the
// controller that made them (controller.h), one stretch a line:
//
//   # Level 7: 23 taps, finished after 13.72 s (412 frames)
//   delta 0.04
//   plan 0 183726 4.1 1.9 ...
//   plan 340 99127 3.2 0.8 ...
//   taps 12 30 45 ...
//
// Frames count from the frame after the start tap (frame 0 is the first frame of play).
struct TapSequence {
    float delta = 0;
    std::vector<int> taps;
    std::vector<std::string> plan;
};

std::string TapFilePath(int level);  // in the game's resource tree
bool ReadTapFile(const std::string& path, TapSequence& out, std::string& error);
bool WriteTapFile(const std::string& path, int level, const TapSequence& sequence, int frames, float seconds);

class LevelRun {
public:
    // Real seconds per frame of play: two fixed steps, so the physics sees what it sees at any rate
    // while the run costs a third of a 60-frame one.
    static constexpr float PLAY_DELTA = 0.04f;
    static constexpr float BOOT_DELTA = 0.1f;
    static constexpr int START_FRAMES = 200;
    static constexpr int START_TAP_EVERY = 8;
    static constexpr unsigned PLAY_SEED = 7000;

    // `beforeBoot` runs on the engine before the game boots (a tool opens its window there),
    // `afterBoot` on the booted game before its first frame (a tool puts the ads on the screen there).
    LevelRun(int level, unsigned seed = 1, const std::function<void(engine::Engine&)>& beforeBoot = {},
             const std::function<void(GameHarness&)>& afterBoot = {});

    // What a player has bought by the time they reach `level`: the upgrades the campaign is tuned for
    // (enemies grow tougher level by level), with the first weapon.
    static game::SaveUpgradeStatus ReferenceUpgrades(int level);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // The level stands and waits in the main menu for its start tap (false: it never got there).
    bool ready() const { return ready_; }
    // Taps until the level is in play (false: it never started).
    bool Start();
    // One frame of play, tapping or not.
    void Step(bool tap);

    int frame() const { return frame_; }
    bool won() const;
    bool lost() const;
    bool over() const { return won() || lost(); }
    float gameSeconds() const;

    // What the solver looks at.
    engine::Vec3 playerPosition() const;
    engine::Vec3 playerVelocity() const;
    engine::Vec3 muzzleForward() const;
    float spin() const;  // angular speed about z, radians per second
    bool canShoot() const;
    int ammo() const;       // rounds left in the magazine
    int totalAmmo() const;  // ... and in the spare magazines
    int health() const;     // pills or hit points left
    int livingEnemies() const;
    // Damage dealt so far, in enemies: each counts its share of hit points lost, a dead one 1.
    float damageDealt() const;
    int guards() const;  // enemies still guarding the current fail zone
    // Height of the current fail zone, or of the open finish line; -inf when neither.
    float barrierY() const;
    bool winZoneOpen() const;
    // Centres of the living guards of the current fail zone (every living enemy once none guards).
    std::vector<engine::Vec3> targets() const;
    // Where the way down goes on: the centre x of the next zone below (a fail zone or the finish).
    float nextZoneX() const;
    // What a shot along the aim turned by the spin for `ahead` seconds would strike.
    // Prop: something a shot breaks or sets off (glass, a barrel, gold, a rope, a crate, a cube).
    enum class Strike { Nothing, Body, Head, Prop };
    Strike ShotWouldStrike(float ahead) const;
    bool ShotWouldHitEnemy(float ahead) const {
        const Strike s = ShotWouldStrike(ahead);
        return s == Strike::Body || s == Strike::Head;
    }
    bool inSlowMotion() const;
    // Enemy projectiles in flight: their object ids and positions.
    struct Shot {
        int id = 0;
        engine::Vec3 position{0, 0, 0};
    };
    std::vector<Shot> enemyShots() const;
    std::string deathCause() const { return deathCause_; }

    GameHarness& harness() { return *harness_; }

    // Plays `sequence` from the current frame of play to the level's end (a win, a death, or
    // `framesAfterLastTap` frames after the last tap); `beforeFrame` sees each frame before it is
    // stepped (and once more at the end), for a caller that watches or takes pictures.
    struct Result {
        bool won = false;
        int frames = 0;
        float seconds = 0;
        std::string death;
    };
    Result Play(const TapSequence& sequence, int framesAfterLastTap = 400,
                const std::function<void(LevelRun&)>& beforeFrame = {});

private:
    std::unique_ptr<GameHarness> harness_;
    bool ready_ = false;
    int frame_ = 0;
    int startFrame_ = 0;
    int spawned_ = 0;
    unsigned seed_ = 1;
    std::string deathCause_;
};

// Plays `sequence` on `level` in a fresh game (see LevelRun::Play).
using ReplayResult = LevelRun::Result;
ReplayResult Replay(int level, const TapSequence& sequence, int framesAfterLastTap = 400);

}  // namespace test
