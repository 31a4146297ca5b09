/*
 * Picks one camera for all brains each frame, then steps every registered camera, then poses each
 * brain, so a brain reads poses already moved this frame. Registering and explicit raises draw
 * from one growing counter, and the larger stamp settles a tie. With no camera registered the
 * whole step is skipped, so the brains are not posed either.
 */
#include "engine/vcam/virtual_cameras.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/virtual_camera.h"

namespace engine {
namespace {

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Registering twice adds no second entry but does raise the camera again.
void VirtualCameras::Register(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
    Raise(camera);
}

void VirtualCameras::Unregister(VirtualCamera* camera) {
    Remove(cameras_, camera);
}

void VirtualCameras::Register(CameraBrain* brain) {
    if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.push_back(brain);
}

void VirtualCameras::Unregister(CameraBrain* brain) {
    Remove(brains_, brain);
}

void VirtualCameras::Raise(VirtualCamera* camera) {
    camera->NoteRaised(++stamp_);
}

VirtualCamera* VirtualCameras::Live() {
    VirtualCamera* best = nullptr;
    // Cameras changed since the last call are stamped in list order, so of two newly set to the
    // same priority the later one in the list wins.
    for (VirtualCamera* c : cameras_) {
        // A priority changed by writing the field counts as raised when it is first seen here.
        if (c->priority != c->seenPriority()) Raise(c);
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->raisedStamp() > best->raisedStamp())) {
            best = c;
        }
    }
    return best;
}

void VirtualCameras::OnAfterLateUpdate(Engine& engine) {
    if (cameras_.empty()) return;
    float dt = engine.time().deltaTime, realDt = engine.time().unscaledDeltaTime;
    VirtualCamera* live = Live();
    for (VirtualCamera* c : cameras_) {
        Engine::Guard("virtual camera", c, [c, dt, realDt] { c->StepRig(dt, realDt); });
    }
    for (CameraBrain* b : brains_) {
        Engine::Guard("camera brain", b, [b, live] { b->Pose(live); });
    }
}

}  // namespace engine
