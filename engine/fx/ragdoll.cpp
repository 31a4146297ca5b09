/*
 * Gathers the bodies below its object once, then drives them on each fixed step according to mode
 * and state. Kinematic bones have their transforms written straight to the target pose; active
 * ones get velocity changes from two damped springs, one on the centre of mass and one on
 * rotation; dead ones are left alone. Since mode and state are public fields, FixedUpdate compares
 * them with the values last applied and reconfigures the bodies when they differ.
 */
#include "engine/fx/ragdoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Rotation vector (axis times angle in radians) of the shortest turn `q`.
Vec3 RotationVector(Quat q) {
    // q and -q are the same rotation, and a negative w stands for more than half a turn. 270
    // degrees about z has w of about -0.707; negated, it becomes 90 degrees the other way.
    if (q.w < 0) q = -q;
    const Vec3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    if (s < 1e-7f) return Vec3(0, 0, 0);
    // atan2 stays accurate for tiny angles, where acos of a w close to 1 loses precision.
    return v / s * (2 * std::atan2(s, q.w));
}

}  // namespace

Body* Ragdoll::FindBone(std::string_view boneName) const {
    for (const Ref<Body>& b : boneBodies_) {
        if (b && b->object().name() == boneName) return b.get();
    }
    return nullptr;
}

void Ragdoll::Start() {
    Collect();
}

void Ragdoll::Collect() {
    // Runs once, so a Body added below the ragdoll later does not become a bone.
    if (collected_) return;
    collected_ = true;
    const Transform& root = transform();
    const Quat rootInv = glm::inverse(root.rotation());
    for (Body* b : GetComponentsInChildren<Body>(true)) {
        Bone bone;
        bone.body = b;
        const Transform& t = b->transform();
        bone.restPos = root.InverseTransformPoint(t.position());
        bone.restRot = rootInv * t.rotation();
        // Both from the simulation, which may not have caught up with a move made by code yet.
        bone.comOffset = glm::inverse(b->rotation()) * (b->worldCenterOfMass() - b->position());
        if (targetRoot) {
            // The target root may itself be the match, so its own name is compared before its
            // descendants are searched. Without a match the bone follows its rest pose.
            SceneObject* match = targetRoot->name() == b->object().name()
                                     ? targetRoot.get()
                                     : targetRoot->FindDescendant(b->object().name());
            bone.target = match;
        }
        bones_.push_back(bone);
        boneBodies_.emplace_back(b);
    }
}

void Ragdoll::TargetPose(const Bone& bone, Vec3& pos, Quat& rot) const {
    // A bone with a target never reads selfRotation, so identity stands in and the rotation is not
    // worked out.
    TargetPose(bone, bone.target ? Quat(1, 0, 0, 0) : transform().rotation(), pos, rot);
}

void Ragdoll::TargetPose(const Bone& bone, const Quat& selfRotation, Vec3& pos, Quat& rot) const {
    if (bone.target) {
        pos = bone.target->transform().position();
        rot = bone.target->transform().rotation();
        return;
    }
    pos = transform().TransformPoint(bone.restPos);
    rot = selfRotation * bone.restRot;
}

void Ragdoll::SetMode(RagdollMode m) {
    mode = m;
    ApplyBodyModes();
}

void Ragdoll::SetState(RagdollState s) {
    state = s;
    ApplyBodyModes();
}

void Ragdoll::ApplyBodyModes() {
    Collect();
    const bool kinematic = mode == RagdollMode::Kinematic && state == RagdollState::Alive;
    for (Bone& bone : bones_) {
        Body* b = bone.body.get();
        if (!b) continue;
        b->SetKinematic(kinematic);
        if (state == RagdollState::Dead) b->SetUseGravity(true);
        // Forgets the previous target, so the first active step after a switch assumes a still
        // target instead of deriving a speed from an old pose.
        bone.hasLast = false;
    }
    appliedMode_ = mode;
    appliedState_ = state;
    modesApplied_ = true;
}

void Ragdoll::FixedUpdate() {
    Collect();
    if (!modesApplied_ || mode != appliedMode_ || state != appliedState_) ApplyBodyModes();
    if (state == RagdollState::Dead) return;
    const float dt = engine().time().fixedDeltaTime;
    if (dt <= 0) return;

    if (mode == RagdollMode::Kinematic) {
        for (const Bone& bone : bones_) {
            if (!bone.body) continue;
            Vec3 pos;
            Quat rot;
            TargetPose(bone, pos, rot);
            // Read inside the loop because writing a parent bone also carries the bones below it;
            // a child is compared after that move.
            Transform& t = bone.body->transform();
            if (glm::length(t.position() - pos) > 1e-5f || AngleBetween(t.rotation(), rot) > 1e-3f)
                t.SetPositionAndRotation(pos, rot);
        }
        return;
    }

    const float pin = std::clamp(pinWeight, 0.0f, 1.0f);
    const float muscle = std::clamp(muscleWeight, 0.0f, 1.0f);
    const auto* world = engine().FindService<PhysicsWorld>();
    const Vec3 worldGravity = world ? world->gravity() : Vec3(0, -9.81f, 0);
    // A negative frequency would flip the sign of the damping term and feed the motion, so it
    // counts as zero.
    const float wp = std::max(0.0f, pinFrequency);
    const float wm = std::max(0.0f, muscleFrequency);
    // Nothing below moves a transform (only velocities change), so poses are read once.
    const Quat selfRotation = transform().rotation();
    for (Bone& bone : bones_) {
        Body* b = bone.body.get();
        if (!b || !b->inWorld()) continue;
        Vec3 pos;
        Quat rot;
        TargetPose(bone, selfRotation, pos, rot);
        const Vec3 com = pos + rot * bone.comOffset;
        // The bone's pose as code sees it: a move made by code since the last step counts already.
        const Transform& bt = b->transform();
        const Quat boneRotation = pin > 0 || muscle > 0 ? bt.rotation() : Quat(1, 0, 0, 0);
        Vec3 targetVelocity(0, 0, 0), targetSpin(0, 0, 0);
        if (bone.hasLast) {
            // The target's own speed, which the damping is measured against: a target that moved
            // 0.1 m in a 0.02 s step gives 5 m/s, so a bone keeping pace is not braked.
            targetVelocity = (com - bone.lastTargetCom) / dt;
            targetSpin = RotationVector(rot * glm::inverse(bone.lastTargetRot)) / dt;
        }
        bone.lastTargetCom = com;
        bone.lastTargetRot = rot;
        bone.hasLast = true;

        if (pin > 0) {
            // A critically damped spring toward the target, plus the pinned share of this step's gravity.
            const Vec3 error = bt.position() + boneRotation * bone.comOffset - com;
            const Vec3 relative = b->velocity() - targetVelocity;
            // With pin 1, frequency 15, dt 0.02 and a resting bone 0.1 m off a still target, the
            // change is 225 * 0.1 * 0.02 = 0.45 m/s towards it.
            Vec3 dv = pin * (-wp * wp * error - 2 * wp * relative) * dt;
            // Cancels gravity only where the body feels it, using its own override first. Pin 0.5
            // takes away half the fall.
            if (b->useGravity) dv -= pin * (b->gravityOverride() ? *b->gravityOverride() : worldGravity) * dt;
            b->AddVelocityChange(dv);
        }
        if (muscle > 0) {
            // Runs from the current rotation to the target, the reverse of the pin's error, so the
            // spring term below is positive.
            const Vec3 turn = RotationVector(rot * glm::inverse(boneRotation));
            const Vec3 relative = b->angularVelocity() - targetSpin;
            b->AddAngularVelocityChange(muscle * (wm * wm * turn - 2 * wm * relative) * dt);
        }
    }
}

}  // namespace engine
