/*
 * Switches off the arrow's whole object at start when the registered flag is set, and otherwise
 * leaves it alone.
 */
#include "game/combat/direction_arrow_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"

namespace game {

void DirectionArrowController::Start() {
    if (isLevelsGoUpArrow) object().SetActive(false);
}

}  // namespace game

RECOIL_COMPONENT(game::DirectionArrowController, "DirectionArrowController", t) {
    t.Field("isLevelsGoUpArrow", &game::DirectionArrowController::isLevelsGoUpArrow);
}
