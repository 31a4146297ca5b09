#pragma once
// DunkTankController: the dunk tank of an arena match: a character perched over a tank of water and
// the target that sinks it. Activate drops the seat, lets the character fall in and splashes.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class ParticleSystem;
class Ragdoll;
class SceneObject;
}  // namespace engine

namespace game {

class TargetController;

class DunkTankController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> topPart;  // removed when the tank is sunk
    engine::Ref<engine::Ragdoll> dunkedRagdoll;
    engine::Ref<engine::ParticleSystem> particle;  // the splash
    engine::Ref<TargetController> target;

    void Activate();
};

}  // namespace game
