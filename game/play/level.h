#pragma once
// Level: the root component of a generated level template. The generator fills the object lists when
// it makes the template; SetupLevel dresses the level with its block's materials when it is built.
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

class Level : public engine::Component {
public:
    // Dresses the level with the material set of the level being played: the outline goes on the
    // "OuterWall" layer, outline, background and platforms get their materials and join blackOutMats.
    void SetupLevel();

    // Fail zones in order; the first is the first to be switched off.
    std::vector<engine::Ref<engine::SceneObject>> failZoneObjects;
    // Platforms, each with a mesh renderer (the start platform first).
    std::vector<engine::Ref<engine::SceneObject>> platformObjects;
    engine::Ref<engine::SceneObject> outlineObject;         // outline wall mesh
    engine::Ref<engine::SceneObject> backgroundObject;      // background mesh
    engine::Ref<engine::SceneObject> winZoneObject;         // the finish line, with a text label below it
    engine::Ref<engine::SceneObject> playerPlatformObject;  // start platform, hidden when the level starts
    // Renderers that slow motion darkens; the template may already hold some.
    std::vector<engine::Ref<engine::MeshRenderer>> blackOutMats;
    // Set by the dressing from the level's material set.
    std::shared_ptr<const engine::Material> wallMat;
    std::shared_ptr<const engine::Material> platformMat;
    std::shared_ptr<const engine::Material> backgroundMat;
};

}  // namespace game
