#pragma once
// ShopItem: one owned or equipped item, compared by content (uid and type). Only uid and type are saved.
#include "game/core/records/weapon_skin.h"

namespace game {

enum class ItemType { WeaponSkin = 0 };
enum class ItemQuality { Legendary = 0, Epic = 1, Rare = 2, Common = 3 };
enum class ItemSource { Shop = 0, Rewarded = 1, External = 2 };

struct ShopItem {
    int uid = 0;
    ItemType itemType = ItemType::WeaponSkin;
    WeaponSkin skin = WeaponSkin::Default;  // filled from the catalogue when equipped; not saved

    ShopItem() = default;
    ShopItem(int uid_, ItemType itemType_) : uid(uid_), itemType(itemType_) {}
    bool operator==(const ShopItem& o) const { return uid == o.uid && itemType == o.itemType; }
};

}  // namespace game
