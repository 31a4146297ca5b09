/*
 * Registers rectangles with the UI service while enabled and tests pairs of them for overlap.
 * Overlaps takes the world corners of both and looks for an axis that separates them, which also
 * works for rotated rectangles.
 */
#include "engine/ui/collider_2d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine {

void Collider2D::OnEnable() {
    engine().Get<UI>().Register(this);
}

void Collider2D::OnDisable() {
    if (auto* ui = engine().FindService<UI>()) ui->Unregister(this);
}

void Collider2D::WorldCorners(Vec2 out[4]) {
    auto* rt = GetComponent<RectTransform>();
    // Without a RectTransform the base is a unit square around the origin.
    UIRect r = rt ? rt->rect() : UIRect{-0.5f, -0.5f, 1, 1};
    if (rt) rt->ApplyChain();
    // Both sides of `size` must be positive to count; (50, 0) falls back to the whole rectangle.
    Vec2 half = (size.x > 0 && size.y > 0 ? size : r.size()) * 0.5f;
    Vec2 c = r.center() + offset;
    const Vec2 local[4] = {{c.x - half.x, c.y - half.y},
                           {c.x + half.x, c.y - half.y},
                           {c.x + half.x, c.y + half.y},
                           {c.x - half.x, c.y + half.y}};
    for (int i = 0; i < 4; ++i) {
        Vec3 w = transform().TransformPoint({local[i].x, local[i].y, 0});
        out[i] = {w.x, w.y};
    }
}

namespace {

// Separating axes of two convex quads (their edge normals).
bool Separated(const Vec2* a, const Vec2* b) {
    for (int i = 0; i < 4; ++i) {
        Vec2 e = a[(i + 1) % 4] - a[i];
        Vec2 n(-e.y, e.x);
        // An edge of almost no length gives no usable axis.
        if (glm::dot(n, n) < 1e-12f) continue;
        float aMin = 1e30f, aMax = -1e30f, bMin = 1e30f, bMax = -1e30f;
        for (int k = 0; k < 4; ++k) {
            float pa = glm::dot(a[k], n), pb = glm::dot(b[k], n);
            aMin = std::min(aMin, pa);
            aMax = std::max(aMax, pa);
            bMin = std::min(bMin, pb);
            bMax = std::max(bMax, pb);
        }
        // Strict comparison, so rectangles that just touch count as overlapping.
        if (aMax < bMin || bMax < aMin) return true;
    }
    return false;
}

}  // namespace

bool Collider2D::Overlaps(Collider2D& other) {
    Vec2 a[4], b[4];
    WorldCorners(a);
    other.WorldCorners(b);
    // Each call tries only the edge normals of its first quad, so both orders are needed.
    return !Separated(a, b) && !Separated(b, a);
}

}  // namespace engine
