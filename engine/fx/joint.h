#pragma once
// Joint: ties its object's Body to another body (by default the nearest Body above it; the world when
// there is none) at `anchor`, with the limits of a cone-twist joint (shoulders, hips, neck) or a
// hinge (elbows, knees). Anchor and axis are in the object's local space, taken as the bodies stand
// when the joint first forms. The two bodies' colliders do not collide with each other.
//
// The joint forms before the first fixed step in which both bodies are in the world, leaves when
// either body leaves it or the joint is disabled, and forms again (in the pose first taken) after.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class btTypedConstraint;

namespace engine {

class Body;
class PhysicsWorld;

enum class JointType { ConeTwist = 0, Hinge = 1 };

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // ---- Fields
    JointType type = JointType::ConeTwist;
    Ref<Body> connectedBody;  // none: the nearest Body above this object, else the world
    Vec3 anchor{0, 0, 0};     // local point of the pivot
    Vec3 axis{0, 1, 0};       // local twist axis (cone-twist) or hinge axis
    float swingLimit = 45;    // cone half-angle, degrees (cone-twist)
    float twistLimit = 30;    // twist either way, degrees (cone-twist)
    float lowLimit = -90;     // hinge range, degrees
    float highLimit = 90;

    bool formed() const { return constraint_ != nullptr; }
    // The other body, once the joint has formed (null for the world).
    Body* otherBody() const { return other_.get(); }

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Form();
    void Release();

    std::unique_ptr<btTypedConstraint> constraint_;
    PhysicsWorld* world_ = nullptr;
    int leavingToken_ = 0;
    Ref<Body> own_;
    Ref<Body> other_;
    bool framesTaken_ = false;
    bool toWorld_ = false;
    // The joint frame in each body's object space (position, rotation), as first taken.
    Vec3 ownPos_{0, 0, 0}, otherPos_{0, 0, 0};
    Quat ownRot_{1, 0, 0, 0}, otherRot_{1, 0, 0, 0};
};

}  // namespace engine
