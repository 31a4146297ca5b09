#pragma once
// Collider: a shape in the physics world. On an object with a Body, or below one with no Body of its
// own in between, it is part of that body (contacts still name the collider's own object); otherwise
// it is static. Triggers report overlaps (enter / stay / exit) and push nothing.
//
// The collider's layer is its object's layer. Disabling the component or deactivating the object
// takes it out of the world; its contacts end without exit callbacks.
//
// Fields are what templates set; they are re-read every fixed step, the setters apply at once.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"

class btCollisionShape;
class btCollisionObject;
class btCompoundShape;

namespace engine {

class Body;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // ---- Fields
    Vec3 center{0, 0, 0};  // in the object's local space
    bool isTrigger = false;

    void SetTrigger(bool trigger);
    void SetCenter(Vec3 c);

    // The body this collider belongs to, or null for a static collider.
    Body* attachedBody() const { return owner_; }
    // Unique within the world, growing in registration order (query results are sorted by it).
    int id() const { return id_; }
    bool inWorld() const { return registered_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Parameters of the shape; a change rebuilds it.
    struct ShapeParams {
        std::array<float, 4> v{};
        int revision = 0;
        const void* source = nullptr;  // data the shape is built from (a mesh), and its version
        std::uint64_t sourceVersion = 0;
        bool operator==(const ShapeParams&) const = default;
    };
    virtual ShapeParams Params() const = 0;
    // The shape at the object's absolute scale, centred on the collider's centre; null when
    // degenerate. `partOfBody`: concave shapes are not allowed (they become convex).
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale, bool partOfBody) = 0;
    // Volume at scale, for the centre of mass.
    virtual float Volume(Vec3 scale) const = 0;
    // Subclasses call this from their setters.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    int id_ = 0;
    int index_ = -1;  // slot in the world's collider list
    Body* owner_ = nullptr;
    int childIndex_ = -1;  // child of the owner's compound, -1 when not in it
    std::unique_ptr<btCollisionShape> shape_;
    // A collider that is not a solid part of a body has its own collision object.
    std::unique_ptr<btCompoundShape> wrapper_;
    std::unique_ptr<btCollisionObject> object_;
    // What the world has applied.
    ShapeParams appliedParams_;
    Vec3 appliedCenter_{0, 0, 0};
    Vec3 appliedScale_{1, 1, 1};
    bool appliedTrigger_ = false;
    int appliedLayer_ = 0;
    std::uint64_t stamp_ = 0;
    // Pose relative to the owner's object (position, rotation), centre included.
    Vec3 relPos_{0, 0, 0};
    Quat relRot_{1, 0, 0, 0};
    int ignoreCount_ = 0;
    bool warnedNeverPairs_ = false;
};

}  // namespace engine
