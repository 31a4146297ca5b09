#pragma once
// Camera-facing strips through a list of points, shared by lines and trails.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh.h"

namespace engine {

struct RibbonStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
};

// Rebuilds `mesh` as a strip through world points `points` (first = start), facing the camera.
// Fewer than two points leave an empty mesh.
void BuildRibbon(Mesh& mesh, const std::vector<Vec3>& points, const RibbonStyle& style,
                 const DrawContext& context);

}  // namespace engine
