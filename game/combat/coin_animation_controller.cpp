/*
 * Plays the coin's animation state once at start from a random offset between 0 and 1; without an
 * Animator nothing happens.
 */
#include "game/combat/coin_animation_controller.h"

#include "engine/anim/animator.h"
#include "engine/assets/registry.h"
#include "engine/core/random.h"

namespace game {

void CoinAnimationController::Start() {
    if (auto* animator = GetComponent<engine::Animator>())
        animator->Play(STATE, engine::Random::Range(0.0f, 1.0f));
}

}  // namespace game

RECOIL_COMPONENT(game::CoinAnimationController, "CoinAnimationController", t) {}
