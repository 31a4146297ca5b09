/*
 * Makes the armour component and its attachedPart reference available to scene data.
 */
#include "game/combat/armor.h"

#include "engine/assets/registry.h"
#include "engine/physics/body.h"

RECOIL_COMPONENT(game::Armor, "Armor", t) {
    t.Field("attachedPart", &game::Armor::attachedPart);
}
