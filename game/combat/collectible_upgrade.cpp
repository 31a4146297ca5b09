/*
 * Shows an upgrade pickup in its colour and, when it is collected, raises one saved level by one.
 * Collected computes the new status with Raised, stores it, and hands the same status to the
 * fighter's weapon, so save and weapon agree. The feedback follows, and the object shrinks away
 * and is destroyed. Manager, fighter, audio and interface are each checked, so a missing one skips
 * just its own part.
 */
#include "game/combat/collectible_upgrade.h"

#include <algorithm>
#include <optional>

#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/loc/localization.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/core/audio_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/ui/gui_manager.h"

namespace game {

namespace {

constexpr engine::Color GREEN{0, 1, 0, 1};
constexpr float TEXT_SIZE = 3;
constexpr float TEXT_DURATION = 1;
constexpr float PULSE_INTENSITY = 0.5f;
constexpr float PULSE_DURATION = 0.5f;

}  // namespace

// Looks the name up in the engine's enum registry. An unregistered enum or value gives an empty
// string, not an error.
std::string CollectibleUpgrade::UpgradeName(UpgradeType type) {
    const engine::EnumType* names = engine::Registry::FindEnum(typeid(UpgradeType));
    const std::string* name = names ? names->NameOf(static_cast<long long>(type)) : nullptr;
    return name ? *name : std::string();
}

// Works on its own copy of the status and touches nothing saved. Each level is capped: one already
// at its maximum stays there, and the other three levels come back unchanged.
SaveUpgradeStatus CollectibleUpgrade::Raised(SaveUpgradeStatus status, UpgradeType type) {
    switch (type) {
        case UpgradeType::Damage:
            status.damageLevel = std::min(status.damageLevel + 1, SaveUpgradeStatus::MAX_DAMAGE_UPGRADE);
            break;
        case UpgradeType::MaxAmmo:
            status.maxAmmoLevel = std::min(status.maxAmmoLevel + 1, SaveUpgradeStatus::MAX_AMMO_UPGRADE);
            break;
        case UpgradeType::Reload:
            status.reloadLevel = std::min(status.reloadLevel + 1, SaveUpgradeStatus::MAX_RELOAD_UPGRADE);
            break;
        case UpgradeType::HP:
            status.hpLevel = std::min(status.hpLevel + 1, SaveUpgradeStatus::MAX_HP_UPGRADE);
            break;
    }
    return status;
}

// Copies colour and sprite to the visuals once, so both must be set before this runs; a later
// change to the fields does not show by itself.
void CollectibleUpgrade::Start() {
    engine::MeshRenderer* own = GetComponent<engine::MeshRenderer>();
    if (own) {
        own->material().SetColor("_BaseColor", color);
        own->material().SetColor("_OutlineColor", color);
    }
    for (const auto& icon : icons) {
        if (!icon) continue;
        icon->sprite = iconSprite;
        icon->color = color;
    }
    if (vfx) vfx->startColor = color;
}

void CollectibleUpgrade::Collected() {
    // Done first, so that the pickup no longer carries its tag while it shrinks.
    object().SetTag("Untagged");

    PlayerPreferences& saves = PlayerPreferences::Instance();
    const SaveUpgradeStatus status = Raised(saves.GetSavedUpgradeStatus(), upgradeType);
    // Saved before the fighter is looked up, so the upgrade is kept even when there is no fighter
    // to apply it to.
    saves.SaveUpgradeStatus(status);

    GameplayManager* gm = RootManager::gameplayManager.get();
    CharMovement* fighter = gm ? gm->player.movement.get() : nullptr;
    if (fighter) fighter->GunSkinFlash(GREEN, 1, FLASH_DURATION);
    if (gm) {
        // Only the second part is localized; the first is the registered enum name as it stands.
        const std::string text =
            UpgradeName(upgradeType) + " " + engine::Localization::Get().Text("upgraded_text");
        gm->FloatingText(text, std::nullopt, TEXT_SIZE, TEXT_DURATION, 0, 0, nullptr, false);
    }
    // Hit points count from the next level build; the weapon changes at once.
    if (fighter && fighter->weapon) fighter->weapon->UpdatePropertiesRegardingLevels(status);
    if (AudioManager* audio = RootManager::audioManager.get()) audio->PlaySfx("Upgrade");
    if (GUIManager* ui = RootManager::uiManager.get()) ui->Pulse(GREEN, PULSE_INTENSITY, PULSE_DURATION);
    if (fighter && fighter->upgradedVfx) fighter->upgradedVfx->Play();

    engine::Ref<engine::SceneObject> self(&object());
    // Removal waits for the end of the shrink, and the Ref covers the case that the object has
    // gone before then.
    engine::ScaleTo(object(), SHRINK_SCALE, SHRINK_DURATION).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

}  // namespace game

RECOIL_COMPONENT(game::CollectibleUpgrade, "CollectibleUpgrade", t) {
    t.Field("iconSprite", &game::CollectibleUpgrade::iconSprite);
    t.Field("icons", &game::CollectibleUpgrade::icons);
    t.Field("vfx", &game::CollectibleUpgrade::vfx);
    t.Field("color", &game::CollectibleUpgrade::color);
    t.Field("upgradeType", &game::CollectibleUpgrade::upgradeType);
}
