/*
 * Keeps what a character wears, applies weapon skins to the held weapon and, for the player,
 * stores the choice in the preferences. Awake finds out whether this is the player and where the
 * weapon is held; Start then loads the saved items, and each goes through EquipItem just like a
 * later change. Skins are resolved through the shop's catalogue, so without a shop manager they
 * are neither applied nor saved.
 */
#include "game/combat/char_equipment.h"

#include <string>

#include "engine/assets/registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/combat/char_movement.h"
#include "game/combat/weapon.h"
#include "game/core/player_preferences.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "game/shop/shop_manager.h"

namespace game {

void CharEquipment::Awake() {
    isPlayer = object().CompareTag("Player");
    movement = GetComponent<CharMovement>();
}

void CharEquipment::Start() {
    if (isPlayer) LoadActiveItemsFromSave();
}

// Asked for at each use, because the movement component may hold another weapon by then.
Weapon* CharEquipment::HeldWeapon() const {
    return movement ? movement->weapon.get() : nullptr;
}

// An entry with the Default skin counts as wearing none.
bool CharEquipment::WearsSkin() const {
    auto worn = GetEquippedItemFor(ItemType::WeaponSkin);
    return worn && worn->skin != WeaponSkin::Default;
}

std::optional<ShopItem> CharEquipment::GetEquippedItemFor(ItemType type) const {
    auto it = equippedItems.find(type);
    if (it == equippedItems.end()) return std::nullopt;
    return it->second;
}

// Compares uids only; the skin stored in the item plays no part.
bool CharEquipment::IsWearingItem(const ShopItem& item) const {
    auto it = equippedItems.find(item.itemType);
    return it != equippedItems.end() && it->second.uid == item.uid;
}

void CharEquipment::EquipItem(const ShopItem& item) {
    if (item.itemType == ItemType::WeaponSkin) {
        ShopManager* shop = RootManager::shopManager.get();
        if (!shop) return;  // no catalogue in this scene: nothing can be looked up or saved
        const GameAvailableItem* row = shop->GetItemInfo(item);
        if (!row) {
            engine::Log::Error("CharEquipment: skin uid " + std::to_string(item.uid) +
                               " has no catalogue row");
            return;
        }
        // Built from uid and type, with the skin taken from the catalogue row, so whatever skin
        // the caller's item carried is ignored.
        ShopItem equipped(item.uid, item.itemType);
        equipped.skin = row->skin;
        if (equipped.skin != WeaponSkin::Default) {
            equippedItems[ItemType::WeaponSkin] = equipped;
            if (Weapon* weapon = HeldWeapon()) weapon->ChangeSkin(*row);
        } else if (WearsSkin()) {
            // Back to the plain look: the player's weapon is rebuilt from its template. Only the player
            // asks for that, so an opponent's change never touches the player's hand.
            equippedItems[ItemType::WeaponSkin] = equipped;
            if (isPlayer) {
                if (GameplayManager* gm = RootManager::gameplayManager.get()) gm->SelectActiveWeapon();
            }
        }
    }
    // A skin that failed its lookup has returned above, so it does not overwrite the saved choice.
    if (isPlayer) SaveActiveItems();
}

void CharEquipment::LoadActiveItemsFromSave() {
    ShopManager* shop = RootManager::shopManager.get();
    if (!shop) return;  // keep the saved items for a scene that has the catalogue
    std::vector<ShopItem> saved = PlayerPreferences::Instance().GetSavedActiveItems();
    std::vector<ShopItem> known;
    for (const ShopItem& item : saved) {
        if (item.itemType == ItemType::WeaponSkin && !shop->GetItemInfo(item)) {
            engine::Log::Error("CharEquipment: saved active item uid " + std::to_string(item.uid) +
                               " is not in the catalogue; skipped");
            continue;
        }
        known.push_back(item);
    }
    // Reached with nothing saved as well as when every saved item was skipped.
    if (known.empty()) {
        EquipBasicItems();
        return;
    }
    // Each EquipItem call rewrites the saved list for the player; the loop runs over its own copy,
    // so that does not disturb it.
    for (const ShopItem& item : known) EquipItem(item);
}

void CharEquipment::EquipBasicItems() {
    for (const ShopItem& item : BASIC_ITEMS) EquipItem(item);
}

void CharEquipment::SaveActiveItems() {
    std::vector<ShopItem> items;
    items.reserve(equippedItems.size());
    for (auto& [type, item] : equippedItems) items.push_back(item);
    PlayerPreferences::Instance().SaveActiveItems(items);
}

}  // namespace game

RECOIL_COMPONENT(game::CharEquipment, "CharEquipment", t) {}
