#pragma once
// The two arena power-ups: a freeze hits the collector's opponent, a slow-down the collector itself.
#include <cstdint>

namespace game {

enum class PowerUpType : std::int32_t { Freeze = 0, SlowDown = 1 };

}  // namespace game
