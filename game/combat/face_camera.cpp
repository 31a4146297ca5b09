/*
 * Turns the object to the main camera late in the frame, then half round about its own y axis;
 * without a camera its rotation stays.
 */
#include "game/combat/face_camera.h"

#include "engine/assets/registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

RECOIL_COMPONENT(game::FaceCamera, "FaceCamera", t) {}

namespace game {

void FaceCamera::LateUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    transform().LookAt(camera->transform().position());
    transform().Rotate(engine::Vec3(0, 180, 0), engine::Space::Self);
}

}  // namespace game
