#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // OnDisable has taken it out of the world; this only covers a world that went first.
    if (registered_ && world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    world_ = &engine().Get<PhysicsWorld>();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (registered_ && world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    if (registered_) world_->ColliderChanged(*this);
}

void Collider::SetCenter(Vec3 c) {
    center = c;
    if (registered_) world_->ColliderChanged(*this);
}

void Collider::ShapeChanged() {
    if (registered_) world_->ColliderChanged(*this);
}

}  // namespace engine
