#include "game/shop/shop_helpers.h"

#include "engine/core/engine.h"
#include "engine/loc/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "game/combat/char_movement.h"
#include "game/core/audio_manager.h"
#include "game/core/pelko_extensions.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"

namespace game::shop {

void PlaySfx(std::string_view name, float pitch) {
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx(name, pitch);
}

CharMovement* PlayerMovement() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.movement.get() : nullptr;
}

CharEquipment* PlayerEquipment() {
    GameplayManager* gm = RootManager::gameplayManager.get();
    return gm ? gm->player.equipment.get() : nullptr;
}

Weapon* PlayerWeapon() {
    CharMovement* movement = PlayerMovement();
    return movement ? movement->weapon.get() : nullptr;
}

int EconomyPrice(float basePrice) {
    GameplayManager* gm = RootManager::gameplayManager.get();
    float economy = gm ? gm->economyMultiplier : 1;
    return PelkoExtensions::RoundToNearest(economy * basePrice, 50);
}

std::string Localized(std::string_view key) {
    return engine::Localization::Get().Text(key);
}

engine::Tween& TintFromTo(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    engine::Graphic* g = &graphic;
    return engine::Tweens::Of(graphic.engine())
        .Value<engine::Vec3>({from.r, from.g, from.b}, {to.r, to.g, to.b}, duration,
                             [g](engine::Vec3 c) {
                                 g->color = {c.x, c.y, c.z, g->color.a};
                             })
        .SetTarget(&graphic);
}

}  // namespace game::shop
