/*
 * Handles one pickup from touch to removal: the item is untagged, feedback plays, the arena is
 * told and applies the effect, and the object shrinks and is destroyed. Sound and screen pulse are
 * for the player only. Without an arena there is no effect, but the item still disappears.
 */
#include "game/combat/collectible_power_up.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/combat/arena.h"
#include "game/combat/char_movement.h"
#include "game/combat/hit_feedback.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/gui_manager.h"

RECOIL_COMPONENT(game::CollectiblePowerUp, "CollectiblePowerUp", t) {
    t.Field("type", &game::CollectiblePowerUp::type);
}

namespace game {

namespace {

const engine::Color GREEN{0, 1, 0, 1};
constexpr float PULSE_INTENSITY = 0.5f;
constexpr float PULSE_DURATION = 0.5f;
constexpr float FREEZE_FLASH_DURATION = 0.35f;
constexpr float GONE_SCALE = 0.01f;

}  // namespace

void CollectiblePowerUp::CollectedBy(CharMovement* movement) {
    if (!movement) return;
    // Retagged at once: the other fighter can no longer take it while it shrinks.
    object().SetTag("Untagged");
    if (movement->upgradedVfx) movement->upgradedVfx->Play();
    if (movement->isPlayer) {
        HitFeedback::PlaySfx("Upgrade");
        if (GUIManager* ui = RootManager::uiManager.get()) ui->Pulse(GREEN, PULSE_INTENSITY, PULSE_DURATION);
    }
    GameplayManager* gm = RootManager::gameplayManager.get();
    Arena* arena = gm ? gm->arena.get() : nullptr;
    if (arena) arena->PowerUpCollected(&object());
    if (arena) {
        switch (type) {
            case PowerUpType::Freeze:
                movement->GunSkinFlash(GREEN, 1, FREEZE_FLASH_DURATION);
                // The flag tells whether the player is the one affected. When the player collects,
                // a freeze passes false and hits the opponent, while a slow-down passes true.
                arena->ActivateFreeze(!movement->isPlayer);
                break;
            case PowerUpType::SlowDown:
                arena->ActivateSlowDown(movement->isPlayer);
                break;
        }
    }
    // The shrink outlasts this call, so the callback checks that the object still exists before
    // destroying it.
    engine::Ref<engine::SceneObject> self(&object());
    engine::ScaleTo(object(), GONE_SCALE, SHRINK_DURATION).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

}  // namespace game
