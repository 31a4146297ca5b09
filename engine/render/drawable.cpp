/*
 * Handles a drawable's registration with the Renderer, its sorting depth and the estimate of its
 * size on screen.
 */
#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

float DrawContext::ScreenSize(const Bounds& local, const Mat4& model) const {
    // Written as a negation so that NaN also counts as unknown.
    if (!(pixelsPerUnit > 0)) return 0;
    // The model matrix's first three columns are the scaled axes, so their longest length is the
    // largest scale.
    float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    float side = 2 * std::max({local.extents.x, local.extents.y, local.extents.z}) * scale;
    float pixels = side * pixelsPerUnit;
    if (!orthographic) {
        Vec3 center = Vec3(model * Vec4(local.center, 1));
        // Nearer than a tenth of its own size counts as that near: it fills the view anyway.
        float depth = std::max(glm::dot(center - cameraPosition, cameraForward), side * 0.1f);
        pixels /= depth;
    }
    return pixels;
}

void Drawable::OnEnable() {
    engine().Get<Renderer>().Register(this);
}

void Drawable::OnDisable() {
    if (auto* r = engine().FindService<Renderer>()) r->Unregister(this);
}

void Drawable::Place(DrawItem& item, const DrawContext& context, Vec3 at) const {
    item.sortingOrder = sortingOrder;
    // Distance along the camera's forward axis, not straight-line distance; it is negative behind
    // the camera.
    item.viewDepth = glm::dot(at - context.cameraPosition, context.cameraForward);
}

}  // namespace engine
