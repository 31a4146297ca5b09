#pragma once
// AnimationEventController: receives the clip events of a character's animation controller. FeetTouch
// leaves a fading footprint (only for the player's character); Shoot releases the enemy's projectile.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class Enemy;

class AnimationEventController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> leftF;  // markers under the feet
    engine::Ref<engine::SceneObject> rightF;
    bool isPlayer = false;  // only the player's character leaves footprints
    engine::Ref<Enemy> enemy;

    static constexpr int LEFT_FOOT = 1;
    static constexpr float FOOTPRINT_FADE_DURATION = 2.9f;
    static inline const engine::Color FOOTPRINT_FADED{0, 0, 0, 0.05f};

    // The event's integer: 1 for the left foot, anything else for the right.
    void FeetTouch(int foot);
    void Shoot();
};

}  // namespace game
