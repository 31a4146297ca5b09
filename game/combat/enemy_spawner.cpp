/*
 * Registers the marker's three settings as component fields; the marker has no behaviour of its
 * own.
 */
#include "game/combat/enemy_spawner.h"

#include "engine/assets/registry.h"
#include "engine/assets/template.h"

RECOIL_COMPONENT(game::EnemySpawner, "EnemySpawner", t) {
    t.Field("enemyType", &game::EnemySpawner::enemyType);
    t.Field("isBoss", &game::EnemySpawner::isBoss);
    t.Field("canMove", &game::EnemySpawner::canMove);
}
