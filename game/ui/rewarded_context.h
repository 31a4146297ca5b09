#pragma once
// RewardedContext: what a rewarded video is for. The member name is the parameter of the custom event
// "Rewarded_Watched".
#include <cstdint>
#include <string>

namespace game {

enum class RewardedContext : std::int32_t {
    None = 0,
    ShopUnlock = 1,
    ClaimItem = 2,
    MultiplyCoin = 3,
    Revive = 4,
    Upgrade = 5,
    UseWeapon = 6,
    UseWheel = 7,
    BonusScene = 8,
    GetMoneyFromWeaponShop = 9,
    GetMoneyFromSkinShop = 10,
    ArenaExtraHP = 11,
    ArenaExtraAmmo = 12,
};

// The member name ("MultiplyCoin"); empty outside the enumeration.
std::string ToString(RewardedContext value);

}  // namespace game
