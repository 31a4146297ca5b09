#pragma once
// Which shot of the scene a virtual camera is. Each virtual camera of the game scene is named after
// its state ("Default", "Win", "Lose", "Fight"); the camera manager reads the state from the name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class CameraState : std::int32_t { Default = 0, Win = 1, Lose = 2, Fight = 3 };

// The state an object name names exactly; none for any other name.
std::optional<CameraState> ParseCameraState(std::string_view name);
// The member's name ("Default"); empty for a value outside the enumeration.
std::string ToString(CameraState value);

}  // namespace game
