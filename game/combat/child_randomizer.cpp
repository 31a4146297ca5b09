/*
 * Gives each direct child its own random scale, turn and tint, once at start, always relative to
 * what the child already has.
 */
#include "game/combat/child_randomizer.h"

#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void ChildRandomizer::Start() {
    std::vector<engine::SceneObject*> children;
    for (engine::Transform* t : transform().children()) children.push_back(&t->object());
    for (engine::SceneObject* child : children) {
        engine::Transform& t = child->transform();
        t.SetLocalScale(t.localScale() * engine::Random::Range(1.0f, MAX_SCALE));

        const float x = engine::Random::Range(-MAX_TURN, MAX_TURN);
        const float y = engine::Random::Range(-MAX_TURN, MAX_TURN);
        const float z = engine::Random::Range(-MAX_TURN, MAX_TURN);
        // Multiplied on the right, so the small turn is applied in the child's own frame, on top
        // of its placed rotation.
        t.SetLocalRotation(t.localRotation() * engine::EulerToQuat({x, y, z}));

        // Drawn before the renderer check, so a child without a renderer uses up as many random
        // numbers as one with it.
        const float v = engine::Random::Value();
        const float share = engine::Random::Range(0.0f, MAX_SHADE);
        if (auto* renderer = child->GetComponent<engine::MeshRenderer>()) {
            engine::Material& material = renderer->material();
            const engine::Color toward = v > 0.5f ? engine::Color::Black() : engine::Color::White();
            // A channel of 0.5 with share 0.1 becomes 0.45 toward black or 0.55 toward white.
            material.SetColor("_BaseColor", engine::Lerp(material.GetColor("_BaseColor"), toward, share));
        }
    }
}

}  // namespace game

RECOIL_COMPONENT(game::ChildRandomizer, "ChildRandomizer", t) {}
