#pragma once
// WeightController: what falls and can load a bend wall or crush an enemy. Never part of a template:
// crushed cubes, the fragments of demolished bodies and a cut rope's weight get one at run time.
//
// On every collision, until it rests on a wall: landing on debris that rests on a wall, or on the wall
// itself, makes it one more weight of that wall; the first enemy it touches (when enemyHitRatio > 0)
// takes that share of its maximum hit points plus 1, but only near where the weight started falling or
// near the player; a weight that destroyOnHitEnemy then shrinks away.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
struct Collision;
}

namespace game {

class BendWallController;

class WeightController : public engine::Component {
public:
    engine::Ref<BendWallController> wall;  // the wall this weight rests on, directly or through others
    float enemyHitRatio = 0;               // share of an enemy's maximum hit points; 0: never hurts
    bool destroyOnHitEnemy = true;         // shrink away after the enemy contact
    engine::Vec3 spawnPos{0, 0, 0};        // where the weight started falling
    bool isEnemyHitPerformed = false;      // the one enemy contact has happened

    void OnCollisionEnter(const engine::Collision& collision) override;

    // An enemy is hurt only by a weight this close to where it started falling, or else this close to
    // the player.
    static constexpr float SPAWN_REACH = 5;
    static constexpr float PLAYER_REACH = 7;
    static constexpr float SHRINK_SCALE = 0.1f;
    static constexpr float SHRINK_DURATION = 0.3f;
};

}  // namespace game
