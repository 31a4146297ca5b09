#pragma once
// The looks of a weapon's parts. Default is the weapon without a skin.

namespace game {

enum class WeaponSkin {
    Default = 0,
    Gold = 1,
    Frozen = 2,
    Lava = 3,
    Toxic = 4,
    Snowy = 5,
    BubbleGum = 6,
    DeepNight = 7,
    Galaxy = 8,
    Fire = 9,
    Candy = 10,
    Platinum = 11,
    Red = 12,
    Blue = 13,
    Yellow = 14,
    Green = 15,
    Ivy = 16,
    Urban = 17,
    Arty = 18,
    Classy = 19,
    Military = 20,
    Zebra = 21,
    Caution = 22,
    Lux = 23,
    Rainbow = 24
};

}  // namespace game
