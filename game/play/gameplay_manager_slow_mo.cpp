// Slow motion and time effects: the mild and the full stage, their exit and re-entry rules.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/targets/material_tweens.h"
#include "engine/tween/tweens.h"
#include "game/combat/bend_wall_controller.h"
#include "game/combat/camera_manager.h"
#include "game/combat/char_movement.h"
#include "game/core/animation_manager.h"
#include "game/core/audio_manager.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game {

namespace {

constexpr float DARKEN_DURATION = 0.125f;
constexpr float UNDARKEN_DURATION = 0.2f;
constexpr float DARKEN_AMOUNT = 0.7f;
constexpr float ENEMY_SLOW_MO_SHAKE = 7;
constexpr float REENTRY_BLOCK = 0.5f;  // real seconds after a full stage before the next may start

}  // namespace

// Decides whether slow motion may start and at which stage. isMiniSlowMoActive says that the mild
// stage is in use, isInMiniSlowMo that it is running now. The full stage is entered when the mild
// one is not in use or is already running. False means that nothing was changed.
bool GameplayManager::TryStartSlowMotionMode(SlowMoType kind) {
    if (isNoSlowMoModeActive && !isMiniSlowMoActive) return false;
    CharMovement* fighter = player.movement.get();
    // The flag is down for half a real second after a full stage, which stops slow motion from
    // flickering on and off.
    if (!fighter || !fighter->canEnterSlowMo) return false;
    // A running slow motion keeps its kind to the end.
    if ((kind == SlowMoType::ToObject && slowMoType == SlowMoType::ToEnemy) || kind == slowMoType ||
        (kind == SlowMoType::ToEnemy && slowMoType == SlowMoType::ToObject))
        return false;
    // With a limit of 3, three broken blocks still allow a start and a fourth refuses it. A limit
    // of 0 switches the test off, and enemies are not subject to it.
    if (kind == SlowMoType::ToObject && blocksToBreakBeforeSlowMo >= 1 &&
        breakedBlockCount > blocksToBreakBeforeSlowMo)
        return false;

    // Set before ActivateSlowMo, which reads it to choose the camera and shake.
    slowMoType = kind;
    fighter->slowMoExitTimer = 0;
    if (!isMiniSlowMoActive || isInMiniSlowMo) {
        ActivateSlowMo();
    } else {
        // The mild stage changes the time scale and nothing else, so stopping it needs no camera,
        // colour or freeze clean-up.
        engine().SetTimeScale(miniSlowMoAmount);
        isInMiniSlowMo = true;
    }
    return true;
}

void GameplayManager::ActivateSlowMo() {
    CharMovement* fighter = player.movement.get();
    CameraManager* cameras = RootManager::cameraManager.get();
    if (slowMoType == SlowMoType::ToEnemy) {
        // The live camera glides to the aim point between the muzzle and the enemy.
        if (cameras && fighter && fighter->slowMoCameraPos)
            cameras->BindActiveCameraTo(&fighter->slowMoCameraPos->transform());
        slowMoCamShakeAmplitude = ENEMY_SLOW_MO_SHAKE;
    }
    if (engine::Body* body = player.rigidBody.get()) {
        // Realistic physics slows the weapon's own motion by a factor; otherwise the fighter is
        // frozen, and DeactivateSlowMo lifts that under the same flag.
        if (isSlowMoPhysicsRealistic) {
            body->SetVelocity(body->velocity() * slowMoWeaponSlowDownFactor);
            body->SetAngularVelocity(body->angularVelocity() * slowMoWeaponSlowDownFactor);
        } else if (fighter) {
            fighter->SetSlowMoFreeze(true);
        }
    }
    StartHitManMode();
    engine().SetTimeScale(slowMoAmount);
    // From here a stop has to take the full exit, not the short one of the mild stage.
    isInMiniSlowMo = false;
}

// An empty kind stops whatever runs, while a named kind leaves slow motion of the opposite type
// alone. The aimed-at object is released before the check for running slow motion, so it is
// cleared even when none is active. A stop through the exit timer keeps it.
void GameplayManager::TryStopSlowMotionMode(std::optional<SlowMoType> kind, bool viaExitTimer) {
    CharMovement* fighter = player.movement.get();
    if (!viaExitTimer && fighter && fighter->activeSlowMoObject && kind && *kind != SlowMoType::None) {
        bool aimsAtEnemy = fighter->activeSlowMoObject->CompareTag("Enemy");
        if ((*kind == SlowMoType::ToEnemy && aimsAtEnemy) || (*kind == SlowMoType::ToObject && !aimsAtEnemy))
            fighter->activeSlowMoObject = nullptr;
    }
    if (slowMoType == SlowMoType::None) return;
    if (kind && ((slowMoType == SlowMoType::ToObject && *kind == SlowMoType::ToEnemy) ||
                 (slowMoType == SlowMoType::ToEnemy && *kind == SlowMoType::ToObject)))
        return;
    slowMoType = SlowMoType::None;
    if (isInMiniSlowMo) {
        engine().SetTimeScale(1);
        isInMiniSlowMo = false;
        return;
    }
    DeactivateSlowMo(kind == SlowMoType::ToEnemy);
}

// Undoes ActivateSlowMo: camera, darkening, freeze and time scale. It then blocks a new start for
// a short while.
void GameplayManager::DeactivateSlowMo(bool resetShake) {
    CharMovement* fighter = player.movement.get();
    CameraManager* cameras = RootManager::cameraManager.get();
    if (cameras) cameras->BindActiveCameraTo(cameraTransform());
    if (resetShake) {
        slowMoCamShakeAmplitude = 1;
        if (cameras) cameras->CancelShake();
    }
    CancelHitManMode();
    if (!isSlowMoPhysicsRealistic && fighter) fighter->SetSlowMoFreeze(false);
    engine().SetTimeScale(1);
    if (!fighter) return;
    fighter->canEnterSlowMo = false;
    AnimationManager* anim = RootManager::animManager.get();
    // A release that is already pending will raise the flag, so no second one is queued under the
    // same key.
    if (!anim || anim->IsCallActive(slowMoSpamProtectionAnimationKey)) return;
    engine::Ref<CharMovement> released(fighter);
    anim->CallAfterNonScaled(
        [released] {
            if (CharMovement* m = released.get()) m->canEnterSlowMo = true;
        },
        REENTRY_BLOCK, slowMoSpamProtectionAnimationKey);
}

// Renderers and saved colours are paired by index, so BlackOutRenderers must list them in the
// order in which matsOriginalColor was filled. The loop ends at the shorter list.
void GameplayManager::StartHitManMode() {
    std::vector<engine::MeshRenderer*> renderers = BlackOutRenderers();
    for (std::size_t i = 0; i < renderers.size() && i < matsOriginalColor.size(); ++i) {
        if (!renderers[i]) continue;
        engine::Color c = matsOriginalColor[i];
        // Blends 70 percent toward opaque black: a channel of 1 drops to 0.3, and an alpha of 0.5
        // rises to 0.85 while a full alpha stays at 1.
        engine::Color dark{c.r * (1 - DARKEN_AMOUNT), c.g * (1 - DARKEN_AMOUNT), c.b * (1 - DARKEN_AMOUNT),
                           c.a + DARKEN_AMOUNT * (1 - c.a)};
        engine::MaterialColorTo(*renderers[i], "_BaseColor", dark, DARKEN_DURATION);
    }
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PitchMusic(0.3f, 0.4f);
    if (CharMovement* fighter = player.movement.get()) {
        if (fighter->laserPointerEnd) fighter->laserPointerEnd->SetActive(true);
    }
    if (CameraManager* cameras = RootManager::cameraManager.get()) cameras->CameraFov();
}

void GameplayManager::CancelHitManMode() {
    std::vector<engine::MeshRenderer*> renderers = BlackOutRenderers();
    auto& tweens = engine::Tweens::Of(engine());
    for (std::size_t i = 0; i < renderers.size() && i < matsOriginalColor.size(); ++i) {
        if (!renderers[i]) continue;
        // Darkening may still be running if slow motion ends early; left alive, it would pull the
        // colour against the restoring tween. The target is the saved colour, so the result is
        // exact wherever the fade was cut.
        tweens.KillTarget(renderers[i]);
        engine::MaterialColorTo(*renderers[i], "_BaseColor", matsOriginalColor[i], UNDARKEN_DURATION);
    }
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PitchMusic(1, 1);
    if (CharMovement* fighter = player.movement.get()) {
        if (fighter->laserPointerEnd) fighter->laserPointerEnd->SetActive(false);
    }
    if (CameraManager* cameras = RootManager::cameraManager.get()) cameras->CancelCameraFov();
}

// Removes the broken wall along with any that no longer exist, then takes the block limit for slow
// motion from the wall now in front. After the last wall the previous limit stays in force.
void GameplayManager::HandleBendWallBreak(BendWallController* bendWallController) {
    bendWalls.erase(std::remove_if(bendWalls.begin(), bendWalls.end(),
                                   [bendWallController](const engine::Ref<BendWallController>& wall) {
                                       return !wall || wall.get() == bendWallController;
                                   }),
                    bendWalls.end());
    // The sweep above dropped empty references, so the front one can be dereferenced without a
    // test.
    if (!bendWalls.empty()) blocksToBreakBeforeSlowMo = bendWalls.front()->breakPoint;
}

}  // namespace game
