#pragma once
// The one global random generator. The game never seeds it; tests and `--seed` do.
// Integer ranges exclude the upper bound; float ranges include both ends.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // [min, max) ; returns min when max <= min.
    static int Range(int min, int max);
    // [min, max] (either order).
    static float Range(float min, float max);
    // [0, 1]
    static float Value();
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Quat Rotation();
};

}  // namespace engine
