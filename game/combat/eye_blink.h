#pragma once
// EyeBlink: a character's two eyes close and open now and then. The first blink comes 1 s after the
// component starts; each blink schedules the next after a whole number of seconds from 1 to 4.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Transform;
}

namespace game {

class EyeBlink : public engine::Component {
public:
    engine::Ref<engine::SceneObject> eye1;
    engine::Ref<engine::SceneObject> eye2;

    static constexpr float FIRST_BLINK_DELAY = 1;
    static constexpr float CLOSED_SCALE_Y = 0.01f;
    static constexpr float CLOSE_DURATION = 0.2f;
    static constexpr int MIN_GAP = 1;  // seconds between blinks, whole numbers from MIN_GAP to MAX_GAP
    static constexpr int MAX_GAP = 4;

    void Start() override;
    // Called by name through the delayed call.
    void Blink();
};

}  // namespace game
