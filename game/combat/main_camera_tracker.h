#pragma once
// MainCameraTracker: on an overlay camera that is a child of another camera; keeps its lens size equal
// to its parent's, so what the overlay draws stays in register through zooms.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class MainCameraTracker : public engine::Component {
public:
    engine::Ref<engine::Camera> trackingCamera;  // the parent's camera (taken when the scene starts)
    engine::Ref<engine::Camera> thisCamera;      // its own

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
