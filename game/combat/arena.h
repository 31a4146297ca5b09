#pragma once
// Arena: the room of a one-against-one arena match, on the root of the "BattleArena" template, built
// instead of a level. Three kinds of match, by LevelManager::gameMode: a duel (PvP) fought with hit
// points, with power-ups appearing; a race to finish five targets (HitMultipleTargets); and a dunk
// tank (DunkTank) won by the fighter that lands the tank target's last hit.
//
// The arena dresses the room for the mode, counts the match in, runs the spawn timer of power-ups and
// targets, applies the freeze and slow-down power-ups, and after a defeated opponent runs the looting
// phase that ends in the player's win. Hits between the fighters and on targets are resolved by the
// hit table; the rating change after the match belongs to the play state.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/play/play_enums.h"

namespace engine {
class SceneObject;
}

namespace game {

class CharMovement;
class DunkTankController;
class EnemyAI;
class TargetController;

class Arena : public engine::Component {
public:
    // Bases of the scheduler tags of the two power-ups' restores (one per fighter).
    static constexpr int FREEZE_TAG = 34;
    static constexpr int SLOWDOWN_TAG = 54;
    static constexpr int MAX_RATING = 1000;
    // Hit points of a duel fighter, and what the lobby's health boost adds.
    static constexpr int HP = 500;
    static constexpr int EXTRA_HP = 100;
    // The fixed part of a hit between arena fighters.
    static constexpr int DAMAGE = 80;

    // Seconds an arena pickup must keep clear of another one for a spawn there.
    static constexpr float SPAWN_CLEARANCE = 0.5f;
    // Slow-down: the slowed fighter's drags.
    static constexpr float SLOWED_DRAG = 0.7f;
    static constexpr float SLOWED_ANGULAR_DRAG = 0.4f;
    // Looting: the chest's spill and the magnet that collects it.
    static constexpr int DUEL_LOOT_COUNT = 12;
    static constexpr int OTHER_LOOT_COUNT = 8;
    static constexpr float LOOT_SPREAD = 8;
    static constexpr float LOOT_MAGNET_RADIUS = 1.2f;
    static constexpr int START_COUNT = 3;
    static constexpr int LOOTING_COUNT = 5;

    // ---- Tuning
    float freezeTime = 6;    // game seconds a frozen fighter stays frozen
    float slowDownTime = 6;  // game seconds a slow-down lasts
    engine::Vec2 spawnTimeRange{3, 5};
    int targetReqHitCount = 5;
    int dunkTankReqHitCount = 8;

    // ---- Where level building places the fighters (drawn at creation)
    engine::Vec3 playerSpawnPos{0, 0, 0};
    engine::Vec3 enemySpawnPos{0, 0, 0};

    // ---- Template parts
    engine::Ref<engine::SceneObject> bgWall;
    std::vector<engine::Ref<engine::SceneObject>> walls;
    std::vector<engine::Ref<engine::SceneObject>> playerSpawnAreas;    // the two spawn platforms
    std::vector<engine::Ref<engine::SceneObject>> powerUpSpawnPoints;  // also where targets appear
    std::vector<engine::Ref<engine::SceneObject>> mapObjects;          // platform layouts, one per match
    engine::Ref<engine::SceneObject> dunkTankSpawnPoint;

    // ---- Run-time state
    engine::Ref<EnemyAI> enemy;
    float spawnTimer = 0;
    float spawnTime = 0;
    int hitLeftForEnemy = 0;
    int hitLeftForPlayer = 0;
    std::vector<engine::Ref<engine::SceneObject>> activeTargets;
    std::vector<engine::Ref<engine::SceneObject>> activePowerUpObjects;
    engine::Ref<DunkTankController> dunkTankController;
    GameMode mode = GameMode::PvP;
    bool isActive = false;

    void Awake() override;
    void Update() override;

    // Draws which spawn platform the player and the opponent get.
    void SetupSpawnPoints();
    // Dresses the room for `mode` once both fighters exist.
    void SetupArenaWith(GameMode gameMode, EnemyAI* enemyAI);
    // The lobby's hand-over: "3", "2", "1", "Start!", then the match starts.
    void StartArena();
    // After 1 s of game time: at 0 or below the final text and the action, else the number and again.
    void StartCountDown(int seconds, std::string finalText, std::function<void()> action);
    void StartArenaForPlayers();
    // An item on the field was collected.
    void PowerUpCollected(engine::SceneObject* powerUpObject);
    void ActivateFreeze(bool onPlayer);
    void ActivateSlowDown(bool onPlayer);
    // The opponent died at `position`: the field is cleared, a chest spills its loot and the player
    // collects for five seconds before the match is won.
    void StartLootingProcessOn(engine::Vec3 position);
    void DisableArena();

    // One spawn-timer frame: true when a spawn is due (the timers are reset then).
    bool TickSpawnTimer(float deltaTime);
    // Scheduler tags of a fighter's restores.
    static int FreezeTagFor(bool onPlayer) { return FREEZE_TAG + (onPlayer ? 0 : 1); }
    static int SlowDownTagFor(bool onPlayer) { return SLOWDOWN_TAG + (onPlayer ? 0 : 1); }

private:
    CharMovement* PlayerMovement() const;
    CharMovement* EnemyMovement() const;
    void Spawn();
    void SpawnPowerUp();
    void SpawnTarget();
    void SpawnDunkTank();
    void TargetFinished(TargetController& target, engine::SceneObject* root);
    void ShowLeftText(const std::string& text, engine::Color color);
    engine::SceneObject* FreeSpawnPoint(std::initializer_list<const char*> blockingTags) const;
    engine::Routine CountDown(int seconds, std::string finalText, std::function<void()> action);
};

}  // namespace game
