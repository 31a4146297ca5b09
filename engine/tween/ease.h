#pragma once
// Easing curves: map the elapsed fraction of a tween (0..1) to the fraction of its change (0 at the start,
// 1 at the end; back and elastic curves overshoot on the way). kDefaultEase is what a tween gets unless it
// says otherwise.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // To the end, back to the start and to the end again, in three equal linear legs: a quick blink.
    Flash,
};

// The project-wide default ease: out-quad (fast start, gentle arrival).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Overshoot of the back curves (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased fraction at t; t is clamped to [0, 1], so every curve gives exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
