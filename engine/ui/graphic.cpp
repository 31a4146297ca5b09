/*
 * Appends quads and fans to shared vertex arrays and gives every graphic its rectangle, hit test
 * and drawn colour. Shapes only ever append, so one builder can hold many of them until Clear,
 * which keeps the allocated storage for the next fill.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"

namespace engine {

void UIMeshBuilder::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

void UIMeshBuilder::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    // Empty or inverted rectangles add nothing, so a mirrored picture needs swapped texture
    // coordinates, not swapped corners.
    if (max.x <= min.x || max.y <= min.y) return;
    // Indices are relative to what is already stored: after 8 vertices a quad adds 8, 9, 10 and 8,
    // 10, 11.
    auto k = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(),
                     {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
    uvs.insert(uvs.end(), {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}});
    colors.insert(colors.end(), 4, color);
    indices.insert(indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

void UIMeshBuilder::Fan(const Vec2* points, const Vec2* fanUvs, int count, Color color) {
    if (count < 3) return;
    auto k = static_cast<std::uint32_t>(positions.size());
    for (int i = 0; i < count; ++i) {
        positions.emplace_back(points[i].x, points[i].y, 0);
        uvs.push_back(fanUvs[i]);
        colors.push_back(color);
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < count; ++i) {
        indices.insert(indices.end(),
                       {k, k + static_cast<std::uint32_t>(i), k + static_cast<std::uint32_t>(i + 1)});
    }
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() {
    if (!rect_) rect_ = GetComponent<RectTransform>();
    return rect_.get();
}

bool Graphic::HitsLocalPoint(Vec2 local) {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

Color Graphic::shownColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace engine
