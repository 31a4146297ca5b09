/*
 * Registers the link to the enemy and the head flag as component fields.
 */
#include "game/combat/enemy_pointer.h"

#include "engine/assets/registry.h"
#include "game/combat/enemy.h"

RECOIL_COMPONENT(game::EnemyPointer, "EnemyPointer", t) {
    t.Field("pointTo", &game::EnemyPointer::pointTo);
    t.Field("isHeadShot", &game::EnemyPointer::isHeadShot);
}
