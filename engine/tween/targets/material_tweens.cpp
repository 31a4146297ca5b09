/*
 * Tweens one property of one material slot on a mesh renderer. Each public function has Property
 * check the slot and bundle renderer, name and slot, then passes Make a getter and a setter that
 * each hold their own copy of that bundle. Neither closure keeps a Material: both call material()
 * on every use, which looks the slot up again. Make registers the pair with the engine's tween
 * service and sets the renderer as target.
 */
#include "engine/tween/targets/material_tweens.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// What a material tween carries: the renderer (its target, so never dangling while the tween runs), the
// property name (made once; lookups take it by reference) and the slot.
struct MaterialProperty {
    MeshRenderer* renderer;
    std::string name;
    int slot;

    // The renderer's own copy of the slot, made on first use.
    Material& material() const {
        if (slot <= 0) return renderer->material();
        // The slot count is read on each call because it can shrink after Property checked it:
        // slot 3 with two slots left gives index 1.
        int index = std::min(slot, renderer->materialCount() - 1);
        if (index <= 0) return renderer->material();
        // Called for its effect, not its result: without the renderer's own copies, the cast below
        // would open a shared material to writing.
        if (!renderer->hasOwnMaterial(index)) renderer->materials();
        // The slot now holds the renderer's own (mutable) copy; DrawnMaterial only hands it out as const.
        return const_cast<Material&>(*renderer->DrawnMaterial(index));
    }
};

MaterialProperty Property(MeshRenderer& renderer, std::string name, int slot) {
    if (slot < 0 || slot >= renderer.materialCount()) {
        Log::Error("Material tween on " + renderer.object().name() + ": no material slot " +
                   std::to_string(slot) + " (" + std::to_string(renderer.materialCount()) +
                   " slots), using the last");
        // Clamping goes to the nearer end: with three slots, 5 becomes 2, while -1 becomes 0, the
        // first slot.
        slot = std::clamp(slot, 0, renderer.materialCount() - 1);
    }
    return {&renderer, std::move(name), slot};
}

// T has to be named by the caller, since it fixes the type the service interpolates; G and S are
// deduced from the closures.
template <class T, class G, class S>
Tween& Make(MeshRenderer& renderer, G get, S set, T end, float duration) {
    return Tweens::Of(renderer.engine())
        .To<T>(std::move(get), std::move(set), end, duration)
        .SetTarget(&renderer);
}

}  // namespace

Tween& MaterialColorTo(MeshRenderer& renderer, std::string property, Color to, float duration, int slot) {
    MaterialProperty p = Property(renderer, std::move(property), slot);
    return Make<Color>(
        renderer, [p] { return p.material().GetColor(p.name); },
        [p](Color c) { p.material().SetColor(p.name, c); }, to, duration);
}

Tween& MaterialFadeTo(MeshRenderer& renderer, std::string property, float alpha, float duration, int slot) {
    MaterialProperty p = Property(renderer, std::move(property), slot);
    return Make<float>(
        renderer, [p] { return p.material().GetColor(p.name).a; },
        [p](float a) {
            Material& m = p.material();
            // The colour is read afresh on each update and only its alpha replaced, so a colour
            // tween on the same property can run alongside without its red, green and blue being
            // overwritten.
            Color c = m.GetColor(p.name);
            c.a = a;
            m.SetColor(p.name, c);
        },
        alpha, duration);
}

Tween& MaterialFloatTo(MeshRenderer& renderer, std::string property, float to, float duration, int slot) {
    MaterialProperty p = Property(renderer, std::move(property), slot);
    return Make<float>(
        renderer, [p] { return p.material().GetFloat(p.name); },
        [p](float v) { p.material().SetFloat(p.name, v); }, to, duration);
}

Tween& MaterialOffsetTo(MeshRenderer& renderer, std::string property, Vec2 to, float duration, int slot) {
    MaterialProperty p = Property(renderer, std::move(property), slot);
    return Make<Vec2>(
        renderer, [p] { return p.material().GetTextureOffset(p.name); },
        [p](Vec2 v) { p.material().SetTextureOffset(p.name, v); }, to, duration);
}

Tween& MaterialTilingTo(MeshRenderer& renderer, std::string property, Vec2 to, float duration, int slot) {
    MaterialProperty p = Property(renderer, std::move(property), slot);
    return Make<Vec2>(
        renderer, [p] { return p.material().GetTextureScale(p.name); },
        [p](Vec2 v) { p.material().SetTextureScale(p.name, v); }, to, duration);
}

}  // namespace engine
