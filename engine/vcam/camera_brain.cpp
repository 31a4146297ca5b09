/*
 * Copies the live virtual camera's pose and lens size onto this object's transform and Camera.
 * Enabling registers the brain with the VirtualCameras service, for which Pose exists; disabling
 * unregisters it. Noise goes onto the copy, so the virtual camera's own transform stays unshaken.
 */
#include "engine/vcam/camera_brain.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/vcam/virtual_camera.h"
#include "engine/vcam/virtual_cameras.h"

namespace engine {

void CameraBrain::OnEnable() {
    engine().Get<VirtualCameras>().Register(this);
}

void CameraBrain::OnDisable() {
    if (auto* rig = engine().FindService<VirtualCameras>()) rig->Unregister(this);
}

void CameraBrain::Pose(VirtualCamera* shot) {
    live_ = shot;
    // live_ is already null here, so live() reports no shot while the real camera keeps its last
    // pose.
    if (!shot) return;
    const Transform& from = shot->transform();
    Quat rotation = from.rotation();
    Vec3 position = from.position() + rotation * shot->NoisePositionOffset();
    if (shot->noise.active()) rotation = rotation * EulerToQuat(shot->NoiseRotationOffset());
    transform().SetPositionAndRotation(position, rotation);
    if (auto* camera = GetComponent<Camera>()) camera->orthographicSize = shot->orthographicSize;
}

}  // namespace engine
