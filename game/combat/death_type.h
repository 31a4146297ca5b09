#pragma once
// What killed a fighter. The member's name is the parameter of the custom event "Death".
#include <cstdint>
#include <string>

namespace game {

enum class DeathType : std::int32_t {
    AmmoOut = 0,
    FailZone = 1,
    HpOutByProjectile = 2,
    HpOutByTrap = 3,
    Reset = 4,
    EnemyBullet = 5,
    Arena = 6
};

// The member's name ("FailZone"); empty for a value outside the enumeration.
std::string ToString(DeathType value);

}  // namespace game
