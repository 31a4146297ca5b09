#pragma once
// Conversions between the engine's maths and Bullet's, and the tags on Bullet objects. Private to
// the physics module.
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace engine {

class Body;
class Collider;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}

// userIndex of a collision object says what its userPointer is.
constexpr int kTagBody = 1;        // a Body's rigid body (its compound holds the solid colliders)
constexpr int kTagStandalone = 2;  // one collider's own object (static colliders, triggers)

inline Body* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}
inline Collider* StandaloneOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagStandalone ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
// A collider's primitive shape carries the collider.
inline Collider* ColliderOfShape(const btCollisionShape* s) {
    return s ? static_cast<Collider*>(s->getUserPointer()) : nullptr;
}

}  // namespace engine
