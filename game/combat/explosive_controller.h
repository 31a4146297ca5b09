#pragma once
// ExplosiveController: an explosive barrel (tagged "Explosive"). Shot, it blows up once: panes of glass
// in reach shatter, enemies in reach are thrown and die, and the barrel bursts into pieces.
//
// Template: the barrel with a collider, a Fracturable and this component.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Fracturable;
}

namespace game {

class ExplosiveController : public engine::Component {
public:
    float explosiveRadius = 4;
    float explosionForce = 10;  // speed given at the centre, falling to nothing at the radius
    engine::Ref<engine::Fracturable> shatterBody;
    bool exploded = false;

    void Start() override;
    void Explode();

    static constexpr float EXPLOSION_VFX_DURATION = 4;
};

}  // namespace game
