#pragma once
// Enemy: a level enemy or boss, a ragdoll standing on a platform. Level building spawns it, calls
// SetupEnemy and may switch on its patrol and its attack; shots reach it through GotHit. Its hit
// points live in its world-space bar (hpBar). Dead is final: the ragdoll stays in the level until the
// level world goes.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/tween/tween.h"

namespace engine {
class MeshRenderer;
class Ragdoll;
class Template;
}  // namespace engine

namespace game {

class CharAnimator;
class HPBarController;

class Enemy : public engine::Component {
public:
    // ---- Tuning (fixed)
    float normalEnemyHpDoubleLvlCount = 4;  // levels per +100 % of a normal enemy's base hit points
    float bossEnemyHpDoubleLvlCount = 5;    // the same for a boss
    float damageDoubleLvlCount = 10;        // levels per +100 % of damage (hit-point upgrade on)
    int enemyBaseHp = 250;
    int bossBaseHp = 1000;
    float attackingSpeed = 2.5f;  // attack cooldown, real seconds
    float projectileSpeed = 3;    // units per second of game time
    float projectileTravelDistance = 10;
    float maxAttackDistanceY = 5;
    float maxAttackDistanceX = 4;
    float minAttackDistance = 2;
    float attackDistance = 0;  // line-of-fire ray length, set at setup

    // ---- Template and run-time state
    engine::Ref<CharAnimator> animator;
    std::vector<engine::Ref<engine::MeshRenderer>> renderer;  // flash on hits, grey on death
    engine::Ref<engine::SceneObject> enemyCenterTransform;    // destroyed at death
    bool isDead = false;
    bool isBoss = false;
    bool firstHit = false;
    bool canAttack = false;
    bool canMove = false;
    bool isWin = false;
    engine::Ref<engine::Ragdoll> ragdoll;
    engine::Ref<engine::SceneObject> enemyText;
    engine::Color cachedColor = engine::Color::White();
    bool shouldSetup = true;  // false for the level generator's previews
    engine::Ref<HPBarController> hpBar;
    int damage = 0;
    bool extraParts = false;
    bool cacheColorsForEverything = false;
    std::vector<engine::Color> colorListMaterial;  // renderer by renderer, material by material
    engine::Ref<engine::SceneObject> hip;
    bool isAttackCooldownActive = false;
    engine::TweenHandle moveTween;
    std::shared_ptr<const engine::Template> specificProjectile;

    // Offset of the bar above the enemy, and the bar's colour.
    static constexpr float HP_BAR_OFFSET_Y = 2.25f;
    static constexpr float BOSS_RAGDOLL_WEIGHT = 0.9f;
    static constexpr float ENEMY_RAGDOLL_WEIGHT = 0.75f;
    static constexpr float FLASH_DURATION = 0.25f;
    static constexpr float PROJECTILE_SPAWN_OFFSET = 0.4f;
    static constexpr float PROJECTILE_GROW_DURATION = 0.1f;
    static constexpr float RUN_AFTER_ATTACK_DELAY = 0.75f;
    static constexpr float SLOW_MO_COOLDOWN_FACTOR = 1.5f;
    static constexpr float CHEST_DELAY = 0.35f;
    static constexpr float PORTAL_GROW_DURATION = 0.4f;
    // Coins a death bursts into: 5..14, a boss 10..29.
    static constexpr int COINS_MIN = 5;
    static constexpr int COINS_MAX_EXCLUSIVE = 15;
    static constexpr int BOSS_COINS_MIN = 10;
    static constexpr int BOSS_COINS_MAX_EXCLUSIVE = 30;
    static constexpr float DEATH_COIN_FORCE = 1;
    static constexpr float PROJECTILE_END_VFX_DURATION = 1;
    static constexpr float TURN_DURATION = 0.2f;

    // ---- Operations
    void SetupEnemy();
    void EnableMoveMode();
    // Arms the enemy; its animator's object gets the receiver of the attack clip's Shoot event.
    void EnableAttackMode();
    void GotHit(int damage);
    void Die();
    // Released by the attack clip's Shoot event.
    void ShootProjectile();
    void Win();
    void CancelWin();

    // Damage and maximum hit points for the current level and the remote multipliers.
    int InitDamage() const;
    int InitHp() const;
    // The same rules for a given level: projectile damage from the player's base, hit points from this
    // enemy's base (a boss's when isBoss).
    int DamageFor(int level, int baseDamage, bool hpUpgradeActive, float multiplier) const;
    int HpFor(int level, float multiplier) const;
    // The player is within the attack window: a box maxAttackDistanceX across and maxAttackDistanceY
    // up or down from the centre, minus a sphere of minAttackDistance.
    bool IsInAttackWindow(engine::Vec3 playerPos, engine::Vec3 enemyPos) const;
    // Nothing tagged "GunBlock" or "Glass" along the ray toward the player, and the player on it.
    bool CanHitPlayer(engine::Vec3 targetPos, engine::Vec3 enemyPos) const;
    void CheckMoveRotation(float direction);
    void CheckExtraParts(engine::Color desiredColor, engine::Color colorFrom, float duration,
                         bool ignoreCached);

    void Update() override;

private:
    void HandleAttacking();
    void SpawnBonusPortalIfDue(engine::Vec3 at);
    engine::TweenHandle turnTween_;
    mutable engine::LayerMask lineOfFireMask_ = 0;
    // The line-of-fire ray's hits, kept so the check allocates nothing; emptied after each use.
    mutable std::vector<engine::RaycastHit> lineOfFireHits_;
};

}  // namespace game
