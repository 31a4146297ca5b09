#pragma once
// CharEquipment: the items a fighter wears, at most one per item type (today only a weapon skin). The
// player's are loaded from the save store when it starts and saved on every change; the arena
// opponent's are set by its AI and never saved.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/records/shop_item.h"

namespace game {

class CharMovement;
class Weapon;

class CharEquipment : public engine::Component {
public:
    // What a fighter wears when nothing else is saved: the default skin.
    static inline const std::vector<ShopItem> BASIC_ITEMS = {ShopItem(0, ItemType::WeaponSkin)};

    // Each stored item carries the skin of its catalogue row.
    std::map<ItemType, ShopItem> equippedItems;
    engine::Ref<CharMovement> movement;  // the fighter on the same object
    bool isPlayer = false;               // the object is tagged "Player"

    void Awake() override;
    void Start() override;

    std::optional<ShopItem> GetEquippedItemFor(ItemType type) const;
    void EquipItem(const ShopItem& item);
    bool IsWearingItem(const ShopItem& item) const;

    void LoadActiveItemsFromSave();
    void EquipBasicItems();
    void SaveActiveItems();

private:
    Weapon* HeldWeapon() const;
    bool WearsSkin() const;  // a skin other than Default is stored
};

}  // namespace game
