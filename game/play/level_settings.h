#pragma once
// LevelSettings: the root component of a hand-made level template. It names the level's parts by kind
// and dresses them with the block's materials when it is created.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class LevelSettings : public engine::Component {
public:
    // Dresses the level with the material set of the level being played.
    void Awake() override;

    engine::Ref<engine::SceneObject> spawnPoints;
    engine::Ref<engine::SceneObject> failZones;  // its direct children are the fail zones, in child order
    engine::Ref<engine::SceneObject> winZone;    // the finish line, with a text label below it
    engine::Ref<engine::SceneObject> playerPos;  // where the player is placed
    std::vector<engine::Ref<engine::MeshRenderer>> outlineWalls;
    std::vector<engine::Ref<engine::MeshRenderer>> backgroundWalls;
    std::vector<engine::Ref<engine::MeshRenderer>> platforms;
    std::vector<engine::Ref<engine::MeshRenderer>> otherParts;
    // Filled when the component is created: every renderer that slow motion darkens.
    std::vector<engine::Ref<engine::MeshRenderer>> blackOutMats;
    std::shared_ptr<const engine::Material> outlineWallMat;
    std::shared_ptr<const engine::Material> platformMat;
    std::shared_ptr<const engine::Material> backgroundMat;
};

}  // namespace game
