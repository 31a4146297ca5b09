// GameplayManager's creation: the registries over the real resource tree, the copies of the remote
// values and the gravity change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/errors.h"
#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "game/core/remote_configs_loader.h"
#include "game/core/root_manager.h"
#include "game/play/gameplay_manager.h"
#include "play_fixture.h"

namespace {

using game::GameplayManager;

// Creates a GameplayManager over the real resource tree and compares what it holds afterwards with
// exact counts, paths and numbers. The remote records, the asset root and the physics world are
// shared state outside the manager, and creation reads them, so a test sets them up before it
// makes the manager. Where the component itself needs preparing first, it is added to an inactive
// object. The checks then read the manager's public members directly, mostly without running a
// frame.
class GameplayManagerCreation : public test::PlayFixture {};

TEST_F(GameplayManagerCreation, LoadsEveryRegistryFromTheResourceTreeInOrder) {
    auto* gm = Make<GameplayManager>("GameplayManager");
    EXPECT_EQ(game::RootManager::gameplayManager.get(), gm);

    // The count is for the settings as they come by default. A template added to the load changes
    // this number, the 44 of the switch test and the 42 of the interrupted load together.
    EXPECT_EQ(gm->prefabs.size(), 43u);
    EXPECT_EQ(gm->prefabs.count("RadialProgress"), 0u);
    // Keys are not derived from the paths: "BulletHit" stands for a template called Bullet,
    // "PillHpBar" for one called HealthBarPills. The sample favours such pairs, where a wrong
    // entry is easily overlooked.
    const std::vector<std::pair<std::string, std::string>> someKeys{
        {"PointerArrowPanel", "Prefabs/UI/PointerArrow/PointerArrowsPanel"},
        {"Enemy", "Prefabs/Enemy/AIEnemy"},
        {"LaserGun", "Prefabs/Player/Guns/LaserGun"},
        {"PillHpBar", "Mats-Shader/HPBarPillsStyle/HealthBarPills"},
        {"BulletHit", "Prefabs/Entities/Bullet"},
        {"BonusLoot", "Prefabs/Entities/BonusLoot"},
    };
    for (const auto& [key, path] : someKeys) {
        // Has to be an ASSERT: at() on the next line throws for an absent key, which would end the
        // test without naming that key.
        ASSERT_EQ(gm->prefabs.count(key), 1u) << key;
        EXPECT_EQ(gm->prefabs.at(key)->path(), path) << key;
    }

    ASSERT_EQ(gm->vfxs.size(), 6u);
    // Effects, unlike the templates, are keyed by their own file name, so the expected path can be
    // built from the key.
    for (const char* key : {"Explosion", "ExplosionSmall", "HitVfx", "BloodVfx", "DefenseVfx", "GooSplat"})
        EXPECT_EQ(gm->vfxs.at(key)->path(), std::string("vfx/") + key);

    ASSERT_EQ(gm->enemyTypes.size(), 6u);
    // The groups are uneven: the first has five enemies and the other five have three, 20 in all.
    const std::vector<std::size_t> sizes{5, 3, 3, 3, 3, 3};
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        ASSERT_EQ(gm->enemyTypes[g].size(), sizes[g]) << "group " << g + 1;
        for (std::size_t i = 0; i < sizes[g]; ++i) {
            // Indices count from 0 and resource names from 1, so enemyTypes[0][4] is Enemy-1-5 and
            // enemyTypes[5][2] is Enemy-6-3.
            EXPECT_EQ(gm->enemyTypes[g][i]->path(),
                      "Prefabs/Enemy/Enemy-" + std::to_string(g + 1) + "-" + std::to_string(i + 1));
        }
    }
    ASSERT_EQ(gm->bossTypes.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(gm->bossTypes[i]->path(), "Prefabs/Enemy/Boss" + std::to_string(i + 1));

    // Nine sets, one per block of five levels, from lv1-5 to lv41-45.
    ASSERT_EQ(gm->levelMats.size(), 9u);
    auto& assets = engine::Assets::Get();
    // Set i covers levels 5i+1 to 5i+5: index 1 is lv6-10 and index 8 is lv41-45. Each of the
    // three checks takes another set and another material, so both a shifted index and two swapped
    // materials show up.
    EXPECT_EQ(assets.PathOf(gm->levelMats[0].backgroundMat.get()), "Mats-Shader/LevelMats/lv1-5/background");
    EXPECT_EQ(assets.PathOf(gm->levelMats[1].aroundWallsMat.get()), "Mats-Shader/LevelMats/lv6-10/wall");
    EXPECT_EQ(assets.PathOf(gm->levelMats[8].platformNoOutlineMat.get()),
              "Mats-Shader/LevelMats/lv41-45/platform");
    // The sets look different from one another.
    for (std::size_t i = 1; i < gm->levelMats.size(); ++i)
        EXPECT_NE(gm->levelMats[i].aroundWallsMat->color(), gm->levelMats[i - 1].aroundWallsMat->color());

    // A lower bound, so that flags can be added to the folder without touching the test.
    EXPECT_GE(gm->flagIcons.size(), 24u);
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test.
    for (const auto& flag : gm->flagIcons) EXPECT_EQ(flag->path.rfind("Canvas/Flags/", 0), 0u);
}

TEST_F(GameplayManagerCreation, RadialProgressSwitchAddsOneTemplate) {
    auto settings = std::make_shared<game::GameSettings>();
    settings->UsingRadialProgress = true;
    auto* object = engine().CreateObject("GameplayManager");
    // On an inactive object the component's creation work waits until activation. That leaves room
    // to assign the settings; with an active object the templates would be loaded before the
    // switch could be seen.
    object->SetActive(false);
    auto* gm = object->AddComponent<GameplayManager>();
    gm->GameSettings = settings;
    object->SetActive(true);
    // The 43 default templates plus the one behind the switch.
    EXPECT_EQ(gm->prefabs.size(), 44u);
    EXPECT_EQ(gm->prefabs.at("RadialProgress")->path(), "Mats-Shader/RadialProgress/RadialProgress");
}

TEST_F(GameplayManagerCreation, AMissingResourceStopsTheLoadWithTheLoadersError) {
    // A copy of the tree without one template.
    std::filesystem::path root = CopyOfTree();
    std::filesystem::remove(root / "Prefabs/Entities/BonusLoot.json");
    // The root must point at the copy before the load starts. The file is removed from the copy
    // only, so other tests keep a full tree.
    engine::Assets::Get().SetRoot(root);

    auto* object = engine().CreateObject("GameplayManager");
    // The object stays inactive for the whole test. The load therefore runs only through the
    // direct call below, where the exception can be caught.
    object->SetActive(false);
    auto* gm = object->AddComponent<GameplayManager>();
    try {
        gm->LoadResources();
        FAIL() << "the load went through without the template";
    } catch (const engine::AssetNotFound& e) {
        // The message is the same text whatever is absent; the resource is identified by name()
        // alone.
        EXPECT_STREQ(e.what(), "...no file found - please check the configuration");
        EXPECT_EQ(e.name(), "Prefabs/Entities/BonusLoot");
    }
    // Everything before the missing entry was loaded, nothing after it.
    EXPECT_EQ(gm->prefabs.size(), 42u);
    // With 42 of 43 templates in place, BonusLoot is the last of them, and the effects come after
    // the templates.
    EXPECT_TRUE(gm->vfxs.empty());
}

TEST_F(GameplayManagerCreation, CopiesEachRemoteValueFromItsOwnSourceField) {
    // References, not copies: the assignments below change the shared records that the manager
    // reads when it is created, so all of them must come before Make.
    auto& r = game::RemoteConfigsLoader::balanceConfig;
    auto& r2 = game::RemoteConfigsLoader::balance2Config;
    auto& r3 = game::RemoteConfigsLoader::balance3Config;
    auto& r4 = game::RemoteConfigsLoader::balance4Config;
    auto& r5 = game::RemoteConfigsLoader::balance5Config;
    // Every source a distinct value, so a miswired copy shows.
    r.economyMultiplier = 1.1f;
    r.enemyHPMultiplier = 1.2f;
    r.bossHPMultiplier = 1.3f;
    r.rateOfFireMultiplier = 1.4f;
    r.isRVUpgradeActive = true;
    r2.isRvWeaponActive = false;
    r2.isMiniSlowMoActive = false;
    r2.isHpUpgradeActive = true;
    r2.slowMoAmount = 0.05f;
    r2.miniSlowMoAmount = 0.35f;
    r2.upRecoilMultiplier = 1.5f;
    r2.backRecoilMultiplier = 1.6f;
    r2.gravityMultiplier = 1.7f;
    r2.enemyDmgMultiplier = 1.8f;
    r2.dmgMultiplier = 1.9f;
    r3.bonusPortalLevel = 21;
    r4.isNoSlowMoModeActive = true;
    r4.upgradesUnlockLevel = 22;
    r4.shopUnlockLevel = 23;
    r4.prizeWheelUnlockLevel = 24;
    r4.rvWeaponUnlockLevel = 99;
    r4.rotationSpeedMultiplier = 2.1f;
    r4.enemyHeadshotMultiplier = 2.2f;
    r4.bossHeadshotMultiplier = 2.3f;
    r5.arenaDmgMultiplier = 2.4f;
    r5.isSlowMoPhysicsRealistic = false;
    r5.arenaIconUnlockLevel = 25;
    r5.arenaEnterUnlockLevel = 26;

    auto* gm = Make<GameplayManager>("GameplayManager");
    EXPECT_FLOAT_EQ(gm->economyMultiplier, 1.1f);
    EXPECT_FLOAT_EQ(gm->enemyHPMultiplier, 1.2f);
    EXPECT_FLOAT_EQ(gm->bossHPMultiplier, 1.3f);
    EXPECT_FLOAT_EQ(gm->rateOfFireMultiplier, 1.4f);
    EXPECT_TRUE(gm->isRVUpgradeActive);
    EXPECT_FALSE(gm->isRvWeaponActive);
    EXPECT_FALSE(gm->isMiniSlowMoActive);
    EXPECT_TRUE(gm->isHpUpgradeActive);
    EXPECT_FLOAT_EQ(gm->slowMoAmount, 0.05f);
    EXPECT_FLOAT_EQ(gm->miniSlowMoAmount, 0.35f);
    EXPECT_FLOAT_EQ(gm->upRecoilMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(gm->backRecoilMultiplier, 1.6f);
    EXPECT_FLOAT_EQ(gm->gravityMultiplier, 1.7f);
    EXPECT_FLOAT_EQ(gm->enemyDmgMultiplier, 1.8f);
    EXPECT_FLOAT_EQ(gm->dmgMultiplier, 1.9f);
    EXPECT_EQ(gm->bonusPortalLevel, 21);
    EXPECT_TRUE(gm->isNoSlowMoModeActive);
    EXPECT_EQ(gm->upgradesUnlockLevel, 22);
    EXPECT_EQ(gm->shopUnlockLevel, 23);
    EXPECT_EQ(gm->prizeWheelUnlockLevel, 24);
    EXPECT_FLOAT_EQ(gm->rotationSpeedMultiplier, 2.1f);
    EXPECT_FLOAT_EQ(gm->enemyHeadshotMultiplier, 2.2f);
    EXPECT_FLOAT_EQ(gm->bossHeadshotMultiplier, 2.3f);
    EXPECT_FLOAT_EQ(gm->arenaDmgMultiplier, 2.4f);
    EXPECT_FALSE(gm->isSlowMoPhysicsRealistic);
    // The two arena levels change names on the way: arenaIconUnlockLevel (25) arrives as
    // arenaButtonVisibleLevel and arenaEnterUnlockLevel (26) as arenaUnlockLevel.
    EXPECT_EQ(gm->arenaButtonVisibleLevel, 25);
    EXPECT_EQ(gm->arenaUnlockLevel, 26);
    // Not remote: fixed in the manager.
    EXPECT_EQ(gm->projectileUnlockLevel, 5);
    EXPECT_EQ(gm->movingEnemiesUnlockLevel, 6);
    EXPECT_FLOAT_EQ(gm->randomSkinUnlockCostReduction, 0.25f);
    EXPECT_EQ(gm->rewardedCoinAmount, 5000);
}

// Sets no record itself, so it depends on the remote records and gravity standing at their
// defaults when it starts.
TEST_F(GameplayManagerCreation, DefaultRecordsGiveTheDefaultCopies) {
    auto* gm = Make<GameplayManager>("GameplayManager");
    // A multiplier of 1 leaves the value it scales unchanged. The arena damage multiplier is
    // checked apart because its default is 0.03.
    for (float m : {gm->economyMultiplier, gm->enemyHPMultiplier, gm->bossHPMultiplier,
                    gm->enemyDmgMultiplier, gm->dmgMultiplier, gm->rateOfFireMultiplier,
                    gm->rotationSpeedMultiplier, gm->enemyHeadshotMultiplier, gm->bossHeadshotMultiplier,
                    gm->upRecoilMultiplier, gm->backRecoilMultiplier, gm->gravityMultiplier})
        EXPECT_FLOAT_EQ(m, 1);
    EXPECT_FLOAT_EQ(gm->arenaDmgMultiplier, 0.03f);
    EXPECT_FLOAT_EQ(gm->slowMoAmount, 0.1f);
    EXPECT_FLOAT_EQ(gm->miniSlowMoAmount, 0.25f);
    EXPECT_EQ(gm->upgradesUnlockLevel, 2);
    EXPECT_EQ(gm->shopUnlockLevel, 3);
    EXPECT_EQ(gm->prizeWheelUnlockLevel, 3);
    EXPECT_EQ(gm->arenaButtonVisibleLevel, 2);
    EXPECT_EQ(gm->arenaUnlockLevel, 11);
    EXPECT_EQ(engine::PhysicsWorld::Get().gravity(), engine::Vec3(0, -9.81f, 0));
}

TEST_F(GameplayManagerCreation, GravityIsScaledOnTheVerticalAxisOncePerCreation) {
    game::RemoteConfigsLoader::balance2Config.gravityMultiplier = 2;
    // The x and z parts are non-zero on purpose: scaling the whole vector would give (2, -20, 1)
    // and fail, while zeros would hide it.
    engine::PhysicsWorld::Get().SetGravity({1, -10, 0.5f});
    Make<GameplayManager>("GameplayManager");
    EXPECT_EQ(engine::PhysicsWorld::Get().gravity(), engine::Vec3(1, -20, 0.5f));
    // The scene going on does not scale it again.
    engine().Run(5, 1.0f / 60);
    // Scaling again in each of the five frames would have taken y from -20 to -640.
    EXPECT_EQ(engine::PhysicsWorld::Get().gravity(), engine::Vec3(1, -20, 0.5f));
}

TEST_F(GameplayManagerCreation, CameraTargetFollowsTheStyleAtOnce) {
    auto* gm = Make<GameplayManager>("GameplayManager");
    // Without a player there is nothing to follow, and the answer is null instead of an error.
    EXPECT_EQ(gm->cameraTransform(), nullptr);
    auto* fighter = engine().CreateObject("Player");
    gm->player.gameObject = fighter;
    gm->cameraStyle = game::CameraStyle::OldStyle;
    // No frame runs between the assignments and this call, so the target has to be worked out from
    // the current style and player on request.
    EXPECT_EQ(gm->cameraTransform(), &fighter->transform());
}

}  // namespace
