#include "engine/vcam/virtual_camera.h"

#include <stb_perlin.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/vcam/virtual_cameras.h"

namespace engine {
namespace {

// Share of the remaining distance covered in `dt` by an exponential approach with time constant `tau`.
float ApproachFraction(float tau, float dt) {
    if (tau <= 0) return 1;
    if (dt <= 0) return 0;
    return 1 - std::exp(-dt / tau);
}

// The noise repeats every 256 units along its time axis; wrapping the phase there keeps it continuous
// and keeps float precision over long sessions.
constexpr double NOISE_PERIOD = 256;

}  // namespace

void VirtualCamera::SetPriority(int value) {
    priority = value;
    engine().Get<VirtualCameras>().Raise(this);
}

bool VirtualCamera::IsLive() const {
    auto* rig = engine().FindService<VirtualCameras>();
    return rig && rig->Live() == this;
}

void VirtualCamera::OnEnable() {
    snap_ = true;
    engine().Get<VirtualCameras>().Register(this);
}

void VirtualCamera::OnDisable() {
    if (auto* rig = engine().FindService<VirtualCameras>()) rig->Unregister(this);
}

void VirtualCamera::StepRig(float gameDt, float realDt) {
    float noiseDt = noise.realTime ? realDt : gameDt;
    if (noise.frequencyGain != 0 && noiseDt > 0) {
        noisePhase_ = std::fmod(
            noisePhase_ + static_cast<double>(noiseDt) * noise.frequency * noise.frequencyGain, NOISE_PERIOD);
        if (noisePhase_ < 0) noisePhase_ += NOISE_PERIOD;
    }

    SceneObject* target = followTarget.get();
    if (!target) return;
    Transform& t = transform();
    Vec3 goal = target->transform().position() + followOffset;
    if (snap_) {
        t.SetPosition(goal);
    } else {
        float dt = follow.realTime ? realDt : gameDt;
        Vec3 current = t.position();
        Quat rotation = t.rotation();
        Vec3 local = glm::inverse(rotation) * (goal - current);
        local.x *= ApproachFraction(follow.xDamping, dt);
        local.y *= ApproachFraction(follow.yDamping, dt);
        local.z *= ApproachFraction(follow.zDamping, dt);
        t.SetPosition(current + rotation * local);
    }
    snap_ = false;
}

float VirtualCamera::NoiseAt(int channel) const {
    // Each channel reads the noise along a line of its own, off the lattice (where the noise is 0).
    auto x = static_cast<float>(noisePhase_);
    float y = 0.5f + static_cast<float>(channel) * 3.17f;
    float z = 0.29f + static_cast<float>(noise.seed & 255) * 1.37f;
    return stb_perlin_noise3(x, y, z, 0, 0, 0);
}

Vec3 VirtualCamera::NoisePositionOffset() const {
    if (!noise.active()) return Vec3(0);
    return noise.amplitudeGain * noise.positionAmplitude * Vec3(NoiseAt(0), NoiseAt(1), NoiseAt(2));
}

Vec3 VirtualCamera::NoiseRotationOffset() const {
    if (!noise.active()) return Vec3(0);
    return noise.amplitudeGain * noise.rotationAmplitude * Vec3(NoiseAt(3), NoiseAt(4), NoiseAt(5));
}

}  // namespace engine
