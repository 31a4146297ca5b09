/*
 * Copies the orthographic size of the parent's camera to this object's camera late in each frame,
 * after the ordinary updates.
 */
#include "game/combat/main_camera_tracker.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

RECOIL_COMPONENT(game::MainCameraTracker, "MainCameraTracker", t) {}

namespace game {

void MainCameraTracker::Start() {
    thisCamera = GetComponent<engine::Camera>();
    engine::SceneObject* parent = object().parent();
    // Looked up once, on the direct parent only; without a camera there, LateUpdate does nothing.
    trackingCamera = parent ? parent->GetComponent<engine::Camera>() : nullptr;
}

void MainCameraTracker::LateUpdate() {
    engine::Camera* own = thisCamera.get();
    engine::Camera* tracked = trackingCamera.get();
    if (!own || !tracked) return;
    if (own->orthographicSize != tracked->orthographicSize) own->orthographicSize = tracked->orthographicSize;
}

}  // namespace game
