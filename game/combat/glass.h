#pragma once
// Glass: a pane (tagged "Glass", with its own Fracturable) that a shot or a blast shatters. Panes lean
// back a little and stand at a slight random angle, which catches the light; ice keeps the angle it was
// placed at. Its fragments fall and hurt the enemies they land on.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class Glass : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tutorialText;  // optional hint, shown until the pane breaks

    void Start() override;
    // The pane has been shattered (by whoever demolished its fracture body).
    void Breaked();

    static constexpr float TILT = 6;      // degrees back about x
    static constexpr float MAX_TURN = 6;  // degrees either way about y
};

}  // namespace game
