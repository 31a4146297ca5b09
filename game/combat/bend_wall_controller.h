#pragma once
// BendWallController: a wall (tagged "BendWall") that bends under the weights that land on it and breaks
// at its break point. Its label counts the weights still missing, its colour runs from red (empty) to
// green (broken), and its bend deformer from -3 degrees (empty) to -60 (full). At the break point the
// wall shatters, its pieces shrink away, the play state is told, and the wall's object goes.
//
// Template: a "BendWall" object with this component, a MeshRenderer (its own material shows the load),
// a Fracturable (the break), a WorldText below it (the count) and a BendDeformer (`bender`).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class BendDeformer;
class Fracturable;
class MeshRenderer;
class WorldText;
}  // namespace engine

namespace game {

class WeightController;

class BendWallController : public engine::Component {
public:
    engine::Vec2 bendRange{-3, -60};  // bend angle with no weight and with a full load
    engine::Ref<engine::BendDeformer> bender;
    std::int32_t breakPoint = 3;  // weights that break the wall
    std::vector<engine::Ref<WeightController>> weights;
    engine::Ref<engine::WorldText> walltext;
    engine::Ref<engine::Fracturable> shatterBody;
    bool isDemolished = false;
    engine::Ref<engine::MeshRenderer> renderer;

    void Start() override;
    // One more weight, counted once; it then rests on this wall. Ignored once the wall is broken.
    void AddWeight(WeightController& weight);

    // The wall's colour at a load of `a` (0 empty .. 1 full), and when broken.
    static engine::Color LoadColor(float a);
    static constexpr engine::Color BROKEN_COLOR{0, 1, 0, 1};
    // What the pieces of a broken wall do: shrink to 65 % at once, then to 1 % after a second.
    static constexpr float PIECE_SCALE = 0.65f;
    static constexpr float PIECE_SHRINK_DELAY = 1;
    static constexpr float PIECE_SHRINK_SCALE = 0.01f;
    static constexpr float PIECE_SHRINK_DURATION = 1;

private:
    void ShowLoad();
    void Break();
};

}  // namespace game
