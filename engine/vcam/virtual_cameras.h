#pragma once
// VirtualCameras: the engine service behind the camera rig. It knows every enabled virtual camera and
// brain, picks the live camera, and after every LateUpdate steps each virtual camera (follow, damping,
// noise) and then poses every brain's camera.
#include <cstdint>
#include <vector>

#include "engine/core/service.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

class VirtualCameras : public Service {
public:
    int order() const override { return -10; }  // before services that read the camera's pose
    void OnAfterLateUpdate(Engine& engine) override;

    // The live camera: highest priority, ties to the most recently raised; null when none is enabled.
    VirtualCamera* Live();
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

    void Register(VirtualCamera* camera);
    void Unregister(VirtualCamera* camera);
    void Register(CameraBrain* brain);
    void Unregister(CameraBrain* brain);
    void Raise(VirtualCamera* camera);

private:
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
