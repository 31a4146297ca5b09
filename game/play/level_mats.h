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

namespace game {

// Index of the material set of level L (the level number, not the template number): one set per
// block of five levels, nine sets in a cycle.
inline int LevelMatsIndex(int level) {
    int block = (level - 1) / 5;
    int index = block % 9;
    return index < 0 ? index + 9 : index;
}

}  // namespace game
