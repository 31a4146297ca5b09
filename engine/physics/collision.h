#pragma once
// What a collision-enter callback receives. Valid only during the callback: copy what must be kept
// (as Ref handles).
#include <array>

#include "engine/core/math.h"

namespace engine {

class Body;
class Collider;
class SceneObject;

struct ContactPoint {
    Vec3 point{0, 0, 0};   // world position, midway between the two surfaces
    Vec3 normal{0, 1, 0};  // points from the other collider towards this one
    float separation = 0;  // negative when the surfaces overlap
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    Body* body = nullptr;              // the other collider's body (null for a static collider)
    SceneObject* object = nullptr;     // the other body's object, or the other collider's when it has no body
    Collider* thisCollider = nullptr;  // the receiving side's collider
    Vec3 relativeVelocity{0, 0, 0};    // this side's velocity minus the other's, as the step began
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    const ContactPoint& contact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
    Vec3 normal() const { return contactCount > 0 ? contacts[0].normal : Vec3(0, 0, 0); }
};

}  // namespace engine
