// Names of the weapon kinds, for code and for templates and scenes.
#include "game/combat/weapon_type.h"

#include <stdexcept>
#include <string>

#include "engine/assets/registry.h"

namespace game {

// Turns a kind into its name by using its number as an index into the table.
std::string_view WeaponTypeName(WeaponType type) {
    // The order is the numbering: index 4 is "Mp5", as in the registration below. A new kind needs
    // its place in both.
    static constexpr std::string_view kNames[WEAPON_TYPE_COUNT] = {
        "Pistol", "Uzi",      "Ak47",           "BallThrower",     "Mp5",     "Revolver", "Shotgun",
        "Sniper", "Crossbow", "RocketLauncher", "GrenadeLauncher", "LaserGun"};
    int index = static_cast<int>(type);
    // Checked before the lookup, since a number cast to the enum can lie outside the table; 12
    // already throws.
    if (index < 0 || index >= WEAPON_TYPE_COUNT)
        throw std::out_of_range("weaponType: " + std::to_string(index) + " is not a weapon kind");
    return kNames[index];
}

// Templates and scenes use these names, so renaming one breaks the data that holds it.
RECOIL_ENUM(WeaponType, {{"Pistol", 0},
                         {"Uzi", 1},
                         {"Ak47", 2},
                         {"BallThrower", 3},
                         {"Mp5", 4},
                         {"Revolver", 5},
                         {"Shotgun", 6},
                         {"Sniper", 7},
                         {"Crossbow", 8},
                         {"RocketLauncher", 9},
                         {"GrenadeLauncher", 10},
                         {"LaserGun", 11}});

}  // namespace game
