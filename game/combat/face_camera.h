#pragma once
// FaceCamera: turns a world-space label towards the main camera every frame, so it reads the right way
// round whatever its parent does (the readable side of world text faces away from its forward axis).
#include "engine/core/component.h"

namespace game {

class FaceCamera : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
