#pragma once
// GameAvailableItem: one row of the skin catalogue (scene data in ShopManager::availableSkinItems). The
// last three fields are worked out when the scene starts, not set in the scene.
#include <memory>
#include <string>

#include "game/core/records/shop_item.h"

namespace engine {
class Material;
struct Sprite;
}  // namespace engine

namespace game {

struct GameAvailableItem {
    int itemUID = 0;  // uid 0 is the default skin (the weapon without skin)
    std::string itemName;
    ItemQuality itemQuality = ItemQuality::Common;
    ItemSource itemSource = ItemSource::Shop;
    WeaponSkin skin = WeaponSkin::Default;        // the look the weapon applies
    std::shared_ptr<const engine::Material> mat;  // the material the weapon parts take
    std::shared_ptr<const engine::Sprite> itemIcon;
    // Run time.
    int itemPrice = 0;
    ItemType itemType = ItemType::WeaponSkin;
    bool itemUnlocked = false;
};

}  // namespace game
