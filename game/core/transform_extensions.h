#pragma once
// Descendant search by name and the number format of coin and damage texts.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace game {

struct TransformExtensions {
    // Depth first over the descendants of `parent` (not `parent` itself): children in order, each
    // tested before its own subtree. Null when none matches.
    static engine::SceneObject* FindObjectWithName(const engine::Transform& parent, std::string_view name);
    // A value with a fractional part in the grouped format of the player's culture with `decimalCount`
    // decimals ("1,000.5", "1.000,5"), otherwise the truncated integer without separators ("12", "1000",
    // "-2").
    static std::string FormattedText(float value, int decimalCount);
};

}  // namespace game
