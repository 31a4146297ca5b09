/*
 * Runs an enemy from setup to death. SetupEnemy derives damage and hit points from the level and
 * prepares the ragdoll, bar and colours, which the later steps rely on; EnableMoveMode and
 * EnableAttackMode then switch on patrol and fire. Update looks for a chance to attack and only
 * starts the attack animation, while the shot itself leaves in ShootProjectile. GotHit passes
 * damage to the bar and, once that reports the end, calls Die, which pays out the rewards. The
 * isDead, isWin and cooldown flags together hold the attack back, and delayed callbacks hold a Ref
 * to the enemy because it may be gone when they run.
 */
#include "game/combat/enemy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/fx/ragdoll.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/animation_event_controller.h"
#include "game/combat/char_animator.h"
#include "game/combat/char_movement.h"
#include "game/combat/projectile.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/pelko_extensions.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/ui/hp_bar_controller.h"

namespace game {

namespace {

// Damage and hit points are rounded to multiples of this.
constexpr int ROUNDING = 10;
// Hit points of every enemy and boss on the first level, before the remote multiplier.
constexpr float FIRST_LEVEL_HP = 160;
// Damage without a player's controller: the default maximum 250 / 3.7, rounded to 10.
constexpr int DEFAULT_BASE_DAMAGE = 70;
// Caps on the level growth. Each unit adds one more base value, so growth is linear: a cap of 8
// means at most 9 times the base.
constexpr float MAX_DAMAGE_DOUBLINGS = 5.5f;
constexpr float MAX_HP_DOUBLINGS = 8;
const engine::Color WHITE{1, 1, 1, 1};
const engine::Color DEAD_GREY{0.5f, 0.5f, 0.5f, 1};
const engine::Color HP_BAR_RED{1, 0, 0, 1};
const engine::Color EXTRA_PART_DEAD{0.15f, 0.15f, 0.15f, 1};
constexpr float EXTRA_PART_DEAD_SHARE = 0.7f;
constexpr float SHADE_DARKENING = 0.25f;
constexpr float BAR_PUNCH_FROM = 0.9f;
constexpr float BAR_PUNCH_DURATION = 0.075f;
constexpr float PATROL_SPAN_MIN = 1.5f, PATROL_SPAN_MAX = 2;
constexpr float PATROL_LOOP_MIN = 2, PATROL_LOOP_MAX = 4;
constexpr float TURN_BAND = 0.1f;
constexpr int SMALL_COINS_MIN = 5, SMALL_COINS_MAX = 15;  // upper bounds exclusive
constexpr int BOSS_COINS_MIN = 10, BOSS_COINS_MAX = 30;

// Without a level manager the first level's rules apply.
int CurrentLevel() {
    LevelManager* lm = RootManager::levelManager.get();
    return lm ? lm->currentLevel() : 1;
}

void PlaySfx(const char* name) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx(name);
}

// What a ray hit counts as: the collider's own object and, for a collider of a body, the body's.
bool HitTagged(const engine::RaycastHit& hit, std::string_view tag) {
    if (hit.object && hit.object->CompareTag(tag)) return true;
    return hit.body && hit.body->object().CompareTag(tag);
}

// Returns null for a key that is not in the table, so callers test the result before they
// instantiate it.
std::shared_ptr<const engine::Template> Prefab(const GameplayManager& gm, std::string_view key) {
    auto found = gm.prefabs.find(key);
    return found == gm.prefabs.end() ? nullptr : found->second;
}

}  // namespace

// ---- Setup

void Enemy::SetupEnemy() {
    animator = GetComponentInChildren<CharAnimator>(true);
    if (animator && animator->animator) {
        engine::Animator& anim = *animator->animator;
        // A random starting point in the clip keeps enemies that share it from moving in step.
        if (!anim.currentStateName().empty())
            anim.Play(anim.currentStateName(), engine::Random::Range(0.0f, 1.0f));
    }
    // Previews get their animation and nothing below: no damage, bar or ragdoll setup.
    if (!shouldSetup) return;

    damage = InitDamage();
    // The maximum is handed to the bar and not kept here, since GotHit asks the bar whether the
    // hit points are used up.
    const int maxHp = InitHp();
    if (GameplayManager* gm = RootManager::gameplayManager.get())
        gm->AddHpBar(maxHp, HP_BAR_RED, this, HP_BAR_OFFSET_Y, isBoss);

    if (ragdoll) {
        if (engine::SceneObject* first = ragdoll->object().GetChild(0)) hip = first;
        ragdoll->SetMode(engine::RagdollMode::Active);
    }
    // A normal enemy's bar stays hidden until its attack is armed or it survives a hit; a boss
    // shows its bar from the start.
    if (hpBar) {
        hpBar->object().SetActive(false);
        if (isBoss) hpBar->object().SetActive(true);
    }
    if (ragdoll) {
        const float weight = isBoss ? BOSS_RAGDOLL_WEIGHT : ENEMY_RAGDOLL_WEIGHT;
        ragdoll->SetPinWeight(weight);
        ragdoll->SetMuscleWeight(weight);
    }
    // CheckExtraParts finds these colours again by a running index, so both loops must visit
    // renderers and materials in the same order and skip empty references alike.
    if (cacheColorsForEverything) {
        for (const auto& r : renderer) {
            if (!r) continue;
            for (engine::Material* m : r->materials()) colorListMaterial.push_back(m->GetColor("_BaseColor"));
        }
    }
    // The first renderer's colour stands for the whole enemy: each renderer fades back to it after
    // a hit flash.
    if (!renderer.empty() && renderer.front())
        cachedColor = renderer.front()->material().GetColor("_BaseColor");
    // The distance to the corner of the attack window plus a small margin, so the ray reaches a
    // player anywhere in it at the enemy's depth. With 4 and 5 this is sqrt(41) + 0.1, about 6.5.
    attackDistance =
        std::sqrt(maxAttackDistanceX * maxAttackDistanceX + maxAttackDistanceY * maxAttackDistanceY) + 0.1f;
}

int Enemy::InitDamage() const {
    const GameplayManager* gm = RootManager::gameplayManager.get();
    // A projectile takes about a fourth of the player's own hit points.
    int base = DEFAULT_BASE_DAMAGE;
    if (gm && gm->player.movement)
        base = PelkoExtensions::RoundToNearest(static_cast<float>(gm->player.movement->defaultMaxHp) / 3.7f,
                                               ROUNDING);
    return DamageFor(CurrentLevel(), base, gm && gm->isHpUpgradeActive, gm ? gm->enemyDmgMultiplier : 1.0f);
}

// Without the upgrade the level plays no part. With it, each damageDoubleLvlCount levels add one
// base: base 70 at level 20 with multiplier 1 gives 70 * (1 + 2) = 210. Growth stops at level 55,
// where 55 / 10 reaches the cap of 5.5.
int Enemy::DamageFor(int level, int baseDamage, bool hpUpgradeActive, float multiplier) const {
    const auto base = static_cast<float>(baseDamage);
    float value = base * multiplier;
    if (hpUpgradeActive) {
        const float doublings =
            std::min(MAX_DAMAGE_DOUBLINGS, static_cast<float>(level) / damageDoubleLvlCount);
        value = base * (1 + doublings) * multiplier;
    }
    return PelkoExtensions::RoundToNearest(value, ROUNDING);
}

int Enemy::InitHp() const {
    const GameplayManager* gm = RootManager::gameplayManager.get();
    // Bosses and normal enemies have separate multipliers; without a manager the hit points stay
    // unscaled.
    const float m = gm ? (isBoss ? gm->bossHPMultiplier : gm->enemyHPMultiplier) : 1.0f;
    return HpFor(CurrentLevel(), m);
}

// Hit points for a level, before and after the early slowdown. A normal enemy with multiplier 1
// has 160 at level 1, 250 * (1 + 1.25 / 3) or about 350 at level 5, 250 * (1 + 2.5 / 2) or about
// 560 at level 10, and 250 * (1 + 2.75) or about 940 at level 11, where the divisor no longer
// applies. The cap is reached at level 32, for a boss at level 40.
int Enemy::HpFor(int level, float multiplier) const {
    // On the first level a boss gets no more than a normal enemy, apart from its multiplier.
    if (level == 1) return PelkoExtensions::RoundToNearest(multiplier * FIRST_LEVEL_HP, ROUNDING);
    const auto l = static_cast<float>(level);
    float b = std::min(MAX_HP_DOUBLINGS, l / normalEnemyHpDoubleLvlCount);
    float c = std::min(MAX_HP_DOUBLINGS, l / bossEnemyHpDoubleLvlCount);
    // Early levels grow slower: a third of the growth up to level 5, half of it up to level 10.
    if (level >= 2 && level <= 5) {
        b /= 3;
        c /= 3;
    } else if (level >= 6 && level <= 10) {
        b /= 2;
        c /= 2;
    }
    if (isBoss)
        return PelkoExtensions::RoundToNearest(multiplier * (1 + c) * static_cast<float>(bossBaseHp),
                                               ROUNDING);
    return PelkoExtensions::RoundToNearest(multiplier * (1 + b) * static_cast<float>(enemyBaseHp), ROUNDING);
}

// ---- Patrol

void Enemy::EnableMoveMode() {
    canMove = true;
    const float span = engine::Random::Range(PATROL_SPAN_MIN, PATROL_SPAN_MAX);
    const float loop = engine::Random::Range(PATROL_LOOP_MIN, PATROL_LOOP_MAX);
    engine::Vec3 p = transform().position();
    // Starting half a span to the left centres the patrol on the spawn point: a span of 1.6 around
    // x = 0 runs from -0.8 to 0.8.
    transform().SetPosition(engine::Vec3(p.x - span / 2, p.y, p.z));
    if (hpBar) hpBar->faceCamera = true;
    // The loop time covers the way there and back, so each leg takes half of it. The move is
    // relative to the shifted position, which must therefore be set first.
    moveTween = engine::MoveX(object(), span, loop * 0.5f)
                    .SetRelative()
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetClock(engine::Clock::FixedStep)
                    .OnUpdate([this, span] { CheckMoveRotation(span); });
    if (animator) animator->SetAnimation(AnimationType::Run);
}

void Enemy::CheckMoveRotation(float direction) {
    const float p = moveTween.ElapsedDirectionalFraction();
    if (animator) animator->SetAnimation(AnimationType::Run);
    float yaw = 0;
    if (p > 1 - TURN_BAND)
        yaw = -90;
    else if (p < TURN_BAND)
        yaw = 90;
    else
        return;
    if (direction < 0) yaw = -yaw;
    // This runs on each patrol update inside the band, so the earlier turn is stopped before a new
    // one starts; otherwise several would drive the rotation at once.
    turnTween_.Kill();
    turnTween_ =
        engine::RotateTo(object(), engine::Vec3(0, yaw, 0), TURN_DURATION).SetClock(engine::Clock::FixedStep);
}

// ---- Attack

void Enemy::EnableAttackMode() {
    canAttack = true;
    if (hpBar) {
        hpBar->object().SetActive(true);
        hpBar->WarningSign();
    }
    if (animator && animator->animator) {
        engine::SceneObject& host = animator->animator->object();
        auto* receiver = host.GetComponent<AnimationEventController>();
        // An existing receiver is reused, so arming the enemy twice does not add a second one.
        if (!receiver) receiver = host.AddComponent<AnimationEventController>();
        receiver->enemy = this;
    }
}

void Enemy::Update() {
    HandleAttacking();
}

// The limits count to each side of the centre: with the defaults, an offset of (3, 4, 0) is
// inside, while (1, 1, 0) is only 1.4 away and too close. Depth matters only for the minimum
// distance.
bool Enemy::IsInAttackWindow(engine::Vec3 playerPos, engine::Vec3 enemyPos) const {
    if (std::abs(playerPos.x - enemyPos.x) > maxAttackDistanceX) return false;
    if (std::abs(playerPos.y - enemyPos.y) > maxAttackDistanceY) return false;
    return glm::length(playerPos - enemyPos) >= minAttackDistance;
}

bool Enemy::CanHitPlayer(engine::Vec3 targetPos, engine::Vec3 enemyPos) const {
    const engine::Vec3 toPlayer = targetPos - enemyPos;
    if (glm::length(toPlayer) <= 0) return false;
    // Every layer but the enemies' own parts, looked up once: this runs every frame the player is near.
    if (lineOfFireMask_ == 0) lineOfFireMask_ = engine::kAllLayers & ~engine::Layers::GetMask({"EnemyPart"});
    const engine::LayerMask mask = lineOfFireMask_;
    engine::PhysicsWorld::Get().RaycastAll(enemyPos, toPlayer, lineOfFireHits_, attackDistance, mask);
    bool seesPlayer = false;
    // The result does not depend on the order of the hits: a blocker ends the search with false
    // even if the player was found before it. This also means that a blocker behind the player,
    // but within the ray's length, holds the fire.
    for (const engine::RaycastHit& hit : lineOfFireHits_) {
        if (HitTagged(hit, "GunBlock") || HitTagged(hit, "Glass")) {
            seesPlayer = false;
            break;
        }
        if (HitTagged(hit, "Player")) seesPlayer = true;
    }
    lineOfFireHits_.clear();
    return seesPlayer;
}

void Enemy::HandleAttacking() {
    // Die destroys the centre object, and both the window and the ray are measured from it.
    if (!canAttack || isAttackCooldownActive || isDead || isWin || !enemyCenterTransform) return;
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    engine::Transform* player = gm->player.transform();
    if (!player) return;
    if (gm->player.movement && gm->player.movement->isDead) return;
    const engine::Vec3 p = player->position();
    const engine::Vec3 e = enemyCenterTransform->transform().position();
    // The cheap window test comes first, so the ray is cast only when the player is in range.
    if (!IsInAttackWindow(p, e) || !CanHitPlayer(p, e)) return;

    // Set at once, so the next frame does not start a second attack while this one plays.
    isAttackCooldownActive = true;
    if (animator) animator->SetAnimation(AnimationType::Hook);
    AnimationManager* scheduler = RootManager::animManager.get();
    engine::Ref<Enemy> self(this);
    // A patrolling enemy goes back to its run after the attack animation; a standing one is left
    // as it is.
    if (canMove && scheduler) {
        scheduler->CallAfter(
            [self] {
                if (self && self->animator) self->animator->SetAnimation(AnimationType::Run);
            },
            RUN_AFTER_ATTACK_DELAY);
    }
    if (hpBar) hpBar->WarningSign();
    PlaySfx("Warning");
    // The cooldown counts real seconds, so while the game is slowed a plain one would allow more
    // shots per game second. Slow motion at this moment stretches it from 2.5 to 3.75 seconds.
    const float cooldown = gm->isInSlowMo() ? attackingSpeed * SLOW_MO_COOLDOWN_FACTOR : attackingSpeed;
    if (scheduler) {
        scheduler->CallAfterNonScaled(
            [self] {
                if (self) self->isAttackCooldownActive = false;
            },
            cooldown);
    }
}

void Enemy::ShootProjectile() {
    // Also stops a Shoot event that arrives after death, when the centre object is gone.
    if (!enemyCenterTransform) return;
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    engine::Transform* player = gm->player.transform();
    if (!player) return;
    const engine::Vec3 centre = enemyCenterTransform->transform().position();
    const engine::Vec3 toPlayer = player->position() - centre;
    // A zero vector has no direction, and normalizing it would give invalid coordinates.
    if (glm::length(toPlayer) <= 0) return;
    const engine::Vec3 d = glm::normalize(toPlayer);

    // The template's own projectile wins over the common one.
    std::shared_ptr<const engine::Template> shot =
        specificProjectile ? specificProjectile : Prefab(*gm, "EnemyProjectile1");
    if (!shot) return;
    const engine::Vec3 start = centre + PROJECTILE_SPAWN_OFFSET * d;
    engine::SceneObject* made =
        engine::Instantiate(shot, start, engine::Quat(1, 0, 0, 0), gm->activeLevelWorld.get());

    // Carries the damage worked out in SetupEnemy; later changes to the multipliers do not reach
    // it.
    if (auto* carried = made->GetComponent<Projectile>()) carried->damage = damage;

    PlaySfx("Swing");
    const engine::Vec3 ownScale = made->transform().localScale();
    engine::ScaleTo(*made, ownScale, PROJECTILE_GROW_DURATION)
        .From(engine::Vec3(0, 0, 0))
        .SetClock(engine::Clock::Real);
    engine::Ref<engine::SceneObject> flying(made);
    // Speed-based, so the third argument is units per second: 10 units at 3 take about 3.3
    // seconds. The direction is fixed at release, and the shot does not follow the player.
    engine::MoveTo(*made, start + projectileTravelDistance * d, projectileSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([flying] {
            // The projectile may have been destroyed on the way, in which case there is nothing
            // left to end.
            if (!flying) return;
            if (GameplayManager* manager = RootManager::gameplayManager.get())
                manager->SpawnVfx("HitVfx", flying->transform().position(), PROJECTILE_END_VFX_DURATION);
            flying->engine().Destroy(flying.get());
        });
}

// ---- Hits and death

void Enemy::GotHit(int hitDamage) {
    if (isDead) return;
    // Only the first hit changes the animation; later ones just flash.
    if (!firstHit) {
        if (animator) animator->SetAnimation(AnimationType::Injured);
        firstHit = true;
    }
    // The bar keeps the count and returns true when this hit uses it up. Die has its own fade, so
    // the hit flash is skipped then.
    if (hpBar && hpBar->GetHit(hitDamage)) {
        Die();
        return;
    }
    for (const auto& r : renderer) {
        if (r) PelkoExtensions::UnscaledAnimateSkinColorFrom(*r, cachedColor, WHITE, FLASH_DURATION);
    }
    CheckExtraParts(cachedColor, WHITE, FLASH_DURATION, false);
    if (hpBar) {
        engine::ScaleTo(hpBar->object(), 1.0f, BAR_PUNCH_DURATION)
            .From(engine::Vec3(BAR_PUNCH_FROM))
            .SetEase(engine::Ease::OutBounce);
        hpBar->object().SetActive(true);
    }
}

// Fades each material slot from colorFrom, where the plain skin fade uses one colour for the whole
// renderer. Does nothing unless the template sets extraParts.
void Enemy::CheckExtraParts(engine::Color desiredColor, engine::Color colorFrom, float duration,
                            bool ignoreCached) {
    if (!extraParts) return;
    // Counts slots across all renderers, matching the order in which SetupEnemy stored the
    // colours.
    std::size_t i = 0;
    for (const auto& r : renderer) {
        if (!r) continue;
        const int slots = r->materialCount();
        for (int slot = 0; slot < slots; ++slot, ++i) {
            engine::Color target = desiredColor;
            // Without a stored colour for this slot, the caller's colour is used.
            if (cacheColorsForEverything && i < colorListMaterial.size()) {
                target = colorListMaterial[i];
                // The stored colour is darkened rather than dropped: 70 % of the way to the dead
                // tone, a channel of 1 becomes 1 - 0.7 * 0.85 = 0.405.
                if (ignoreCached) target = engine::Lerp(target, EXTRA_PART_DEAD, EXTRA_PART_DEAD_SHARE);
            }
            engine::MaterialColorTo(*r, "_BaseColor", target, duration, slot)
                .From(colorFrom)
                .SetClock(engine::Clock::Real);
            // The shade colour follows the same target, a quarter darker, so both fades end
            // matched.
            engine::MaterialColorTo(*r, "_ColorDim", PelkoExtensions::Darker(target, SHADE_DARKENING),
                                    duration, slot)
                .From(colorFrom)
                .SetClock(engine::Clock::Real);
            engine::MaterialFloatTo(*r, "_TextureImpact", 1, duration, slot)
                .From(0.0f)
                .SetClock(engine::Clock::Real);
        }
    }
}

void Enemy::Die() {
    if (isDead) return;
    // First, so that nothing this death sets off can kill the enemy a second time.
    isDead = true;
    if (enemyText) engine().Destroy(enemyText.get());
    // Read now because the centre object is destroyed further down, while the chest, coins and
    // portal still need the position.
    const engine::Vec3 centre =
        enemyCenterTransform ? enemyCenterTransform->transform().position() : transform().position();
    GameplayManager* gm = RootManager::gameplayManager.get();

    if (isBoss && gm) {
        if (AnimationManager* scheduler = RootManager::animManager.get()) {
            // The chest belongs to this boss's level: a level torn down meanwhile gets none.
            engine::Ref<GameplayManager> manager(gm);
            engine::Ref<Enemy> self(this);
            scheduler->CallAfter(
                [manager, self, centre] {
                    if (!manager || !self) return;
                    auto chest = Prefab(*manager, "TreasureChest");
                    if (!chest) return;
                    engine::Instantiate(chest, centre,
                                        chest->root().props.rotation.value_or(engine::Quat(1, 0, 0, 0)),
                                        manager->activeLevelWorld.get());
                },
                CHEST_DELAY);
        }
    }

    // Ends the patrol and any turn, which would otherwise go on moving the dead enemy. It comes
    // before the fades below are started, so it cannot stop them.
    engine::Tweens::Of(engine()).KillTarget(&object());
    if (hpBar) hpBar->object().SetActive(false);

    for (const auto& r : renderer) {
        if (r) PelkoExtensions::AnimateSkinColorFrom(*r, DEAD_GREY, WHITE, FLASH_DURATION);
    }
    CheckExtraParts(DEAD_GREY, WHITE, FLASH_DURATION, true);

    if (ragdoll) ragdoll->SetState(engine::RagdollState::Dead);
    PlaySfx("Death");
    if (gm) gm->HandleEnemyDeath(this);
    if (gm) {
        const int coins = isBoss ? engine::Random::Range(BOSS_COINS_MIN, BOSS_COINS_MAX_EXCLUSIVE)
                                 : engine::Random::Range(COINS_MIN, COINS_MAX_EXCLUSIVE);
        gm->SpawnSmallCoins(centre, coins, DEATH_COIN_FORCE);
    }

    canAttack = false;
    if (enemyCenterTransform) engine().Destroy(enemyCenterTransform.get());
    SpawnBonusPortalIfDue(centre);
}

// Leaves a portal where the last enemy fell, if this level is due one. A negative bonusPortalLevel
// turns portals off.
void Enemy::SpawnBonusPortalIfDue(engine::Vec3 at) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm || gm->bonusPortalLevel < 0) return;
    for (const engine::Ref<Enemy>& other : gm->activeEnemies) {
        // This enemy and dead ones are passed over, so the check holds whether or not
        // HandleEnemyDeath has already taken this one off the list.
        if (other && other.get() != this && !other->isDead) return;
    }
    // The remainder makes the portal level recur once per stage; a bonusPortalLevel of 0 picks
    // levels that are exact multiples of the stage length.
    if (CurrentLevel() % GameplayManager::STAGE_LEVEL_COUNT != gm->bonusPortalLevel) return;
    auto portal = Prefab(*gm, "BonusPortal");
    if (!portal) return;
    engine::SceneObject* made =
        engine::Instantiate(portal, at, engine::Quat(1, 0, 0, 0), gm->activeLevelWorld.get());
    engine::ScaleTo(*made, 1.0f, PORTAL_GROW_DURATION).From(engine::Vec3(0, 0, 0));
}

// ---- Celebration

void Enemy::Win() {
    // A patrolling enemy keeps running, since its move tween is not stopped here. The flag below
    // is what holds back its attacks until CancelWin.
    if (!canMove && animator) animator->SetAnimation(AnimationType::Dance);
    isWin = true;
}

void Enemy::CancelWin() {
    if (animator) animator->SetAnimation(AnimationType::Idle);
    isWin = false;
}

}  // namespace game

// Lists only what a template supplies. The animator, damage, ray length and cached colours are
// filled in by SetupEnemy, and the tuning numbers are not read from templates.
RECOIL_COMPONENT(game::Enemy, "Enemy", t) {
    t.Field("renderer", &game::Enemy::renderer);
    t.Field("enemyCenterTransform", &game::Enemy::enemyCenterTransform);
    t.Field("ragdoll", &game::Enemy::ragdoll);
    t.Field("extraParts", &game::Enemy::extraParts);
    t.Field("cacheColorsForEverything", &game::Enemy::cacheColorsForEverything);
    t.Field("specificProjectile", &game::Enemy::specificProjectile);
    t.Field("shouldSetup", &game::Enemy::shouldSetup);
}
