// Building a level from its template: the world, the player, fail zones, materials, camera style,
// darkening colours, the arena swap of boss levels, the daily prize reset and the unlock flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/sdk/sdk.h"
#include "engine/store/preferences.h"
#include "game/core/player_preferences.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/core/sdk/tamrel_kit.h"
#include "game/play/gameplay_manager.h"
#include "game/play/level.h"
#include "game/play/level_manager.h"
#include "game/play/level_mapping.h"
#include "game/play/level_settings.h"
#include "game/ui/gui_manager.h"
#include "play_fixture.h"

namespace {

using game::GameMode;
using game::GameplayManager;

class LevelBuild : public test::PlayFixture {
protected:
    LevelBuild() { UseFixtureLevels(); }

    // The managers of the game scene at a saved level; the first level builds one frame after the start.
    GameplayManager* StartAt(int level) {
        engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, level);
        Make<game::LevelManager>("LevelManager");
        auto* gm = Make<GameplayManager>("GameplayManager");
        engine().Run(2, 1.0f / 60);
        return gm;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : game::TamrelKit::Service().analytics().recorded()) names.push_back(e.name);
        return names;
    }
    static std::string LabelOf(engine::SceneObject* zone) {
        auto* text = zone->GetComponentInChildren<engine::WorldText>(true);
        return text ? text->text : "<no label>";
    }
};

TEST_F(LevelBuild, HandMadeLevelGetsItsPlayerZonesMaterialsAndCamera) {
    GameplayManager* gm = StartAt(1);
    ASSERT_TRUE(gm->activeLevelWorld);
    EXPECT_EQ(gm->activeLevelWorld->name(), "Level1");
    ASSERT_TRUE(gm->oldLevelSettings);
    EXPECT_FALSE(gm->newLevelSettings);
    EXPECT_EQ(gm->gameState, game::GameState::MainMenu);

    // The player stands 0.2 above the level's player position, turned a quarter, inside the world.
    ASSERT_TRUE(gm->player.gameObject);
    engine::Vec3 spawn = gm->oldLevelSettings->playerPos->transform().position();
    engine::Vec3 at = gm->player.transform()->position();
    EXPECT_NEAR(at.x, spawn.x, 1e-4f);
    EXPECT_NEAR(at.y, spawn.y + 0.2f, 1e-4f);
    EXPECT_NEAR(gm->player.transform()->eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(gm->player.gameObject->parent(), gm->activeLevelWorld.get());

    // Fail zones in child order with their labels; the win zone says where it leads.
    ASSERT_EQ(gm->failZones.size(), 2u);
    EXPECT_EQ(gm->failZones[0]->name(), "FailZone1");
    EXPECT_EQ(gm->failZones[1]->name(), "FailZone2");
    for (const auto& zone : gm->failZones) EXPECT_EQ(LabelOf(zone.get()), "FAIL");
    EXPECT_EQ(LabelOf(gm->oldLevelSettings->winZone.get()), "NEXT LEVEL");
    EXPECT_TRUE(gm->oldLevelSettings->winZone->GetComponentInChildren<engine::WorldText>(true)->autoSize);

    // Dressed with the first block's set: walls become gun blocks, everything dressed can be darkened.
    const game::LevelSettings& level = *gm->oldLevelSettings;
    EXPECT_EQ(level.outlineWallMat, gm->levelMats[0].aroundWallsMat);
    for (const auto& wall : level.outlineWalls) {
        EXPECT_EQ(wall->sharedMaterial(), gm->levelMats[0].aroundWallsMat.get());
        EXPECT_EQ(wall->object().tag(), "GunBlock");
    }
    EXPECT_EQ(level.backgroundWalls[0]->sharedMaterial(), gm->levelMats[0].backgroundMat.get());
    EXPECT_EQ(level.platforms[0]->sharedMaterial(), gm->levelMats[0].platformNoOutlineMat.get());
    ASSERT_EQ(level.blackOutMats.size(),
              level.outlineWalls.size() + level.backgroundWalls.size() + level.platforms.size());
    ASSERT_EQ(gm->matsOriginalColor.size(), level.blackOutMats.size());
    EXPECT_EQ(gm->matsOriginalColor[0], gm->levelMats[0].aroundWallsMat->color());
    EXPECT_EQ(gm->matsOriginalColor.back(), gm->levelMats[0].platformNoOutlineMat->color());

    EXPECT_EQ(gm->cameraStyle, game::CameraStyle::NewStyle);
    EXPECT_EQ(Events(), std::vector<std::string>{"World_Created_Leveling"});
}

TEST_F(LevelBuild, GeneratedLevelIsDressedByItsLevelComponent) {
    game::RemoteConfigsLoader::balance5Config.arenaEnterUnlockLevel = 2;
    GameplayManager* gm = StartAt(2);
    ASSERT_TRUE(gm->newLevelSettings);
    const game::Level& level = *gm->newLevelSettings;
    EXPECT_EQ(level.object().name(), "Level2");
    EXPECT_EQ(level.outlineObject->layer(), engine::Layers::NameToLayer("OuterWall"));
    EXPECT_EQ(level.wallMat, gm->levelMats[0].aroundWallsMat);
    // The template's own entry first, then outline, background and the platforms in list order.
    ASSERT_EQ(level.blackOutMats.size(), 5u);
    EXPECT_EQ(level.blackOutMats[0]->object().name(), "Extra");
    EXPECT_EQ(level.blackOutMats[1]->object().name(), "Outline");
    EXPECT_EQ(level.blackOutMats[2]->object().name(), "Background");
    EXPECT_EQ(level.blackOutMats[3]->object().name(), "PlayerPlatform");
    EXPECT_EQ(level.blackOutMats[4]->object().name(), "EnemyPlatform");
    EXPECT_EQ(level.blackOutMats[4]->sharedMaterial(), gm->levelMats[0].platformNoOutlineMat.get());
    EXPECT_EQ(gm->matsOriginalColor.size(), 5u);

    engine::Vec3 platform = level.playerPlatformObject->transform().position();
    EXPECT_NEAR(gm->player.transform()->position().y, platform.y + 0.2f, 1e-4f);
    ASSERT_EQ(gm->failZones.size(), 2u);
    EXPECT_EQ(gm->failZones[0]->name(), "FailZone0");
    EXPECT_EQ(LabelOf(level.winZoneObject.get()), "NEXT LEVEL");
    // From the arena's unlock level on, the build also reports the game as started.
    EXPECT_EQ(Events(), (std::vector<std::string>{"World_Created_Leveling", "Game_Started_Leveling"}));
}

TEST_F(LevelBuild, FunLevelSlotSwapsTemplatesButNotMaterials) {
    game::RemoteConfigsLoader::balance5Config.funLevelIndex = 2;
    // Level 7 builds template 9 (a generated one) with the second block's materials.
    GameplayManager* gm = StartAt(7);
    EXPECT_EQ(gm->activeLevelWorld->name(), "Level9");
    ASSERT_TRUE(gm->newLevelSettings);
    EXPECT_EQ(gm->newLevelSettings->wallMat, gm->levelMats[1].aroundWallsMat);
}

TEST_F(LevelBuild, NoFailZoneSwitchTurnsZonesIntoJumpPads) {
    game::RemoteConfigsLoader::balanceConfig.isNoFailZoneActive = true;
    // Level 2's first zone is a wide sprite strip, its second the game's own zone template (cube meshes
    // 5 m wide with a label in metres): both must lose their red and get a caption that fits the pad.
    GameplayManager* gm = StartAt(2);
    engine::Color expected = game::LevelMapping::JumperColor(gm->newLevelSettings->wallMat->color());
    ASSERT_EQ(gm->failZones.size(), 2u);
    engine::SceneObject* spriteZone = gm->failZones[0].get();
    engine::SceneObject* sprite = spriteZone->Find("Sprite");
    EXPECT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->color, expected);
    EXPECT_NEAR(sprite->transform().localScale().x, 315, 1e-3f);

    engine::SceneObject* meshZone = gm->failZones[1].get();
    for (const char* part : {"Glow", "Edge"}) {
        engine::SceneObject* child = meshZone->Find(part);
        ASSERT_TRUE(child) << part;
        EXPECT_EQ(child->GetComponent<engine::MeshRenderer>()->DrawnMaterial(0)->color(), expected) << part;
        EXPECT_NEAR(child->transform().localScale().x, 5.25f, 1e-4f) << part;
    }

    for (engine::SceneObject* zone : {spriteZone, meshZone}) {
        EXPECT_EQ(zone->tag(), "FailZoneJumper");
        auto* label = zone->Find("Label")->GetComponent<engine::WorldText>();
        EXPECT_EQ(label->text, "KILL ENEMIES ABOVE");
        EXPECT_TRUE(label->autoSize);
        // As wide as the pad's 5 m trigger, in the caption's 6:1 proportion; the text fits inside.
        EXPECT_NEAR(label->rectSize.x, 5, 1e-4f);
        EXPECT_NEAR(label->rectSize.y, 5.0f / 6, 1e-4f);
        engine::Bounds b = label->bounds();
        EXPECT_LE(b.size().x, label->rectSize.x + 1e-3f);
        EXPECT_LE(b.size().y, label->rectSize.y + 1e-3f);
    }
}

TEST_F(LevelBuild, BossLevelsBecomeArenaMatchesOnlyFromALevellingEntry) {
    game::RemoteConfigsLoader::balance6Config.isBossLevelsPvp = true;
    GameplayManager* gm = StartAt(5);
    auto* levels = game::RootManager::levelManager.get();
    EXPECT_EQ(levels->gameMode, GameMode::PvP);
    EXPECT_TRUE(gm->isArenaPartOfLeveling);
    EXPECT_EQ(gm->activeLevelWorld->name(), "BattleArena");
    EXPECT_EQ(gm->cameraStyle, game::CameraStyle::OldStyle);
    EXPECT_TRUE(gm->failZones.empty());
    EXPECT_EQ(Events(), std::vector<std::string>{"World_Created_PvP"});

    // The arena lobby's rebuild of the same level keeps the mode it chose, and is no campaign level.
    gm->isArenaPartOfLeveling = false;
    levels->gameMode = GameMode::DunkTank;
    gm->HandleAlternativeBossLevel();
    EXPECT_EQ(levels->gameMode, GameMode::DunkTank);
    EXPECT_FALSE(gm->isArenaPartOfLeveling);
}

TEST_F(LevelBuild, OtherLevelsKeepTheirModeWithBossLevelsAsArenas) {
    game::RemoteConfigsLoader::balance6Config.isBossLevelsPvp = true;
    GameplayManager* gm = StartAt(9);
    EXPECT_EQ(game::RootManager::levelManager->gameMode, GameMode::Leveling);
    EXPECT_FALSE(gm->isArenaPartOfLeveling);
    EXPECT_EQ(gm->activeLevelWorld->name(), "Level9");
}

TEST_F(LevelBuild, PrizeWheelRefillsOnANewCalendarDay) {
    auto* gm = Make<GameplayManager>("GameplayManager");
    auto& prefs = game::PlayerPreferences::Instance();
    GameplayManager::LocalDate today{2026, 365};
    GameplayManager::localDate = [&] { return today; };
    auto spendAll = [&] {
        while (prefs.GetPrizeCount(true) > 0) prefs.ConsumePrize(true);
        while (prefs.GetPrizeCount(false) > 0) prefs.ConsumePrize(false);
    };
    auto refilled = [&] { return prefs.GetPrizeCount(true) == 1 && prefs.GetPrizeCount(false) == 3; };
    // The wheel button's badge shows while a spin is left.
    auto* ui = Make<game::GUIManager>("Canvas");
    ui->wheelBadge = engine().CreateObject("WheelBadge");

    gm->TryResetPrizeWheel();  // nothing saved yet
    EXPECT_EQ(prefs.GetLastPrizeResetDay(), 2026365);
    EXPECT_TRUE(ui->wheelBadge->activeSelf());
    spendAll();
    gm->TryResetPrizeWheel();  // the same day
    EXPECT_FALSE(refilled());
    EXPECT_FALSE(ui->wheelBadge->activeSelf());
    engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::REWARDED_PRIZE_COUNT, 1);
    gm->TryResetPrizeWheel();  // one rewarded spin left
    EXPECT_TRUE(ui->wheelBadge->activeSelf());
    today = {2027, 1};  // over New Year
    gm->TryResetPrizeWheel();
    EXPECT_TRUE(refilled());
    spendAll();
    today = {2028, 1};  // the same day of the year, a year later
    gm->TryResetPrizeWheel();
    EXPECT_TRUE(refilled());

    // An older save holds the plain day of the year: today's keeps the spent spins, another refills.
    spendAll();
    prefs.SetLastPrizeResetDay(1);
    gm->TryResetPrizeWheel();
    EXPECT_FALSE(refilled());
    today = {2028, 2};
    gm->TryResetPrizeWheel();
    EXPECT_TRUE(refilled());
    EXPECT_EQ(prefs.GetLastPrizeResetDay(), 2028002);

    // With no daily spins at all nothing is touched.
    game::RemoteConfigsLoader::balance3Config.numDailyFreePrize = 0;
    game::RemoteConfigsLoader::balance3Config.numDailyRewardedPrize = 0;
    today = {2028, 3};
    gm->TryResetPrizeWheel();
    EXPECT_EQ(prefs.GetLastPrizeResetDay(), 2028002);
    GameplayManager::localDate = nullptr;
}

TEST_F(LevelBuild, FeatureAnnouncementsComeOnceAtTheirUnlockLevel) {
    engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, 3);
    Make<game::LevelManager>("LevelManager");
    auto* gm = Make<GameplayManager>("GameplayManager");
    gm->HandleTutorialUnlocks();
    EXPECT_TRUE(gm->unlockedShop);
    EXPECT_FALSE(gm->unlockedUpgrades);  // level 2's
    EXPECT_FALSE(gm->unlockedArena);
    // An unlock level of 1 never announces.
    engine().Get<engine::Preferences>().SetInt(game::PlayerPreferences::LEVEL, 1);
    auto* first = engine().CreateObject("Second");
    first->SetActive(false);
    auto* lm = first->AddComponent<game::LevelManager>();
    first->SetActive(true);
    ASSERT_EQ(lm->currentLevel(), 1);
    gm->upgradesUnlockLevel = 1;
    gm->HandleTutorialUnlocks();
    EXPECT_FALSE(gm->unlockedUpgrades);
}

}  // namespace
