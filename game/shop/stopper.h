#pragma once
// FortuneWheel::Stopper: the prize wheel's pointer. Its 2D trigger meets the "PinPoint" trigger of each
// sector as the wheel turns: the pointer ticks (its animator's "isPlay") and the header above the wheel
// shows the prize of the sector passing under it.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace game::FortuneWheel {

class Stopper : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    engine::Ref<engine::Animator> anim;  // found when it starts
};

}  // namespace game::FortuneWheel
