#pragma once
// ChildRandomizer: varies the direct children of a level chunk's decoration when it starts, so that
// repeated pieces do not look stamped: each is scaled up by up to 10 %, turned by up to 5 degrees about
// each of its axes, and its colour moved up to 10 % toward black or white.
#include "engine/core/component.h"

namespace game {

class ChildRandomizer : public engine::Component {
public:
    void Start() override;

    static constexpr float MAX_SCALE = 1.1f;
    static constexpr float MAX_TURN = 5;      // degrees, each way
    static constexpr float MAX_SHADE = 0.1f;  // share of the way to black or white
};

}  // namespace game
