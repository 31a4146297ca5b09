#pragma once
// PracticeRoom: a walled room with things to shoot (glass, a column of crushable cubes, loose crates,
// blocks) and the player's fighter in it, holding the chosen weapon; the play state is set in game and
// the level camera follows the fighter. Built when the component starts, after the game scene's
// managers exist.
#include <string>

#include "engine/core/component.h"

namespace tools {

class PracticeRoom : public engine::Component {
public:
    std::string weapon = "Pistol";
    void Start() override;
};

}  // namespace tools
