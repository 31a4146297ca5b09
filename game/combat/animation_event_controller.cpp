/*
 * Turns clip events of a character's animation into effects in the game. A foot event of the
 * player places a print at that foot's marker and starts a colour tween whose end destroys the
 * print; a shoot event is passed on to the enemy, if one is set. Both handlers are registered by
 * name below, next to the fields.
 */
#include "game/combat/animation_event_controller.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/tween.h"
#include "game/combat/enemy.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

void AnimationEventController::FeetTouch(int foot) {
    if (!isPlayer) return;
    GameplayManager* gm = RootManager::gameplayManager.get();
    if (!gm) return;
    // Without a usable "fPrefab" entry the step leaves no print; the find also avoids adding an
    // empty entry to the map.
    auto found = gm->prefabs.find("fPrefab");
    if (found == gm->prefabs.end() || !found->second) return;
    engine::SceneObject* marker = foot == LEFT_FOOT ? leftF.get() : rightF.get();
    if (!marker) return;
    // Upright whatever the foot's own turn; the template lays the print flat.
    engine::SceneObject* print =
        engine::Instantiate(found->second, marker->transform().position(), engine::Quat(1, 0, 0, 0));
    auto* look = print->GetComponentInChildren<engine::MeshRenderer>();
    if (!look) return;
    // The callback runs 2.9 seconds later, when the print may already be gone, so it holds a
    // handle it can test.
    engine::Ref<engine::SceneObject> printRef(print);
    engine::MaterialColorTo(*look, "_BaseColor", FOOTPRINT_FADED, FOOTPRINT_FADE_DURATION)
        .OnComplete([printRef] {
            if (printRef) printRef->engine().Destroy(printRef.get());
        });
}

void AnimationEventController::Shoot() {
    if (enemy) enemy->ShootProjectile();
}

}  // namespace game

RECOIL_COMPONENT(game::AnimationEventController, "AnimationEventController", t) {
    t.Field("leftF", &game::AnimationEventController::leftF);
    t.Field("rightF", &game::AnimationEventController::rightF);
    t.Field("isPlayer", &game::AnimationEventController::isPlayer);
}
RECOIL_METHOD(game::AnimationEventController, FeetTouch);
RECOIL_METHOD(game::AnimationEventController, Shoot);
