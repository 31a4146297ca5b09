/*
 * Rolls a hit's base damage and turns rolls into whole damage points; the caller passes the rolls
 * in, so the two formulas hold no randomness.
 */
#include "game/combat/hit_damage.h"

#include "engine/core/random.h"
#include "game/combat/weapon.h"

namespace game {

float HitDamage::Roll(int baseDamage) {
    const float d = static_cast<float>(baseDamage);
    return engine::Random::Range(Weapon::DAMAGE_RANDOM_FLOOR_RATIO * d, d);
}

float HitDamage::ArenaRoll(int arenaBaseDamage) {
    return Roll(arenaBaseDamage);
}

int HitDamage::ForEnemy(float roll, bool isHeadShot, bool isBoss, float enemyHeadshotMultiplier,
                        float bossHeadshotMultiplier, float dmgMultiplier) {
    float multiplier = 1;
    if (isHeadShot)
        multiplier = (isBoss ? bossHeadshotMultiplier : enemyHeadshotMultiplier) * Weapon::HEADSHOT_RATIO;
    // A body roll of 18.9 with dmgMultiplier 1 deals 18.
    const float damage = multiplier * roll * dmgMultiplier;
    return static_cast<int>(damage);
}

int HitDamage::ForArenaFighter(float arenaRoll, float roll, float dmgMultiplier, float arenaDmgMultiplier) {
    // The multipliers leave arenaRoll alone: 50 + 18 x 1 x 0.5 gives 59.
    const float damage = arenaRoll + roll * dmgMultiplier * arenaDmgMultiplier;
    return static_cast<int>(damage);
}

}  // namespace game
