#include "game/combat/hit_damage.h"

#include "engine/core/random.h"
#include "game/combat/weapon.h"

namespace game {

float HitDamage::Roll(int baseDamage) {
    const float d = static_cast<float>(baseDamage);
    return engine::Random::Range(Weapon::DAMAGE_RANDOM_FLOOR_RATIO * d, d);
}

int HitDamage::ForEnemy(int baseDamage, bool isHeadShot, bool isBoss, float enemyHeadshotMultiplier,
                        float bossHeadshotMultiplier, float dmgMultiplier) {
    float multiplier = 1;
    if (isHeadShot)
        multiplier = (isBoss ? bossHeadshotMultiplier : enemyHeadshotMultiplier) * Weapon::HEADSHOT_RATIO;
    const float roll = Roll(baseDamage);
    const float damage = multiplier * roll * dmgMultiplier;
    return static_cast<int>(damage);
}

int HitDamage::ForArenaFighter(int baseDamage, int arenaBaseDamage, float dmgMultiplier,
                               float arenaDmgMultiplier) {
    const float roll = Roll(baseDamage);
    const float arenaBase = static_cast<float>(arenaBaseDamage);
    const float fixedPart = engine::Random::Range(Weapon::DAMAGE_RANDOM_FLOOR_RATIO * arenaBase, arenaBase);
    const float damage = fixedPart + roll * dmgMultiplier * arenaDmgMultiplier;
    return static_cast<int>(damage);
}

}  // namespace game
