/*
 * Drives a level of the game frame by frame and reads its state back for whoever picks the taps.
 * Construction boots the harness, writes the save and runs until the menu waits; Start() must then
 * succeed before Step() or Play() count frames of play. Taps go in through the harness, while the
 * queries read the live objects behind RootManager anew on each call. The frame counter, the
 * number of enemies at the start and the cause of death tie these calls together. Tap files carry
 * a play from one run to another, and Replay() does the whole round in a fresh game.
 */
#include "tests/levels/level_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/random.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "game/combat/char_movement.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/combat/weapon.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "game/play/level_settings.h"
#include "game/ui/gui_manager.h"
#include "game/ui/hp_bar_controller.h"
#include "game/ui/pill_hp_bar_controller.h"
#include "tests/e2e/game_harness.h"

namespace test {

namespace {

// Where the taps land: the middle of the picture, clear of every button.
const engine::Vec2 TAP_POINT{360, 620};

game::GameplayManager* Gameplay() {
    return game::RootManager::gameplayManager.get();
}

// Null stands for a missing manager as well as a missing movement, so the queries below need just
// one check.
game::CharMovement* Fighter() {
    game::GameplayManager* gm = Gameplay();
    return gm ? gm->player.movement.get() : nullptr;
}

}  // namespace

std::string TapFilePath(int level) {
    return std::string(RECOIL_ASSETS) + "/Prefabs/Levels/Level" + std::to_string(level) + ".taps";
}

// Fills `out` line by line, so a false return can leave it partly filled; a file that cannot be
// opened leaves it untouched. `error` is written only on failure.
bool ReadTapFile(const std::string& path, TapSequence& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    out = TapSequence{};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "delta") {
            words >> out.delta;
        } else if (key == "plan") {
            std::string rest;
            std::getline(words, rest);
            out.plan.push_back(rest.substr(rest.find_first_not_of(' ')));
        } else if (key == "taps") {
            // Reads numbers until the line runs out. The frames are appended, so several "taps"
            // lines would add up in file order.
            int f;
            while (words >> f) out.taps.push_back(f);
        } else {
            error = path + ": unknown line \"" + line + "\"";
            return false;
        }
    }
    // A fresh TapSequence has delta 0, so a file without a delta line ends here. Missing taps or
    // plan lines are accepted.
    if (out.delta <= 0) {
        error = path + ": no delta";
        return false;
    }
    return true;
}

bool WriteTapFile(const std::string& path, int level, const TapSequence& sequence, int frames,
                  float seconds) {
    std::ofstream out(path, std::ios::trunc);
    char head[160];
    // The leading '#' makes ReadTapFile skip this line: its numbers are for people and are not
    // read back.
    std::snprintf(head, sizeof head, "# Level %d: %zu taps, finished after %.2f s of play (%d frames)\n",
                  level, sequence.taps.size(), seconds, frames);
    // 0.04f is printed as 0.04 and parses back to the same float, which the campaign test's exact
    // comparison with PLAY_DELTA relies on.
    out << head << "delta " << sequence.delta << "\n";
    for (const std::string& line : sequence.plan) out << "plan " << line << "\n";
    out << "taps";
    for (int f : sequence.taps) out << ' ' << f;
    out << "\n";
    return static_cast<bool>(out);
}

LevelRun::LevelRun(int level, unsigned seed, const std::function<void(engine::Engine&)>& beforeBoot,
                   const std::function<void(GameHarness&)>& afterBoot)
    : harness_(std::make_unique<GameHarness>(seed, 0.0f, std::filesystem::path(), beforeBoot)), seed_(seed) {
    // Each early return leaves ready_ false, which makes Start() refuse instead of tapping at a
    // game that is not there.
    if (!harness_->booted()) return;
    if (afterBoot) afterBoot(*harness_);
    // Level and upgrades go into the save before the first frames run, so that the scenes start up
    // with them.
    harness_->saves().SetInt(game::PlayerPreferences::LEVEL, level);
    game::PlayerPreferences::Instance().SaveUpgradeStatus(ReferenceUpgrades(level));
    engine::Engine& e = harness_->engine();
    if (!e.RunUntil([&] { return e.activeScene() == 1; }, 200, BOOT_DELTA)) return;
    // The level is built a frame after the scene starts; the menu takes its taps once its intro ends.
    ready_ = e.RunUntil(
        [] {
            game::GameplayManager* gm = Gameplay();
            game::GUIManager* ui = game::RootManager::uiManager.get();
            // Without a GUI manager the game's own menu state is enough; with one, its menu must
            // also be showing and no transition be running.
            return gm && gm->activeLevelWorld && Fighter() && gm->gameState == game::GameState::MainMenu &&
                   (!ui || (ui->guiActiveState == game::UIState::MainMenu && !ui->_isTransition));
        },
        200, BOOT_DELTA);
}

// Defined here because the header only forward-declares GameHarness, and unique_ptr needs the
// complete type to delete it.
LevelRun::~LevelRun() = default;

bool LevelRun::Start() {
    if (!ready_) return false;
    engine::Engine& e = harness_->engine();
    // A player taps until the level goes: a pop-up or the first level's tutorial may take the first
    // taps (each waits a moment before it lets itself be closed).
    for (int frame = 0; frame < START_FRAMES; ++frame) {
        // Taps fall on frames 0, 8, 16 and so on up to 192, each before the frame runs so that
        // this frame sees it.
        if (frame % START_TAP_EVERY == 0) harness_->Tap(TAP_POINT);
        e.Run(1, PLAY_DELTA);
        if (Gameplay()->gameState == game::GameState::InGame) {
            // From the first frame of play on, the game's random numbers no longer depend on how many
            // the menu and its pop-ups drew before.
            engine::Random::Seed(PLAY_SEED + static_cast<unsigned>(seed_));
            // Play begins with the next Step(), so a tap recorded for frame 0 goes into that very
            // step.
            frame_ = 0;
            deathCause_.clear();
            // The baseline damageDealt() subtracts from, taken before a shot of the recorded play
            // is fired.
            spawned_ = livingEnemies();
            startFrame_ = e.time().frameCount;
            return true;
        }
    }
    return false;
}

// The tap is handed over before the frame runs, and the counter moves on afterwards: during the
// call frame_ still names the frame being played.
void LevelRun::Step(bool tap) {
    if (tap) harness_->Tap(TAP_POINT);
    harness_->engine().Run(1, PLAY_DELTA);
    ++frame_;
    // An empty cause means the loss has not been looked up yet, so the search runs once, on the
    // first lost frame.
    if (deathCause_.empty() && lost()) {
        // There is no early exit, so the latest "Death_" event wins; substr(6) drops that prefix.
        for (const auto& ev : game::TamrelKit::Service().analytics().recorded())
            if (ev.name.rfind("Death_", 0) == 0) deathCause_ = ev.name.substr(6);
        // The filler also keeps the cause from staying empty, which would repeat the search on
        // later steps.
        if (deathCause_.empty()) deathCause_ = "Unknown";
    }
}

bool LevelRun::won() const {
    game::GameplayManager* gm = Gameplay();
    return gm && gm->gameState == game::GameState::WinStage;
}

// A missing manager counts as lost, so that over() ends the loop in Play().
bool LevelRun::lost() const {
    game::GameplayManager* gm = Gameplay();
    return !gm || gm->gameState == game::GameState::DeadStage;
}

// Each frame counts in full, slow motion or not: 300 frames are 12 seconds.
float LevelRun::gameSeconds() const {
    return static_cast<float>(frame_) * PLAY_DELTA;
}

engine::Vec3 LevelRun::playerPosition() const {
    game::CharMovement* m = Fighter();
    return m ? m->transform().position() : engine::Vec3(0);
}

engine::Vec3 LevelRun::playerVelocity() const {
    game::CharMovement* m = Fighter();
    return m && m->rigidBody ? m->rigidBody->velocity() : engine::Vec3(0);
}

engine::Vec3 LevelRun::muzzleForward() const {
    game::CharMovement* m = Fighter();
    return m ? m->muzzleForward() : engine::Vec3(0);
}

float LevelRun::spin() const {
    game::CharMovement* m = Fighter();
    return m && m->rigidBody ? m->rigidBody->angularVelocity().z : 0;
}

bool LevelRun::canShoot() const {
    game::CharMovement* m = Fighter();
    return m && m->canShoot;
}

int LevelRun::ammo() const {
    game::CharMovement* m = Fighter();
    return m ? m->currentAmmo : 0;
}

int LevelRun::totalAmmo() const {
    game::CharMovement* m = Fighter();
    if (!m) return 0;
    const int magazine = m->weapon ? m->weapon->gunSettings.maxAmmo : 0;
    // With 5 rounds loaded and 2 spare magazines of 12 this gives 5 + 2 * 12 = 29. Without a
    // weapon only the loaded rounds count.
    return m->currentAmmo + m->currentMag * magazine;
}

int LevelRun::health() const {
    game::CharMovement* m = Fighter();
    if (!m) return 0;
    // The pill bar takes precedence over the hit point bar. A fighter with neither reads as 1, so
    // that 0 is not reported merely because there is no bar.
    if (m->playerPillHp) return m->playerPillHp->curHp;
    if (m->playerHp) return m->playerHp->currentHp;
    return 1;
}

int LevelRun::livingEnemies() const {
    game::GameplayManager* gm = Gameplay();
    int n = 0;
    if (gm) {
        for (const auto& e : gm->activeEnemies) n += e && !e->isDead;
    }
    return n;
}

float LevelRun::damageDealt() const {
    game::GameplayManager* gm = Gameplay();
    if (!gm) return 0;
    // Dead enemies come from the difference in numbers, so they count whether they stay in the
    // list marked dead or leave it.
    float dealt = static_cast<float>(spawned_) - static_cast<float>(livingEnemies());
    for (const auto& e : gm->activeEnemies) {
        // An enemy without a usable bar adds nothing until it dies; the maxHp test also keeps the
        // division below from dividing by zero. With 4 at the start, 3 living and one of those at
        // 30 of 40 points, the result is 1 + 0.25 = 1.25.
        if (!e || e->isDead || !e->hpBar || e->hpBar->maxHp <= 0) continue;
        dealt +=
            1.0f - std::clamp(static_cast<float>(e->hpBar->currentHp) / static_cast<float>(e->hpBar->maxHp),
                              0.0f, 1.0f);
    }
    return dealt;
}

int LevelRun::guards() const {
    game::GameplayManager* gm = Gameplay();
    int n = 0;
    if (gm) {
        for (const auto& e : gm->enemiesToKillBeforeFail) n += e && !e->isDead;
    }
    return n;
}

bool LevelRun::winZoneOpen() const {
    game::GameplayManager* gm = Gameplay();
    return gm && gm->isWinZoneOpen;
}

float LevelRun::barrierY() const {
    game::GameplayManager* gm = Gameplay();
    if (!gm) return -std::numeric_limits<float>::infinity();
    // Only the front fail zone is looked at, and only while active. Minus infinity lies below any
    // finite height, so callers can compare without a special case.
    if (!gm->failZones.empty() && gm->failZones.front() && gm->failZones.front()->activeInHierarchy())
        return gm->failZones.front()->transform().position().y;
    return -std::numeric_limits<float>::infinity();
}

std::vector<engine::Vec3> LevelRun::targets() const {
    std::vector<engine::Vec3> out;
    game::GameplayManager* gm = Gameplay();
    if (!gm) return out;
    const bool guarded = guards() > 0;
    for (const auto& e : guarded ? gm->enemiesToKillBeforeFail : gm->activeEnemies) {
        // Enemies without a centre transform are left out, so the list can be empty while
        // livingEnemies() is not zero.
        if (e && !e->isDead && e->enemyCenterTransform)
            out.push_back(e->enemyCenterTransform->transform().position());
    }
    return out;
}

float LevelRun::nextZoneX() const {
    game::GameplayManager* gm = Gameplay();
    if (!gm) return 0;
    // Unlike in barrierY(), the front zone counts here even while inactive. After the fail zones
    // come the win zones of the new and then the old level settings; the player's own x as last
    // resort means no sideways way to go.
    if (!gm->failZones.empty() && gm->failZones.front())
        return gm->failZones.front()->transform().position().x;
    if (gm->newLevelSettings && gm->newLevelSettings->winZoneObject)
        return gm->newLevelSettings->winZoneObject->transform().position().x;
    if (gm->oldLevelSettings && gm->oldLevelSettings->winZone)
        return gm->oldLevelSettings->winZone->transform().position().x;
    return playerPosition().x;
}

// Predicts by geometry alone and fires nothing. The muzzle is swung around the player's present
// position; how far the player travels during `ahead` is not taken in.
LevelRun::Strike LevelRun::ShotWouldStrike(float ahead) const {
    game::CharMovement* m = Fighter();
    if (!m || !m->muzzleTransform) return Strike::Nothing;
    const engine::Vec3 centre = playerPosition();
    const engine::Vec3 muzzle = m->muzzleTransform->transform().position();
    // The spin runs on game time: slow motion slows the aim with everything else.
    const float turn = spin() * ahead * harness_->engine().timeScale();
    // A spin of 2 rad/s looked at 0.1 s ahead under a time scale of 0.5 turns the aim by 0.1 rad.
    const float c = std::cos(turn), s = std::sin(turn);
    auto rotate = [&](engine::Vec3 v) { return engine::Vec3(c * v.x - s * v.y, s * v.x + c * v.y, 0); };
    const engine::Vec3 from = centre + rotate(muzzle - centre);
    const engine::Vec3 dir = rotate(m->muzzleForward());
    // A direction with almost no length in the plane cannot be normalized, so it must be turned
    // away before the cast.
    if (glm::length(dir) < 1e-3f) return Strike::Nothing;
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Get().SphereCast({from.x, from.y, 0}, m->rayRadius, glm::normalize(dir), hit,
                                                m->shootDistance))
        return Strike::Nothing;
    // The reach is also limited per axis, measured from the turned muzzle: a hit within
    // shootDistance is still dropped when it lies too far sideways or up.
    if (std::fabs(hit.point.x - from.x) > m->shootXDistance ||
        std::fabs(hit.point.y - from.y) > m->shootYDistance)
        return Strike::Nothing;
    for (const char* tag :
         {"Glass", "Explosive", "BreakableGold", "Rope", "RopeSlowMoStarter", "Fallable", "Crushable"}) {
        if (hit.object->CompareTag(tag)) return Strike::Prop;
    }
    auto* pointer = hit.object->GetComponent<game::EnemyPointer>();
    game::Enemy* enemy = pointer ? pointer->pointTo.get() : nullptr;
    // Whatever the cast reports decides the answer. If that is a wall or a dead enemy, no target
    // behind it is searched for.
    if (!enemy || enemy->isDead || !hit.object->CompareTag("Enemy")) return Strike::Nothing;
    return pointer->isHeadShot ? Strike::Head : Strike::Body;
}

std::vector<LevelRun::Shot> LevelRun::enemyShots() const {
    std::vector<Shot> out;
    game::GameplayManager* gm = Gameplay();
    if (!gm || !gm->activeLevelWorld) return out;
    for (engine::Transform* child : gm->activeLevelWorld->transform().children()) {
        const engine::SceneObject& o = child->object();
        // Objects marked for destruction can still hang in the tree, so they are filtered out.
        // Only direct children of the level are visited.
        if (o.CompareTag("EnemyProjectile") && o.activeInHierarchy() && !o.destroyPending())
            out.push_back({o.id(), o.transform().position()});
    }
    return out;
}

bool LevelRun::inSlowMotion() const {
    game::GameplayManager* gm = Gameplay();
    return gm && gm->isInSlowMo();
}

game::SaveUpgradeStatus LevelRun::ReferenceUpgrades(int level) {
    game::SaveUpgradeStatus s;
    s.damageLevel = std::min(game::SaveUpgradeStatus::MAX_DAMAGE_UPGRADE, level);
    s.maxAmmoLevel = std::min(game::SaveUpgradeStatus::MAX_AMMO_UPGRADE, level);
    // Integer division raises reload every second level: levels 4 and 5 both give 3, before the
    // cap.
    s.reloadLevel = std::min(game::SaveUpgradeStatus::MAX_RELOAD_UPGRADE, 1 + level / 2);
    return s;
}

LevelRun::Result LevelRun::Play(const TapSequence& sequence, int framesAfterLastTap,
                                const std::function<void(LevelRun&)>& beforeFrame) {
    const int first = frame_;
    const int last = sequence.taps.empty() ? 0 : sequence.taps.back();
    // Taps before the current frame are skipped, because the loop matches on equality and would
    // wait at an outdated entry for good. For the same reason the frames must be strictly
    // ascending.
    std::size_t next = 0;
    while (next < sequence.taps.size() && sequence.taps[next] < frame_) ++next;
    // With a last tap at 45 and 400 frames after it, frame 445 is the last one stepped. Without
    // taps the count starts at frame 0.
    while (!over() && frame_ <= last + framesAfterLastTap) {
        if (beforeFrame) beforeFrame(*this);
        bool tap = next < sequence.taps.size() && sequence.taps[next] == frame_;
        if (tap) ++next;
        Step(tap);
    }
    if (beforeFrame) beforeFrame(*this);
    Result result;
    result.won = won();
    result.frames = frame_ - first;
    result.seconds = static_cast<float>(result.frames) * PLAY_DELTA;
    // Stays empty after a win and also when the frames ran out, so a caller needs `won` to tell
    // these apart.
    result.death = deathCause_;
    return result;
}

ReplayResult Replay(int level, const TapSequence& sequence, int framesAfterLastTap) {
    LevelRun run(level);
    if (!run.Start()) {
        ReplayResult result;
        // Tells a level that never came into play from one that was lost; frames and seconds stay
        // 0.
        result.death = "NotStarted";
        return result;
    }
    return run.Play(sequence, framesAfterLastTap);
}

}  // namespace test
