/*
 * Scales the turn by frame time, so the spin rate does not depend on frame rate.
 */
#include "game/core/rotate.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

void Rotate::Update() {
    transform().Rotate(eulerAngles * (speed * engine().time().deltaTime), engine::Space::Self);
}

}  // namespace game
