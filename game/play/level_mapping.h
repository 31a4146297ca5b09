#pragma once
// LevelMapping: the fixed rules that turn a level number into what the level build makes of it: the
// fun-level swap inside a block of five, the enemy template of each spawn marker, the boss of a block,
// who patrols and who shoots, the arena match a boss level may become, the player's hit-point bar and
// the colour of a fail zone turned into a jump pad. Pure functions of their arguments (the random
// draw of a late boss level aside).
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "game/play/play_enums.h"

namespace game {

struct LevelMapping {
    // Template number t after the fun-level swap with the remote fun slot f: the f-th and the fourth
    // level of each block change places. f = 4 is the built-in slot (no swap); so is any slot outside
    // 1..3, which would otherwise ask for templates that do not exist (slot 0 gives "Level0").
    static int FunLevelSwap(int templateNumber, int funLevelIndex);

    struct EnemyPick {
        int group = 0;  // index into GameplayManager::enemyTypes
        int index = 0;  // template within the group
        bool operator==(const EnemyPick&) const = default;
    };
    // The template of spawn marker i on level L: below level 4 always the first template of the first
    // group; otherwise the group of L's block (cycling through the groups) and, within it, (i + L)
    // modulo the group's size.
    static EnemyPick EnemyTemplateFor(int level, int markerIndex, std::span<const int> groupSizes);
    // The boss of L's block, cycling through the bosses.
    static int BossIndexFor(int level, int bossCount);

    // A marker that may move patrols from the unlock level on.
    static bool Patrols(int level, bool markerCanMove, int movingEnemiesUnlockLevel);
    // Every second enemy (odd marker index) and every boss shoots from the unlock level on.
    static bool Attacks(int level, int markerIndex, bool isBoss, int projectileUnlockLevel);

    // The arena match a boss level (a multiple of five) becomes while boss levels are played as
    // arena matches: PvP at 5, DunkTank at 10, HitMultipleTargets at 15, then a uniform draw of all
    // four modes (Leveling included). Nothing for other levels.
    static std::optional<GameMode> BossLevelArenaMode(int level);

    enum class PlayerBar { None, HpBar, PillBar };
    // The player's bar: with hit-point upgrades on (or in PvP) a hit-point bar from the first level at
    // which upgrades or enemy shots come (always in PvP); with them off, a pill bar in the levels and
    // nothing in the other arena modes.
    static PlayerBar PlayerBarFor(int level, GameMode mode, bool hpUpgradeActive, int upgradesUnlockLevel,
                                  int projectileUnlockLevel);

    // A fail zone turned jump pad takes the wall's colour a quarter of the way to opaque black.
    static engine::Color JumperColor(engine::Color wallColor);
};

}  // namespace game
