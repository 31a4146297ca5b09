/*
 * A plain value of four levels with one test for whether a chosen level has room to rise. The
 * fields are public and not clamped here, so the limits hold only if code asks before raising.
 */
#pragma once
// The four global upgrade levels, each from 1 to its maximum.

namespace game {

enum class UpgradeType { Damage = 0, MaxAmmo = 1, Reload = 2, HP = 3 };

struct SaveUpgradeStatus {
    static constexpr int MAX_DAMAGE_UPGRADE = 50;
    static constexpr int MAX_AMMO_UPGRADE = 50;
    static constexpr int MAX_RELOAD_UPGRADE = 30;
    static constexpr int MAX_HP_UPGRADE = 30;

    int damageLevel = 1;
    int maxAmmoLevel = 1;
    int reloadLevel = 1;
    int hpLevel = 1;

    // Strictly below the maximum: damage level 49 may still rise to 50, and at 50 the answer is
    // false.
    bool CanBeUpgraded(UpgradeType upgradeType) const {
        switch (upgradeType) {
            case UpgradeType::Damage:
                return damageLevel < MAX_DAMAGE_UPGRADE;
            case UpgradeType::MaxAmmo:
                return maxAmmoLevel < MAX_AMMO_UPGRADE;
            case UpgradeType::Reload:
                return reloadLevel < MAX_RELOAD_UPGRADE;
            case UpgradeType::HP:
                return hpLevel < MAX_HP_UPGRADE;
        }
        // Reached only by a value outside the four enumerators, which a cast can produce.
        return false;
    }
    bool operator==(const SaveUpgradeStatus&) const = default;
};

}  // namespace game
