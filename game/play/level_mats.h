#pragma once
// LevelMats: the material set of one block of five levels (outline walls, background, platforms).
#include <memory>

namespace engine {
class Material;
}

namespace game {

struct LevelMats {
    std::shared_ptr<const engine::Material> aroundWallsMat;
    std::shared_ptr<const engine::Material> backgroundMat;
    std::shared_ptr<const engine::Material> platformNoOutlineMat;
};

}  // namespace game
