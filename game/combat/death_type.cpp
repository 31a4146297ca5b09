/*
 * Gives each DeathType its name and registers the same names with their numbers for the asset
 * side. Both lists are kept by hand, so a new member needs an entry in each, spelled alike.
 */
#include "game/combat/death_type.h"

#include "engine/assets/registry.h"

namespace game {

std::string ToString(DeathType value) {
    switch (value) {
        case DeathType::AmmoOut:
            return "AmmoOut";
        case DeathType::FailZone:
            return "FailZone";
        case DeathType::HpOutByProjectile:
            return "HpOutByProjectile";
        case DeathType::HpOutByTrap:
            return "HpOutByTrap";
        case DeathType::Reset:
            return "Reset";
        case DeathType::EnemyBullet:
            return "EnemyBullet";
        case DeathType::Arena:
            return "Arena";
    }
    // Reached only by a number cast from outside the enumeration, such as 7.
    return {};
}

}  // namespace game

RECOIL_ENUM(game::DeathType, {{"AmmoOut", 0},
                              {"FailZone", 1},
                              {"HpOutByProjectile", 2},
                              {"HpOutByTrap", 3},
                              {"Reset", 4},
                              {"EnemyBullet", 5},
                              {"Arena", 6}});
