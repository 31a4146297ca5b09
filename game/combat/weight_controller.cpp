/*
 * Handles each collision of a falling weight by what it touched: debris or a wall adds it to a
 * wall's load, and an enemy takes damage. The checks run in a fixed order, and a weight that
 * already has a wall leaves at once. The enemy contact counts once per weight and can end with the
 * weight shrinking away and being destroyed.
 */
#include "game/combat/weight_controller.h"

#include <cmath>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"
#include "engine/tween/transform_tweens.h"
#include "game/combat/bend_wall_controller.h"
#include "game/combat/enemy.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/hp_bar_controller.h"

namespace game {

void WeightController::OnCollisionEnter(const engine::Collision& collision) {
    // A weight resting on a wall stays put on it: it never hurts an enemy.
    if (wall || !collision.object) return;
    engine::SceneObject& other = *collision.object;

    if (other.CompareTag("Debris") || other.CompareTag("Fallable")) {
        auto* below = other.GetComponent<WeightController>();
        if (!below) return;
        // Only debris that already rests on a wall passes the load on; landing on other debris
        // changes nothing. The piece below, not this one, is retagged from Fallable to Debris.
        if (below->wall) {
            below->wall->AddWeight(*this);
            if (other.CompareTag("Fallable")) other.SetTag("Debris");
        }
        return;
    }
    if (other.CompareTag("BendWall")) {
        if (auto* bendWall = other.GetComponent<BendWallController>()) bendWall->AddWeight(*this);
        return;
    }
    if (!other.CompareTag("Enemy") || enemyHitRatio <= 0 || isEnemyHitPerformed) return;

    // Set before the distance test, so a first contact that is too far away to hurt still uses up
    // the one hit.
    isEnemyHitPerformed = true;
    const engine::Vec3 p = transform().position();
    bool nearEnough = glm::distance(p, spawnPos) <= SPAWN_REACH;
    if (!nearEnough) {
        GameplayManager* gm = RootManager::gameplayManager.get();
        const engine::Transform* player = gm ? gm->player.transform() : nullptr;
        nearEnough = player && glm::distance(p, player->position()) <= PLAYER_REACH;
    }
    if (nearEnough) {
        Enemy* enemy = other.GetComponentInParent<Enemy>();
        // The cast drops the fraction and the 1 is added afterwards: a ratio of 0.5 against 75 hit
        // points gives 37.5, then 37, then 38. Even a tiny ratio therefore costs at least 1 point.
        if (enemy && enemy->hpBar)
            enemy->GotHit(static_cast<int>(enemyHitRatio * static_cast<float>(enemy->hpBar->maxHp)) + 1);
    }
    if (destroyOnHitEnemy) {
        // The callback runs after the tween, when the object may already be gone, so it holds a
        // Ref and tests it instead of keeping a bare pointer.
        engine::Ref<engine::SceneObject> self(&object());
        engine::ScaleTo(object(), SHRINK_SCALE, SHRINK_DURATION).OnComplete([self] {
            if (self) engine::Destroy(self.get());
        });
    }
}

}  // namespace game

RECOIL_COMPONENT(game::WeightController, "WeightController", t) {
    t.Field("enemyHitRatio", &game::WeightController::enemyHitRatio);
    t.Field("destroyOnHitEnemy", &game::WeightController::destroyOnHitEnemy);
    t.Field("spawnPos", &game::WeightController::spawnPos);
}
