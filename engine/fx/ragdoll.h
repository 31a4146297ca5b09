#pragma once
// Ragdoll: a character made of bones, each a Body with its colliders below the ragdoll's object, tied
// together by Joints. Its pose target is, for every bone, the same-named object below `targetRoot`
// (an animated skeleton) or, with no target root, the pose the bone had relative to the ragdoll's
// object when the ragdoll started, so the character moves with its object.
//
// Mode Kinematic: the bones are kinematic and put on their targets. Mode Active, state Alive: the bones
// are simulated and steered toward the target every fixed step: the pin weight pulls each bone's centre
// of mass to its target position (and holds it against gravity in proportion), the muscle weight
// turns it toward its target rotation; both 0..1, 0 leaving the bone to physics. State Dead: pure
// physics with gravity, in either mode. Velocity changes on bones (hits, blasts) work in every
// simulated state; the pose then pulls the bone back.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Body;

enum class RagdollMode { Active = 0, Kinematic = 1 };
enum class RagdollState { Alive = 0, Dead = 1 };

class Ragdoll : public Component {
public:
    // ---- Fields
    RagdollMode mode = RagdollMode::Kinematic;
    RagdollState state = RagdollState::Alive;
    float pinWeight = 1;
    float muscleWeight = 1;
    float pinFrequency = 15;     // rad/s of the pin's spring at weight 1 (critically damped)
    float muscleFrequency = 15;  // rad/s of the muscles' spring at weight 1
    Ref<SceneObject> targetRoot;

    void SetMode(RagdollMode m);
    void SetState(RagdollState s);
    void SetPinWeight(float w) { pinWeight = w; }
    void SetMuscleWeight(float w) { muscleWeight = w; }
    bool isDead() const { return state == RagdollState::Dead; }

    // The bones in hierarchy order (parents first).
    const std::vector<Ref<Body>>& bones() const { return boneBodies_; }
    Body* FindBone(std::string_view name) const;

    void Start() override;
    void FixedUpdate() override;

private:
    struct Bone {
        Ref<Body> body;
        Ref<SceneObject> target;  // from targetRoot, else none (the rest pose)
        Vec3 restPos{0, 0, 0};    // object pose relative to the ragdoll's object
        Quat restRot{1, 0, 0, 0};
        Vec3 comOffset{0, 0, 0};  // centre of mass from the object's origin, in its unscaled frame
        Vec3 lastTargetCom{0, 0, 0};
        Quat lastTargetRot{1, 0, 0, 0};
        bool hasLast = false;
    };
    void Collect();
    void TargetPose(const Bone& bone, Vec3& pos, Quat& rot) const;
    // The same with the ragdoll's own world rotation already worked out.
    void TargetPose(const Bone& bone, const Quat& selfRotation, Vec3& pos, Quat& rot) const;
    void ApplyBodyModes();

    bool collected_ = false;
    std::vector<Bone> bones_;
    std::vector<Ref<Body>> boneBodies_;
    RagdollMode appliedMode_ = RagdollMode::Kinematic;
    RagdollState appliedState_ = RagdollState::Alive;
    bool modesApplied_ = false;
};

}  // namespace engine
