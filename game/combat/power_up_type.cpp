/*
 * Registers the power-up names with the numbers the enum gives them.
 */
#include "game/combat/power_up_type.h"

#include "engine/assets/registry.h"

RECOIL_ENUM(game::PowerUpType, {{"Freeze", 0}, {"SlowDown", 1}});
