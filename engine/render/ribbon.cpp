/*
 * Turns a list of points into a flat strip that faces the camera, with two vertices per point and
 * two triangles per gap. One walk measures the whole length; a second places the vertices,
 * blending width and color by the share of length covered. The strip depends on the camera, so it
 * has to be rebuilt when the view changes.
 */
#include "engine/render/ribbon.h"

#include <algorithm>

namespace engine {

void BuildRibbon(Mesh& mesh, const std::vector<Vec3>& points, const RibbonStyle& style,
                 const DrawContext& context) {
    mesh.ClearForRebuild();
    auto& v = mesh.editVertices();
    auto& n = mesh.editNormals();
    auto& uv = mesh.editUVs();
    auto& col = mesh.editColors();
    auto& tri = mesh.editTriangles(0);
    std::size_t count = points.size();
    if (count >= 2) {
        float total = 0;
        for (std::size_t i = 1; i < count; ++i) total += glm::length(points[i] - points[i - 1]);
        float along = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) along += glm::length(points[i] - points[i - 1]);
            // Points at 0, 1 and 4 m give t = 0, 0.25 and 1. If all points coincide, the index
            // stands in for length.
            float t = total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(count - 1);
            // The direction runs between both neighbours, which smooths bends; the ends use their
            // one neighbour.
            Vec3 a = points[i == 0 ? 0 : i - 1], b = points[std::min(i + 1, count - 1)];
            Vec3 tangent = b - a;
            float len = glm::length(tangent);
            tangent = len > 1e-6f ? tangent / len : context.cameraRight;
            Vec3 toCamera =
                context.orthographic ? -context.cameraForward : context.cameraPosition - points[i];
            Vec3 side = glm::cross(tangent, toCamera);
            float sl = glm::length(side);
            // A segment pointing straight at the camera has no sideways direction, so camera up is
            // used.
            side = sl > 1e-6f ? side / sl : context.cameraUp;
            float width = style.startWidth + (style.endWidth - style.startWidth) * t;
            Color c = Lerp(style.startColor, style.endColor, t);
            Vec3 half = side * (width * 0.5f);
            Vec3 normal = -context.cameraForward;
            v.push_back(points[i] - half);
            v.push_back(points[i] + half);
            n.push_back(normal);
            n.push_back(normal);
            uv.push_back({t, 0});
            uv.push_back({t, 1});
            col.push_back(c);
            col.push_back(c);
            if (i + 1 < count) {
                auto k = static_cast<std::uint32_t>(i * 2);
                tri.insert(tri.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
            }
        }
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

}  // namespace engine
