/*
 * Turns a list of points into one ribbon mesh and queues a single draw for it. CollectDraws
 * rebuilds that mesh on each call, so edits to points, widths or colours need no change flag.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/ribbon.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list.
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) {
    if (positions.size() < 2) return;
    world_.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        world_[i] = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
    }
    BuildRibbon(mesh_, world_, {startWidth, endWidth, startColor, endColor}, context);
    DrawItem item;
    // The item refers to this object's own mesh, which the next CollectDraws call overwrites.
    item.mesh = &mesh_;
    item.material = material ? material.get() : Material::DefaultSprite().get();
    Place(item, context, mesh_.bounds().center);
    out.push_back(item);
}

}  // namespace engine
