#pragma once
// Rotate: spins its object about its own axes at a constant rate, on game time.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Rotate : public engine::Component {
public:
    float speed = 1;
    // Degrees per second per unit of speed, about the object's own x, y and z.
    engine::Vec3 eulerAngles{0, 0, 0};

    void Update() override;
};

}  // namespace game
