#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/ribbon.h"

namespace engine {

void TrailRenderer::OnEnable() {
    Drawable::OnEnable();
    // A trail switched back on starts where its object is now, not where it was hidden.
    points_.clear();
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    double now = engine().time().time;
    auto old =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
    points_.erase(points_.begin(), old);
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::CollectDraws(const DrawContext& context, std::vector<DrawItem>& out) {
    strip_.clear();
    // Newest (the object itself while emitting) first, so the start values sit at the object.
    if (emitting) strip_.push_back(transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        if (!strip_.empty() && glm::length(strip_.back() - it->position) < 1e-6f) continue;
        strip_.push_back(it->position);
    }
    if (strip_.size() < 2) return;
    BuildRibbon(mesh_, strip_, {startWidth, endWidth, startColor, endColor}, context);
    DrawItem item;
    item.mesh = &mesh_;
    item.material = material ? material.get() : Material::DefaultSprite().get();
    Place(item, context, mesh_.bounds().center);
    out.push_back(item);
}

}  // namespace engine
