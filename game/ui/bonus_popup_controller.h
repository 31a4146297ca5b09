#pragma once
// BonusPopupController: the offer shown when the fighter enters the bonus portal. "Enter" asks for a
// rewarded video that opens the bonus room (a granted video closes the pop-up; one that is not leaves it
// open), "lose it" closes the pop-up and play goes on.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
}

namespace game {

class BonusPopupController : public engine::Component {
public:
    engine::Ref<engine::Button> buttonLoseIt;
    engine::Ref<engine::Button> buttonEnter;

    void Start() override;
    // Closes the pop-up through the screen manager.
    void Close();
    // Asks for the bonus room's video.
    void Enter();
};

}  // namespace game
