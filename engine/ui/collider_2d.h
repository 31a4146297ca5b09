#pragma once
// Collider2D: a rectangle of a UI object that takes part in 2D trigger contacts with the other UI
// colliders (a prize wheel's pointer and its segments). Contacts are found after every fixed step from
// the rectangles' world corners, rotation and scale included; entering and leaving call
// OnTriggerEnter2D / OnTriggerExit2D on every component of both objects with the other collider.
// A collider that is disabled or destroyed ends its contacts without an exit call.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = true;
    Vec2 offset{0, 0};  // from the rectangle's centre, own space
    Vec2 size{0, 0};    // own space; zero: the object's rectangle

    void OnEnable() override;
    void OnDisable() override;

    // The collider's corners in world space (x, y), counter-clockwise from the bottom-left.
    void WorldCorners(Vec2 out[4]);
    // Whether two colliders' rectangles overlap now.
    bool Overlaps(Collider2D& other);
};

}  // namespace engine
