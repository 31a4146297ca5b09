/*
 * Registers the target looks with the numbers the enum gives them.
 */
#include "game/combat/target_type.h"

#include "engine/assets/registry.h"

RECOIL_ENUM(game::TargetType, {{"WithHandles", 0}, {"JustTarget", 1}});
