/*
 * Looks up a weapon in a configured list and puts its sprite on the offer panel's icon.
 */
#include "game/ui/rv_at_start_controller.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/ui/ui_image.h"

RECOIL_RECORD(game::RvAtStartController::RvAtStartGun, "RvAtStartGun", t) {
    t.Field("gun", &game::RvAtStartController::RvAtStartGun::gun);
    t.Field("sprite", &game::RvAtStartController::RvAtStartGun::sprite);
}

RECOIL_COMPONENT(game::RvAtStartController, "RvAtStartController", t) {
    t.Field("gunIcon", &game::RvAtStartController::gunIcon);
    t.Field("rvAtStartGuns", &game::RvAtStartController::rvAtStartGuns);
}

namespace game {

bool RvAtStartController::SetForGun(WeaponType type) {
    for (const RvAtStartGun& entry : rvAtStartGuns) {
        if (entry.gun != type) continue;
        // The result reports the match, not the drawing: true is returned even when gunIcon is
        // unset, and an entry without a sprite assigns an empty one.
        if (gunIcon) gunIcon->sprite = entry.sprite;
        return true;
    }
    return false;
}

}  // namespace game
