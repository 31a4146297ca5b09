/*
 * Builds a Bullet constraint between two bodies, or between one body and the world, and takes it
 * out again. Form returns quietly when a constraint exists or something it needs is absent, so
 * FixedUpdate can call it each step until it succeeds. The joint frames are measured once, on the
 * first pass that gets that far, while the constraint is made anew after a Release. A handler on
 * bodyLeaving calls Release when either body leaves.
 */
#include "engine/fx/joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

btVector3 Bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btTransform Bt(Vec3 p, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}

// The shortest rotation taking unit vector `from` onto unit vector `to`.
Quat FromTo(Vec3 from, Vec3 to) {
    const float d = glm::dot(from, to);
    if (d < -0.9999f) {
        // Near-opposite vectors make the formula below shrink towards zero, so a half turn about
        // some perpendicular axis is used. When `from` is x, the first cross product is zero and y
        // is tried instead.
        Vec3 side = glm::cross(from, Vec3(1, 0, 0));
        if (glm::length(side) < 1e-3f) side = glm::cross(from, Vec3(0, 1, 0));
        return AngleAxis(180, glm::normalize(side));
    }
    const Vec3 c = glm::cross(from, to);
    // For an angle t between them this is (1 + cos t, sin t * n), which normalises to the
    // half-angle form. From x to y: d = 0 and c = (0, 0, 1), giving about (0.707, 0, 0, 0.707), 90
    // degrees about z.
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

// The Bullet frame of a joint frame given in the object space of `body`.
btTransform BodyFrame(const Body& body, Vec3 pos, Quat rot) {
    const btTransform com = body.bulletBody()->getCenterOfMassTransform();
    // Bullet measures constraint frames from the centre of mass, so the frame goes out to the
    // world and back in through the centre-of-mass transform.
    return com.inverse() * Bt(body.position(), body.rotation()) * Bt(pos, rot);
}

}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    Release();
}

void Joint::Start() {
    Form();
}

void Joint::FixedUpdate() {
    if (!constraint_) Form();
}

void Joint::OnDisable() {
    Release();
}

void Joint::OnDestroy() {
    Release();
}

void Joint::Form() {
    if (constraint_) return;
    Body* own = GetComponent<Body>();
    if (!own || !own->inWorld() || !own->bulletBody()) return;
    Body* other = connectedBody.get();
    if (!other) {
        for (SceneObject* o = object().parent(); o; o = o->parent()) {
            if (auto* b = o->GetComponent<Body>()) {
                other = b;
                break;
            }
        }
    }
    if (other == own) return;
    // A partner that is not in the world yet means waiting for a later step, not falling back to
    // the world.
    if (other && (!other->inWorld() || !other->bulletBody())) return;
    auto* world = engine().FindService<PhysicsWorld>();
    if (!world || !world->bulletWorld()) return;

    if (!framesTaken_) {
        framesTaken_ = true;
        toWorld_ = other == nullptr;
        // Bullet's hinge turns about z of its frame; its cone-twist twists about x.
        const Vec3 frameAxis = type == JointType::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        const float len = glm::length(axis);
        const Vec3 localAxis = len > 1e-6f ? axis / len : Vec3(0, 1, 0);
        const Vec3 pos = transform().TransformPoint(anchor);
        const Quat rot = transform().rotation() * FromTo(frameAxis, localAxis);
        // From the transforms: the simulation may not have caught up with a move made by code yet.
        const Transform& ot = own->transform();
        const Quat ownInv = glm::inverse(ot.rotation());
        // Takes out rotation but not scale, matching BodyFrame. A pivot at (0, 3, 0) on an
        // unrotated body at (0, 2, 0) gives (0, 1, 0).
        ownPos_ = ownInv * (pos - ot.position());
        ownRot_ = ownInv * rot;
        if (other) {
            const Transform& bt = other->transform();
            const Quat otherInv = glm::inverse(bt.rotation());
            otherPos_ = otherInv * (pos - bt.position());
            otherRot_ = otherInv * rot;
        } else {
            otherPos_ = pos;
            otherRot_ = rot;
        }
    }
    // otherPos_ and otherRot_ hold a world pose in that case and would be misread as an offset
    // inside the body.
    if (toWorld_ && other) return;  // first formed against the world; a body above appeared since

    btRigidBody* a = own->bulletBody();
    const btTransform frameA = BodyFrame(*own, ownPos_, ownRot_);
    if (type == JointType::Hinge) {
        std::unique_ptr<btHingeConstraint> hinge;
        if (other) {
            hinge = std::make_unique<btHingeConstraint>(*a, *other->bulletBody(), frameA,
                                                        BodyFrame(*other, otherPos_, otherRot_));
        } else {
            hinge = std::make_unique<btHingeConstraint>(*a, frameA);
        }
        // Sorted because Bullet treats a low limit above the high one as a free hinge.
        hinge->setLimit(glm::radians(std::min(lowLimit, highLimit)),
                        glm::radians(std::max(lowLimit, highLimit)));
        constraint_ = std::move(hinge);
    } else {
        std::unique_ptr<btConeTwistConstraint> cone;
        if (other) {
            cone = std::make_unique<btConeTwistConstraint>(*a, *other->bulletBody(), frameA,
                                                           BodyFrame(*other, otherPos_, otherRot_));
        } else {
            cone = std::make_unique<btConeTwistConstraint>(*a, frameA);
        }
        const float swing = glm::radians(std::clamp(swingLimit, 0.0f, 180.0f));
        cone->setLimit(swing, swing, glm::radians(std::clamp(twistLimit, 0.0f, 180.0f)));
        constraint_ = std::move(cone);
    }
    world_ = world;
    own_ = own;
    other_ = other;
    world->bulletWorld()->addConstraint(constraint_.get(), true);
    // A resting body would otherwise keep sleeping while the joint pulls on it.
    own->WakeUp();
    if (other) other->WakeUp();
    if (other) {
        for (Collider* x : own->colliders()) {
            for (Collider* y : other->colliders()) world->IgnoreCollision(*x, *y, true);
        }
    }
    // Connected once and kept through later Release and Form cycles, hence the check for a live
    // constraint inside.
    if (!leavingToken_) {
        leavingToken_ = world->bodyLeaving.Connect(this, [this](Body& b) {
            if (!constraint_ || !b.bulletBody()) return;
            if (b.bulletBody() == &constraint_->getRigidBodyA() ||
                b.bulletBody() == &constraint_->getRigidBodyB())
                Release();
        });
    }
}

void Joint::Release() {
    if (constraint_ && world_ && world_->bulletWorld()) {
        // The Bullet world holds a raw pointer, so the constraint must come out before reset
        // deletes it.
        world_->bulletWorld()->removeConstraint(constraint_.get());
        // What the joint held up (a weight on a cut rope) must fall even if it had gone to sleep.
        if (Body* b = own_.get()) b->WakeUp();
        if (Body* b = other_.get()) b->WakeUp();
    }
    constraint_.reset();
}

}  // namespace engine
