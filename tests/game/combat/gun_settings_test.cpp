/*
 * Checks how upgrade levels turn a gun's base numbers into the values used in play, and how weapon
 * types map to names. Each table row fills a fresh settings object, and InitUpgradedValues must
 * run before the derived values mean anything.
 */
#include <gtest/gtest.h>

#include "game/combat/gun_settings.h"
#include "game/combat/weapon_type.h"

using namespace game;

namespace {

// Expected values are what single-precision arithmetic in the game's order gives; several of them differ
// by one from a double-precision computation (base 25 at level 17 is 104, not 105).
struct UpgradeCase {
    int level;
    int baseDamage;
    int damage;
    int ammoPerMagazine;
    int maxAmmo;
    float reloadTime;
    int reloadLevel;
    float adjustedReloadTime;
};

TEST(GunSettings, DerivedValuesPerLevel) {
    // Each level after the first adds a fifth of the base damage and one round, and each reload
    // level takes 2.5% off the time. Level 6 with base 20 gives 20 + 5 * 4 = 40 damage, 16 + 5 =
    // 21 rounds and 0.9 * 0.875 = 0.7875 seconds.
    const UpgradeCase cases[] = {
        {1, 20, 20, 16, 16, 0.9f, 1, 0.9f},
        {6, 20, 40, 16, 21, 0.9f, 6, 0.787499964f},
        {17, 20, 84, 16, 32, 0.9f, 17, 0.540000021f},
        {17, 25, 104, 12, 28, 2.0f, 17, 1.20000005f},
        {17, 30, 125, 30, 46, 1.2f, 17, 0.720000029f},
        {50, 20, 216, 16, 65, 0.9f, 30, 0.247499973f},
        {50, 25, 270, 8, 57, 2.0f, 30, 0.549999952f},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " base " << c.baseDamage);
        GunSettings s;
        s.gunBaseMaxDamage = c.baseDamage;
        s.ammoPerMagazine = c.ammoPerMagazine;
        s.reloadTime = c.reloadTime;
        s.damageLevel = c.level;
        s.maxAmmoLevel = c.level;
        s.reloadLevel = c.reloadLevel;
        s.InitUpgradedValues();
        EXPECT_EQ(s.damage, c.damage);
        EXPECT_EQ(s.maxAmmo, c.maxAmmo);
        // Compared exactly, without a tolerance, so a change in the order of the float operations
        // shows up.
        EXPECT_EQ(s.adjustedReloadTime, c.adjustedReloadTime);
    }
}

TEST(GunSettings, DefaultsBeforeAnyUpgrade) {
    GunSettings s;
    EXPECT_EQ(s.damage, 0);  // nothing is derived until a weapon is set up
    s.InitUpgradedValues();
    EXPECT_EQ(s.damage, 20);
    EXPECT_EQ(s.maxAmmo, 16);
    EXPECT_FLOAT_EQ(s.adjustedReloadTime, 0.9f);
    EXPECT_FLOAT_EQ(s.rateOfFire, 0.175f);
    EXPECT_FLOAT_EQ(s.gunRotationSpeed, 6.25f);
    EXPECT_FLOAT_EQ(s.gunHitForce, 35);
}

TEST(WeaponType, NamesAreTemplateKeys) {
    EXPECT_EQ(WeaponTypeName(WeaponType::Pistol), "Pistol");
    EXPECT_EQ(WeaponTypeName(WeaponType::BallThrower), "BallThrower");
    EXPECT_EQ(WeaponTypeName(WeaponType::LaserGun), "LaserGun");
    // A cast can produce a value that names no weapon; it must throw, both above and below the
    // range.
    EXPECT_THROW(WeaponTypeName(static_cast<WeaponType>(12)), std::out_of_range);
    EXPECT_THROW(WeaponTypeName(static_cast<WeaponType>(-1)), std::out_of_range);
}

}  // namespace
