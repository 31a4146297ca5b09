/*
 * Finds a scene object by name below a given transform, and turns coin and damage values into
 * display text.
 */
#include "game/core/transform_extensions.h"

#include <cmath>

#include "engine/loc/number_format.h"

namespace game {

engine::SceneObject* TransformExtensions::FindObjectWithName(const engine::Transform& parent,
                                                             std::string_view name) {
    engine::Transform* t = parent.FindDescendant(name);
    return t ? &t->object() : nullptr;
}

std::string TransformExtensions::FormattedText(float value, int decimalCount) {
    float whole = std::trunc(value);
    if (value - whole > 0) {
        // The decimal count is clamped to 0..15 before formatting: -3 becomes 0, 20 becomes 15 and
        // 2 stays 2.
        int decimals = decimalCount < 0 ? 0 : (decimalCount > 15 ? 15 : decimalCount);
        return engine::FormatNumber(static_cast<double>(value), decimals);
    }
    return std::to_string(static_cast<long long>(whole));
}

}  // namespace game
