#pragma once
// The damage of one hit. The base damage D is the weapon's (or the bullet's) damage; every hit rolls
// a uniform R in [0.85 D, D] (Roll). Computed in single precision in a fixed order (this file is built
// without contracted multiply-adds), so a given roll always gives the same number on every device.
namespace game {

struct HitDamage {
    // The roll R for base damage D.
    static float Roll(int baseDamage);
    // The fixed part U of an arena hit: uniform in [0.85 x arenaBaseDamage, arenaBaseDamage].
    static float ArenaRoll(int arenaBaseDamage);

    // An enemy: M x R x dmgMultiplier, truncated. M is 1 on the body; on the head it is the boss's or
    // the ordinary enemy's headshot multiplier times Weapon::HEADSHOT_RATIO.
    static int ForEnemy(float roll, bool isHeadShot, bool isBoss, float enemyHeadshotMultiplier,
                        float bossHeadshotMultiplier, float dmgMultiplier);
    // An arena fighter: U + R x dmgMultiplier x arenaDmgMultiplier, truncated. The fixed part
    // dominates, so weapons differ little there.
    static int ForArenaFighter(float arenaRoll, float roll, float dmgMultiplier, float arenaDmgMultiplier);
};

}  // namespace game
