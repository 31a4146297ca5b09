/*
 * Moves an object to a world point, choosing between its anchored position and its plain
 * transform.
 */
#include "game/ui/ui_placement.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void PlaceAtWorldPoint(engine::SceneObject& object, engine::Vec3 world) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    engine::SceneObject* parent = object.parent();
    if (!rect || !parent) {
        object.transform().SetPosition(world);
        return;
    }
    // Brings the rectangles up to date first, so that the parent transform and layoutPosition read
    // below are current.
    rect->ApplyChain();
    const engine::Vec3 local = parent->transform().InverseTransformPoint(world);
    // Adds the remaining distance in the parent's space: target x 120 with the layout at 100 turns
    // an anchored x of 30 into 50.
    rect->anchoredPosition += engine::Vec2(local.x, local.y) - rect->layoutPosition();
    rect->Apply();
    // Keeps the x and y the layout has just written and replaces only z.
    engine::Vec3 p = object.transform().localPosition();
    object.transform().SetLocalPosition({p.x, p.y, local.z});
}

}  // namespace game
