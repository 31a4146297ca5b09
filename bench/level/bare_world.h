#pragma once
// BareWorld: the physics world of a level in play, stepped by bare Bullet. It holds a copy of every
// object of the engine's Bullet world (the same shapes, compound wrappers included, masses, factors,
// gravity, sleep settings and joints) in a Bullet world of its own, with a broadphase filter that makes
// the engine's pair decisions (bodies against static colliders, parts of one body, layers, ignored
// pairs) and the engine's drag law and angular speed limit around each step, and nothing else.
//
// Before each measured frame, Sync() brings every copy to the state the engine's object has now (pose,
// velocities, sleep), adding, rebuilding and dropping copies as the level's objects come and go, so the
// bare steps that follow do the collision and solver work that the engine's world meets at that moment.
// Sync() is not part of what is measured.
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btTypedConstraint;
class btRigidBody;

namespace engine {
class PhysicsWorld;
}

namespace bench {

class BareWorld {
public:
    explicit BareWorld(engine::PhysicsWorld& source);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Sync();
    // One fixed step of `dt` seconds.
    void Step(float dt);

    int objectCount() const;
    int constraintCount() const;

private:
    struct Copy;
    struct Filter;
    struct Worlds;
    void Drop(const btCollisionObject* original);
    void SyncConstraints();

    engine::PhysicsWorld& source_;
    std::unique_ptr<Worlds> worlds_;
    std::unique_ptr<Filter> filter_;
    std::unordered_map<const btCollisionObject*, std::unique_ptr<Copy>> copies_;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
    std::vector<const btTypedConstraint*> copiedConstraints_;  // the originals, in the source's order
    std::vector<Copy*> bodies_;                                // the copies of rigid bodies
    std::vector<Copy*> awake_;                                 // scratch of Step
};

}  // namespace bench
