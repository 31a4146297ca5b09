#pragma once
// Projectile: the damage an enemy's projectile deals to the fighter it touches. The enemy writes its own
// damage here when it releases the projectile; the fighter's trigger handling reads it.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class Projectile : public engine::Component {
public:
    std::int32_t damage = 70;
};

}  // namespace game
