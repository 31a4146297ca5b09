#pragma once
// The kind of a physical bullet, set on each bullet template. It decides how the bullet flies off what
// it hits, how long it lives and what it does to an enemy.
#include <cstdint>

namespace game {

enum class BulletType : std::int32_t {
    Ball = 0,
    Shotgun = 1,
    Standard = 2,
    Arrow = 3,
    Rocket = 4,
    Laser = 5
};

}  // namespace game
