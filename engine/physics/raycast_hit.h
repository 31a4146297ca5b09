#pragma once
// RaycastHit: one hit of a physics query, light enough for headers that keep a list of them.
#include "engine/core/math.h"

namespace engine {

class Body;
class Collider;
class SceneObject;

// One query hit. Pointers are valid until the end of the frame; keep Ref handles beyond that.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    Body* body = nullptr;           // the collider's body, null for a static collider
};

}  // namespace engine
