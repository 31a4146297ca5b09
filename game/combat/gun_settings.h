#pragma once
// GunSettings: the tuning of one weapon. The template sets the base values; the three upgrade levels are
// copied in at run time and InitUpgradedValues derives what a shot actually uses.
#include <cstdint>

namespace game {

struct GunSettings {
    // Set by the weapon template.
    float reloadTime = 0.9f;  // base reload time, seconds of real time
    std::int32_t ammoPerMagazine = 16;
    float rateOfFire = 0.175f;           // seconds of real time between shots
    float gunKickBackForce = 3;          // backward recoil
    float gunKickUpForce = 3;            // upward recoil
    float gunRotationSpeed = 6.25f;      // spin speed (radians per second) given by each accepted tap
    float gunHitForce = 35;              // push given to struck bodies
    std::int32_t gunBaseMaxDamage = 20;  // damage at damage level 1

    // Upgrade levels in force (1 and up).
    std::int32_t damageLevel = 1;
    std::int32_t maxAmmoLevel = 1;
    std::int32_t reloadLevel = 1;

    // Derived by InitUpgradedValues.
    std::int32_t damage = 0;
    std::int32_t maxAmmo = 0;
    float adjustedReloadTime = 0;

    // Damage grows by a fifth of the base per level, the magazine by one shot per level, and the reload
    // shrinks by 2.5 % per level. Computed in single precision, in this order, so that the values match
    // what players have always seen at each level.
    void InitUpgradedValues();
};

}  // namespace game
