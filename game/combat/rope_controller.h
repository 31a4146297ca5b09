#pragma once
// RopeController: a rope holding a weight until a shot cuts it. Until then the rope, its slow-motion
// target and its blade are held at their places whatever hits them; the cut slices the rope at the
// shot's point, drops the weight (which then crushes the enemy it lands on) and leaves the pieces to fall.
//
// Template: a group whose children are the rope (this component, a Fracturable kinematic until the cut,
// a collider tagged "Rope"), the slow-motion target (a collider tagged "RopeSlowMoStarter"), the blade
// (a SliceBlade, inactive) and the weight (a kinematic body); optionally a hint label.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Fracturable;
class SceneObject;
class SliceBlade;
}  // namespace engine

namespace game {

class RopeController : public engine::Component {
public:
    engine::Ref<engine::Fracturable> shatterBody;
    bool isCut = false;
    engine::Ref<engine::SliceBlade> blade;
    engine::Ref<engine::SceneObject> bladeObject;
    engine::Ref<engine::SceneObject> weightObject;
    engine::Ref<engine::SceneObject> slowMoStarterObject;
    engine::Vec3 ropeLocalPos{0, 0, 0};
    engine::Vec3 slowMoStarterLocalPos{0, 0, 0};
    engine::Vec3 bladeLocalPos{0, 0, 0};
    engine::Quat ropeLocalQuaternion{1, 0, 0, 0};
    engine::Quat slowMoStarterLocalQuaternion{1, 0, 0, 0};
    engine::Quat bladeLocalQuaternion{1, 0, 0, 0};
    engine::Ref<engine::SceneObject> tutorialText;

    void Start() override;
    void Update() override;
    // Cuts the rope at `point`, once.
    void CutBy(engine::Vec3 point);

    // The rope among the children of `group` (the parent of what a shot struck); null when none.
    static RopeController* FindIn(engine::SceneObject* group);

    // The dropped weight kills what it lands on near its rope or near the player.
    static constexpr float WEIGHT_ENEMY_HIT_RATIO = 1.5f;
};

}  // namespace game
