#include "game/combat/gun_settings.h"

#include "engine/assets/registry.h"

namespace game {

void GunSettings::InitUpgradedValues() {
    // Every step is a float operation on purpose: (level - 1) * 10 / 50 rounds in single precision
    // before the product with the base, and the truncation happens last.
    float damageFactor = static_cast<float>(damageLevel - 1) * 10.0f / 50.0f + 1.0f;
    damage = static_cast<std::int32_t>(damageFactor * static_cast<float>(gunBaseMaxDamage));
    maxAmmo = ammoPerMagazine + maxAmmoLevel - 1;
    float reloadFactor = static_cast<float>(reloadLevel - 1) * -0.75f / 30.0f + 1.0f;
    adjustedReloadTime = reloadTime * reloadFactor;
}

}  // namespace game

RECOIL_RECORD(game::GunSettings, "GunSettings", t) {
    t.Field("reloadTime", &game::GunSettings::reloadTime);
    t.Field("ammoPerMagazine", &game::GunSettings::ammoPerMagazine);
    t.Field("rateOfFire", &game::GunSettings::rateOfFire);
    t.Field("gunKickBackForce", &game::GunSettings::gunKickBackForce);
    t.Field("gunKickUpForce", &game::GunSettings::gunKickUpForce);
    t.Field("gunRotationSpeed", &game::GunSettings::gunRotationSpeed);
    t.Field("gunHitForce", &game::GunSettings::gunHitForce);
    t.Field("gunBaseMaxDamage", &game::GunSettings::gunBaseMaxDamage);
    t.Field("damageLevel", &game::GunSettings::damageLevel);
    t.Field("maxAmmoLevel", &game::GunSettings::maxAmmoLevel);
    t.Field("reloadLevel", &game::GunSettings::reloadLevel);
}
