// Template and scene names of the camera rig's components and records.
#include "engine/assets/registry.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/virtual_camera.h"

RECOIL_RECORD(engine::CameraFollow, "CameraFollow", t) {
    // Time constants in seconds along the virtual camera's own axes, not the world's. At 0.5, a
    // step of 0.5 s covers about 63% of the remaining distance; 0 or less covers all of it at
    // once.
    t.Field("xDamping", &engine::CameraFollow::xDamping);
    t.Field("yDamping", &engine::CameraFollow::yDamping);
    t.Field("zDamping", &engine::CameraFollow::zDamping);
    t.Field("realTime", &engine::CameraFollow::realTime);
}

RECOIL_RECORD(engine::CameraNoise, "CameraNoise", t) {
    t.Field("amplitudeGain", &engine::CameraNoise::amplitudeGain);
    // Multiplies frequency; at 0 the noise phase stands still.
    t.Field("frequencyGain", &engine::CameraNoise::frequencyGain);
    t.Field("positionAmplitude", &engine::CameraNoise::positionAmplitude);
    t.Field("rotationAmplitude", &engine::CameraNoise::rotationAmplitude);
    t.Field("frequency", &engine::CameraNoise::frequency);
    // Only the low 8 bits count, so 256 gives the same noise as 0.
    t.Field("seed", &engine::CameraNoise::seed);
    t.Field("realTime", &engine::CameraNoise::realTime);
}

RECOIL_COMPONENT(engine::VirtualCamera, "VirtualCamera", t) {
    // Writing the field alone does not call VirtualCameras::Raise; SetPriority does both.
    t.Field("priority", &engine::VirtualCamera::priority);
    t.Field("followTarget", &engine::VirtualCamera::followTarget);
    t.Field("followOffset", &engine::VirtualCamera::followOffset);
    t.Field("orthographicSize", &engine::VirtualCamera::orthographicSize);
    t.Field("follow", &engine::VirtualCamera::follow);
    t.Field("noise", &engine::VirtualCamera::noise);
}

// No fields: the brain's only member, live_, is set by Pose at run time.
RECOIL_COMPONENT(engine::CameraBrain, "CameraBrain", t) {}
