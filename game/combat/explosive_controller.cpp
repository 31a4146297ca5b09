/*
 * Sets off a single blast around the object. Explode collects the colliders within the radius,
 * handles each by its tag (glass breaks, enemies are pushed and die), then breaks its own body,
 * which Start looked up. Sound, effect and vibration are skipped when their managers are absent.
 */
#include "game/combat/explosive_controller.h"

#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/fx/fracturable.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "game/combat/enemy.h"
#include "game/combat/enemy_pointer.h"
#include "game/combat/glass.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

void ExplosiveController::Start() {
    shatterBody = GetComponent<engine::Fracturable>();
}

void ExplosiveController::Explode() {
    if (exploded) return;
    // Set before any effect, so a further call made during the blast returns at once.
    exploded = true;
    const engine::Vec3 centre = transform().position();
    GameplayManager* gm = RootManager::gameplayManager.get();
    AudioManager* audio = RootManager::audioManager.get();
    if (gm) gm->SpawnVfx("Explosion", centre, EXPLOSION_VFX_DURATION);

    // Handles: what the blast breaks or kills may take colliders along with it.
    std::vector<engine::Ref<engine::Collider>> reached;
    for (engine::Collider* c : engine().Get<engine::PhysicsWorld>().OverlapSphere(centre, explosiveRadius))
        reached.emplace_back(c);
    for (const engine::Ref<engine::Collider>& collider : reached) {
        // An earlier pass of this loop may have destroyed this collider.
        if (!collider) continue;
        engine::SceneObject& o = collider->object();
        if (o.CompareTag("Glass")) {
            auto* pane = o.GetComponent<engine::Fracturable>();
            // The sound plays only if Demolish reports success.
            if (pane && pane->Demolish() && audio) audio->PlaySfx("GlassBreak");
            if (auto* glass = o.GetComponent<Glass>()) glass->Breaked();
        } else if (o.CompareTag("Enemy")) {
            auto* pointer = o.GetComponent<EnemyPointer>();
            if (!pointer || !pointer->pointTo) continue;
            // The loop goes by collider, so an enemy with several marked parts in reach comes
            // through here once for each.
            for (engine::Body* body : o.GetComponentsInChildren<engine::Body>())
                body->AddExplosionPush(explosionForce, centre, explosiveRadius);
            pointer->pointTo->Die();
        }
    }

    if (audio) audio->PlaySfx("Explosion");
    if (shatterBody) shatterBody->Demolish();
    if (HapticManager* haptics = RootManager::hapticManager.get())
        haptics->Haptic(HapticKind::MediumImpact, false);
}

}  // namespace game

// No fields are registered, so radius and force start from the header's defaults.
RECOIL_COMPONENT(game::ExplosiveController, "ExplosiveController", t) {}
