/*
 * Collects weights on a wall and turns their count into a label, a bend angle and a colour until
 * the wall breaks. AddWeight is the way in: it records the weight, has ShowLoad redraw the load,
 * then calls Break once the count reaches breakPoint. The weights list is the only load state, and
 * isDemolished closes the wall for good. Break ends by destroying the wall's object, so nothing
 * may rely on the wall after it.
 */
#include "game/combat/bend_wall_controller.h"

#include <algorithm>
#include <string>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/fx/bend_deformer.h"
#include "engine/fx/fracturable.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "game/combat/weight_controller.h"
#include "game/core/pelko_extensions.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

namespace {

// The shaded faces follow the main colour, a quarter darker, as on every toon surface of the game.
constexpr float SHADE_DARKENING = 0.25f;

void Paint(engine::MeshRenderer& renderer, engine::Color color) {
    engine::Material& m = renderer.material();
    const engine::Color shade = PelkoExtensions::Darker(color, SHADE_DARKENING);
    m.SetColor("_BaseColor", color);
    m.SetColor("_ColorDimCurve", shade);
    m.SetColor("_ColorDim", shade);
}

}  // namespace

// Out-of-range loads are clamped first. One weight of three gives red 0.75 and green 0.25; a full
// load gives 0.25 and 0.75, which still differs from BROKEN_COLOR.
engine::Color BendWallController::LoadColor(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    return {1 - 0.75f * a, 0.75f * a, 0, 1};
}

// Only the label is set here: angle and colour stay as the scene has them until the first weight
// lands.
void BendWallController::Start() {
    renderer = GetComponent<engine::MeshRenderer>();
    shatterBody = GetComponent<engine::Fracturable>();
    walltext = GetComponentInChildren<engine::WorldText>();
    if (walltext) walltext->SetText(std::to_string(breakPoint));
}

void BendWallController::AddWeight(WeightController& weight) {
    if (isDemolished) return;
    // The same weight may report several contacts with the wall; without this check it would be
    // counted for each.
    for (const auto& w : weights)
        if (w.get() == &weight) return;
    weights.emplace_back(&weight);
    weight.wall = this;
    ShowLoad();
    // Checked after ShowLoad, so the last weight is shown as a full load before the break.
    if (static_cast<int>(weights.size()) >= breakPoint) Break();
}

void BendWallController::ShowLoad() {
    const int n = static_cast<int>(weights.size());
    if (walltext) walltext->SetText(std::to_string(std::max(0, breakPoint - n)));
    // A break point of 0 or less breaks at the first weight; the load reads full.
    const float share = breakPoint > 0 ? static_cast<float>(n) / static_cast<float>(breakPoint) : 1.0f;
    // Linear between the two ends: with the default range and breakPoint 3, the angles are -22,
    // -41 and -60 degrees for one, two and three weights.
    if (bender) bender->SetAngle(bendRange.x + (bendRange.y - bendRange.x) * share);
    if (renderer) Paint(*renderer, LoadColor(share));
}

void BendWallController::Break() {
    // Lets go of the weights first, so that none still names a wall that is about to go.
    for (auto& w : weights)
        if (w) w->wall = nullptr;
    weights.clear();
    // Set before the calls below, so a weight added in the course of them is turned away by
    // AddWeight.
    isDemolished = true;
    if (renderer) Paint(*renderer, BROKEN_COLOR);

    if (shatterBody) shatterBody->Demolish();
    // Told while the wall still exists, since it is handed the pointer itself.
    if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->HandleBendWallBreak(this);
    if (shatterBody) {
        for (const engine::Ref<engine::Fracturable>& fragment : shatterBody->fragments()) {
            if (!fragment) continue;
            engine::SceneObject& piece = fragment->object();
            // A piece that carries a copy of this component would take weights as a wall of its
            // own; the tag goes for the same reason.
            for (BendWallController* copy : piece.GetComponents<BendWallController>()) engine::Destroy(copy);
            piece.SetTag("Untagged");
            piece.transform().SetLocalScale(piece.transform().localScale() * PIECE_SCALE);
            // The tween ends about two seconds later, when the piece may already be gone; the
            // handle then reads as null.
            engine::Ref<engine::SceneObject> ref(&piece);
            engine::ScaleTo(piece, PIECE_SHRINK_SCALE, PIECE_SHRINK_DURATION)
                .SetDelay(PIECE_SHRINK_DELAY)
                .OnComplete([ref] {
                    if (ref) engine::Destroy(ref.get());
                });
        }
    }
    engine::Destroy(&object());
}

}  // namespace game

RECOIL_COMPONENT(game::BendWallController, "BendWallController", t) {
    t.Field("bender", &game::BendWallController::bender);
    t.Field("breakPoint", &game::BendWallController::breakPoint);
}
