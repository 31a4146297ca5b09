#pragma once
// VirtualCamera: one shot the real camera can take. Each virtual camera keeps its own pose on its object:
// every late update it moves towards its follow target (plus an offset) with per-axis damping, and it
// carries a lens size and a noise (hand-held shake) setting. A CameraBrain on the real camera shows the
// live virtual camera: the enabled one with the highest priority; among equal priorities the one whose
// priority was set, or that was enabled, most recently. Changing the live camera is a cut.
//
// Damping is an exponential approach with the damping value as its time constant, in seconds of game
// time: after `damping` seconds a fraction 1/e (about 37 %) of the distance to the target is left, after
// three time constants about 5 %, whatever the frame rate. A damping of 0 follows rigidly. The axes are
// the virtual camera's own (x right, y up, z forward); for a camera that looks along z they are the
// world's x and y.
//
// The first target a camera gets after it is enabled is taken at once. A later change of `followTarget`
// glides there with the damping, as any move of the target does; `SnapToTarget` asks for a jump. Damping
// and noise each run on game time (they stand still at time scale 0) or, when told, on real time.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class SceneObject;

// How the virtual camera follows its target: damping time constants per axis, seconds (0 = rigid).
struct CameraFollow {
    float xDamping = 0;
    float yDamping = 0;
    float zDamping = 0;
    bool realTime = false;  // damp on real time rather than game time
};

// Smooth shake laid over the shown pose. The profile (per-axis amplitudes at gain 1 and the base
// frequency) is scene content; the two gains are what code turns at run time. With either gain at 0
// the camera is still: amplitude gain 0 scales the offset away, frequency gain 0 stops the noise and
// lets it rest at no offset.
struct CameraNoise {
    float amplitudeGain = 0;
    float frequencyGain = 0;
    Vec3 positionAmplitude{0.02f, 0.02f, 0};  // metres at amplitude gain 1, camera axes
    Vec3 rotationAmplitude{0, 0, 0.3f};       // degrees at amplitude gain 1 (pitch, yaw, roll)
    float frequency = 50;                     // noise cycles per second at frequency gain 1
    int seed = 0;                             // picks a different stretch of the noise
    bool realTime = false;                    // advance on real time rather than game time

    bool active() const { return amplitudeGain != 0 && frequencyGain != 0; }
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Ref<SceneObject> followTarget;  // none: the camera stays where its object is put
    Vec3 followOffset{0, 0, 0};     // world offset from the target's position
    float orthographicSize = 5;     // lens size copied to the real camera (half the view height, metres)
    CameraFollow follow;
    CameraNoise noise;

    // Sets the priority and counts as the most recent raise (wins ties with equal priorities).
    void SetPriority(int value);
    // The camera a brain shows now (the same rule the brains use).
    bool IsLive() const;
    // Jumps to the target at once on the next update, skipping the damping (after a teleport).
    void SnapToTarget() { snap_ = true; }

    // The noise offset at this moment, in camera axes (zero when the noise is still).
    Vec3 NoisePositionOffset() const;
    Vec3 NoiseRotationOffset() const;  // Euler degrees

    void OnEnable() override;
    void OnDisable() override;

    // Internal, for VirtualCameras: one late-update step; the frame's game and real time.
    void StepRig(float gameDt, float realDt);
    std::uint64_t raisedStamp() const { return raisedStamp_; }
    void NoteRaised(std::uint64_t stamp) {
        raisedStamp_ = stamp;
        seenPriority_ = priority;
    }
    int seenPriority() const { return seenPriority_; }

private:
    float NoiseAt(int channel) const;

    std::uint64_t raisedStamp_ = 0;
    int seenPriority_ = 0;
    bool snap_ = true;
    double noisePhase_ = 0;
};

}  // namespace engine
