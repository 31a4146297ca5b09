#pragma once
// InFrontOfLevel: keeps a world-space label or bar drawn over the level. The level's walls are a slab
// around the plane of play (z from -0.5 to 0.5) and crushed cubes fall in front of it, so a label in the
// plane would be cut where it reaches over a wall. Every frame, after whatever placed the label, its
// world z is set to `z`, between the level and the camera; the orthographic level camera shows it at
// the same place on screen.
//
// With `keepInView`, the label also stays inside the main camera's view sideways: it rides with its
// parent at the local position it started at, and slides in from the edge when that would run off.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class WorldText;
}

namespace game {

class InFrontOfLevel : public engine::Component {
public:
    float z = DEFAULT_Z;
    bool keepInView = false;
    float viewMargin = 0.15f;  // world units kept free at the view's sides

    // In front of the walls (0.5) and of the crushed cubes (1.5, one unit deep).
    static constexpr float DEFAULT_Z = 2.5f;

    void Start() override;
    void LateUpdate() override { Place(); }
    // Puts the label where LateUpdate would, at once: for the frame a label is made in, before it has
    // started (a pop raised by a hit would otherwise show one frame at its raw point, off the view).
    void Place();

    // The centre x that keeps a label `halfWidth` wide inside a view `halfView` wide around `viewX`,
    // `margin` from its sides (the view's centre when the label is wider than the room).
    static float ClampIntoView(float x, float halfWidth, float viewX, float halfView, float margin);

private:
    void Settle();

    bool settled_ = false;
    engine::Vec3 restLocal_{0, 0, 0};
    engine::Ref<engine::WorldText> text_;
};

}  // namespace game
