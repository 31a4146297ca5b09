/*
 * Runs an arena match from the dressing of the room to the end of looting. Awake draws the start
 * places, SetupArenaWith stores the mode and the opponent, and the countdown then sets `isActive`,
 * which gates the spawn timer in Update. Due spawns make power-ups in a duel and targets in a
 * race; a finished target comes back through its `actionOnDone`. Each mode that is decided here
 * ends by calling Die on the loser. Freeze and slow-down are undone by delayed calls whose tags
 * also tell whether the effect is still running.
 */
#include "game/combat/arena.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/char_movement.h"
#include "game/combat/chest_controller.h"
#include "game/combat/coin_magnet.h"
#include "game/combat/dunk_tank_controller.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/target_controller.h"
#include "game/core/animation_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/pointer_panel.h"

// Only the parts of the room are registered here. The tuning values and the run-time state are
// not, so they start from the defaults in the class.
RECOIL_COMPONENT(game::Arena, "Arena", t) {
    using A = game::Arena;
    t.Field("bgWall", &A::bgWall);
    t.Field("walls", &A::walls);
    t.Field("playerSpawnAreas", &A::playerSpawnAreas);
    t.Field("powerUpSpawnPoints", &A::powerUpSpawnPoints);
    t.Field("mapObjects", &A::mapObjects);
    t.Field("dunkTankSpawnPoint", &A::dunkTankSpawnPoint);
}

namespace game {

namespace {

const engine::Color RED{1, 0, 0, 1};
const engine::Color GREEN{0, 1, 0, 1};
const engine::Color BLUE{0, 0, 1, 1};
const engine::Color WHITE{1, 1, 1, 1};
constexpr float SLOW_FLASH_DURATION = 0.5f;
// The "n Left!" texts of the target race.
constexpr float LEFT_TEXT_SIZE = 4;
constexpr float LEFT_TEXT_DURATION = 1;
constexpr float LEFT_TEXT_OFFSET = 2.35f;

// SpawnPowerUp draws an index into this list, so each key is one equal share of the draw; a key
// listed twice would come up twice as often.
constexpr std::array<const char*, 4> POWER_UP_KEYS{"CollectibleAmmo", "CollectibleHP", "CollectibleFreeze",
                                                   "CollectibleSlowDown"};

void MarkWithArrow(engine::SceneObject* target, engine::Color color) {
    PointerPanel* panel = PointerPanel::control.get();
    if (panel && target) panel->RegisterArrowFor(&target->transform(), color);
}

void PopText(const std::string& text) {
    if (GUIManager* ui = RootManager::uiManager.get()) ui->PopText(text, false, "#FFFFFF");
}

// Every renderer of the object and its descendants takes the material.
void Dress(engine::SceneObject* object, const std::shared_ptr<const engine::Material>& material) {
    // A missing material leaves the object with the one it already has, so a partly filled
    // material set is allowed.
    if (!object || !material) return;
    for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetSharedMaterial(material);
}

// Drops the entries whose objects are gone, and `gone` itself.
void Forget(std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* gone) {
    // With `gone` null only the dead entries are dropped, which is how Spawn gets a true count
    // before it compares it with the limit.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [gone](const engine::Ref<engine::SceneObject>& o) { return !o || o.get() == gone; }),
        list.end());
}

}  // namespace

// Looked up anew at each call rather than stored, so callers must expect null when the manager or
// the fighter is gone.
CharMovement* Arena::PlayerMovement() const {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.movement.get() : nullptr;
}

CharMovement* Arena::EnemyMovement() const {
    EnemyAI* ai = enemy.get();
    return ai ? ai->movement.get() : nullptr;
}

void Arena::Awake() {
    SetupSpawnPoints();
}

// Must run before the fighters are placed, since it fills both start positions. The size is tested
// before the two entries are read; if either is missing, both positions become the arena's own.
void Arena::SetupSpawnPoints() {
    if (playerSpawnAreas.size() < 2 || !playerSpawnAreas[0] || !playerSpawnAreas[1]) {
        engine::Log::Error("Arena: the room needs two spawn areas; both fighters start at its origin");
        playerSpawnPos = enemySpawnPos = transform().position();
        return;
    }
    // One coin toss decides both places, so the fighters can't be given the same area: with 1 the
    // player gets the second area and the opponent the first.
    const bool swapped = engine::Random::Range(0, 2) == 1;
    const engine::Vec3 first = playerSpawnAreas[0]->transform().position();
    const engine::Vec3 second = playerSpawnAreas[1]->transform().position();
    playerSpawnPos = swapped ? second : first;
    enemySpawnPos = swapped ? first : second;
}

// The mode and the opponent are stored first because the later steps and the callbacks read them
// from the arena. A duel leaves the player's weapon as it is.
void Arena::SetupArenaWith(GameMode gameMode, EnemyAI* enemyAI) {
    enemy = enemyAI;
    mode = gameMode;
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (gm) {
        if (mode == GameMode::DunkTank) gm->SwitchPlayerWeaponTo(WeaponType::BallThrower);
        if (mode == GameMode::HitMultipleTargets) gm->SwitchPlayerWeaponTo(WeaponType::Crossbow);
    }
    // Both race counters start from the same number, 5 by default, and count down separately in
    // TargetFinished.
    hitLeftForEnemy = hitLeftForPlayer = targetReqHitCount;

    // One set is drawn for the whole room, so background, walls and platforms match. The cast
    // index relies on the upper bound of the integer Range being exclusive.
    if (gm && !gm->levelMats.empty()) {
        const LevelMats& mats = gm->levelMats[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(gm->levelMats.size())))];
        Dress(bgWall.get(), mats.backgroundMat);
        for (const auto& wall : walls) Dress(wall.get(), mats.aroundWallsMat);
        for (const auto& area : playerSpawnAreas) Dress(area.get(), mats.platformNoOutlineMat);
        // The dunk tank match gets no platform layout. In the other modes one layout is drawn and
        // switched on.
        if (mode != GameMode::DunkTank && !mapObjects.empty()) {
            engine::SceneObject* layout = mapObjects[static_cast<std::size_t>(engine::Random::Range(
                                                         0, static_cast<int>(mapObjects.size())))]
                                              .get();
            if (layout) {
                layout->SetActive(true);
                // Dress is called per direct child and reaches down from there, so a renderer on
                // the layout's root keeps its own material.
                for (int i = 0; i < layout->childCount(); ++i)
                    Dress(layout->GetChild(i), mats.platformNoOutlineMat);
            }
        }
    } else if (mode != GameMode::DunkTank && !mapObjects.empty()) {
        // Without material sets the room keeps its own look and the first layout is used, with no
        // draw.
        if (engine::SceneObject* layout = mapObjects.front().get()) layout->SetActive(true);
    }
    if (mode == GameMode::DunkTank) SpawnDunkTank();
}

void Arena::SpawnDunkTank() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    // Without a marked spawn point the tank stands at the arena's origin.
    const engine::Vec3 at =
        dunkTankSpawnPoint ? dunkTankSpawnPoint->transform().position() : transform().position();
    engine::SceneObject* tank =
        engine::Instantiate(gm->Prefab("DunkTank"), at, engine::Quat(1, 0, 0, 0), &object());
    dunkTankController = tank->GetComponent<DunkTankController>();
    TargetController* target = dunkTankController ? dunkTankController->target.get() : nullptr;
    if (!target) {
        engine::Log::Error("Arena: the \"DunkTank\" template has no DunkTankController with a target");
        return;
    }
    MarkWithArrow(&target->object(), RED);
    // The hits needed, 8 by default, become the target's hit points.
    target->targetHp = dunkTankReqHitCount;
    // The callback fires much later, when the arena or the target may have been destroyed, so it
    // holds handles and tests them.
    engine::Ref<Arena> self(this);
    engine::Ref<TargetController> targetRef(target);
    target->actionOnDone = [self, targetRef] {
        Arena* arena = self.get();
        if (!arena) return;
        if (DunkTankController* tankController = arena->dunkTankController.get()) tankController->Activate();
        // The fighter that did not land the last hit has lost.
        CharMovement* player = arena->PlayerMovement();
        CharMovement* winner = targetRef ? targetRef->hitOwner.get() : nullptr;
        // Only a last hit known to be the player's makes the opponent lose. If the opponent landed
        // it, or the hitter is unknown or gone, the player loses.
        CharMovement* loser = winner && winner == player ? arena->EnemyMovement() : player;
        if (loser) loser->Die(DeathType::Arena);
    };
}

void Arena::StartArena() {
    StartCountDown(START_COUNT, "Start!", [this] { StartArenaForPlayers(); });
}

void Arena::StartCountDown(int seconds, std::string finalText, std::function<void()> action) {
    StartRoutine(CountDown(seconds, std::move(finalText), std::move(action)));
}

// The text and the action are taken by value because the coroutine outlives the call that started
// it. The wait comes before each text: with 3 the texts "3", "2" and "1" appear after 1, 2 and 3
// seconds, and the final text and the action follow after 4.
engine::Routine Arena::CountDown(int seconds, std::string finalText, std::function<void()> action) {
    for (;;) {
        co_await engine::WaitSeconds{1};
        if (seconds <= 0) break;
        PopText(std::to_string(seconds));
        --seconds;
    }
    PopText(finalText);
    if (action) action();
}

// Runs as the countdown's action. The spawn platforms are switched off here, and until now neither
// Update nor this class lets the fighters act.
void Arena::StartArenaForPlayers() {
    for (const auto& area : playerSpawnAreas) {
        if (area) area->SetActive(false);
    }
    if (CharMovement* player = PlayerMovement()) {
        player->isActive = true;
        if (mode == GameMode::PvP) {
            if (CharMovement* opponent = EnemyMovement()) MarkWithArrow(&opponent->object(), RED);
        }
    }
    isActive = true;
    if (EnemyAI* ai = enemy.get()) {
        ai->isActive = true;
        if (CharMovement* opponent = ai->movement.get()) opponent->isActive = true;
        // The opponent's first goal depends on the mode: the tank's target or the player. In a
        // race nothing is set here, because SpawnTarget hands over each new target.
        if (mode == GameMode::DunkTank) {
            TargetController* target = dunkTankController ? dunkTankController->target.get() : nullptr;
            ai->target = target ? &target->object() : nullptr;
        } else if (mode == GameMode::PvP) {
            GameplayManager* gm = RootManager::gameplayManager.get();
            ai->target = gm ? gm->player.gameObject : engine::Ref<engine::SceneObject>();
        }
    }
}

// A dunk tank match has nothing to spawn, so its timer never runs.
void Arena::Update() {
    if (!isActive || (mode != GameMode::PvP && mode != GameMode::HitMultipleTargets)) return;
    if (TickSpawnTimer(engine().time().deltaTime)) Spawn();
}

// A `spawnTime` of 0 means that no wait has been drawn yet. The timer is compared before the frame
// is added, so the spawn falls on the frame after the wait is filled: with a wait of 4 and frames
// of 0.5 seconds, eight calls bring the timer to 4 and the ninth returns true. Both values are
// then zeroed, and the next call draws a new wait.
bool Arena::TickSpawnTimer(float deltaTime) {
    if (spawnTime <= 0) spawnTime = engine::Random::Range(spawnTimeRange.x, spawnTimeRange.y);
    if (spawnTimer < spawnTime) {
        spawnTimer += deltaTime;
        return false;
    }
    spawnTimer = 0;
    spawnTime = 0;
    return true;
}

// Spawns only while at most one item is left, so the timer keeps no more than two on the field. If
// two are there the due spawn is dropped, not saved up, and a full new wait follows.
void Arena::Spawn() {
    if (mode == GameMode::HitMultipleTargets) {
        Forget(activeTargets, nullptr);
        if (activeTargets.size() <= 1) SpawnTarget();
    } else if (mode == GameMode::PvP) {
        Forget(activePowerUpObjects, nullptr);
        if (activePowerUpObjects.size() <= 1) SpawnPowerUp();
    }
}

// Makes a single random try instead of searching for an open point. Null means no spawn this time,
// and the callers then simply return, so the next chance comes with the next wait, 3 to 5 seconds
// by default.
engine::SceneObject* Arena::FreeSpawnPoint(std::initializer_list<const char*> blockingTags) const {
    if (powerUpSpawnPoints.empty()) return nullptr;
    engine::SceneObject* point = powerUpSpawnPoints[static_cast<std::size_t>(engine::Random::Range(
                                                        0, static_cast<int>(powerUpSpawnPoints.size())))]
                                     .get();
    if (!point) return nullptr;
    // SPAWN_CLEARANCE is the radius of the tested sphere. Colliders without one of the blocking
    // tags, such as a fighter's, don't count.
    for (engine::Collider* c :
         engine().Get<engine::PhysicsWorld>().OverlapSphere(point->transform().position(), SPAWN_CLEARANCE)) {
        for (const char* tag : blockingTags) {
            if (c->object().CompareTag(tag)) return nullptr;  // this spawn is wasted
        }
    }
    return point;
}

void Arena::SpawnPowerUp() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    engine::SceneObject* point = FreeSpawnPoint({"CollectibleAmmo", "CollectibleHP", "CollectiblePowerUp"});
    if (!point) return;
    const char* key = POWER_UP_KEYS[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(POWER_UP_KEYS.size())))];
    engine::SceneObject* item = engine::Instantiate(gm->Prefab(key), point->transform().position(),
                                                    engine::Quat(1, 0, 0, 0), &object());
    // Listed so that the two-item limit sees it and the looting phase can clear it.
    activePowerUpObjects.emplace_back(item);
    MarkWithArrow(item, BLUE);
    // The opponent is told at once and decides for itself whether to go for the item.
    if (EnemyAI* ai = enemy.get()) ai->PowerUpSpawned(item);
}

void Arena::SpawnTarget() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    engine::SceneObject* point = FreeSpawnPoint({"TriggerTarget"});
    if (!point) return;
    engine::SceneObject* made = engine::Instantiate(gm->Prefab("Target"), point->transform().position(),
                                                    engine::Quat(1, 0, 0, 0), &object());
    if (TargetController* target = made->GetComponentInChildren<TargetController>(true)) {
        engine::Ref<Arena> self(this);
        engine::Ref<TargetController> targetRef(target);
        engine::Ref<engine::SceneObject> madeRef(made);
        // The root is kept apart from the controller, which may sit on a child, because the root
        // is what the list and the opponent's target refer to.
        target->actionOnDone = [self, targetRef, madeRef] {
            if (self && targetRef) self->TargetFinished(*targetRef, madeRef.get());
        };
    } else {
        engine::Log::Error("Arena: the \"Target\" template has no TargetController");
    }
    activeTargets.emplace_back(made);
    MarkWithArrow(made, RED);
    // The newest target is always the one the opponent goes for.
    if (EnemyAI* ai = enemy.get()) ai->target = made;
}

// Books one finished target. The finished root is removed even if its object still exists, which
// frees its place for the next due spawn.
void Arena::TargetFinished(TargetController& target, engine::SceneObject* root) {
    Forget(activeTargets, root);
    // The opponent chases the newest target only; once it is done it has none until the next one.
    if (EnemyAI* ai = enemy.get()) {
        if (ai->target == root) ai->target = nullptr;
    }

    CharMovement* opponent = EnemyMovement();
    // A target counts for the opponent only if it is the known hit owner; in any other case the
    // player gets the credit.
    const bool byOpponent = opponent && target.hitOwner == opponent;
    if (byOpponent) {
        --hitLeftForEnemy;
        if (hitLeftForEnemy > 0) ShowLeftText("Enemy " + std::to_string(hitLeftForEnemy) + " Left!", RED);
    } else {
        // With 5 to finish, the first four show "4 Left!" down to "1 Left!"; the fifth brings the
        // counter to 0, shows no text and ends the race below.
        --hitLeftForPlayer;
        if (hitLeftForPlayer > 0) ShowLeftText(std::to_string(hitLeftForPlayer) + " Left!", GREEN);
    }
    // The fighter whose counter is used up has won, so the other one dies. One call lowers just
    // one counter.
    if (hitLeftForPlayer <= 0) {
        if (opponent) opponent->Die(DeathType::Arena);
    } else if (hitLeftForEnemy <= 0) {
        if (CharMovement* player = PlayerMovement()) player->Die(DeathType::Arena);
    }
}

void Arena::ShowLeftText(const std::string& text, engine::Color color) {
    if (GameplayManager* gm = RootManager::gameplayManager.get())
        gm->FloatingText(text, color, LEFT_TEXT_SIZE, LEFT_TEXT_DURATION, 0, LEFT_TEXT_OFFSET);
}

// Dropping the entry makes room under the two-item limit. The opponent's follow target is cleared
// only if it was this very item, so a chase after another one goes on.
void Arena::PowerUpCollected(engine::SceneObject* powerUpObject) {
    Forget(activePowerUpObjects, powerUpObject);
    EnemyAI* ai = enemy.get();
    if (ai && powerUpObject && ai->followTarget == powerUpObject) ai->followTarget = nullptr;
}

// Stops a fighter and books the delayed call that releases it. Nothing happens without the
// scheduler, since no one could then end the freeze.
void Arena::ActivateFreeze(bool onPlayer) {
    AnimationManager* scheduler = RootManager::animManager.get();
    CharMovement* frozen = onPlayer ? PlayerMovement() : EnemyMovement();
    if (!scheduler || !frozen) return;
    // The tags are 34 for the player and 35 for the opponent, so both can be frozen at the same
    // time, each with its own release.
    const int tag = FreezeTagFor(onPlayer);
    // Frozen already: a second freeze neither stacks nor extends.
    if (scheduler->IsCallActive(tag)) return;

    // Null when the player is frozen; the release then leaves the opponent's AI alone.
    EnemyAI* ai = onPlayer ? nullptr : enemy.get();
    // A kinematic body is no longer moved by forces or gravity, so the fighter stays where it was
    // hit, even in the air.
    if (frozen->rigidBody) frozen->rigidBody->SetKinematic(true);
    frozen->isActive = false;
    if (ai) ai->isActive = false;
    engine::Ref<engine::SceneObject> ice;
    if (GameplayManager* gm = RootManager::gameplayManager.get()) {
        ice = engine::Instantiate(gm->Prefab("IcePrefab"), frozen->transform().position(),
                                  frozen->transform().rotation(), &frozen->object());
    }
    engine::Ref<CharMovement> fighter(frozen);
    engine::Ref<EnemyAI> aiRef(ai);
    // Booking the call under `tag` is also what makes the check above refuse a second freeze
    // during the next `freezeTime` seconds.
    scheduler->CallAfter(
        [fighter, aiRef, ice] {
            CharMovement* f = fighter.get();
            // A fighter that died frozen keeps its ice.
            if (!f || f->isDead) return;
            if (ice) engine::Destroy(ice.get());
            if (f->rigidBody) f->rigidBody->SetKinematic(false);
            f->isActive = true;
            if (aiRef) aiRef->isActive = true;
        },
        freezeTime, tag);
}

// Slows a fighter by raising its drags. The tags, 54 and 55, differ from those of the freeze, so
// one fighter can be frozen and slowed at once and each effect ends on its own.
void Arena::ActivateSlowDown(bool onPlayer) {
    AnimationManager* scheduler = RootManager::animManager.get();
    CharMovement* slowed = onPlayer ? PlayerMovement() : EnemyMovement();
    if (!scheduler || !slowed) return;
    const int tag = SlowDownTagFor(onPlayer);
    if (scheduler->IsCallActive(tag)) return;
    if (slowed->rigidBody) {
        slowed->rigidBody->drag = SLOWED_DRAG;
        slowed->rigidBody->angularDrag = SLOWED_ANGULAR_DRAG;
    }
    slowed->GunSkinFlash(WHITE, 1, SLOW_FLASH_DURATION);
    engine::Ref<CharMovement> fighter(slowed);
    // The old drags are not saved here; ResetRbProperties on the fighter brings its normal values
    // back after `slowDownTime`.
    scheduler->CallAfter(
        [fighter] {
            if (fighter) fighter->ResetRbProperties();
        },
        slowDownTime, tag);
}

// Clears the field, places the chest and widens the player's reach, then counts down to the win.
void Arena::StartLootingProcessOn(engine::Vec3 position) {
    // Stops the spawn timer first, so nothing new appears on the field being cleared.
    isActive = false;
    for (const auto& item : activePowerUpObjects) {
        if (item) engine::Destroy(item.get());
    }
    activePowerUpObjects.clear();
    // The opponent may have been after one of the items just destroyed.
    if (EnemyAI* ai = enemy.get()) ai->followTarget = nullptr;

    GameplayManager* gm = RootManager::gameplayManager.get();
    if (gm) {
        auto chest = gm->Prefab("TreasureChest");
        // The chest takes the rotation stored on its template's root, or none if the template sets
        // none, and belongs to the level's world, not to the arena.
        engine::SceneObject* made = engine::Instantiate(
            chest, position, chest->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0)),
            gm->activeLevelWorld.get());
        // Opened at once, its loot scattered around it for the player to collect.
        if (auto* controller = made->GetComponent<ChestController>())
            controller->ChestOpen(false, mode == GameMode::PvP ? DUEL_LOOT_COUNT : OTHER_LOOT_COUNT, true,
                                  LOOT_SPREAD);
    }
    if (CharMovement* player = PlayerMovement()) {
        // The wider magnet lets the player gather the scattered loot from further off; a player
        // without a magnet or capsule loots with what it has.
        if (player->coinMagnet) {
            if (auto* capsule = player->coinMagnet->GetComponent<engine::CapsuleCollider>())
                capsule->SetRadius(LOOT_MAGNET_RADIUS);
        }
        player->AddMagazine(false);
    }
    PopText("Start Looting!");
    // Counting from 5 takes 6 seconds in all, as each text comes after a wait. A player that died
    // while looting is not made to win.
    StartCountDown(LOOTING_COUNT, "Looting Done!", [this] {
        CharMovement* player = PlayerMovement();
        if (player && !player->isDead) player->Win();
    });
}

// Stops the spawns and the opponent's AI. The fighters' own `isActive` flags are left as they are.
void Arena::DisableArena() {
    isActive = false;
    if (EnemyAI* ai = enemy.get()) ai->isActive = false;
}

}  // namespace game
