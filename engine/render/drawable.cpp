#include "engine/render/drawable.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void Drawable::OnEnable() {
    engine().Get<Renderer>().Register(this);
}

void Drawable::OnDisable() {
    if (auto* r = engine().FindService<Renderer>()) r->Unregister(this);
}

void Drawable::Place(DrawItem& item, const DrawContext& context, Vec3 at) const {
    item.sortingOrder = sortingOrder;
    item.viewDepth = glm::dot(at - context.cameraPosition, context.cameraForward);
}

}  // namespace engine
