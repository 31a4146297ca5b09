// The level's state machine, the level counter and its repeating list, arena ratings, the beaten-player
// percentage and the time-stop effect.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/sdk/sdk.h"
#include "engine/store/preferences.h"
#include "game/core/animation_manager.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "game/play/level_manager.h"
#include "play_fixture.h"

namespace {

using game::GameMode;
using game::GameplayManager;
using game::GameState;
using game::LevelManager;

constexpr float FRAME = 1.0f / 60;

class LevelLifecycle : public test::PlayFixture {
protected:
    game::PlayerPreferences& Prefs() { return game::PlayerPreferences::Instance(); }
    LevelManager* Levels(int savedLevel) {
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, savedLevel);
        return Make<LevelManager>("LevelManager");
    }
    // The managers of the game scene with the first level built (one frame after the start).
    GameplayManager* Scene(int savedLevel) {
        UseFixtureLevels();
        Make<game::AnimationManager>("AnimationManager");
        Levels(savedLevel);
        auto* gm = Make<GameplayManager>("GameplayManager");
        engine().Run(2, FRAME);
        return gm;
    }
    const std::vector<engine::AnalyticsEvent>& Analytics() {
        return game::TamrelKit::Service().analytics().recorded();
    }
};

TEST_F(LevelLifecycle, LevelCounterWalksIntoTheRepeatingList) {
    LevelManager* lm = Levels(44);
    EXPECT_EQ(lm->prefabLevel(), 44);
    lm->OnLevelSuccess(true);
    EXPECT_EQ(lm->currentLevel(), 45);
    EXPECT_EQ(lm->prefabLevel(), 45);
    EXPECT_TRUE(Prefs().GetRepeatingLevels().empty());

    // Winning 45 removes nothing; level 46 builds the head of the newly made list.
    lm->OnLevelSuccess(true);
    std::vector<int> list = Prefs().GetRepeatingLevels();
    ASSERT_EQ(list.size(), 49u);
    EXPECT_EQ(lm->currentLevel(), 46);
    EXPECT_EQ(lm->prefabLevel(), list[0]);
    EXPECT_GE(list[0], 16);
    EXPECT_LE(list[0], 34);

    // Winning 46 consumes that head; 47 builds the next entry.
    lm->OnLevelSuccess(true);
    EXPECT_EQ(lm->currentLevel(), 47);
    EXPECT_EQ(lm->prefabLevel(), list[1]);
    EXPECT_EQ(Prefs().GetRepeatingLevels(), std::vector<int>(list.begin() + 1, list.end()));
    EXPECT_EQ(Prefs().GetLevel(), 47);

    // A lost level is played again with the same template.
    lm->OnLevelFail();
    EXPECT_EQ(lm->currentLevel(), 47);
    EXPECT_EQ(lm->prefabLevel(), list[1]);
    EXPECT_EQ(Prefs().GetRepeatingLevels().size(), 48u);
}

TEST_F(LevelLifecycle, ADamagedLevelCounterStillLeadsToAPlayableLevel) {
    // A saved level below 1 is read as level 1; winning it saves level 2.
    for (int saved : {0, -7, INT_MIN}) {
        LevelManager* lm = Levels(saved);
        EXPECT_EQ(lm->currentLevel(), 1) << saved;
        EXPECT_EQ(lm->prefabLevel(), 1) << saved;
        lm->OnLevelSuccess(true);
        EXPECT_EQ(Prefs().GetLevel(), 2) << saved;
        EXPECT_EQ(lm->prefabLevel(), 2) << saved;
        engine::Destroy(&lm->object());
        engine().Run(1, FRAME);
    }
    // Entries of the repeating list that name no template are skipped and dropped from the save.
    engine().Get<engine::Preferences>().SetString(game::PlayerPreferences::REPEATING_LEVELS, "0,99,-3,20,21");
    LevelManager* lm = Levels(50);
    EXPECT_EQ(lm->prefabLevel(), 20);
    EXPECT_EQ(Prefs().GetRepeatingLevels(), (std::vector<int>{20, 21}));
}

TEST_F(LevelLifecycle, OnlyCampaignWinsAdvanceTheLevel) {
    LevelManager* lm = Levels(8);
    auto* gm = Make<GameplayManager>("GameplayManager");
    lm->gameMode = GameMode::PvP;  // a match from the arena lobby
    lm->OnLevelSuccess(true);
    EXPECT_EQ(Prefs().GetLevel(), 8);
    gm->isArenaPartOfLeveling = true;  // a boss level played as a match
    lm->OnLevelSuccess(true);
    EXPECT_EQ(Prefs().GetLevel(), 9);
    EXPECT_EQ(lm->currentLevel(), 9);
}

TEST_F(LevelLifecycle, StateChangesOnlyAlongTheLevelsRoad) {
    GameplayManager* gm = Scene(1);
    ASSERT_EQ(gm->gameState, GameState::MainMenu);
    // Nothing but the start leaves the main menu.
    gm->PlayerWin();
    gm->PlayerLose();
    EXPECT_EQ(gm->gameState, GameState::MainMenu);

    engine::SceneObject* underPlayer = gm->activeLevelWorld->FindDescendant("UnderPlayer");
    ASSERT_TRUE(underPlayer->activeSelf());
    gm->StartGame();
    EXPECT_EQ(gm->gameState, GameState::InGame);
    EXPECT_FALSE(underPlayer->activeSelf());
    ASSERT_EQ(Analytics().back().kind, engine::AnalyticsKind::LevelStarted);
    EXPECT_EQ(Analytics().back().level, "1");
    std::size_t reports = Analytics().size();
    gm->StartGame();  // a second tap
    EXPECT_EQ(Analytics().size(), reports);

    gm->PlayerLose();
    EXPECT_EQ(gm->gameState, GameState::DeadStage);
    gm->PlayerWin();  // a finish after the death
    gm->PlayerLose();
    EXPECT_EQ(gm->gameState, GameState::DeadStage);
    ASSERT_EQ(Analytics().size(), reports + 1);
    EXPECT_EQ(Analytics().back().kind, engine::AnalyticsKind::LevelFinished);
    EXPECT_FALSE(Analytics().back().complete);
    EXPECT_FLOAT_EQ(Analytics().back().score, 0);
    EXPECT_EQ(Analytics().back().level, "1");

    gm->EndSession();
    EXPECT_EQ(gm->gameState, GameState::MainMenu);
}

TEST_F(LevelLifecycle, WinPlaysTheConfettiAndReportsTheLevelWon) {
    GameplayManager* gm = Scene(1);
    auto* confetti = engine().CreateObject("Confetti")->AddComponent<engine::ParticleSystem>();
    confetti->playOnAwake = false;
    gm->winCameraConfettiVfx = confetti;
    gm->StartGame();
    gm->PlayerWin();
    EXPECT_EQ(gm->gameState, GameState::WinStage);
    EXPECT_TRUE(confetti->isEmitting());
    EXPECT_TRUE(Analytics().back().complete);
    EXPECT_FLOAT_EQ(Analytics().back().score, 1);
    gm->EndSession();
    EXPECT_FALSE(confetti->isEmitting());
}

TEST_F(LevelLifecycle, TearDownRemovesTheLevelAndOnlyAWinPaysTheBonus) {
    game::RemoteConfigsLoader::balance6Config.isBossLevelsPvp = false;
    auto settings = std::make_shared<game::GameSettings>();
    settings->winBonusCoinMultiplier = 2.5f;
    GameplayManager* gm = Scene(1);
    gm->GameSettings = settings;
    auto runLevel = [&](bool win) {
        gm->StartGame();
        gm->activeLevelCollectedCoins = 100;
        win ? gm->PlayerWin() : gm->PlayerLose();
        int before = Prefs().GetCoins();
        engine::Ref<engine::SceneObject> world = gm->activeLevelWorld;
        gm->EndSession();
        int paid = Prefs().GetCoins() - before;
        // The next level builds a frame later, after the old one is gone.
        game::RootManager::levelManager->OnLevelFail();
        engine().Run(2, FRAME);
        EXPECT_FALSE(world) << "the old world is destroyed";
        return paid;
    };
    EXPECT_EQ(runLevel(false), 0);
    EXPECT_EQ(runLevel(true), 150);
    EXPECT_EQ(gm->activeLevelCollectedCoins, 0);

    // One world, one player, and the lists of the new level only.
    int worlds = 0;
    for (engine::Transform* root : engine().roots()) worlds += root->object().name() == "Level1" ? 1 : 0;
    EXPECT_EQ(worlds, 1);
    ASSERT_TRUE(gm->activeLevelWorld);
    EXPECT_EQ(gm->player.gameObject->parent(), gm->activeLevelWorld.get());
    EXPECT_EQ(gm->failZones.size(), 2u);
    for (const auto& zone : gm->failZones) EXPECT_TRUE(zone);
}

TEST_F(LevelLifecycle, TearDownForgetsTheBonusRoom) {
    GameplayManager* gm = Scene(1);
    gm->isInBonusScene = true;
    engine::SceneObject* loot = engine().CreateObject("Loot");
    gm->bonusLoot = loot;
    gm->failZones.emplace_back(loot);
    gm->EndSession();
    EXPECT_FALSE(gm->isInBonusScene);
    EXPECT_FALSE(gm->bonusLoot);
    EXPECT_TRUE(gm->failZones.empty());
    engine().Run(1, FRAME);
    EXPECT_EQ(engine().FindByName("Loot"), nullptr);
}

TEST_F(LevelLifecycle, ArenaRatingsMoveWithinTheirRangesAndBounds) {
    LevelManager* lm = Levels(12);
    auto* gm = Make<GameplayManager>("GameplayManager");
    struct Row {
        GameMode mode;
        bool win;
        int start;
        int low, high;  // the rating afterwards
    };
    const Row rows[] = {
        {GameMode::PvP, true, 0, 50, 70},
        {GameMode::DunkTank, true, 0, 25, 35},
        {GameMode::HitMultipleTargets, true, 500, 525, 535},
        {GameMode::PvP, true, 990, 1000, 1000},  // limited to what is left to 1000
        {GameMode::PvP, false, 500, 450, 470},
        {GameMode::DunkTank, false, 500, 475, 485},
        {GameMode::DunkTank, false, 10, 0, 0},      // 15..25 limited to the 10 there are
        {GameMode::Leveling, true, 300, 300, 300},  // levels never move the rating
    };
    for (const Row& row : rows) {
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            engine::Random::Seed(seed);
            engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::ARENA_RATING, row.start);
            lm->gameMode = row.mode;
            gm->gameState = GameState::InGame;
            row.win ? gm->PlayerWin() : gm->PlayerLose();
            int rating = Prefs().GetRating();
            EXPECT_GE(rating, row.low) << "mode " << static_cast<int>(row.mode) << " start " << row.start;
            EXPECT_LE(rating, row.high) << "mode " << static_cast<int>(row.mode) << " start " << row.start;
        }
    }
    // While boss levels are played as matches the rating stands still.
    game::RemoteConfigsLoader::balance6Config.isBossLevelsPvp = true;
    engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::ARENA_RATING, 400);
    lm->gameMode = GameMode::PvP;
    gm->gameState = GameState::InGame;
    gm->PlayerWin();
    EXPECT_EQ(Prefs().GetRating(), 400);
}

TEST(BeatenPlayers, PercentageNeverDropsAtTheStartOfABand) {
    const std::pair<int, int> rows[] = {{1, 4},   {2, 9},   {12, 58}, {13, 63}, {14, 67}, {15, 67},
                                        {16, 56}, {24, 84}, {25, 84}, {26, 69}, {34, 90}, {35, 90},
                                        {36, 76}, {45, 95}, {60, 99}, {200, 99}};
    for (auto [level, percent] : rows)
        EXPECT_EQ(GameplayManager::BeatenPlayerPercentageFor(level), percent) << level;
}

TEST_F(LevelLifecycle, TimeStopRestoresTheScaleTheRunningStageNeeds) {
    Make<game::AnimationManager>("AnimationManager");
    auto* gm = Make<GameplayManager>("GameplayManager");
    auto& e = engine();
    auto realSeconds = [&](float s) { e.Run(static_cast<int>(s / FRAME + 0.5f), FRAME); };

    gm->TimeStopEffect(0.175f, 0.2f);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.175f);
    realSeconds(0.1f);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.175f);
    realSeconds(0.15f);
    EXPECT_FLOAT_EQ(e.timeScale(), 1);

    // A second effect during the first starts from the reduced scale and replaces its restore.
    gm->TimeStopEffect(0.175f, 0.2f);
    realSeconds(0.1f);
    gm->TimeStopEffect(0.175f, 0.2f);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.175f * 0.175f);
    realSeconds(0.15f);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.175f * 0.175f);
    realSeconds(0.1f);
    EXPECT_FLOAT_EQ(e.timeScale(), 1);

    // A mild stage that starts during the effect gets its own scale back, not the stale one.
    gm->TimeStopEffect(0.175f, 0.2f);
    gm->slowMoType = game::SlowMoType::ToEnemy;
    gm->isInMiniSlowMo = true;
    e.SetTimeScale(gm->miniSlowMoAmount);
    realSeconds(0.25f);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.25f);
    // And the full stage its own.
    gm->isInMiniSlowMo = false;
    gm->TimeStopEffect(0.1f, 0.75f);
    realSeconds(0.8f);
    EXPECT_FLOAT_EQ(e.timeScale(), 0.1f);
}

}  // namespace
