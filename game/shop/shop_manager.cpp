#include "game/shop/shop_manager.h"

#include "engine/assets/registry.h"
#include "game/core/root_manager.h"

namespace game {

void ShopManager::Awake() {
    RootManager::shopManager = this;
}

void ShopManager::OnDestroy() {
    if (RootManager::shopManager.get() == this) RootManager::shopManager = nullptr;
}

std::vector<GameAvailableItem>* ShopManager::GetAvailableItemsFor(ItemType type) {
    if (type == ItemType::WeaponSkin) return &availableSkinItems;
    return nullptr;
}

const GameAvailableItem* ShopManager::GetItemInfo(const ShopItem& item) const {
    if (item.itemType != ItemType::WeaponSkin) return nullptr;
    for (const GameAvailableItem& row : availableSkinItems) {
        if (row.itemUID == item.uid) return &row;
    }
    return nullptr;
}

}  // namespace game

RECOIL_COMPONENT(game::ShopManager, "ShopManager", t) {
    t.Field("availableSkinItems", &game::ShopManager::availableSkinItems);
}
