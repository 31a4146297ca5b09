#pragma once
// The look of an arena target: WithHandles swings whole on its handles; JustTarget turns only its
// target part.
#include <cstdint>

namespace game {

enum class TargetType : std::int32_t { WithHandles = 0, JustTarget = 1 };

}  // namespace game
