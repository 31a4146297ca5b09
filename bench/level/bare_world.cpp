/*
 * Keeps a second Bullet world matched to the engine's own and advances it separately. Sync
 * compares the source with the copies, drops and makes what changed, then writes poses, velocities
 * and sleep states across; Step simulates the copies and applies the spin limit and drag around
 * the Bullet call. A broadphase callback decides pairs from facts cached in the copies, which it
 * reaches through each object's user pointer. Collision shapes are shared with the source, not
 * cloned, so a copy can be used only while its original's shape lives.
 */
#include "bench/level/bare_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/bullet_util.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace bench {

// One object of the engine's world and its copy here, with what the filter and the step read of it.
struct BareWorld::Copy {
    // What the copy was made from: a change of any of these makes a new copy.
    const btCollisionObject* original = nullptr;
    // Borrowed from the original and compared by address, so a shape edited in place does not
    // cause a new copy.
    const btCollisionShape* shape = nullptr;
    int flags = 0;
    bool isRigid = false;

    // Owns the Bullet object. `rigid` points to the same object when it is a rigid body and is
    // null otherwise, which also decides the call that removes it from the world.
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;
    // Used within Sync: cleared for all copies, then set for those that still match; the ones left
    // false are dropped.
    bool seen = false;

    // The engine's pair rules.
    const engine::Collider* single = nullptr;  // the object's one collider (null: a compound of several)
    const engine::Body* owner = nullptr;       // the body it moves with (null: static)
    bool trigger = false;
    bool dynamic = false;
    // The engine's drag law and spin limit.
    float drag = 0, angularDrag = 0, maxAngularVelocity = 0;
};

// The decisions of the engine's broadphase filter, made from the copies' facts.
struct BareWorld::Filter : btOverlapFilterCallback {
    const engine::PhysicsWorld* world = nullptr;
    // Bullet asks this before it adds an overlapping pair to its cache; false spares the pair any
    // contact work.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* c0 =
            static_cast<const Copy*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* c1 =
            static_cast<const Copy*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!c0 || !c1) return true;
        // Two objects without a body are both static and have nothing to work out between them.
        if (!c0->owner && !c1->owner) return false;
        // Parts that move with the same body do not collide with each other.
        if (c0->owner == c1->owner) return false;
        // Without a dynamic side, a pair matters only if one of the two is a trigger.
        if (!c0->dynamic && !c1->dynamic && !c0->trigger && !c1->trigger) return false;
        // Layers and ignored pairs belong to single colliders. A compound of several has no one
        // layer to test, so its pairs pass at this stage.
        if (c0->single && c1->single) {
            return world->GetLayerCollision(c0->single->object().layer(), c1->single->object().layer()) &&
                   !world->IsCollisionIgnored(*c0->single, *c1->single);
        }
        return true;
    }
};

// The order of the members matters: each takes pointers to earlier ones, and destruction in
// reverse takes the world down first.
struct BareWorld::Worlds {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

namespace {

// Shortens the vector and keeps its direction: length 10 with a limit of 7 is scaled by 0.7. A
// zero vector never reaches the division, as long as the limit is not negative.
btVector3 Limit(const btVector3& w, float maxSpeed) {
    const btScalar speed = w.length();
    return speed > maxSpeed ? w * (maxSpeed / speed) : w;
}

// A compound with a single child counts as that child's collider, so the layer rules still apply
// to it.
const engine::Collider* SingleColliderOf(const btCollisionShape* shape) {
    if (const engine::Collider* c = engine::ColliderOfShape(shape)) return c;
    if (shape && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() == 1) return engine::ColliderOfShape(compound->getChildShape(0));
    }
    return nullptr;
}

}  // namespace

BareWorld::BareWorld(engine::PhysicsWorld& source)
    : source_(source), worlds_(std::make_unique<Worlds>()), filter_(std::make_unique<Filter>()) {
    worlds_->world.setGravity(btVector3(0, 0, 0));  // every body has its own
    worlds_->world.setForceUpdateAllAabbs(false);   // as the engine's world: sleeping bounds stay
    filter_->world = &source_;
    // Set before any object goes in, because pairs are decided as objects enter. The cache keeps a
    // plain pointer; `filter_` owns the callback.
    worlds_->world.getPairCache()->setOverlapFilterCallback(filter_.get());
}

BareWorld::~BareWorld() {
    // Constraints refer to bodies, so they leave first. The world holds plain pointers, so
    // everything is removed from it before its memory is freed.
    for (auto& c : constraints_) worlds_->world.removeConstraint(c.get());
    constraints_.clear();
    for (auto& [original, copy] : copies_) {
        if (copy->rigid)
            worlds_->world.removeRigidBody(copy->rigid);
        else
            worlds_->world.removeCollisionObject(copy->object.get());
    }
}

int BareWorld::objectCount() const {
    return static_cast<int>(copies_.size());
}

int BareWorld::constraintCount() const {
    return static_cast<int>(constraints_.size());
}

// Joints on the object must already be removed, as Sync does. `bodies_` may still point to the
// dropped copy until Sync rebuilds it. An unknown original is ignored.
void BareWorld::Drop(const btCollisionObject* original) {
    auto it = copies_.find(original);
    if (it == copies_.end()) return;
    Copy& c = *it->second;
    if (c.rigid)
        worlds_->world.removeRigidBody(c.rigid);
    else
        worlds_->world.removeCollisionObject(c.object.get());
    copies_.erase(it);
}

// Works in a fixed order: find what changed, remove joints and then stale copies, refresh the pair
// facts, copy the states, and make joints last, when both of their bodies exist.
void BareWorld::Sync() {
    btDiscreteDynamicsWorld& src = *source_.bulletWorld();
    btDiscreteDynamicsWorld& dst = worlds_->world;
    const btCollisionObjectArray& objects = src.getCollisionObjectArray();

    // Which copies still stand for their originals, with their facts as of now.
    for (auto& [original, copy] : copies_) copy->seen = false;
    bool structureChanged = false;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        auto it = copies_.find(o);
        if (it == copies_.end()) {
            structureChanged = true;
            continue;
        }
        Copy& c = *it->second;
        // The same address does not prove the same object. A new shape, other flags or another
        // kind leaves the copy unseen, so it is dropped and rebuilt.
        if (c.shape != o->getCollisionShape() || c.flags != o->getCollisionFlags() ||
            c.isRigid != (btRigidBody::upcast(o) != nullptr)) {
            structureChanged = true;
            continue;  // made again below
        }
        c.seen = true;
    }
    // Catches originals that have left the source world, which the loop over its present objects
    // cannot notice.
    for (auto& [original, copy] : copies_) structureChanged |= !copy->seen;
    const int constraintsBefore = static_cast<int>(copiedConstraints_.size());
    // A structural change forces new joints even if the source's are the same, since the bodies
    // they link may be replaced.
    bool constraintsChanged = structureChanged || src.getNumConstraints() != constraintsBefore;
    for (int i = 0; !constraintsChanged && i < src.getNumConstraints(); ++i)
        constraintsChanged = src.getConstraint(i) != copiedConstraints_[static_cast<std::size_t>(i)];

    if (constraintsChanged) {
        for (auto& c : constraints_) dst.removeConstraint(c.get());
        constraints_.clear();
        copiedConstraints_.clear();
    }
    if (structureChanged) {
        // Drop erases from `copies_`, which would invalidate the iterator of a loop over it, so
        // the keys are gathered first.
        std::vector<const btCollisionObject*> gone;
        for (auto& [original, copy] : copies_)
            if (!copy->seen) gone.push_back(original);
        for (const btCollisionObject* o : gone) Drop(o);
    }

    // The engine's pair facts first (new copies meet the others' in the broadphase as they go in).
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        auto it = copies_.find(o);
        Copy* c = it == copies_.end() ? nullptr : it->second.get();
        if (!c) {
            // `object` stays null here, which is how the next pass knows that the copy is new.
            auto made = std::make_unique<Copy>();
            c = made.get();
            c->original = o;
            c->shape = o->getCollisionShape();
            c->flags = o->getCollisionFlags();
            c->isRigid = btRigidBody::upcast(o) != nullptr;
            copies_.emplace(o, std::move(made));
        }
        // These facts are read again at every Sync, so a changed drag or layer set-up needs no new
        // copy. An object that is neither a body nor a standalone collider keeps the defaults and,
        // having no owner, counts as static in the filter.
        if (const engine::Body* body = engine::BodyOf(o)) {
            c->owner = body;
            c->single = SingleColliderOf(o->getCollisionShape());
            c->trigger = false;
            c->dynamic = !o->isStaticOrKinematicObject();
            c->drag = body->drag;
            c->angularDrag = body->angularDrag;
            // A negative limit would make Limit reverse the spin, so it becomes 0.
            c->maxAngularVelocity = std::max(0.0f, body->maxAngularVelocity);
        } else if (const engine::Collider* collider = engine::StandaloneOf(o)) {
            // The attached body, if there is one, makes the filter reject pairs between this
            // collider and that body.
            c->owner = collider->attachedBody();
            c->single = collider;
            c->trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
            c->dynamic = false;
        }
    }

    // States: poses, velocities, masses, sleep. New copies go into the world here.
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        // The lookup cannot miss: the pass above made a record for each object in this array.
        Copy& c = *copies_.at(o);
        const bool fresh = !c.object;
        if (const btRigidBody* r = btRigidBody::upcast(o)) {
            if (fresh) {
                // Mass 0 and no motion state serve only to construct the body; mass and pose are
                // written below, before it enters the world.
                btRigidBody::btRigidBodyConstructionInfo info(0, nullptr,
                                                              const_cast<btCollisionShape*>(c.shape));
                info.m_linearSleepingThreshold = r->getLinearSleepingThreshold();
                info.m_angularSleepingThreshold = r->getAngularSleepingThreshold();
                info.m_linearDamping = r->getLinearDamping();
                info.m_angularDamping = r->getAngularDamping();
                info.m_friction = r->getFriction();
                info.m_rollingFriction = r->getRollingFriction();
                info.m_restitution = r->getRestitution();
                auto copy = std::make_unique<btRigidBody>(info);
                c.rigid = copy.get();
                c.object = std::move(copy);
                c.object->setUserPointer(&c);
            }
            btRigidBody* b = c.rigid;
            // Bullet stores the inverse mass, with 0 for a body that cannot be pushed: 0.25 gives
            // mass 4, and 0 stays 0 instead of dividing by zero.
            const btScalar inv = r->getInvMass();
            b->setMassProps(inv > 0 ? 1 / inv : 0, r->getLocalInertia());
            // Must follow setMassProps, which itself sets or clears the static flag according to
            // the mass.
            b->setCollisionFlags(r->getCollisionFlags());
            b->setFlags(r->getFlags());
            b->setLinearFactor(r->getLinearFactor());
            b->setAngularFactor(r->getAngularFactor());
            b->setCcdMotionThreshold(r->getCcdMotionThreshold());
            b->setCcdSweptSphereRadius(r->getCcdSweptSphereRadius());
            // Compared before the pose is overwritten; the answer is needed at the end of this
            // branch.
            const bool moved = !(b->getWorldTransform() == r->getWorldTransform());
            b->setWorldTransform(r->getWorldTransform());
            b->setInterpolationWorldTransform(r->getInterpolationWorldTransform());
            b->setLinearVelocity(r->getLinearVelocity());
            b->setAngularVelocity(r->getAngularVelocity());
            b->setInterpolationLinearVelocity(r->getInterpolationLinearVelocity());
            b->setInterpolationAngularVelocity(r->getInterpolationAngularVelocity());
            // The world-space inertia depends on the rotation and mass just written.
            b->updateInertiaTensor();
            if (fresh) {
                dst.addRigidBody(b);
            }
            b->setGravity(r->getGravity());  // addRigidBody gives it the world's
            // The plain setter ignores a change away from the states that disable sleeping or
            // simulation, so the state is forced.
            b->forceActivationState(r->getActivationState());
            b->setDeactivationTime(r->getDeactivationTime());
            // The world skips the bounds of sleeping bodies, so one that was moved would keep its
            // old box and miss its new neighbours.
            if (moved && !b->isActive()) dst.updateSingleAabb(b);
        } else {
            if (fresh) {
                c.object = std::make_unique<btCollisionObject>();
                c.object->setCollisionShape(const_cast<btCollisionShape*>(c.shape));
                c.object->setCollisionFlags(o->getCollisionFlags());
                c.object->setUserPointer(&c);
                c.object->setWorldTransform(o->getWorldTransform());
                c.object->setFriction(o->getFriction());
                c.object->setRestitution(o->getRestitution());
                dst.addCollisionObject(c.object.get());
            }
            // A new copy was given this pose just above, so it does not count as moved.
            const bool moved = !(c.object->getWorldTransform() == o->getWorldTransform());
            c.object->setWorldTransform(o->getWorldTransform());
            c.object->forceActivationState(o->getActivationState());
            if (moved) dst.updateSingleAabb(c.object.get());
        }
    }
    if (structureChanged) {
        // The list holds plain pointers into `copies_`. Without a structural change they stay
        // valid, because each record is allocated on its own.
        bodies_.clear();
        for (auto& [original, copy] : copies_)
            if (copy->rigid) bodies_.push_back(copy.get());
    }
    if (constraintsChanged) SyncConstraints();
}

// Copies of the joints between copied bodies (hinges and cone-twists, the engine's two kinds).
void BareWorld::SyncConstraints() {
    btDiscreteDynamicsWorld& src = *source_.bulletWorld();
    auto copyOf = [&](const btRigidBody& b) -> btRigidBody* {
        // A joint to the world uses Bullet's shared fixed body, which has no copy and stands for
        // itself.
        if (&b == &btTypedConstraint::getFixedBody()) return &btTypedConstraint::getFixedBody();
        auto it = copies_.find(&b);
        return it == copies_.end() ? nullptr : it->second->rigid;
    };
    for (int i = 0; i < src.getNumConstraints(); ++i) {
        btTypedConstraint* o = src.getConstraint(i);
        // Recorded before any skip so that the list matches the source index by index; otherwise a
        // joint that is not copied would look like a change at every Sync.
        copiedConstraints_.push_back(o);
        btRigidBody* a = copyOf(o->getRigidBodyA());
        btRigidBody* b = copyOf(o->getRigidBodyB());
        if (!a || !b) continue;
        std::unique_ptr<btTypedConstraint> made;
        if (o->getConstraintType() == HINGE_CONSTRAINT_TYPE) {
            auto* h = static_cast<btHingeConstraint*>(o);
            // The frames are relative to their bodies, so they fit the copies unchanged.
            auto copy = std::make_unique<btHingeConstraint>(*a, *b, h->getAFrame(), h->getBFrame());
            copy->setLimit(h->getLowerLimit(), h->getUpperLimit());
            made = std::move(copy);
        } else if (o->getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
            auto* k = static_cast<btConeTwistConstraint*>(o);
            auto copy = std::make_unique<btConeTwistConstraint>(*a, *b, k->getAFrame(), k->getBFrame());
            copy->setLimit(k->getSwingSpan1(), k->getSwingSpan2(), k->getTwistSpan());
            made = std::move(copy);
        }
        if (!made) continue;
        // The `true` turns off collisions between the two linked bodies. The world gets a plain
        // pointer, and `constraints_` keeps the joint alive.
        worlds_->world.addConstraint(made.get(), true);
        constraints_.push_back(std::move(made));
    }
}

// Limits spin, simulates, then applies drag and limits spin again, since contacts and joints may
// have raised it. Poses and velocities start from wherever the last Sync or Step left them.
void BareWorld::Step(float dt) {
    awake_.clear();
    for (Copy* c : bodies_) {
        btRigidBody* b = c->rigid;
        if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
        // The list is fixed before the simulation, so a body woken during this step gets no drag
        // until the next.
        awake_.push_back(c);
        b->setAngularVelocity(Limit(b->getAngularVelocity(), c->maxAngularVelocity));
    }
    // With 0 as the maximum number of substeps, Bullet advances once by dt itself instead of
    // cutting it into fixed steps.
    worlds_->world.stepSimulation(dt, 0, dt);
    for (const Copy* c : awake_) {
        btRigidBody* b = c->rigid;
        // A body that fell asleep during the step is left alone.
        if (!b->isActive()) continue;
        // A drag of 2 over 0.02 s keeps 0.96 of the speed. The floor of 0 stops a large drag or a
        // long step from reversing the motion.
        b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1 - c->drag * dt));
        b->setAngularVelocity(
            Limit(b->getAngularVelocity() * std::max(0.0f, 1 - c->angularDrag * dt), c->maxAngularVelocity));
    }
}

}  // namespace bench
