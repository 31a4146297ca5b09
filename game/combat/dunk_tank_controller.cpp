/*
 * Registers the tank's four references as template fields and carries out the sinking in Activate.
 * Each reference it uses is tested on its own, so a tank lacking one still performs the other
 * steps.
 */
#include "game/combat/dunk_tank_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/scene_object.h"
#include "engine/fx/ragdoll.h"
#include "engine/render/particle_system.h"
#include "game/combat/target_controller.h"

RECOIL_COMPONENT(game::DunkTankController, "DunkTankController", t) {
    using D = game::DunkTankController;
    t.Field("topPart", &D::topPart);
    t.Field("dunkedRagdoll", &D::dunkedRagdoll);
    t.Field("particle", &D::particle);
    t.Field("target", &D::target);
}

namespace game {

void DunkTankController::Activate() {
    if (topPart) topPart->SetActive(false);
    if (dunkedRagdoll) dunkedRagdoll->SetState(engine::RagdollState::Dead);
    if (particle) particle->Play();
}

}  // namespace game
