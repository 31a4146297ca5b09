/*
 * Ties a component to the PhysicsWorld service and gives access to its motion, switches and pose.
 * Enabling adds the body to the world; disabling or destroying it removes it while registered_ is
 * set. The switch setters store a value and then have the world apply it, whereas velocity changes
 * go straight to rigid_. Both registered_ and rigid_ are only read here. Without rigid_,
 * velocities read as zero, poses come from the transform and velocity changes are ignored.
 */
#include "engine/physics/body.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {}  // namespace

Body::Body() = default;

Body::~Body() {
    if (registered_ && world_) world_->RemoveBody(*this);
}

void Body::OnEnable() {
    world_ = &engine().Get<PhysicsWorld>();
    world_->AddBody(*this);
}

void Body::OnDisable() {
    if (registered_ && world_) world_->RemoveBody(*this);
}

// ---------------------------------------------------------------- velocities

Vec3 Body::velocity() const {
    return rigid_ ? FromBt(rigid_->getLinearVelocity()) : Vec3(0, 0, 0);
}

Vec3 Body::angularVelocity() const {
    return rigid_ ? FromBt(rigid_->getAngularVelocity()) : Vec3(0, 0, 0);
}

void Body::SetVelocity(Vec3 v) {
    if (!rigid_ || appliedKinematic_) return;
    // Bullet does not move a sleeping body and setting its velocity does not wake it, so it is
    // woken explicitly.
    WakeUp();
    rigid_->setLinearVelocity(ToBt(MaskLinear(v, appliedConstraints_)));
}

void Body::SetAngularVelocity(Vec3 w) {
    if (!rigid_ || appliedKinematic_) return;
    WakeUp();
    rigid_->setAngularVelocity(ToBt(MaskAngular(w, appliedConstraints_)));
}

// A kinematic body, or one without rigid_, counts as not sleeping.
bool Body::isSleeping() const {
    return rigid_ && !appliedKinematic_ && !rigid_->isActive();
}

void Body::WakeUp() {
    if (registered_ && world_) world_->Wake(*this);
}

void Body::AddVelocityChange(Vec3 deltaV) {
    // Going through SetVelocity keeps its kinematic check, wake-up and axis mask in force.
    SetVelocity(velocity() + deltaV);
}

void Body::AddVelocityChangeAtPosition(Vec3 deltaV, Vec3 worldPoint) {
    if (!rigid_ || appliedKinematic_) return;
    Vec3 r = worldPoint - worldCenterOfMass();
    SetVelocity(velocity() + deltaV);
    // The cross product is added without mass or inertia: r = (0,1,0) and deltaV = (1,0,0) add a
    // spin of (0,0,-1). A push at the centre of mass adds none.
    SetAngularVelocity(angularVelocity() + glm::cross(r, deltaV));
}

void Body::AddAngularVelocityChange(Vec3 deltaW) {
    SetAngularVelocity(angularVelocity() + deltaW);
}

void Body::AddExplosionPush(float strength, Vec3 centre, float radius) {
    if (!rigid_ || appliedKinematic_) return;
    Vec3 d = worldCenterOfMass() - centre;
    float dist = glm::length(d);
    if (dist < 1e-6f) return;  // no direction to push in
    // Linear falloff: with strength 10 and radius 4, a body 1 away gets 7.5, and from 4 on
    // nothing. A radius of zero or less means full strength at any distance.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    if (falloff <= 0) return;
    AddVelocityChange(d / dist * (strength * falloff));
}

// ---------------------------------------------------------------- switches

void Body::SetKinematic(bool kinematic) {
    // Stored before ApplyState, because the world is handed the body and not the new value.
    isKinematic = kinematic;
    ApplyState();
}

void Body::SetConstraints(Freeze freeze) {
    constraints = freeze;
    ApplyState();
}

void Body::SetUseGravity(bool use) {
    useGravity = use;
    ApplyState();
}

void Body::SetMass(float m) {
    mass = m;
    ApplyState();
}

void Body::SetGravityOverride(Vec3 gravity) {
    gravityOverride_ = gravity;
    ApplyState();
}

void Body::ClearGravityOverride() {
    gravityOverride_.reset();
    ApplyState();
}

void Body::ApplyState() {
    // While the body is unregistered, the setters just keep their values.
    if (registered_ && world_) world_->BodyStateChanged(*this);
}

// ---------------------------------------------------------------- pose

Vec3 Body::position() const {
    if (!rigid_) return transform().position();
    const btTransform& t = rigid_->getWorldTransform();
    // Bullet's transform sits at the centre of mass, so the offset is undone, rotation first
    // because comPos_ is turned by it. Unrotated, origin (5,0,0) with comPos_ (1,0,0) gives
    // (4,0,0).
    Quat rot = FromBt(t.getRotation()) * glm::inverse(comRot_);
    return FromBt(t.getOrigin()) - rot * comPos_;
}

Quat Body::rotation() const {
    if (!rigid_) return transform().rotation();
    return FromBt(rigid_->getWorldTransform().getRotation()) * glm::inverse(comRot_);
}

Vec3 Body::worldCenterOfMass() const {
    if (!rigid_) return transform().position();
    return FromBt(rigid_->getWorldTransform().getOrigin());
}

}  // namespace engine
