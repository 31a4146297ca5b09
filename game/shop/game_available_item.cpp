// Scene names of the skin catalogue row.
#include "game/shop/game_available_item.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"
#include "engine/render/material.h"

// These names are the keys for the scene's row data, so renaming one must go together with the
// data. Price, type and unlocked state are not registered because they are filled at run time.
RECOIL_RECORD(game::GameAvailableItem, "GameAvailableItem", t) {
    t.Field("itemUID", &game::GameAvailableItem::itemUID);
    t.Field("itemName", &game::GameAvailableItem::itemName);
    t.Field("itemQuality", &game::GameAvailableItem::itemQuality);
    t.Field("itemSource", &game::GameAvailableItem::itemSource);
    t.Field("skin", &game::GameAvailableItem::skin);
    t.Field("mat", &game::GameAvailableItem::mat);
    t.Field("itemIcon", &game::GameAvailableItem::itemIcon);
}
