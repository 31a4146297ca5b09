#pragma once
// Placing UI objects at a point. The layout rewrites a UI object's x and y from its rectangle every frame,
// so a UI object is moved through its anchored position; anything else through its transform.
#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace game {

// Puts the object's pivot at `world` (render pixels for a screen-space canvas); z is set as given.
void PlaceAtWorldPoint(engine::SceneObject& object, engine::Vec3 world);

}  // namespace game
