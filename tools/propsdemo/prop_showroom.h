#pragma once
// PropShowroom: a walled room holding every level prop and pickup, with the player's fighter hanging at
// the bottom so that coins have somewhere to fly. Once the game has built its first level the room
// takes its place; then the props are set off one after another (glass, chest, barrel, gold, rope, the
// cubes over the bend wall), as shots would, so that a run with --frames N and --screenshot shows any
// moment of it (PROPSDEMO_FREEZE_AT=seconds stops time there; PROPSDEMO_ROOM=hazards shows the
// pads, spikes, goo, pickups and decoration instead).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace tools {

class PropShowroom : public engine::Component {
public:
    void Update() override;

private:
    void Build();
    void Act(float t);

    bool built_ = false;
    float age_ = 0;
    int nextAct_ = 0;
    engine::Ref<engine::SceneObject> world_;
    engine::Ref<engine::SceneObject> focus_;
    engine::Ref<engine::SceneObject> glass_, chest_, barrel_, gold_, rope_;
    std::vector<engine::Ref<engine::SceneObject>> cubes_;
};

}  // namespace tools
