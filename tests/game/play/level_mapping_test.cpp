// The rules from level number to template, materials, enemies, boss and player bar.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "game/core/player_preferences.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level_manager.h"
#include "game/play/level_mapping.h"
#include "game/play/level_mats.h"
#include "play_fixture.h"

namespace {

using game::GameMode;
using game::LevelMapping;
using Bar = game::LevelMapping::PlayerBar;

// Pins down, with tables of worked rows, how a level number alone decides what a level is built
// from and which bar the player gets. The level table runs on a fixture because it compares picks
// with the lists and unlock levels of a live GameplayManager and with the saved repeating list.
// The remaining tests call the LevelMapping functions directly with plain numbers and need no
// scene. A changed rule or prefab list therefore shows up as a failing row that names its level,
// slot or mode.
class LevelMappingTable : public test::PlayFixture {};

TEST_F(LevelMappingTable, LevelNumbersMapToTemplatesMaterialsEnemiesAndBosses) {
    auto* gm = Make<game::GameplayManager>("GameplayManager");
    std::vector<int> groupSizes;
    for (const auto& group : gm->enemyTypes) groupSizes.push_back(static_cast<int>(group.size()));
    // This has to run before the rows, because template numbers past 45 are looked up in the
    // repeating list. The head is read here instead of being written into the table, as it can
    // differ between lists.
    int head = game::PlayerPreferences::Instance().CreateRepeatingLevels().front();

    struct Row {
        int level;
        int mats;
        std::array<const char*, 3> enemies;  // markers 0, 1 and 2
        const char* boss;
        bool patrols;    // a marker that may move
        bool oddShoots;  // marker 1 (marker 0 never shoots unless it is a boss)
    };
    // Levels advance in blocks of five, block = (level - 1) / 5, and the rows fit block % 9 for
    // materials, block % 6 for the enemy group and block % 5 for the boss. Level 60 is block 11:
    // materials 2, group 6, Boss2. From level 4 on, marker i takes entry (level + i) % group size,
    // so level 7 in a group of three starts at entry 1, Enemy-2-2, and wraps to Enemy-2-1 at
    // marker 2. Levels 1 and 3 use Enemy-1-1 throughout.
    const Row rows[] = {
        {1, 0, {"Enemy-1-1", "Enemy-1-1", "Enemy-1-1"}, "Boss1", false, false},
        {3, 0, {"Enemy-1-1", "Enemy-1-1", "Enemy-1-1"}, "Boss1", false, false},
        {4, 0, {"Enemy-1-5", "Enemy-1-1", "Enemy-1-2"}, "Boss1", false, false},
        {5, 0, {"Enemy-1-1", "Enemy-1-2", "Enemy-1-3"}, "Boss1", false, true},
        {6, 1, {"Enemy-2-1", "Enemy-2-2", "Enemy-2-3"}, "Boss2", true, true},
        {7, 1, {"Enemy-2-2", "Enemy-2-3", "Enemy-2-1"}, "Boss2", true, true},
        {10, 1, {"Enemy-2-2", "Enemy-2-3", "Enemy-2-1"}, "Boss2", true, true},
        {11, 2, {"Enemy-3-3", "Enemy-3-1", "Enemy-3-2"}, "Boss3", true, true},
        {25, 4, {"Enemy-5-2", "Enemy-5-3", "Enemy-5-1"}, "Boss5", true, true},
        {26, 5, {"Enemy-6-3", "Enemy-6-1", "Enemy-6-2"}, "Boss1", true, true},
        {30, 5, {"Enemy-6-1", "Enemy-6-2", "Enemy-6-3"}, "Boss1", true, true},
        {31, 6, {"Enemy-1-2", "Enemy-1-3", "Enemy-1-4"}, "Boss2", true, true},
        {36, 7, {"Enemy-2-1", "Enemy-2-2", "Enemy-2-3"}, "Boss3", true, true},
        {45, 8, {"Enemy-3-1", "Enemy-3-2", "Enemy-3-3"}, "Boss4", true, true},
        {46, 0, {"Enemy-4-2", "Enemy-4-3", "Enemy-4-1"}, "Boss5", true, true},
        {50, 0, {"Enemy-4-3", "Enemy-4-1", "Enemy-4-2"}, "Boss5", true, true},
        {60, 2, {"Enemy-6-1", "Enemy-6-2", "Enemy-6-3"}, "Boss2", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        // Past the last template the head of the saved repeating list is built; the level number still
        // drives everything else.
        EXPECT_EQ(game::LevelManager::TemplateNumberFor(row.level), row.level <= 45 ? row.level : head);
        EXPECT_EQ(game::LevelMatsIndex(row.level), row.mats);
        for (int i = 0; i < 3; ++i) {
            auto pick = LevelMapping::EnemyTemplateFor(row.level, i, groupSizes);
            EXPECT_EQ(gm->enemyTypes[pick.group][pick.index]->path(),
                      std::string("Prefabs/Enemy/") + row.enemies[i]);
        }
        EXPECT_EQ(gm->bossTypes[LevelMapping::BossIndexFor(row.level, 5)]->path(),
                  std::string("Prefabs/Enemy/") + row.boss);
        // The expected values are fixed in the table while the unlock level comes from the
        // manager, so moving that unlock level means editing the rows as well.
        EXPECT_EQ(LevelMapping::Patrols(row.level, true, gm->movingEnemiesUnlockLevel), row.patrols);
        EXPECT_FALSE(LevelMapping::Patrols(row.level, false, gm->movingEnemiesUnlockLevel));
        EXPECT_FALSE(LevelMapping::Attacks(row.level, 0, false, gm->projectileUnlockLevel));
        EXPECT_EQ(LevelMapping::Attacks(row.level, 1, false, gm->projectileUnlockLevel), row.oddShoots);
        // A boss at marker 0 shoots from level 5 on, although an ordinary enemy there never does.
        EXPECT_EQ(LevelMapping::Attacks(row.level, 0, true, gm->projectileUnlockLevel), row.level >= 5);
    }
}

TEST(LevelMapping, FunLevelSwapChangesPlacesWithTheFourthOfEachBlock) {
    struct Row {
        int slot;
        int from;
        int to;
    };
    // Blocks are five levels long, so slot 2 pairs 2 with 4, 7 with 9 and 12 with 14. Both
    // directions are listed because the swap must undo itself, otherwise one template would appear
    // twice and another not at all.
    const Row rows[] = {
        {2, 2, 4},
        {2, 4, 2},
        {2, 7, 9},
        {2, 9, 7},
        {2, 12, 14},
        {2, 8, 8},
        {2, 10, 10},
        {2, 5, 5},
        {1, 1, 4},
        {1, 4, 1},
        {1, 6, 9},
        {3, 3, 4},
        {3, 44, 43},
        {4, 4, 4},
        {4, 9, 9},
        // Slots outside 1..3 would ask for templates that do not exist: no swap.
        {0, 4, 4},
        {0, 5, 5},
        {-1, 9, 9},
        {5, 9, 9},
        {7, 2, 2},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LevelMapping::FunLevelSwap(row.from, row.slot), row.to)
            << "slot " << row.slot << " from " << row.from;
}

TEST(LevelMapping, BossLevelsBecomeArenaMatchesInAFixedThenRandomOrder) {
    EXPECT_EQ(LevelMapping::BossLevelArenaMode(5), GameMode::PvP);
    EXPECT_EQ(LevelMapping::BossLevelArenaMode(10), GameMode::DunkTank);
    EXPECT_EQ(LevelMapping::BossLevelArenaMode(15), GameMode::HitMultipleTargets);
    // Only multiples of five give a mode; 24 shows that this still holds beyond the fixed first
    // three.
    for (int level : {1, 4, 6, 14, 16, 24})
        EXPECT_FALSE(LevelMapping::BossLevelArenaMode(level).has_value()) << level;
    // From 20 on every mode can come out, Leveling too.
    bool seen[4] = {};
    // The levels cycle through 20, 25, 30 and 35, all multiples of five, so the optional holds a
    // value when dereferenced. The mode's number indexes the array, which has room for values 0 to
    // 3.
    for (int i = 0; i < 200; ++i)
        seen[static_cast<int>(*LevelMapping::BossLevelArenaMode(20 + 5 * (i % 4)))] = true;
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST(LevelMapping, PlayerBarDependsOnTheHpSwitchTheModeAndTheLevel) {
    struct Row {
        int level;
        GameMode mode;
        bool hpUpgrade;
        Bar bar;
    };
    // Upgrades unlock at 2, enemy shots at 5: the bar comes from level 2.
    const Row rows[] = {
        {1, GameMode::Leveling, true, Bar::None},     {2, GameMode::Leveling, true, Bar::HpBar},
        {1, GameMode::PvP, true, Bar::HpBar},         {1, GameMode::PvP, false, Bar::HpBar},
        {1, GameMode::Leveling, false, Bar::PillBar}, {30, GameMode::Leveling, false, Bar::PillBar},
        {30, GameMode::DunkTank, false, Bar::None},   {30, GameMode::HitMultipleTargets, false, Bar::None},
        {30, GameMode::DunkTank, true, Bar::HpBar},
    };
    // With the HP switch off the level plays no part in these rows: PvP keeps the HP bar, Leveling
    // gets pills and the other two modes get nothing.
    for (const Row& row : rows) {
        EXPECT_EQ(LevelMapping::PlayerBarFor(row.level, row.mode, row.hpUpgrade, 2, 5), row.bar)
            << "level " << row.level << " mode " << static_cast<int>(row.mode) << " hp " << row.hpUpgrade;
    }
    // The earlier of the two unlock levels counts.
    EXPECT_EQ(LevelMapping::PlayerBarFor(3, GameMode::Leveling, true, 8, 3), Bar::HpBar);
    // Together with level 3 above, this shows that the smaller of 8 and 3 decides, whichever
    // argument it is.
    EXPECT_EQ(LevelMapping::PlayerBarFor(2, GameMode::Leveling, true, 8, 3), Bar::None);
}

TEST(LevelMapping, JumperColourIsTheWallAQuarterTowardsOpaqueBlack) {
    // Each channel moves a quarter of the way to its target: red 0.4 * 0.75 = 0.3, while alpha
    // rises towards 1, 0.5 + 0.5 * 0.25 = 0.625.
    engine::Color c = LevelMapping::JumperColor({0.4f, 0.8f, 1, 0.5f});
    EXPECT_FLOAT_EQ(c.r, 0.3f);
    EXPECT_FLOAT_EQ(c.g, 0.6f);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.625f);
}

}  // namespace
