#pragma once
// Body: a rigid body simulated by the physics world. Its colliders are those on its own object and on
// descendants that have no body of their own. The body frame sits at the centre of mass computed
// from the solid colliders (the object's origin when it has none).
//
// Velocity changes here ignore mass on purpose: gameplay pushes (recoil, jump pads, knock-backs,
// blasts) are instant velocity changes. Mass only matters when bodies strike each other.
//
// Fields are what templates set; the body applies them when it joins the world and re-reads them
// every fixed step, so writing a field takes effect at the next step at the latest. The setters apply
// at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Per-axis freezes of position and rotation (world axes). A plain bit set: read it, keep it, restore
// it, OR more freezes into it.
enum class Freeze : std::uint32_t {
    None = 0,
    PositionX = 1u << 0,
    PositionY = 1u << 1,
    PositionZ = 1u << 2,
    RotationX = 1u << 3,
    RotationY = 1u << 4,
    RotationZ = 1u << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr Freeze operator&(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr Freeze operator~(Freeze a) {
    return static_cast<Freeze>(~static_cast<std::uint32_t>(a)) & Freeze::All;
}
constexpr Freeze& operator|=(Freeze& a, Freeze b) {
    return a = a | b;
}
constexpr Freeze& operator&=(Freeze& a, Freeze b) {
    return a = a & b;
}
// True when `set` holds any of `flags`.
constexpr bool HasAny(Freeze set, Freeze flags) {
    return (set & flags) != Freeze::None;
}

// Zeroes the components of a linear (position) or angular (rotation) vector that are frozen.
inline Vec3 MaskLinear(Vec3 v, Freeze f) {
    if (HasAny(f, Freeze::PositionX)) v.x = 0;
    if (HasAny(f, Freeze::PositionY)) v.y = 0;
    if (HasAny(f, Freeze::PositionZ)) v.z = 0;
    return v;
}
inline Vec3 MaskAngular(Vec3 v, Freeze f) {
    if (HasAny(f, Freeze::RotationX)) v.x = 0;
    if (HasAny(f, Freeze::RotationY)) v.y = 0;
    if (HasAny(f, Freeze::RotationZ)) v.z = 0;
    return v;
}

class Body : public Component {
public:
    Body();
    ~Body() override;

    // ---- Fields
    float mass = 1;
    float drag = 0.5f;          // v <- v * max(0, 1 - drag * dt) each fixed step
    float angularDrag = 0.05f;  // the same law on the angular velocity
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform (tweens, code), pushes dynamic bodies
    Freeze constraints = Freeze::None;
    bool interpolate = false;          // the transform shows a pose between the last two fixed steps
    bool continuousCollision = false;  // swept tests so fast small bodies do not pass through walls
    float maxAngularVelocity = 7;      // rad/s

    // ---- Velocities (world space; angular in rad/s). Ignored on kinematic bodies.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    void AddVelocityChange(Vec3 deltaV);
    // Δv on the body and Δω = r × Δv, r from the centre of mass to `worldPoint`.
    void AddVelocityChangeAtPosition(Vec3 deltaV, Vec3 worldPoint);
    void AddAngularVelocityChange(Vec3 deltaW);
    // A blast at `centre`: Δv = strength × (1 − d / radius) away from the centre, d the distance from
    // the centre to the centre of mass; nothing beyond `radius`, no upward lift.
    void AddExplosionPush(float strength, Vec3 centre, float radius);

    // ---- State switches, applied at once.
    void SetKinematic(bool kinematic);
    void SetConstraints(Freeze freeze);
    void SetUseGravity(bool use);
    void SetMass(float m);
    // Gravity for this body alone instead of the world's (still subject to useGravity).
    void SetGravityOverride(Vec3 gravity);
    void ClearGravityOverride();
    std::optional<Vec3> gravityOverride() const { return gravityOverride_; }

    // ---- Pose of the simulation (not interpolated).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    // ---- Sleep. A dynamic body at rest for a moment sleeps: the simulation skips it until a contact,
    // a velocity change, a move of its transform or a change of its fields or colliders wakes it (or
    // something it rests on goes away or moves). Kinematic bodies never sleep.
    bool isSleeping() const;
    void WakeUp();

    // Colliders that belong to this body (its own and its children's), in no particular order.
    const std::vector<Collider*>& colliders() const { return attached_; }
    bool inWorld() const { return rigid_ != nullptr; }
    // The simulation's own object (null outside the world), for engine modules that add constraints
    // (joints). It is replaced when the body leaves the world: see PhysicsWorld::bodyLeaving.
    btRigidBody* bulletBody() const { return rigid_.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyState();

    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    int index_ = -1;  // slot in the world's body list
    std::unique_ptr<btRigidBody> rigid_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> attached_;  // every collider of this body
    std::vector<Collider*> solids_;    // the solid (non-trigger) colliders
    std::vector<Collider*> childMap_;  // compound child i is childMap_[i]
    Vec3 inertiaPerMass_{0.1f, 0.1f, 0.1f};
    Vec3 comPos_{0, 0, 0};  // body frame inside the object frame
    Quat comRot_{1, 0, 0, 0};
    std::uint64_t stamp_ = 0;  // transform stamp after our last write
    std::optional<Vec3> gravityOverride_;
    // What the simulation currently has.
    bool appliedKinematic_ = false;
    Freeze appliedConstraints_ = Freeze::None;
    float appliedMass_ = 1;
    bool appliedGravity_ = true;
    bool appliedCcd_ = false;
    // Per-step scratch.
    Vec3 stepStartVelocity_{0, 0, 0};
    Vec3 stepStartOrigin_{0, 0, 0};
    Vec3 prevPos_{0, 0, 0}, currPos_{0, 0, 0};
    Quat prevRot_{1, 0, 0, 0}, currRot_{1, 0, 0, 0};
    int depth_ = 0;
    bool asleep_ = false;       // its pose was written as it fell asleep
    bool resting_ = false;      // asleep and skipped by the last step
    bool movedByCode_ = false;  // its transform was set by code since the last write (interpolation)
};

}  // namespace engine
