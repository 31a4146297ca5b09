#pragma once
// The twelve weapon kinds. A kind's member name is also the resource key of its weapon template
// ("Prefabs/Player/Guns/<name>" in the template registry).
#include <string_view>

namespace game {

enum class WeaponType {
    Pistol = 0,
    Uzi = 1,
    Ak47 = 2,
    BallThrower = 3,
    Mp5 = 4,
    Revolver = 5,
    Shotgun = 6,
    Sniper = 7,
    Crossbow = 8,
    RocketLauncher = 9,
    GrenadeLauncher = 10,
    LaserGun = 11
};

inline constexpr int WEAPON_TYPE_COUNT = 12;

// The member's name ("Pistol", ..., "LaserGun"); throws std::out_of_range for a value outside the kinds.
std::string_view WeaponTypeName(WeaponType type);

}  // namespace game
