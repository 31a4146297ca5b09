/*
 * Turns the elapsed fraction of a tween into an eased fraction using closed-form curves, with no
 * state kept between calls. EaseValue settles both ends first, so the formulas in its switch only
 * see t strictly between 0 and 1. Many in-out curves are built by InOut from their "in" half, and
 * the bounce family is derived from OutBounce by mirroring.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// InOut halves the curve's height and its overshoot with it; the larger factor, about 2.595, dips
// 20 % so that 10 % is left after halving.
constexpr float kBackInOut = kBackOvershoot * 1.525f;
// A multiplier of the sine's argument, not a length: with the argument 10t, one swing takes 3
// units, or 0.3 of t.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

float OutBounce(float t) {
    // n equals d squared, so the first arc reaches exactly 1 at t = 1/d. Later arcs also peak at
    // 1: at t = 2/d the offset is 0.5/d, giving 0.25 + 0.75.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half runs it, the second half mirrors it.
template <class F>
float InOut(float t, F in) {
    // The halves meet at 0.5 only if in(1) is 1. With x * x, t = 0.75 gives 1 - 0.25 * 0.5 =
    // 0.875.
    return t < 0.5f ? in(2 * t) * 0.5f : 1.0f - in(2 - 2 * t) * 0.5f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The clamp also makes the ends exact: InExpo's formula alone would give 2^-10 at 0.
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return x * x * x * x; });
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOut(t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); });
        case Ease::InBack:
            return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack:
            return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) *
                                  0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod) * 0.5f +
                                  1.0f;
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
        case Ease::Flash: {
            float leg = t * 3.0f;
            if (leg < 1) return leg;
            if (leg < 2) return 2.0f - leg;
            return leg - 2.0f;
        }
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

}  // namespace engine
