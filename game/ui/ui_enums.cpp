/*
 * Registers the names of four enumerations and serves ToString from that registry. The tables
 * repeat the enumerators and numbers of the headers by hand, so a member added there needs its
 * entry here as well.
 */
#include "game/ui/ui_enums.h"

#include "engine/assets/registry.h"
#include "game/ui/rewarded_context.h"

namespace game {

// ToString(UIState::InGame) finds the entry with value 2 and returns "InGame".
RECOIL_ENUM(UIState, {{"Preload", 0},
                      {"MainMenu", 1},
                      {"InGame", 2},
                      {"FailLevel", 3},
                      {"SuccessLevel", 4},
                      {"LevelMenu", 5}});
RECOIL_ENUM(EndScreen, {{"Success", 0}, {"Fail", 1}});
RECOIL_ENUM(GameFeature, {{"WeaponUpgrades", 0}, {"WeaponShop", 1}, {"Arena", 2}});
// Declared in its own header but registered here with the others. Its names also leave the game as
// an event parameter, so renaming an entry changes what the event reports.
RECOIL_ENUM(RewardedContext, {{"None", 0},
                              {"ShopUnlock", 1},
                              {"ClaimItem", 2},
                              {"MultiplyCoin", 3},
                              {"Revive", 4},
                              {"Upgrade", 5},
                              {"UseWeapon", 6},
                              {"UseWheel", 7},
                              {"BonusScene", 8},
                              {"GetMoneyFromWeaponShop", 9},
                              {"GetMoneyFromSkinShop", 10},
                              {"ArenaExtraHP", 11},
                              {"ArenaExtraAmmo", 12}});

std::string ToString(UIState value) {
    return engine::EnumName(value);
}
std::string ToString(EndScreen value) {
    return engine::EnumName(value);
}
std::string ToString(GameFeature value) {
    return engine::EnumName(value);
}
std::string ToString(RewardedContext value) {
    return engine::EnumName(value);
}

}  // namespace game
