// Scene names of the weapon catalogue row.
#include "game/combat/available_weapon.h"

#include "engine/assets/registry.h"
#include "engine/assets/sprite.h"

// The quoted strings are the names that scene data uses, so a member can be renamed freely while a
// changed string no longer matches stored rows.
RECOIL_RECORD(game::AvailableWeapon, "AvailableWeapon", t) {
    t.Field("uid", &game::AvailableWeapon::uid);
    t.Field("orderNo", &game::AvailableWeapon::orderNo);
    t.Field("weaponType", &game::AvailableWeapon::weaponType);
    t.Field("weaponIcon", &game::AvailableWeapon::weaponIcon);
    t.Field("weaponName", &game::AvailableWeapon::weaponName);
    // Every member of the struct has a line here; a new one needs its own before a scene can set
    // it.
    t.Field("powerBarDmg", &game::AvailableWeapon::powerBarDmg);
    t.Field("powerBarSpeed", &game::AvailableWeapon::powerBarSpeed);
    t.Field("powerBarAmmo", &game::AvailableWeapon::powerBarAmmo);
    t.Field("weaponPrice", &game::AvailableWeapon::weaponPrice);
    t.Field("weaponColoredIcon", &game::AvailableWeapon::weaponColoredIcon);
    t.Field("itemQuality", &game::AvailableWeapon::itemQuality);
}
