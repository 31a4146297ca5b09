#pragma once
// Colour helpers of the in-world HUD.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace game {

// A colour as it reads back after being stored in 8 bits a channel: clamped to 0..1, scaled to 255 and
// rounded half to even. Text outlines are kept at that precision.
inline engine::Color Color32Rounded(engine::Color c) {
    auto q = [](float v) { return std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Moves a colour toward opaque white by `amount`.
inline engine::Color Lighter(engine::Color c, float amount) {
    return engine::Lerp(c, engine::Color{1, 1, 1, 1}, amount);
}

}  // namespace game
