/*
 * Registers the projectile component, with its damage as the one template field.
 */
#include "game/combat/projectile.h"

#include "engine/assets/registry.h"

RECOIL_COMPONENT(game::Projectile, "Projectile", t) {
    t.Field("damage", &game::Projectile::damage);
}
