/*
 * Turns a hit on a gold block into flashes, a sound, a haptic tap and a series of delayed coin
 * bursts, then shatters and destroys the block. OnHit does it all in one call and burst_ lets that
 * happen once. The bursts run after the block is gone, so each carries its own copy of the
 * position, the coin count, the force and the level it belongs to.
 */
#include "game/combat/breakable_gold_controller.h"

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/fx/fracturable.h"
#include "game/combat/char_movement.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/haptic_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/gui_manager.h"

namespace game {

void BreakableGoldController::OnHit(int goldAmount, int goldBurstCount, float goldBurstTime) {
    // Coins are saved as they arrive: a second pellet of the same shot must not pay again.
    if (burst_) return;
    burst_ = true;
    // The block goes now; the bursts come from where it stood.
    const engine::Vec3 at = transform().position();
    GameplayManager* gm = RootManager::gameplayManager.get();

    // Without a play state there is no fighter to flash, and further down no coins either; the
    // sound, the haptics and the break still happen.
    if (CharMovement* fighter = gm ? gm->player.movement.get() : nullptr)
        fighter->GunSkinFlash(GOLD, 1, FLASH_DURATION);
    if (GUIManager* ui = RootManager::uiManager.get()) ui->Pulse(GOLD, PULSE_INTENSITY, FLASH_DURATION);
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("GoldBreak");

    // The count check also keeps the two divisions below from dividing by zero.
    if (goldBurstCount > 0 && gm) {
        // Whole coins only: 90 coins in 30 bursts give 3 each, and 100 coins in 30 bursts also
        // give 3, so 90 are paid.
        const int perBurst = goldAmount / goldBurstCount;
        // Bursts belong to this level: a tear-down before they are due cancels them.
        engine::Ref<engine::SceneObject> world = gm->activeLevelWorld;
        AnimationManager* scheduler = RootManager::animManager.get();
        for (int i = 0; i < goldBurstCount; ++i) {
            const float force = engine::Random::Range(BURST_FORCE_MIN, BURST_FORCE_MAX);
            // Captures values and a level handle, never the component, which is destroyed before
            // the delayed bursts run.
            auto burst = [world, at, perBurst, force] {
                GameplayManager* manager = RootManager::gameplayManager.get();
                // Passes only while the level that held the block is still the active one; after a
                // level change the remaining coins are dropped.
                if (!manager || !world || manager->activeLevelWorld != world) return;
                manager->SpawnSmallCoins(at, perBurst, force);
            };
            // Evenly spaced from zero: 30 bursts over 0.5 seconds start about 0.017 apart, the
            // last at about 0.483, one step short of the full time.
            const float delay = goldBurstTime / static_cast<float>(goldBurstCount) * static_cast<float>(i);
            if (scheduler)
                scheduler->CallAfter(burst, delay);
            else
                burst();
        }
    }

    if (HapticManager* haptics = RootManager::hapticManager.get())
        haptics->Haptic(HapticKind::MediumImpact, false);
    // The shattering comes before the block's own object is given up, as the Fracturable may
    // belong to it.
    if (shatterBody) shatterBody->Demolish();
    engine::Destroy(&object());
}

}  // namespace game

RECOIL_COMPONENT(game::BreakableGoldController, "BreakableGoldController", t) {
    t.Field("shatterBody", &game::BreakableGoldController::shatterBody);
}
