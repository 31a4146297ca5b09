#pragma once
// AnimationType: the animations a character can be asked to play. Only the members that CharAnimator
// registers do anything; the rest are names the controllers may grow into.
namespace game {

enum class AnimationType {
    Idle = 0,
    Run = 1,
    Death = 2,
    Dance = 3,
    Injured = 4,
    Headbutt = 5,
    BigPunch = 6,
    Hook = 7,
    KneeHit = 8,
    Jab = 9,
    HighKick = 10,
    LowKick = 11,
    Uppercut = 12,
    GetHitHigh = 13,
    GetHitCenter = 14,
    Win = 15,
    Block = 16,
    RightHook = 17,
    Dizzy = 18,
};

}  // namespace game
