#pragma once
// CameraBrain: sits on the object of a real Camera and poses it from the live virtual camera once per
// frame, after every LateUpdate (so targets moved in LateUpdate are seen the same frame): position and
// rotation of the virtual camera with its noise on top, and its lens size. Nothing changes while no
// virtual camera is live.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    // The virtual camera shown in the last update (null before the first or when none is live).
    VirtualCamera* live() const { return live_.get(); }

    void OnEnable() override;
    void OnDisable() override;

    // Internal, for VirtualCameras: poses the camera from `shot` (may be null).
    void Pose(VirtualCamera* shot);

private:
    Ref<VirtualCamera> live_;
};

}  // namespace engine
