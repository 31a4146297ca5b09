/*
 * Moves a label to a fixed world z each frame and, when asked, keeps it inside the camera's view
 * sideways. Place does the work, from LateUpdate or from a direct call, and first has Settle
 * record the starting local position once.
 */
#include "game/ui/in_front_of_level.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"

RECOIL_COMPONENT(game::InFrontOfLevel, "InFrontOfLevel", t) {
    t.Field("z", &game::InFrontOfLevel::z);
    t.Field("keepInView", &game::InFrontOfLevel::keepInView);
    t.Field("viewMargin", &game::InFrontOfLevel::viewMargin);
}

namespace game {

void InFrontOfLevel::Start() {
    Settle();
}

void InFrontOfLevel::Settle() {
    // Place can run before Start, so whichever comes first records the rest position. A second
    // recording would take an already shifted position as the rest.
    if (settled_) return;
    settled_ = true;
    restLocal_ = transform().localPosition();
    text_ = GetComponent<engine::WorldText>();
}

float InFrontOfLevel::ClampIntoView(float x, float halfWidth, float viewX, float halfView, float margin) {
    const float room = halfView - margin - halfWidth;
    // Without this exit the lower bound could exceed the upper one, which std::clamp does not
    // allow. With halfView 5, margin 0.15 and halfWidth 1 the room is 3.85, so around viewX 0 an x
    // of 4.5 becomes 3.85.
    if (room <= 0) return viewX;
    return std::clamp(x, viewX - room, viewX + room);
}

void InFrontOfLevel::Place() {
    Settle();
    engine::Vec3 p = transform().position();
    if (keepInView) {
        engine::SceneObject* parent = object().parent();
        // Starts again from the rest position, so last frame's clamping does not build up and the
        // label returns once there is room.
        p = parent ? parent->transform().TransformPoint(restLocal_) : restLocal_;
        const engine::Camera* camera = engine::Camera::Main();
        if (camera && camera->orthographic) {
            float halfWidth = 0;
            if (engine::WorldText* text = text_.get())
                halfWidth = text->bounds().extents.x * std::fabs(transform().lossyScale().x);
            const float halfView = camera->orthographicSize * camera->aspect();
            p.x = ClampIntoView(p.x, halfWidth, camera->transform().position().x, halfView, viewMargin);
        }
    }
    p.z = z;
    transform().SetPosition(p);
}

}  // namespace game
