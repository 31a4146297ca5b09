#pragma once
// DirectionArrowController: an arrow in a level chunk that shows the way on. Arrows that point up the
// level are not wanted and hide themselves when they start.
#include "engine/core/component.h"

namespace game {

class DirectionArrowController : public engine::Component {
public:
    bool isLevelsGoUpArrow = false;

    void Start() override;
};

}  // namespace game
