/*
 * Implements the rounding, darkening and text search helpers, which keep no state.
 */
#include "game/core/pelko_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/loc/text_case.h"

namespace game {

int PelkoExtensions::RoundToNearest(float valueToRound, int nearestValue) {
    if (nearestValue == 0) return static_cast<int>(std::nearbyint(valueToRound));
    // With a multiple of 5, 18 gives 3.6, then 4, so 20; 12.5 gives 2.5, then the even 2, so 10.
    float q = valueToRound / static_cast<float>(nearestValue);
    // nearbyint rounds exact halves to the even integer under the default rounding mode.
    float r = std::nearbyint(q);
    return static_cast<int>(r) * nearestValue;
}

// Alpha rises toward 1 as the channels fall: 0.5 darkened by 0.25 becomes 0.625.
engine::Color PelkoExtensions::Darker(const engine::Color& c, float amount) {
    float t = std::clamp(amount, 0.0f, 1.0f);
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a + (1 - c.a) * t};
}

bool PelkoExtensions::ContainsCaseInsensitive(const std::string* source, std::string_view substring) {
    return source && engine::ContainsIgnoreCase(*source, substring);
}

}  // namespace game
