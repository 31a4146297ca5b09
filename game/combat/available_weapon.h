#pragma once
// AvailableWeapon: one row of the weapon catalogue (scene data in GUIManager::shopWeapons).
#include <cstdint>
#include <memory>
#include <string>

#include "game/combat/weapon_type.h"

namespace engine {
struct Sprite;
}

namespace game {

struct AvailableWeapon {
    std::int32_t uid = 0;      // saved as the selected and unlocked weapons
    std::int32_t orderNo = 0;  // sort key of the shop lists and of the unlock progress
    WeaponType weaponType = WeaponType::Pistol;
    std::shared_ptr<const engine::Sprite> weaponIcon;
    std::string weaponName;
    // Filled cells of the three power bars of the older weapon list, 0 to 15 each.
    std::int32_t powerBarDmg = 0;
    std::int32_t powerBarSpeed = 0;
    std::int32_t powerBarAmmo = 0;
    std::int32_t weaponPrice = 0;  // base coin price, before the economy multiplier
    std::shared_ptr<const engine::Sprite> weaponColoredIcon;
    std::int32_t itemQuality = 0;  // 0 to 3, shown as stars
};

}  // namespace game
