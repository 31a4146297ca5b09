/*
 * Turns level numbers into build choices with block arithmetic: (level - 1) / 5 gives the block,
 * counted from 0, and level % 5 the slot, where the fifth level has slot 0. The functions keep no
 * state, so callers pass in group sizes, counts and unlock levels.
 */
#include "game/play/level_mapping.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/pelko_extensions.h"

namespace game {

namespace {

constexpr int BLOCK = 5;     // levels per block
constexpr int FUN_SLOT = 4;  // the fun level's slot in a block

// C++ % keeps the dividend's sign, so -1 % 5 is -1 and becomes 4 here. b must be above 0.
int PositiveMod(int a, int b) {
    int r = a % b;
    return r < 0 ? r + b : r;
}

}  // namespace

int LevelMapping::FunLevelSwap(int t, int f) {
    if (f < 1 || f >= FUN_SLOT) return t;
    // With f = 2, level 7 has blockStart 5 and slot 2 and becomes 9, while 9 becomes 7; level 10
    // has slot 0 and stays.
    int blockStart = ((t - 1) / BLOCK) * BLOCK;
    int slot = t % BLOCK;
    if (slot == f) return blockStart + FUN_SLOT;
    if (slot == FUN_SLOT) return blockStart + f;
    return t;
}

LevelMapping::EnemyPick LevelMapping::EnemyTemplateFor(int level, int markerIndex,
                                                       std::span<const int> groupSizes) {
    if (level < 4 || groupSizes.empty()) return {0, 0};
    int group = PositiveMod((level - 1) / BLOCK, static_cast<int>(groupSizes.size()));
    // An empty group counts as size 1, which avoids a division by zero and gives index 0. Level
    // 12, marker 3 and sizes {4, 3} give group 2 % 2 = 0 and index 15 % 4 = 3.
    int size = std::max(1, groupSizes[static_cast<std::size_t>(group)]);
    return {group, PositiveMod(markerIndex + level, size)};
}

int LevelMapping::BossIndexFor(int level, int bossCount) {
    if (bossCount <= 0) return 0;
    return PositiveMod((level - 1) / BLOCK, bossCount);
}

bool LevelMapping::Patrols(int level, bool markerCanMove, int movingEnemiesUnlockLevel) {
    return markerCanMove && level >= movingEnemiesUnlockLevel;
}

bool LevelMapping::Attacks(int level, int markerIndex, bool isBoss, int projectileUnlockLevel) {
    return (markerIndex % 2 == 1 || isBoss) && level >= projectileUnlockLevel;
}

std::optional<GameMode> LevelMapping::BossLevelArenaMode(int level) {
    if (level % BLOCK != 0) return std::nullopt;
    switch (level) {
        case 5:
            return GameMode::PvP;
        case 10:
            return GameMode::DunkTank;
        case 15:
            return GameMode::HitMultipleTargets;
        default:
            // Each call draws anew, so a caller that needs one answer for a level has to keep it.
            return static_cast<GameMode>(engine::Random::Range(0, GAME_MODE_COUNT));
    }
}

LevelMapping::PlayerBar LevelMapping::PlayerBarFor(int level, GameMode mode, bool hpUpgradeActive,
                                                   int upgradesUnlockLevel, int projectileUnlockLevel) {
    if (hpUpgradeActive || mode == GameMode::PvP) {
        // With unlock levels 6 and 9 the bar appears from level 6.
        if (level >= std::min(upgradesUnlockLevel, projectileUnlockLevel) || mode == GameMode::PvP)
            return PlayerBar::HpBar;
        return PlayerBar::None;
    }
    return mode == GameMode::Leveling ? PlayerBar::PillBar : PlayerBar::None;
}

engine::Color LevelMapping::JumperColor(engine::Color wallColor) {
    return PelkoExtensions::Darker(wallColor, 0.25f);
}

}  // namespace game
