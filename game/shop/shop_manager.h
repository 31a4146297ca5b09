#pragma once
// ShopManager: the skin catalogue. It stores itself in RootManager::shopManager when it is created; the
// fighters' equipment and the skin screens look rows up here.
#include <vector>

#include "engine/core/component.h"
#include "game/core/records/shop_item.h"
#include "game/shop/game_available_item.h"

namespace game {

class ShopManager : public engine::Component {
public:
    std::vector<GameAvailableItem> availableSkinItems;  // the catalogue, in scene order

    void Awake() override;
    void OnDestroy() override;

    // The catalogue of an item type (WeaponSkin); empty for any other.
    std::vector<GameAvailableItem>* GetAvailableItemsFor(ItemType type);
    // The first row whose uid is the item's, in the catalogue of its type; null when no row has it.
    const GameAvailableItem* GetItemInfo(const ShopItem& item) const;
};

}  // namespace game
