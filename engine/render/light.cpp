/*
 * Keeps the engine's Renderer informed of which lights are enabled.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

void Light::OnEnable() {
    engine().Get<Renderer>().Register(this);
}

void Light::OnDisable() {
    // A missing renderer is tolerated here, unlike in OnEnable.
    if (auto* r = engine().FindService<Renderer>()) r->Unregister(this);
}

}  // namespace engine
